#pragma once

#include "core/auth/Permissoes.h"
#include "core/services/ImportacaoProdutos.h"

#include <functional>

namespace pdv {

// How far an import is: rows stored or updated so far, out of all rows to write.
using ProgressoImportacao = std::function<void(qint64 feitos, qint64 total)>;

// importarProdutos in steps of a few hundred rows, telling `progresso` after each step
// (from the thread it runs on), so a screen can show how far a large file is. Same plan,
// same result, same writes: the rows' categories registered (each row then carries the
// registered spelling), new rows numbered from the catalogue's next numeric SKU and
// inserted, the registered ones updated. A gated act, checked in the import's transaction.
ResultadoImportacao importarProdutosEmEtapas(const PreviaImportacao &previa, const ProdutoRepository &produtos,
                                             const CategoriaRepository &categorias,
                                             const ProgressoImportacao &progresso, const Solicitante &quem);
// Into the stored catalogue.
ResultadoImportacao importarProdutosEmEtapas(const PreviaImportacao &previa, const ProgressoImportacao &progresso,
                                             const Solicitante &quem);
// "Importar produtos: 120 novos, 8 atualizados"
PedidoAto pedidoImportacao(const PreviaImportacao &previa);

} // namespace pdv
