#pragma once

#include "core/host/VendaInput.h"
#include "core/domain/Venda.h"

#include <optional>
#include <vector>

namespace pdv {

// Sales: recording (one transaction through the sale command), queries and cancellation.
class VendaRepository {
public:
    // Records the whole sale in one transaction and answers its id.
    qint64 create(const VendaInput &venda) const;
    std::vector<Venda> getAll() const;
    // With cliente_nome; cancelled sales included. Bounds are stored-form UTC texts.
    std::vector<Venda> getVendasPorPeriodo(const QString &inicio, const QString &fim) const;
    // Concluded sales only; one row per method that occurs.
    std::vector<TotalPorFormaPagamento> getTotaisPorFormaPagamento(const QString &inicio, const QString &fim) const;
    std::vector<Venda> getVendasPorAbertura(qint64 aberturaId) const;
    std::optional<Venda> getVendaById(qint64 id) const;
    std::vector<ItemVenda> getItensVenda(qint64 vendaId) const;
    std::vector<ItemVendaComNome> getItensVendaComNome(qint64 vendaId) const;
    std::vector<PagamentoVenda> getPagamentosVenda(qint64 vendaId) const;
    // Marks the sale cancelled, removes its redemption, gives the stock back and returns
    // its cash to its shift, all in one transaction.
    void cancelarVenda(qint64 vendaId, const QString &motivo) const;
};

} // namespace pdv
