#pragma once

#include "core/auth/Permissoes.h"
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
    // A count more than TOLERANCIA_DIFERENCA_CAIXA away from the expected cash needs a
    // reason, stored with the shift; a reason for a smaller difference is kept too.
    void fecharCaixa(qint64 caixaId, Cents valorFechamento, const std::optional<QString> &fechadoPor = std::nullopt,
                     const QString &motivoDiferenca = {}) const;
    // "Informe o motivo da falta de R$ 12,00 (acima de R$ 5,00)."
    static QString mensagemSemMotivo(Cents diferenca);
    // Stored negative, recorded under the requester's name; a gated act. A withdrawal above
    // the cash the drawer should hold is refused unless `acimaDoSaldo` confirms it, and then
    // only an administrator does it.
    qint64 registrarSangria(qint64 caixaId, Cents valor, const std::optional<QString> &observacao,
                            const Solicitante &quem, bool acimaDoSaldo = false) const;
    // Recorded under the requester's name; gated like a withdrawal, since it raises the cash
    // the drawer should hold, which a withdrawal is held to.
    qint64 registrarReforco(qint64 caixaId, Cents valor, const std::optional<QString> &observacao,
                            const Solicitante &quem) const;

    // Reverses a top-up or withdrawal of the open shift with the opposite movement, noted
    // "Estorno do movimento #N" (nothing is deleted); once per movement, gated like a
    // withdrawal, and a reversal taking cash out is held to the drawer's cash like one.
    qint64 estornarMovimento(qint64 caixaId, qint64 movimentoId, const Solicitante &quem,
                             bool acimaDoSaldo = false) const;

    // Whether `movimento` of a shift whose movements are `doTurno` may still be reversed: a
    // top-up or withdrawal, not itself a reversal, not reversed yet.
    static bool estornavel(const MovimentoCaixa &movimento, const std::vector<MovimentoCaixa> &doTurno);
    // Why not, in the words the refusal uses; empty when it may.
    static QString motivoSemEstorno(const MovimentoCaixa &movimento, const std::vector<MovimentoCaixa> &doTurno);

    static PedidoAto pedidoSangria(Cents valor);
    static PedidoAto pedidoSangriaAcimaDoSaldo(Cents valor, Cents saldo);
    static PedidoAto pedidoReforco(Cents valor);
    static PedidoAto pedidoEstorno(qint64 movimentoId, Cents valor);
    // "A sangria (R$ 5.000,00) é maior que o saldo em caixa (R$ 652,60)."
    static QString mensagemAcimaDoSaldo(Cents valor, Cents saldo);
    // "Estorno do movimento #3": the note of a reversal.
    static QString notaDeEstorno(qint64 movimentoId);

    // The open shift with its movements and the cash the drawer should hold; nothing
    // when the register is closed. Two statements.
    std::optional<ResumoCaixa> getResumoCaixa(qint64 caixaId) const;
    // The same with the store credits the shift issued and took (the cash screen's
    // figures). Four statements.
    std::optional<ResumoCaixa> getResumoCaixaComVales(qint64 caixaId) const;
    std::vector<Caixa> getCaixas() const { return m_caixas.getCaixas(); }
    std::optional<AberturaCaixa> getAberturaAtiva(qint64 caixaId) const { return m_caixas.getAberturaAtiva(caixaId); }
    // One shift's movements, oldest first.
    std::vector<MovimentoCaixa> getMovimentos(qint64 aberturaId) const { return m_caixas.getMovimentos(aberturaId); }
    // One reconciliation per shift, newest first, the opening time within the bounds when
    // both are given. Five statements however many shifts there are.
    std::vector<ResumoSessao> getHistorico(qint64 caixaId, const std::optional<QString> &inicio = std::nullopt,
                                           const std::optional<QString> &fim = std::nullopt) const;

    // One shift's reconciliation, as getHistorico has it; nothing for an unknown id.
    std::optional<ResumoSessao> getSessao(qint64 aberturaId) const;

private:
    CaixaRepository m_caixas;
    std::vector<ResumoSessao> resumirSessoes(const std::vector<AberturaCaixa> &aberturas) const;
    qint64 registrarMovimento(qint64 caixaId, const QString &tipo, Cents valor,
                              const std::optional<QString> &observacao, const std::optional<QString> &usuario) const;
    // Inside the write's transaction: refuses a cash outflow above the drawer's cash unless
    // confirmed, and then asks the administrator's right for it.
    void conferirSaida(qint64 caixaId, Cents saida, const Solicitante &quem, bool acimaDoSaldo) const;
};

} // namespace pdv
