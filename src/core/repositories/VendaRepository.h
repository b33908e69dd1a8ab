#pragma once

#include "core/data/DbHandle.h"
#include "core/domain/FormasPagamento.h"
#include "core/domain/Venda.h"
#include "core/domain/VendaInput.h"

#include <optional>
#include <vector>

namespace pdv {

// Sales: recording (one transaction through the sale command), queries and cancellation.
class VendaRepository {
public:
    // Records the whole sale (sale, lines with stock decrements, payments, the cash
    // movement of the "dinheiro" part, the redemption) in one transaction and answers its
    // id. Trusts its input: VendaService checks the rules first. The second form runs on
    // the given database as it is loaded (the sale command of the command table).
    qint64 create(const VendaInput &venda) const;
    static qint64 create(const DbHandle &db, const VendaInput &venda);
    std::vector<Venda> getAll() const;
    // With cliente_nome; cancelled sales included. Bounds are stored-form UTC texts.
    std::vector<Venda> getVendasPorPeriodo(const QString &inicio, const QString &fim) const;
    // Completed sales, newest first, at most `limite`: those whose customer's or a sold
    // product's name holds `termo` (or whose product has it as SKU or barcode), within the
    // bounds when given (stored-form UTC texts, inclusive); an empty term matches all.
    std::vector<Venda> buscarVendas(const QString &termo, const std::optional<QString> &inicio,
                                    const std::optional<QString> &fim, int limite) const;
    // Concluded sales only; one row per method that occurs.
    std::vector<TotalPorFormaPagamento> getTotaisPorFormaPagamento(const QString &inicio, const QString &fim) const;
    std::vector<Venda> getVendasPorAbertura(qint64 aberturaId) const;
    // The concluded sales' credit-card payments of a shift, totalled by number of
    // instalments, fewest first.
    std::vector<CreditoPorParcelas> getCreditoPorParcelas(qint64 aberturaId) const;
    std::optional<Venda> getVendaById(qint64 id) const;
    std::vector<ItemVenda> getItensVenda(qint64 vendaId) const;
    std::vector<ItemVendaComNome> getItensVendaComNome(qint64 vendaId) const;
    std::vector<PagamentoVenda> getPagamentosVenda(qint64 vendaId) const;
    // The payments of every sale of a period (bounds as getVendasPorPeriodo), in the order
    // recorded.
    std::vector<PagamentoVenda> getPagamentosPorPeriodo(const QString &inicio, const QString &fim) const;
    // Marks the sale cancelled, removes its redemption, gives the stock back and returns
    // its cash to its shift, all in one transaction. VendaService checks first, inside the
    // same transaction, that the sale may be cancelled.
    void cancelarVenda(const Venda &venda, const QString &motivo) const;
    // The number the next sale will get unless another window records one first: one
    // past the highest number ever given (numbers are never reused).
    qint64 proximoNumero() const;
};

} // namespace pdv
