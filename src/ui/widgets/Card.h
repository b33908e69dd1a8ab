#pragma once

#include <QtWidgets/QFrame>

class QVBoxLayout;

namespace pdv::ui {

// A bordered panel with an optional title; screens put their sections in cards.
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(const QString &title = {}, QWidget *parent = nullptr);
    QVBoxLayout *body() const { return m_body; }

private:
    QVBoxLayout *m_body = nullptr;
};

} // namespace pdv::ui
