#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace pdv::ui {

class VendaEmAndamento;

// The store credits of the payment step: the code typed or scanned (F5 puts the cursor
// there), looked up off the GUI thread, each credit accepted with what it pays and a
// button to take it out, and what is left for the other methods. A refused code says why
// under the field, so the next scan is not swallowed by a message.
class ValesNoPagamento : public QWidget {
    Q_OBJECT
public:
    explicit ValesNoPagamento(VendaEmAndamento &venda, QWidget *parent = nullptr);

    // F5: the cursor in the code field, its text selected.
    void focar();
    void setBloqueado(bool bloqueado);

private:
    void aplicar();
    void mostrar();
    void mostrarErro(const QString &texto);

    VendaEmAndamento &m_venda;
    QLineEdit *m_codigo = nullptr;
    QPushButton *m_aplicar = nullptr;
    QWidget *m_lista = nullptr;
    QVBoxLayout *m_linhas = nullptr;
    QLabel *m_erro = nullptr;
    QLabel *m_restante = nullptr;
    bool m_consultando = false;
};

} // namespace pdv::ui
