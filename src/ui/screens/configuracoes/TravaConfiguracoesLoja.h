#pragma once

#include "ui/widgets/Card.h"

#include <QtCore/QList>
#include <QtCore/QPointer>

class QLabel;

namespace pdv::ui {

class AppContext;
class BusyButton;

// Keeps the store's settings (theme, density, printer, store identity, the vale-troca's
// validity) read only for an operator the owner's rules do not let change them, with
// "Desbloquear" asking an administrator's PIN on the spot. Unlocked, they stay open while
// this screen lives (every navigation builds it anew) and the user stays. Hidden whenever
// the user may change them.
class TravaConfiguracoesLoja : public Card {
    Q_OBJECT
public:
    TravaConfiguracoesLoja(AppContext &ctx, QList<QWidget *> secoes, QWidget *parent = nullptr);

private:
    void reavaliar();
    void desbloquear();
    void aplicar(bool livre);

    AppContext &m_ctx;
    QList<QPointer<QWidget>> m_secoes;
    QLabel *m_texto = nullptr;
    BusyButton *m_desbloquear = nullptr;
    bool m_liberadoNaHora = false;
    int m_consulta = 0; // drops the answer of a check a newer one replaced
};

} // namespace pdv::ui
