#pragma once

#include "core/domain/Fidelidade.h"

#include <map>
#include <optional>

namespace pdv {

// The loyalty plan and each customer's progress, computed from the sales of the current
// cycle (since the customer's last redemption, or since the customer was created).
class FidelidadeRepository {
public:
    FidelidadeConfig getConfig() const;
    void saveConfig(const FidelidadeConfig &config) const;
    // Nothing while the club is off. Without a plan the stored one is read first.
    std::optional<ProgressoFidelidade> getProgresso(qint64 clienteId,
                                                    const std::optional<FidelidadeConfig> &config = std::nullopt) const;
    // Every customer with a counted sale in the current cycle, in one statement; empty
    // while the club is off.
    std::map<qint64, ProgressoFidelidade> getProgressoEmLote(
        const std::optional<FidelidadeConfig> &config = std::nullopt) const;
    bool houveResgateNaVenda(qint64 vendaId) const;
    // Whether the customer redeemed a reward at or after this stored time: a sale of then
    // counted towards a cycle already closed by that reward.
    bool houveResgateDesde(qint64 clienteId, const QString &dataHora) const;
};

} // namespace pdv
