#pragma once

#include "core/domain/Devolucao.h"
#include "core/domain/VendaInput.h"
#include "core/repositories/DevolucaoRepository.h"

#include <optional>
#include <vector>

namespace pdv {

// Store credits (vale-troca): the look-up by code and their use as a payment. A return
// issues them (DevolucaoService).
class ValeTrocaService {
public:
    // The credit of a typed or scanned code, whatever its state; nothing when unknown.
    std::optional<ValeTroca> consultar(const QString &codigo) const;
    // The credit, when it may pay now; otherwise a RuleError saying why: unknown, expired
    // (the day after its last valid day) or used up.
    ValeTroca utilizavel(const QString &codigo) const;
    // Whether a credit is past its last valid day (a local date).
    static bool vencido(const ValeTroca &vale, const QDate &hoje);

    // Inside the sale's transaction, before it is recorded: each store-credit payment names
    // a usable credit, and the parts paid by one credit fit its balance.
    void conferirPagamentos(const std::vector<PagamentoInput> &pagamentos) const;
    // Inside the same transaction, once the sale is recorded: takes each part off its
    // credit's balance and records the use.
    void debitar(const std::vector<PagamentoInput> &pagamentos, qint64 vendaId) const;
    // A cancelled sale's credit uses go back to their balances.
    void estornarUsos(qint64 vendaId) const { m_vales.estornarUsosDaVenda(vendaId); }

private:
    ValeTrocaRepository m_vales;
};

} // namespace pdv
