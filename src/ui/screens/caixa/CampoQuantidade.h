#pragma once

#include <QtWidgets/QLineEdit>

namespace pdv::ui {

// The count of one denomination: a whole number typed as text ("2.9" counts 2, "-1" or
// nothing counts 0), a count too large to hold refused as it is typed. It selects its
// whole content when it gains the focus, so typing replaces the count.
class CampoQuantidade : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoQuantidade(QWidget *parent = nullptr);

    qint64 quantidade() const { return m_quantidade; }
    // Shows the count (unless the text already reads as it) without signalling.
    void setQuantidade(qint64 quantidade);

signals:
    void quantidadeAlterada(qint64 quantidade);

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    qint64 m_quantidade = 0;
};

} // namespace pdv::ui
