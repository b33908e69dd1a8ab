/*
 * Reads and writes cash registers, their shifts and the movements of each shift. Every method gets
 * its handle from getDb() and binds values by position, so the order of a parameter list must
 * follow the placeholders in its SQL. Plain reads turn rows into records through the shared
 * mapping functions, while the grouped reads build their records from named result columns. The
 * grouped reads take many shift ids at once and return no entry for a shift without matching rows,
 * so callers must treat a missing shift as having nothing.
 */
#include "core/repositories/CaixaRepository.h"

#include "core/data/Database.h"
#include "core/repositories/Registros.h"

namespace pdv {

namespace {

// One parameter per id, in order, to fill the placeholders that marcadores() writes for the same
// list.
SqlParams idsComoParametros(const std::vector<qint64> &ids)
{
    return SqlParams(ids.begin(), ids.end());
}

} // namespace

// Registers with ativo = 0 are left out.
std::vector<Caixa> CaixaRepository::getCaixas() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM caixas WHERE ativo = 1")), &caixaDeLinha);
}

std::optional<AberturaCaixa> CaixaRepository::getAberturaAtiva(qint64 caixaId) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM aberturas_caixa WHERE caixa_id = ? AND status = "
                                                       "'aberto' ORDER BY data_abertura DESC LIMIT 1"),
                                        {caixaId}),
                         &aberturaDeLinha);
}

// Finds the shift whatever its status, unlike getAberturaAtiva, so it also serves closed shifts.
std::optional<AberturaCaixa> CaixaRepository::getAberturaPorId(qint64 aberturaId) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM aberturas_caixa WHERE id = ?"), {aberturaId}),
                         &aberturaDeLinha);
}

// Returns the new shift's id. The statement does not look for a shift already open on the
// register; a caller that wants only one asks getAberturaAtiva first. The opening time is not
// among the columns given, so it is left to the table.
qint64 CaixaRepository::abrirCaixa(qint64 caixaId, Cents valorAbertura, const std::optional<QString> &observacao,
                                   const std::optional<QString> &abertoPor) const
{
    return getDb()
        .execute(
            QStringLiteral("INSERT INTO aberturas_caixa (caixa_id, valor_abertura, status, observacao, aberto_por) "
                           "VALUES (?, ?, 'aberto', ?, ?)"),
            {caixaId, valorAbertura, observacao, abertoPor})
        .lastInsertId;
}

// The closing time comes from the database's clock, not from the caller. The row is matched by id
// alone, without regard to its status, so a second call replaces the counted amount, the time, the
// user and the reason.
void CaixaRepository::fecharCaixa(qint64 aberturaId, Cents valorFechamento, const std::optional<QString> &fechadoPor,
                                  const std::optional<QString> &motivoDiferenca) const
{
    getDb().execute(QStringLiteral("UPDATE aberturas_caixa SET valor_fechamento = ?, status = 'fechado', "
                                   "data_fechamento = CURRENT_TIMESTAMP, fechado_por = ?, motivo_diferenca = ? "
                                   "WHERE id = ?"),
                    {valorFechamento, fechadoPor, motivoDiferenca, aberturaId});
}

// Returns the new movement's id. The amount is stored as given next to its type, and
// getMovimentosAgregados later sums by that type.
qint64 CaixaRepository::registrarMovimento(const NovoMovimento &m) const
{
    return getDb()
        .execute(
            QStringLiteral("INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, usuario, observacao) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {m.caixa_id, m.abertura_id, m.tipo, m.valor, m.usuario, m.observacao})
        .lastInsertId;
}

std::vector<MovimentoCaixa> CaixaRepository::getMovimentos(qint64 aberturaId) const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM movimentos_caixa WHERE abertura_id = ? "
                                                      "ORDER BY data_hora ASC"),
                                       {aberturaId}),
                        &movimentoDeLinha);
}

std::vector<AberturaCaixa> CaixaRepository::getAberturas(qint64 caixaId, const std::optional<QString> &inicio,
                                                         const std::optional<QString> &fim) const
{
    const DbHandle db = getDb();
    // One bound alone, or an empty one, falls through to the register's whole history below.
    if (inicio && fim && !inicio->isEmpty() && !fim->isEmpty()) {
        return mapearLinhas(db.select(QStringLiteral("SELECT * FROM aberturas_caixa WHERE caixa_id = ? AND "
                                                     "data_abertura BETWEEN ? AND ? ORDER BY data_abertura DESC"),
                                      {caixaId, *inicio, *fim}),
                            &aberturaDeLinha);
    }
    return mapearLinhas(
        db.select(QStringLiteral("SELECT * FROM aberturas_caixa WHERE caixa_id = ? ORDER BY data_abertura DESC"),
                  {caixaId}),
        &aberturaDeLinha);
}

// Gives one entry per shift and movement type: a shift with 1000 and 500 cents of one type and
// 2000 of another yields two entries, 1500 and 2000.
std::vector<MovimentoAgregado> CaixaRepository::getMovimentosAgregados(const std::vector<qint64> &ids) const
{
    // No ids can match nothing, so the answer is given without a query; it also avoids an "IN ()",
    // which standard SQL does not accept. The other grouped reads begin the same way.
    if (ids.empty())
        return {};
    // Only placeholders are joined into the SQL, as many as there are ids; the ids themselves
    // travel as parameters.
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT abertura_id, tipo, SUM(valor) AS total FROM movimentos_caixa WHERE abertura_id IN (") +
            marcadores(qsizetype(ids.size())) + QStringLiteral(") GROUP BY abertura_id, tipo"),
        idsComoParametros(ids));
    std::vector<MovimentoAgregado> agregados;
    for (const SqlRow &l : linhas)
        agregados.push_back({l.integer(u"abertura_id"), l.text(u"tipo"), l.optInteger(u"total")});
    return agregados;
}

// Cancelled sales enter neither the sum nor the count, so a shift whose sales were all cancelled
// has no entry.
std::vector<FaturamentoAbertura> CaixaRepository::getFaturamentoPorAbertura(const std::vector<qint64> &ids) const
{
    if (ids.empty())
        return {};
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT abertura_id, SUM(total_final) AS faturamento, COUNT(*) AS qtd_vendas FROM vendas "
                       "WHERE abertura_id IN (") +
            marcadores(qsizetype(ids.size())) + QStringLiteral(") AND status = 'concluida' GROUP BY abertura_id"),
        idsComoParametros(ids));
    std::vector<FaturamentoAbertura> faturamentos;
    for (const SqlRow &l : linhas)
        faturamentos.push_back({l.integer(u"abertura_id"), l.optInteger(u"faturamento"), l.optInteger(u"qtd_vendas")});
    return faturamentos;
}

// Sums payments rather than sales, so a sale of 10000 cents paid 6000 in one form and 4000 in
// another adds to two entries. The status filter is the same as in getFaturamentoPorAbertura,
// which keeps both reads on the same set of sales.
std::vector<PagamentoFormaAbertura>
CaixaRepository::getPagamentosPorFormaPorAbertura(const std::vector<qint64> &ids) const
{
    if (ids.empty())
        return {};
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT v.abertura_id AS abertura_id, p.forma_pagamento AS forma_pagamento, SUM(p.valor) AS "
                       "total FROM pagamentos_venda p JOIN vendas v ON v.id = p.venda_id WHERE v.abertura_id IN (") +
            marcadores(qsizetype(ids.size())) +
            QStringLiteral(") AND v.status = 'concluida' GROUP BY v.abertura_id, p.forma_pagamento"),
        idsComoParametros(ids));
    std::vector<PagamentoFormaAbertura> pagamentos;
    for (const SqlRow &l : linhas)
        pagamentos.push_back({l.integer(u"abertura_id"), l.text(u"forma_pagamento"), l.optInteger(u"total")});
    return pagamentos;
}

// A voucher is placed in a shift through the return that issued it. The inner join leaves out
// vouchers with no matching return.
std::vector<ValesEmitidosAbertura> CaixaRepository::getValesEmitidosPorAbertura(const std::vector<qint64> &ids) const
{
    if (ids.empty())
        return {};
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT d.abertura_id AS abertura_id, SUM(v.valor) AS total FROM vales_troca v JOIN devolucoes "
                       "d ON d.id = v.devolucao_id WHERE d.abertura_id IN (") +
            marcadores(qsizetype(ids.size())) + QStringLiteral(") GROUP BY d.abertura_id"),
        idsComoParametros(ids));
    std::vector<ValesEmitidosAbertura> vales;
    for (const SqlRow &l : linhas)
        vales.push_back({l.integer(u"abertura_id"), l.optInteger(u"total")});
    return vales;
}

// The shift is the one recorded on the return itself, whichever shift made the sale. There is no
// status filter: every return of the shifts counts.
std::vector<ReembolsoAbertura> CaixaRepository::getReembolsosPorAbertura(const std::vector<qint64> &ids) const
{
    if (ids.empty())
        return {};
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT abertura_id, forma_reembolso, SUM(valor_reembolso) AS total FROM devolucoes WHERE "
                       "abertura_id IN (") +
            marcadores(qsizetype(ids.size())) + QStringLiteral(") GROUP BY abertura_id, forma_reembolso"),
        idsComoParametros(ids));
    std::vector<ReembolsoAbertura> reembolsos;
    for (const SqlRow &l : linhas)
        reembolsos.push_back({l.integer(u"abertura_id"), l.text(u"forma_reembolso"), l.optInteger(u"total")});
    return reembolsos;
}

} // namespace pdv
