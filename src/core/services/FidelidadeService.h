#pragma once

#include "core/auth/Permissoes.h"
#include "core/domain/Fidelidade.h"
#include "core/repositories/FidelidadeRepository.h"

#include <map>
#include <optional>

namespace pdv {

// The loyalty plan, and each customer's progress towards its reward. Blocking.
class FidelidadeService {
public:
    FidelidadeConfig getConfig() const { return m_fidelidade.getConfig(); }
    // Changing the plan is a gated act (saving it as it stands is not).
    void saveConfig(const FidelidadeConfig &config, const Solicitante &quem) const;
    // "Alterar o plano de fidelidade (ativo; 1 selo a cada R$ 30,00; meta 10 selos; prêmio de 10 %)"
    static PedidoAto pedidoPlano(const FidelidadeConfig &config);
    std::optional<ProgressoFidelidade> getProgresso(qint64 clienteId, const FidelidadeConfig &config) const
    {
        return m_fidelidade.getProgresso(clienteId, config);
    }

    struct ProgressoDosClientes {
        bool planoAtivo = false;
        std::map<qint64, ProgressoFidelidade> porCliente;
    };
    // The plan as stored and every customer's progress under it.
    ProgressoDosClientes getProgressoDosClientes() const
    {
        const FidelidadeConfig plano = m_fidelidade.getConfig();
        return {plano.ativo, m_fidelidade.getProgressoEmLote(plano)};
    }

private:
    FidelidadeRepository m_fidelidade;
};

} // namespace pdv
