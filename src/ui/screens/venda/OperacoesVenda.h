#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace pdv::ui {

class AppContext;
class VendaEmAndamento;

// What the sale screen asks of the database and the printer, each off the GUI thread:
// the reads when the screen opens, the customer's progress, the register check before
// payment, recording the sale, then the receipt and the closing message. Its alerts go
// through the application's dialog host.
class OperacoesVenda : public QObject {
    Q_OBJECT
public:
    OperacoesVenda(AppContext &ctx, VendaEmAndamento &venda, QObject *parent = nullptr);

    // The register, the loyalty plan and the active promotions, in that order.
    void iniciar();
    // The linked customer's progress (while the club is on).
    void lerProgresso();
    // F12: an empty cart does nothing; otherwise the register is checked again and the
    // payment step opens.
    void pedirPagamento();
    // F10: checks the payment, records the sale, prints and shows the closing message.
    void confirmar();
    // "Resgatar prêmio": a refusal shows its alert.
    void resgatar();

    AppContext &contexto() const { return m_ctx; }
    // A receipt whose printing failed can be printed again, with the copies that were
    // asked for and the printer settings of now, until the next sale is recorded.
    bool reimpressaoPendente() const;
    bool reimprimindo() const { return m_reimprimindo; }
    // "Reimprimir último comprovante".
    void reimprimir();

signals:
    // A sale was recorded and the cart emptied (printing and the closing message follow).
    void vendaRegistrada(qint64 vendaId);
    // The closing message of a recorded sale was dismissed: ready for the next one.
    void vendaConcluida();
    // A reprint became possible, started, ended or was dropped by a new sale.
    void reimpressaoMudou();

private:
    // After a refused sale: each credit in the payment read again, its balance updated, or
    // taken out when it no longer pays (used up or expired meanwhile).
    void conferirVales();
    // The receipt, then the slip of each store credit the sale left a balance on.
    void imprimirEConcluir(qint64 vendaId, const QStringList &vales);
    // Sends them and watches them at the spooler: a printer that does not take them in a
    // few seconds is asked about ("Reimprimir" or "Cancelar impressão"), then the sale ends.
    void imprimirCupom(qint64 vendaId, const QStringList &vales, bool viaCliente, bool viaLoja);
    // The closing message, with the printing failure if any; dismissed, the sale ends.
    void concluirVenda(qint64 vendaId, const std::optional<QString> &falha);
    void terminarVenda();
    // The drawer's pulse as a job of its own; a failure is only logged, then `depois` runs.
    void abrirGaveta(std::function<void()> depois);
    void alerta(const QString &mensagem, const QString &titulo, std::function<void()> depois = {});
    // A message the cashier may type straight through (the next scan, the corrected amount).
    void aviso(const QString &mensagem, const QString &titulo, std::function<void()> depois = {});
    void setReimpressao(qint64 vendaId, bool viaCliente, bool viaLoja);
    void esquecerReimpressao();

    AppContext &m_ctx;
    VendaEmAndamento &m_venda;
    bool m_conferindoCaixa = false;
    bool m_reimprimindo = false;
};

} // namespace pdv::ui
