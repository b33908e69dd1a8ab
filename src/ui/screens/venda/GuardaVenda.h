#pragma once

#include <QtCore/QObject>

namespace pdv::ui {

class AppContext;
class VendaEmAndamento;

// Keeps the sale in progress on the disk: every change of the cart is written at once, off
// the GUI thread and in order, and an empty cart (a recorded sale, the last line removed)
// removes the file. The first time the sale screen opens in a run, a cart left on the disk
// by the previous run comes back, re-read from the catalogue, with an alert that says so.
class GuardaVenda : public QObject {
    Q_OBJECT
public:
    GuardaVenda(AppContext &ctx, VendaEmAndamento &venda, QObject *parent = nullptr);

    // Recovers a saved cart (once per run), then starts following the cart.
    void iniciar();

    // Waits until every write asked for so far is on the disk (tests and the screenshots).
    static void aguardarGravacoes();

private:
    void gravar();

    AppContext &m_ctx;
    VendaEmAndamento &m_venda;
    bool m_seguindo = false;
};

} // namespace pdv::ui
