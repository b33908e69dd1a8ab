#pragma once

#include "core/domain/Devolucao.h"

#include <map>
#include <optional>
#include <vector>

namespace pdv {

// Returns of sold units and their lines. Trusts its input: DevolucaoService checks the
// rules first, inside the same transaction.
class DevolucaoRepository {
public:
    // The sale's lines in cart order, each with its product's name (empty when the
    // product row is gone).
    struct LinhaVenda {
        qint64 item_venda_id = 0;
        qint64 produto_id = 0;
        QString nome;
        qint64 quantidade = 0;
        Cents subtotal = 0;
    };
    std::vector<LinhaVenda> linhasDaVenda(qint64 vendaId) const;
    // The units of each line of the sale already returned, by sale line id (lines with
    // none are absent).
    std::map<qint64, qint64> devolvidasPorItem(qint64 vendaId) const;
    bool vendaTemDevolucoes(qint64 vendaId) const;
    // Records the return and its lines and gives the stock back for the lines marked so;
    // answers the return's id. Joins the caller's transaction.
    qint64 registrar(const Devolucao &devolucao, const std::vector<ItemDevolucao> &itens) const;
    std::optional<Devolucao> getById(qint64 id) const;
    // Oldest first.
    std::vector<Devolucao> getDevolucoesDaVenda(qint64 vendaId) const;
    std::vector<ItemDevolucao> getItens(qint64 devolucaoId) const;
    // Newest first; bounds are stored-form UTC texts, inclusive.
    std::vector<Devolucao> getDevolucoesPorPeriodo(const QString &inicio, const QString &fim) const;
    // The lines of the same returns, by return then in the order returned.
    std::vector<UnidadesDevolvidas> getUnidadesPorPeriodo(const QString &inicio, const QString &fim) const;
};

// Store credits and their uses.
class ValeTrocaRepository {
public:
    qint64 create(const ValeTroca &vale) const;
    std::optional<ValeTroca> getByCodigo(const QString &codigo) const;
    std::optional<ValeTroca> getByDevolucao(qint64 devolucaoId) const;
    // Takes `valor` off the balance and records the use by the sale, only when the balance
    // still holds it; answers whether it did.
    bool debitar(qint64 valeId, qint64 vendaId, Cents valor) const;
    // Gives a cancelled sale's uses back to their credits and removes them.
    void estornarUsosDaVenda(qint64 vendaId) const;
};

} // namespace pdv
