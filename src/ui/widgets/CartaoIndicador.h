#pragma once

#include "ui/widgets/Card.h"

class QLabel;

namespace pdv::ui {

// A dashboard figure: a card with a title, one big value and a caption below it. The
// value and caption labels are named "<card name>Valor" and "<card name>Legenda".
class CartaoIndicador : public Card {
    Q_OBJECT
public:
    CartaoIndicador(const QString &nome, const QString &titulo, const QString &legenda = {}, QWidget *parent = nullptr);

    void setValor(const QString &valor);
    void setLegenda(const QString &legenda);
    // "success", "danger", "warning" colour the value; empty is neutral.
    void setTom(const QString &tom);
    // The caption's colour, as a stylesheet colour ("#dc2626"); empty is the muted default.
    void setCorLegenda(const QString &cor);

    QString valor() const;
    QString legenda() const;

private:
    QLabel *m_valor = nullptr;
    QLabel *m_legenda = nullptr;
};

} // namespace pdv::ui
