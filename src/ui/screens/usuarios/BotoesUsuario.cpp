/*
 * Builds a row of three small buttons from one user's current state and passes their clicks on as
 * signals. The signals carry no user id, so whoever connects to them must already know which user
 * the widget was built for. Labels and icons are set once, in the constructor: after a change of
 * role or active state, a new widget is needed to show it.
 */
#include "ui/screens/usuarios/BotoesUsuario.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

namespace pdv::ui {

BotoesUsuario::BotoesUsuario(const Usuario &u, QWidget *parent) : QWidget(parent)
{
    // The id ends each button's object name: user 7 gets redefinirPin-7, papel-7 and ativo-7.
    const QString id = QString::number(u.id);
    auto *pin = botao(QStringLiteral("redefinirPin-") + id, QStringLiteral("↻"), QStringLiteral("Redefinir PIN"),
                      QStringLiteral("Redefinir PIN de %1").arg(u.nome));
    // The button shows what a click will do, not the present state: an administrator's offers to
    // remove the role.
    auto *papel = u.is_admin ? botao(QStringLiteral("papel-") + id, QStringLiteral("☆"),
                                     QStringLiteral("Remover admin"), QStringLiteral("Remover admin de %1").arg(u.nome))
                             : botao(QStringLiteral("papel-") + id, QStringLiteral("★"), QStringLiteral("Tornar admin"),
                                     QStringLiteral("Tornar %1 admin").arg(u.nome));
    auto *ativo = u.ativo ? botao(QStringLiteral("ativo-") + id, QStringLiteral("✕"), QStringLiteral("Inativar"),
                                  QStringLiteral("Inativar %1").arg(u.nome))
                          : botao(QStringLiteral("ativo-") + id, QStringLiteral("✓"), QStringLiteral("Reativar"),
                                  QStringLiteral("Reativar %1").arg(u.nome));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    for (QToolButton *b : {pin, papel, ativo})
        layout->addWidget(b);
    layout->addStretch(1);
    connect(pin, &QToolButton::clicked, this, &BotoesUsuario::redefinirPin);
    connect(papel, &QToolButton::clicked, this, &BotoesUsuario::alternarAdmin);
    connect(ativo, &QToolButton::clicked, this, &BotoesUsuario::alternarAtivo);
}

// The visible text is only a symbol, so the tooltip and the accessible name carry the meaning; the
// latter also names the user.
QToolButton *BotoesUsuario::botao(const QString &nome, const QString &icone, const QString &dica, const QString &rotulo)
{
    auto *b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText(icone);
    b->setToolTip(dica);
    b->setAccessibleName(rotulo);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

} // namespace pdv::ui
