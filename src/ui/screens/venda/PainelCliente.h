#pragma once

#include <QtWidgets/QFrame>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace pdv::ui {

class BuscaClientes;
class VendaEmAndamento;

// The customer of the sale: a search field with its drop-down while none is linked (or
// while F3 replaces the linked one), and the linked customer's card with its remove
// button. A customer kept from the previous sale says so on the card ("Cliente da venda
// anterior") until the new sale's first item, with a button that confirms her.
class PainelCliente : public QFrame {
    Q_OBJECT
public:
    PainelCliente(VendaEmAndamento &venda, BuscaClientes &busca, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    // F3: the cursor in the field with its text selected; with a customer linked, the field
    // takes the card's place until another is chosen (Escape brings the card back).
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
    QLabel *m_anterior = nullptr;
    QPushButton *m_confirmar = nullptr;
    bool m_substituindo = false;
};

} // namespace pdv::ui
