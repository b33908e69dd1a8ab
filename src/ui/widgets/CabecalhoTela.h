#pragma once

#include <QtWidgets/QWidget>

class QHBoxLayout;

namespace pdv::ui {

// The top of a screen: a small kicker line, the title, a muted subtitle, and on the right
// the screen's actions (buttons and links), added with addAction.
class CabecalhoTela : public QWidget {
    Q_OBJECT
public:
    CabecalhoTela(const QString &kicker, const QString &titulo, const QString &subtitulo, QWidget *parent = nullptr);

    void addAction(QWidget *acao);

private:
    QHBoxLayout *m_acoes = nullptr;
};

} // namespace pdv::ui
