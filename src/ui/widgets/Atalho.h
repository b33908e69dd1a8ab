#pragma once

#include <QtCore/QString>
#include <QtGui/QKeySequence>

#include <functional>

class QAction;
class QWidget;

namespace pdv::ui {

// A screen's keyboard action: `nome` is its object name (tests and the accessibility tree
// find it by that), `texto` what it does, `tecla` its key. It works while the focus is
// inside `tela` (Qt::WidgetWithChildrenShortcut), or anywhere in the window with
// Qt::WindowShortcut. Owned by `tela`.
QAction *adicionarAtalho(QWidget *tela, const QString &nome, const QString &texto, const QKeySequence &tecla,
                         std::function<void()> fazer,
                         Qt::ShortcutContext contexto = Qt::WidgetWithChildrenShortcut);

} // namespace pdv::ui
