#pragma once

#include <QtWidgets/QWidget>

class QHBoxLayout;

namespace pdv::ui {

// The top of a screen: a small kicker line, the title, a muted subtitle, and on the right
// the screen's controls (buttons, a period), added with adicionar.
class CabecalhoTela : public QWidget {
    Q_OBJECT
public:
    CabecalhoTela(const QString &kicker, const QString &titulo, const QString &subtitulo, QWidget *parent = nullptr);

    // Buttons never take Enter from the fields of the screen (no auto-default).
    void adicionar(QWidget *controle);

private:
    QHBoxLayout *m_acoes = nullptr;
};

} // namespace pdv::ui
