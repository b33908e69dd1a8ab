#pragma once

#include "core/auth/Permissoes.h"
#include "core/domain/Produto.h"
#include "core/domain/Promocao.h"

#include <QtCore/QString>

#include <optional>

namespace pdv {

// What the promotion form holds: the kind, the active flag and one text per field. The
// take quantity is one field shared by "leve_pague" (Leve) and "preco_qtd" (package size).
struct CamposPromocao {
    QString tipo = TipoPromocao::precoFixo;
    bool ativo = true;
    QString precoFixo;
    QString precoPacote;
    QString leve = QStringLiteral("3");
    QString pague = QStringLiteral("2");
    bool segundaPercentual = true;
    QString percentual = QStringLiteral("50");
    QString valorSegunda;
};

// The fields of a new promotion, or of a stored one to edit.
CamposPromocao camposDaPromocao(const std::optional<Promocao> &promocao);

// "Como fica": the line of `quantidade` units under the typed promotion, priced by the
// same function as the cart. Nothing while the kind's fields do not read.
struct PreviaPromocao {
    qint64 quantidade = 0;
    Cents bruto = 0;
    Cents desconto = 0;
    Cents total = 0;
};
std::optional<PreviaPromocao> calcularPreviaPromocao(const Produto &produto, const CamposPromocao &campos);

// The record to store, and the question to ask first when the promotion would give no
// discount (or make the second unit free).
struct PromocaoDoFormulario {
    PromocaoInput promocao;
    std::optional<QString> confirmacao;
};

// Reads the kind's fields; the fields the kind does not use are stored as nothing. Throws
// RuleError with the sentence to show.
PromocaoDoFormulario lerFormularioPromocao(const Produto &produto, const CamposPromocao &campos);

// The question before an active promotion replaces the product's other active one.
QString perguntaSubstituirPromocao(const QString &nomeProduto);

// Stores the form's record: a new promotion, or the edit of `id` (refused with
// "Promoção não encontrada." when it was deleted meanwhile). A promotion sets a price, so
// creating one or changing its terms is gated like a price (pedidoPromocao); unticking
// "Promoção ativa" is gated like the list's switch (PromocaoService::pedidoDesativacao).
void salvarPromocao(std::optional<qint64> id, const PromocaoInput &promocao, const Solicitante &quem);
// "Criar a promoção de “Anel”: De R$ 10,00 por R$ 7,90", or "Alterar a promoção #3 de “Anel”: …"
PedidoAto pedidoPromocao(std::optional<qint64> id, const Produto &produto, const PromocaoInput &promocao);

} // namespace pdv
