#pragma once

#include <QtWidgets/QFrame>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pdv::ui {

class BuscaClientes;
class VendaEmAndamento;

// The customer of the sale: a search field with its drop-down while none is linked, and
// the linked customer's card with its remove button.
class PainelCliente : public QFrame {
    Q_OBJECT
public:
    PainelCliente(VendaEmAndamento &venda, BuscaClientes &busca, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    // F3: the cursor in the field with its text selected (only while no customer is linked).
    void focar();

signals:
    // A customer was linked or removed while the cursor was in this panel.
    void focoLiberado();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrarCliente();
    void mostrarResultados();

    VendaEmAndamento &m_venda;
    BuscaClientes &m_busca;
    QLineEdit *m_campo = nullptr;
    QListWidget *m_lista = nullptr;
    QFrame *m_cartao = nullptr;
    QLabel *m_nome = nullptr;
    QLabel *m_telefone = nullptr;
    QPushButton *m_remover = nullptr;
};

} // namespace pdv::ui
