#pragma once

#include "core/services/RestauracaoBanco.h"

#include <QtWidgets/QFrame>

class QLabel;
class QPushButton;

namespace pdv::ui {

class AppContext;
class BusyButton;

// Shown instead of the sign-in when the database does not open or fails its check at
// start: what happened, that nothing was changed, and the newest sound copy with a button
// that restores it after the owner's yes (the damaged file is kept in the backups folder).
// Without a sound copy it says where the file is and offers to try again. Enter presses the
// page's button, as Space does.
class PaginaBancoDanificado : public QFrame {
    Q_OBJECT
public:
    PaginaBancoDanificado(AppContext &ctx, const SaudeBanco &saude, QWidget *parent = nullptr);

    // Puts the focus on the page's action.
    void focar();

protected:
    // The wrapped paragraphs take the height they need at the page's width.
    void showEvent(QShowEvent *event) override;

signals:
    // The copy was restored, or the owner asked to try the file again: start over.
    void recomecar();

private:
    void restaurar();

    AppContext &m_ctx;
    SaudeBanco m_saude;
    QLabel *m_erro = nullptr;
    BusyButton *m_restaurar = nullptr;
    QPushButton *m_acao = nullptr;
};

} // namespace pdv::ui
