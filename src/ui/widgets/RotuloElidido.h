#pragma once

#include <QtWidgets/QLabel>

namespace pdv::ui {

// A one-line label that gives way first when its row runs short: it shrinks to a few
// characters, cutting its text with "…", and shows the whole text in its tooltip and to
// screen readers. Used for names beside figures that must stay whole (a cart line's total).
class RotuloElidido : public QLabel {
    Q_OBJECT
public:
    explicit RotuloElidido(QWidget *parent = nullptr);

    void setTextoCompleto(const QString &texto);
    const QString &textoCompleto() const { return m_completo; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elidir();

    QString m_completo;
};

} // namespace pdv::ui
