#pragma once

#include "core/auth/Permissoes.h"
#include "core/domain/Produto.h"
#include "core/repositories/CampoAlterado.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

class ProdutoRepository;

// What the product form holds: one text per field, as typed, and the active flag.
struct CamposProduto {
    QString nome;
    QString sku;
    QString codigo_barras;
    QString categoria;
    QString estoque;
    QString preco_venda;
    QString custo;
    QString descricao;
    QString cor;
    QString material;
    bool ativo = true;
};

// The form read into a record. An empty SKU is left empty and marked automatic: the save
// gives it the next numeric SKU.
struct ProdutoDoFormulario {
    ProdutoInput produto;
    bool skuAutomatico = false;
};

// A whole number of units as typed ("12", " 7 "): digits only, no sign, no decimals, no
// grouping, within range. "1.234,56", "2.5", "-1" and "" read as nothing.
std::optional<qint64> lerQuantidadeInteira(const QString &texto);

// Reads the form in the order the person is told about problems: the name, the price, the
// cost (both as the import reads them, lerReais: "R$ 1.299,00", "1299,00"), then the
// stock. Throws RuleError with the sentence to show. Texts are trimmed; the SKU is
// upper-cased; an empty barcode, description, colour or material becomes nothing.
ProdutoDoFormulario lerFormularioProduto(const CamposProduto &campos);

// What a save should make the owner look at twice: a selling price of R$ 0,00, or below
// the cost ("O preço de venda (R$ 5,00) é menor que o custo (R$ 8,00)."); nothing otherwise.
std::optional<QString> avisoDePreco(const ProdutoInput &produto);

// The form's fields of a stored product (prices as editable text, nothing as empty).
CamposProduto camposDoProduto(const Produto &produto);

// True when a database refusal is a uniqueness clash (SKU or barcode already in use).
bool ehConflitoDeUnicidade(const QString &erro);

// Stores a new product. An automatic SKU is taken from the catalogue just before the insert
// and, when another product took the same number meanwhile, taken again once. Throws
// RuleError with the form's sentence: "SKU ou código de barras já cadastrado." for a clash,
// otherwise the database text, or "Não foi possível salvar o produto." when it has none.
// Giving a product its price and stock is a gated act, as changing them is.
qint64 salvarNovoProduto(ProdutoDoFormulario lido, const ProdutoRepository &produtos, const Solicitante &quem);
qint64 salvarNovoProduto(ProdutoDoFormulario lido, const Solicitante &quem);
// "Cadastrar “Colar”: preço R$ 10,00; estoque 5"
PedidoAto pedidoCadastroProduto(const ProdutoInput &produto);

// The columns the edit form writes, in its order; an emptied optional text is stored as NULL.
CamposAlterados camposEdicaoProduto(const ProdutoInput &produto);

// Stores the edit of product `id` (an emptied SKU gets the next numeric one). Throws
// RuleError: "SKU ou código de barras já cadastrado em outro produto." for a clash,
// "Produto não encontrado." when the product is gone, otherwise the database text or
// "Não foi possível salvar.".
// A change of the selling price or the stock is a gated act, and so is unticking "Produto
// ativo" (as the list's "Inativar produto": ProdutoService::pedidoInativacao).
void salvarEdicaoProduto(qint64 id, ProdutoDoFormulario lido, const ProdutoRepository &produtos,
                         const Solicitante &quem);
void salvarEdicaoProduto(qint64 id, ProdutoDoFormulario lido, const Solicitante &quem);
// "Alterar “Colar”: preço R$ 10,00 → R$ 12,00; estoque 5 → 8"
PedidoAto pedidoPrecoOuEstoque(const Produto &antes, const ProdutoInput &depois);

} // namespace pdv
