#pragma once

#include "ui/widgets/Card.h"

namespace pdv::ui {

// "Como funciona": what each plan kind means for the shop, the chosen one highlighted.
class ComoFunciona : public Card {
    Q_OBJECT
public:
    explicit ComoFunciona(QWidget *parent = nullptr);

    void destacar(const QString &tipo);

private:
    QFrame *m_selos = nullptr;
    QFrame *m_compras = nullptr;
};

} // namespace pdv::ui
