#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pdv::ui {

class BuscaProdutos;
class ResultadosProdutoModel;

// The product search field and its drop-down of results: typing, the arrow keys, Enter
// and clicks go to the search state; the field follows it.
class PainelBuscaProduto : public QWidget {
    Q_OBJECT
public:
    PainelBuscaProduto(BuscaProdutos &busca, QWidget *parent = nullptr);

    QLineEdit *campo() const { return m_campo; }
    // F2: the cursor in the field with its text selected.
    void focar();
    // A line under the field, gone at the next keystroke: the code found no product. With
    // `podeCadastrar` (an administrator) it offers "Cadastrar produto".
    void mostrarNaoEncontrado(const QString &codigo, bool podeCadastrar);

signals:
    void cadastrarPedido(const QString &codigo);
    // Del with nothing typed: lets a customer kept from the previous sale go.
    void deleteNoCampoVazio();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrarResultados();
    void mostrarDestaque(int linha);

    BuscaProdutos &m_busca;
    QLineEdit *m_campo = nullptr;
    QTableView *m_lista = nullptr;
    QWidget *m_naoEncontrado = nullptr;
    QLabel *m_naoEncontradoTexto = nullptr;
    QPushButton *m_cadastrar = nullptr;
    QString m_codigoNaoEncontrado;
    ResultadosProdutoModel *m_modelo = nullptr;
};

} // namespace pdv::ui
