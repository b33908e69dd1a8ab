/*
 * Builds a QAction for a key, wires it to a callback and hands it to the screen's widget.
 */
#include "ui/widgets/Atalho.h"

#include <QtGui/QAction>
#include <QtWidgets/QWidget>

namespace pdv::ui {

QAction *adicionarAtalho(QWidget *tela, const QString &nome, const QString &texto, const QKeySequence &tecla,
                         std::function<void()> fazer, Qt::ShortcutContext contexto)
{
    auto *acao = new QAction(texto, tela);
    acao->setObjectName(nome);
    acao->setShortcut(tecla);
    acao->setShortcutContext(contexto);
    QObject::connect(acao, &QAction::triggered, tela, [fazer = std::move(fazer)] { fazer(); });
    // Being a child of `tela` is not enough: the shortcut works once the action is added to a
    // widget.
    tela->addAction(acao);
    return acao;
}

} // namespace pdv::ui
