#pragma once

#include <QtCore/QObject>

namespace pdv::ui {

class AppContext;
class VendaEmAndamento;

// Keeps the sale in progress on the disk: every change of the cart or of the store credits
// applied to it is written at once, off the GUI thread and in order, and an empty sale (a
// recorded sale, the last line removed) removes the file. The first time the sale screen
// opens in a run, a sale left on the disk by the previous run comes back, its lines re-read
// from the catalogue, with an alert that says so; its credits go to valesRecuperados, for
// the screen to check and apply again.
class GuardaVenda : public QObject {
    Q_OBJECT
public:
    GuardaVenda(AppContext &ctx, VendaEmAndamento &venda, QObject *parent = nullptr);

    // Recovers a saved cart (once per run), then starts following the cart.
    void iniciar();

    // Writes the sale as it is now, unless the disk already holds it.
    void gravar();

    // Waits until every write asked for so far is on the disk (tests and the screenshots).
    static void aguardarGravacoes();

signals:
    void valesRecuperados(const QStringList &codigos);

private:
    AppContext &m_ctx;
    VendaEmAndamento &m_venda;
    bool m_seguindo = false;
    QByteArray m_gravado; // the last content sent to the disk: keys typed in the payment step write nothing
};

} // namespace pdv::ui
