#pragma once

#include "core/domain/ResumoCaixa.h"
#include "core/repositories/CaixaRepository.h"

#include <optional>
#include <vector>

namespace pdv {

// Shift rules of a register: opening, closing, withdrawals and top-ups, and the live and
// per-shift summaries. Every operation takes the register id and finds the open shift.
class CaixaService {
public:
    qint64 abrirCaixa(qint64 caixaId, Cents valorAbertura, const std::optional<QString> &observacao = std::nullopt,
                      const std::optional<QString> &abertoPor = std::nullopt) const;
    void fecharCaixa(qint64 caixaId, Cents valorFechamento,
                     const std::optional<QString> &fechadoPor = std::nullopt) const;
    // Stored negative.
    qint64 registrarSangria(qint64 caixaId, Cents valor, const std::optional<QString> &observacao,
                            const std::optional<QString> &usuario) const;
    qint64 registrarReforco(qint64 caixaId, Cents valor, const std::optional<QString> &observacao,
                            const std::optional<QString> &usuario) const;

    // The open shift with its movements and the cash the drawer should hold; nothing
    // when the register is closed. Two statements.
    std::optional<ResumoCaixa> getResumoCaixa(qint64 caixaId) const;
    std::vector<Caixa> getCaixas() const { return m_caixas.getCaixas(); }
    std::optional<AberturaCaixa> getAberturaAtiva(qint64 caixaId) const { return m_caixas.getAberturaAtiva(caixaId); }
    // One shift's movements, oldest first.
    std::vector<MovimentoCaixa> getMovimentos(qint64 aberturaId) const { return m_caixas.getMovimentos(aberturaId); }
    // One reconciliation per shift, newest first, the opening time within the bounds when
    // both are given. Four statements however many shifts there are.
    std::vector<ResumoSessao> getHistorico(qint64 caixaId, const std::optional<QString> &inicio = std::nullopt,
                                           const std::optional<QString> &fim = std::nullopt) const;

private:
    CaixaRepository m_caixas;
    qint64 registrarMovimento(qint64 caixaId, const QString &tipo, Cents valor, const std::optional<QString> &observacao,
                              const std::optional<QString> &usuario) const;
};

} // namespace pdv
