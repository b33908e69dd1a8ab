/*
 * Turns the JSON records of the transaction commands into plain C++ inputs, before any database
 * work. decodeVendaInput reads the sale's own fields, then passes its items, payments and optional
 * redemption through the helpers above it. decodeStatements does the same for a list of SQL texts,
 * sending each parameter through jsonToSqlValue. Lists keep their order, and no state is held
 * between calls.
 */
#include "core/host/CommandArgs.h"

#include "core/domain/FormasPagamento.h"

#include <QtCore/QCborValue>
#include <QtCore/QJsonDocument>

#include <algorithm>

namespace pdv {

namespace {

// Used both to fetch the list and to reach its elements, so the two calls cannot name different
// fields.
const QString kItens = QStringLiteral("itens");
const QString kPagamentos = QStringLiteral("pagamentos");

ItemVendaInput decodeItem(const JsonArgs &item)
{
    // The values fill the struct by position: they must follow the order of ItemVendaInput's
    // fields, since two swapped integers would still compile.
    return {item.integer(QStringLiteral("produto_id")), item.integer(QStringLiteral("quantidade")),
            item.integer(QStringLiteral("preco_unitario")), item.integer(QStringLiteral("desconto_item")),
            item.integer(QStringLiteral("subtotal"))};
}

PagamentoInput decodePagamento(const JsonArgs &pagamento)
{
    // The instalments are optional: records written before they existed still decode. The
    // table's CHECK holds them to 1…12.
    const qint64 parcelas = pagamento.optInteger(QStringLiteral("parcelas")).value_or(1);
    // Clamping comes before the narrowing to int: 4294967297 would otherwise wrap to 1 and look
    // like a valid count. An out-of-range number stays out of range, as at most 0 or at least one
    // past the maximum.
    return {pagamento.text(QStringLiteral("forma_pagamento")), pagamento.integer(QStringLiteral("valor")),
            int(std::clamp<qint64>(parcelas, 0, PARCELAS_MAXIMAS + 1))};
}

ResgateInput decodeResgate(const JsonArgs &resgate)
{
    return {resgate.integer(QStringLiteral("cliente_id")), resgate.text(QStringLiteral("tipo_plano")),
            resgate.text(QStringLiteral("premio_tipo")), resgate.integer(QStringLiteral("premio_valor")),
            resgate.integer(QStringLiteral("desconto_aplicado"))};
}

} // namespace

VendaInput decodeVendaInput(const JsonArgs &args)
{
    const JsonArgs venda = args.argumentRecord(QStringLiteral("venda"));
    VendaInput input;
    input.caixa_id = venda.integer(QStringLiteral("caixa_id"));
    input.abertura_id = venda.integer(QStringLiteral("abertura_id"));
    input.cliente_id = venda.optInteger(QStringLiteral("cliente_id"));
    input.subtotal = venda.integer(QStringLiteral("subtotal"));
    input.desconto_total = venda.integer(QStringLiteral("desconto_total"));
    input.total_final = venda.integer(QStringLiteral("total_final"));
    input.operador = venda.optText(QStringLiteral("operador"));
    input.valor_recebido = venda.optInteger(QStringLiteral("valor_recebido"));

    const QJsonArray itens = venda.array(kItens);
    for (qsizetype i = 0; i < itens.size(); ++i)
        input.itens.push_back(decodeItem(venda.element(kItens, itens, i)));
    const QJsonArray pagamentos = venda.array(kPagamentos);
    for (qsizetype i = 0; i < pagamentos.size(); ++i)
        input.pagamentos.push_back(decodePagamento(venda.element(kPagamentos, pagamentos, i)));
    // A sale without a redemption leaves `input.resgate` empty.
    if (const auto resgate = venda.optRecord(QStringLiteral("resgate")))
        input.resgate = decodeResgate(*resgate);
    return input;
}

SqlValue jsonToSqlValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    case QJsonValue::Double: {
        // QJsonValue has a single type for all numbers; the CBOR form tells integers apart. So
        // 9007199254740993 is bound exactly, where a double would round it to 9007199254740992.
        const QCborValue number = QCborValue::fromJsonValue(value);
        if (number.isInteger())
            return qint64(number.toInteger());
        return value.toDouble();
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    // Null and undefined values both end here and bind as SQL NULL.
    default:
        return nullptr;
    }
}

std::vector<SqlStmt> decodeStatements(const JsonArgs &args)
{
    const QString field = QStringLiteral("statements");
    const QJsonArray list = args.array(field);
    std::vector<SqlStmt> statements;
    statements.reserve(size_t(list.size()));
    for (qsizetype i = 0; i < list.size(); ++i) {
        const JsonArgs statement = args.element(field, list, i);
        SqlStmt stmt{statement.text(QStringLiteral("sql")), {}};
        // A statement without `params` is kept with an empty parameter list.
        if (const auto params = statement.optArray(QStringLiteral("params"))) {
            for (const QJsonValue &param : *params)
                stmt.params.push_back(jsonToSqlValue(param));
        }
        statements.push_back(std::move(stmt));
    }
    return statements;
}

} // namespace pdv
