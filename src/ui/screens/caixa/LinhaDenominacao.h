#pragma once

#include "core/domain/ContagemGaveta.h"

#include <QtWidgets/QFrame>

class QLabel;
class QToolButton;

namespace pdv::ui {

class CampoQuantidade;

// One coin or note of the drawer count: its badge and name, the count times its value,
// and the count with minus and plus buttons (left out of the tab order: Tab walks the
// counts only). Highlighted while the count is above 0.
class LinhaDenominacao : public QFrame {
    Q_OBJECT
public:
    LinhaDenominacao(const Denominacao &denominacao, QWidget *parent = nullptr);

    CampoQuantidade *campo() const { return m_campo; }
    qint64 quantidade() const;
    void setQuantidade(qint64 quantidade);

signals:
    void quantidadeAlterada(qint64 quantidade);

private:
    void mostrar(qint64 quantidade);

    Denominacao m_denominacao;
    CampoQuantidade *m_campo = nullptr;
    QLabel *m_subtotal = nullptr;
    QToolButton *m_menos = nullptr;
    QToolButton *m_mais = nullptr;
};

} // namespace pdv::ui
