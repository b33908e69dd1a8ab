#include "core/repositories/VendaRepository.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/host/TransactionCommands.h"
#include "core/repositories/Registros.h"

#include <mutex>

namespace pdv {

namespace {

// Cancellations read the sale and then write in a separate transaction; two of them for
// the same sale must not both pass the status check, or stock and cash would be given
// back twice. They are rare, so one lock for the whole process is enough.
std::mutex g_cancelamento;

} // namespace

qint64 VendaRepository::create(const VendaInput &venda) const
{
    getDb(); // the sale command needs the database loaded
    return registrarVenda(venda);
}

std::vector<Venda> VendaRepository::getAll() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM vendas ORDER BY data_hora DESC")), &vendaDeLinha);
}

std::vector<Venda> VendaRepository::getVendasPorPeriodo(const QString &inicio, const QString &fim) const
{
    return mapearLinhas(
        getDb().select(QStringLiteral("SELECT v.*, c.nome AS cliente_nome FROM vendas v LEFT JOIN clientes c ON c.id = "
                                      "v.cliente_id WHERE v.data_hora BETWEEN ? AND ? ORDER BY v.data_hora DESC"),
                       {inicio, fim}),
        &vendaDeLinha);
}

std::vector<TotalPorFormaPagamento> VendaRepository::getTotaisPorFormaPagamento(const QString &inicio,
                                                                                 const QString &fim) const
{
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT p.forma_pagamento AS forma_pagamento, SUM(p.valor) AS total FROM pagamentos_venda p "
                       "JOIN vendas v ON v.id = p.venda_id WHERE v.data_hora BETWEEN ? AND ? AND v.status = "
                       "'concluida' GROUP BY p.forma_pagamento"),
        {inicio, fim});
    std::vector<TotalPorFormaPagamento> totais;
    for (const SqlRow &l : linhas)
        totais.push_back({l.text(u"forma_pagamento"), l.integer(u"total")});
    return totais;
}

std::vector<Venda> VendaRepository::getVendasPorAbertura(qint64 aberturaId) const
{
    return mapearLinhas(
        getDb().select(QStringLiteral("SELECT * FROM vendas WHERE abertura_id = ? ORDER BY data_hora ASC"), {aberturaId}),
        &vendaDeLinha);
}

std::optional<Venda> VendaRepository::getVendaById(qint64 id) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM vendas WHERE id = ?"), {id}), &vendaDeLinha);
}

std::vector<ItemVenda> VendaRepository::getItensVenda(qint64 vendaId) const
{
    // Rows come in insertion order, the order of the cart.
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM itens_venda WHERE venda_id = ?"), {vendaId}),
                        &itemVendaDeLinha);
}

std::vector<ItemVendaComNome> VendaRepository::getItensVendaComNome(qint64 vendaId) const
{
    const SqlRows linhas = getDb().select(
        QStringLiteral("SELECT p.nome AS nome, i.quantidade AS quantidade, i.preco_unitario AS preco_unitario, "
                       "i.subtotal AS subtotal FROM itens_venda i JOIN produtos p ON p.id = i.produto_id "
                       "WHERE i.venda_id = ?"),
        {vendaId});
    std::vector<ItemVendaComNome> itens;
    for (const SqlRow &l : linhas)
        itens.push_back({l.text(u"nome"), l.integer(u"quantidade"), l.integer(u"preco_unitario"), l.integer(u"subtotal")});
    return itens;
}

std::vector<PagamentoVenda> VendaRepository::getPagamentosVenda(qint64 vendaId) const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM pagamentos_venda WHERE venda_id = ?"), {vendaId}),
                        &pagamentoVendaDeLinha);
}

void VendaRepository::cancelarVenda(qint64 vendaId, const QString &motivo) const
{
    std::lock_guard trava(g_cancelamento);
    const auto venda = getVendaById(vendaId);
    if (!venda)
        throw RuleError(QStringLiteral("Venda não encontrada"));
    if (venda->status == StatusVenda::cancelada)
        throw RuleError(QStringLiteral("Esta venda já está cancelada."));

    const std::vector<ItemVenda> itens = getItensVenda(vendaId);
    Cents dinheiro = 0;
    for (const PagamentoVenda &p : getPagamentosVenda(vendaId)) {
        if (p.forma_pagamento == u"dinheiro")
            dinheiro += p.valor;
    }

    std::vector<SqlStmt> lote;
    lote.push_back({QStringLiteral("UPDATE vendas SET status = 'cancelada' WHERE id = ?"), {vendaId}});
    lote.push_back({QStringLiteral("DELETE FROM fidelidade_resgates WHERE venda_id = ?"), {vendaId}});
    for (const ItemVenda &item : itens) {
        lote.push_back({QStringLiteral("UPDATE produtos SET estoque_atual = estoque_atual + ?, "
                                       "updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                        {item.quantidade, item.produto_id}});
    }
    if (dinheiro > 0) {
        lote.push_back({QStringLiteral("INSERT INTO movimentos_caixa (caixa_id, abertura_id, tipo, valor, observacao) "
                                       "VALUES (?, ?, 'cancelamento', ?, ?)"),
                        {venda->caixa_id, venda->abertura_id, -dinheiro,
                         QStringLiteral("Cancelamento Venda #") + QString::number(vendaId) + QStringLiteral(": ") + motivo}});
    }
    executarTransacao(lote);
}

} // namespace pdv
