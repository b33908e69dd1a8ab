#pragma once

#include <QtWidgets/QWidget>

class QLabel;

namespace pdv::ui {

class VendaEmAndamento;

// The screen's title and, at the right, the register with its open or closed status.
class CabecalhoVenda : public QWidget {
    Q_OBJECT
public:
    CabecalhoVenda(VendaEmAndamento &venda, const QString &nomeLoja, QWidget *parent = nullptr);

private:
    void mostrar();

    VendaEmAndamento &m_venda;
    QLabel *m_caixa = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_ponto = nullptr;
};

} // namespace pdv::ui
