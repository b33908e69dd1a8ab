#pragma once

#include <QtCore/QString>

class QWidget;

namespace pdv {

// Waits (up to 20 s, events running) until a visible widget of that object name shows.
bool pronto(QWidget *janela, const QString &nome);

// Lets the last layout and paint settle, then saves the window as <pasta>/<nome>.png.
void gravar(QWidget &janela, const QString &pasta, const QString &nome);

} // namespace pdv
