#include "core/repositories/FidelidadeRepository.h"

#include "core/data/Database.h"
#include "core/domain/PremioFidelidade.h"

#include <algorithm>

namespace pdv {

namespace {

const QString kInicioCiclo = QStringLiteral(
    "COALESCE( (SELECT MAX(data_hora) FROM fidelidade_resgates WHERE cliente_id = ?), "
    "(SELECT created_at FROM clientes WHERE id = ?) )");

// A sale's total less what its returns gave back, and whether it had any: the loyalty
// counts what the customer kept. A sale returned whole counts for nothing, even as a
// purchase of a plan without a minimum.
const QString kLiquidoDaVenda = QStringLiteral(
    "v.total_final - COALESCE((SELECT SUM(d.valor_total) FROM devolucoes d WHERE d.venda_id = v.id), 0) AS liquido, "
    "EXISTS (SELECT 1 FROM devolucoes d WHERE d.venda_id = v.id) AS devolvida");
const QString kCompraConta = QStringLiteral("liquido >= ? AND (NOT devolvida OR liquido > 0)");

} // namespace

FidelidadeConfig FidelidadeRepository::getConfig() const
{
    const SqlRows linhas = getDb().select(QStringLiteral("SELECT * FROM fidelidade_config WHERE id = 1"));
    FidelidadeConfig config;
    if (linhas.empty())
        return config;
    const SqlRow &l = linhas.front();
    config.ativo = l.integer(u"ativo") != 0;
    config.tipo = l.optText(u"tipo").value_or(config.tipo);
    config.meta = l.optInteger(u"meta").value_or(config.meta);
    config.valor_por_selo = l.optInteger(u"valor_por_selo").value_or(config.valor_por_selo);
    config.valor_minimo_compra = l.optInteger(u"valor_minimo_compra").value_or(config.valor_minimo_compra);
    config.premio_tipo = l.optText(u"premio_tipo").value_or(config.premio_tipo);
    config.premio_valor = l.optInteger(u"premio_valor").value_or(config.premio_valor);
    config.updated_at = l.text(u"updated_at");
    return config;
}

void FidelidadeRepository::saveConfig(const FidelidadeConfig &c) const
{
    getDb().execute(QStringLiteral("UPDATE fidelidade_config SET ativo = ?, tipo = ?, meta = ?, valor_por_selo = ?, "
                                   "valor_minimo_compra = ?, premio_tipo = ?, premio_valor = ?, "
                                   "updated_at = CURRENT_TIMESTAMP WHERE id = 1"),
                    {c.ativo ? 1 : 0, c.tipo, c.meta, c.valor_por_selo, c.valor_minimo_compra, c.premio_tipo,
                     c.premio_valor});
}

std::optional<ProgressoFidelidade> FidelidadeRepository::getProgresso(
    qint64 clienteId, const std::optional<FidelidadeConfig> &informada) const
{
    const FidelidadeConfig config = informada ? *informada : getConfig();
    if (!config.ativo)
        return std::nullopt;
    const DbHandle db = getDb();
    if (config.tipo == TipoPlano::compras) {
        const SqlRows linhas = db.select(
            QStringLiteral("SELECT COUNT(*) AS n FROM (SELECT ") + kLiquidoDaVenda +
                QStringLiteral(" FROM vendas v WHERE v.cliente_id = ? AND v.status = 'concluida' AND v.data_hora > ") +
                kInicioCiclo + QStringLiteral(") WHERE ") + kCompraConta,
            {clienteId, clienteId, clienteId, config.valor_minimo_compra});
        return calcularProgresso(config, linhas.empty() ? 0 : linhas.front().integer(u"n"), 0);
    }
    const SqlRows linhas = db.select(
        QStringLiteral("SELECT COALESCE(SUM(liquido), 0) AS soma FROM (SELECT ") + kLiquidoDaVenda +
            QStringLiteral(" FROM vendas v WHERE v.cliente_id = ? AND v.status = 'concluida' AND v.data_hora > ") +
            kInicioCiclo + u')',
        {clienteId, clienteId, clienteId});
    return calcularProgresso(config, 0, linhas.empty() ? 0 : linhas.front().integer(u"soma"));
}

std::map<qint64, ProgressoFidelidade> FidelidadeRepository::getProgressoEmLote(
    const std::optional<FidelidadeConfig> &informada) const
{
    const FidelidadeConfig config = informada ? *informada : getConfig();
    std::map<qint64, ProgressoFidelidade> progresso;
    if (!config.ativo)
        return progresso;
    // Each customer's cycle start is found once (the latest redemption through its index,
    // else the registration) and kept aside; then only the sales after it are read, from
    // the index on (cliente_id, data_hora, ...): the cost follows the sales of the open
    // cycles, not the shop's whole history. The customers come from both tables a start
    // may come from (those of the redemptions read from their index, without sorting), so a
    // redemption whose customer row is gone counts as it does per sale.
    QString sql = QStringLiteral(
        "WITH ciclo AS MATERIALIZED (SELECT q.id AS id, COALESCE( (SELECT MAX(r.data_hora) FROM fidelidade_resgates r "
        "WHERE r.cliente_id = q.id), (SELECT c.created_at FROM clientes c WHERE c.id = q.id) ) AS inicio FROM (SELECT "
        "id FROM clientes UNION ALL SELECT cliente_id FROM (SELECT DISTINCT cliente_id FROM fidelidade_resgates) "
        "WHERE cliente_id NOT IN (SELECT id FROM clientes)) q) "
        "SELECT cliente_id, COUNT(*) AS n, COALESCE(SUM(liquido), 0) AS soma FROM (SELECT v.cliente_id AS cliente_id, ") +
        kLiquidoDaVenda +
        QStringLiteral(" FROM ciclo CROSS JOIN vendas v ON v.cliente_id = ciclo.id AND v.data_hora > ciclo.inicio "
                       "WHERE v.status = 'concluida')");
    SqlParams params;
    if (config.tipo == TipoPlano::compras) {
        sql += QStringLiteral(" WHERE ") + kCompraConta;
        params.push_back(config.valor_minimo_compra);
    }
    sql += QStringLiteral(" GROUP BY cliente_id");
    for (const SqlRow &l : getDb().select(sql, params))
        progresso[l.integer(u"cliente_id")] = calcularProgresso(config, l.integer(u"n"), l.integer(u"soma"));
    return progresso;
}

bool FidelidadeRepository::houveResgateNaVenda(qint64 vendaId) const
{
    const SqlRows linhas =
        getDb().select(QStringLiteral("SELECT COUNT(*) AS n FROM fidelidade_resgates WHERE venda_id = ?"), {vendaId});
    return !linhas.empty() && linhas.front().integer(u"n") > 0;
}

bool FidelidadeRepository::houveResgateDesde(qint64 clienteId, const QString &dataHora) const
{
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT COUNT(*) AS n FROM fidelidade_resgates WHERE cliente_id = ? AND data_hora >= ?"),
        {clienteId, dataHora});
    return !linhas.empty() && linhas.front().integer(u"n") > 0;
}

} // namespace pdv
