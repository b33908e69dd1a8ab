#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QAction;
class QKeyEvent;

namespace pdv::ui {

class AppContext;
class BusyButton;
class BuscaClientes;
class BuscaProdutos;
class OperacoesVenda;
class GuardaVenda;
class PainelBuscaProduto;
class PainelCliente;
class PainelPagamento;
class VendaEmAndamento;

// "/": the sale screen. It only composes: the sale in progress and its searches (state
// without widgets), the panels that show them, the payment panel, and the screen's keys
// F2 (product search), F3 (customer), F12 (pay) and, after a receipt failed to print,
// Ctrl+P ("Reimprimir último comprovante"). The keys work anywhere in the window
// while this screen is shown, and are off while a dialog or the payment panel is open
// over it (that panel has its own F1…F5, F9, F10) and while a sale is being recorded.
class TelaVenda : public QWidget {
    Q_OBJECT
public:
    TelaVenda(AppContext &ctx, QWidget *parent = nullptr);

    VendaEmAndamento &venda() const { return *m_venda; }
    BuscaProdutos &busca() const { return *m_busca; }
    // Adds this product to the cart once the screen shows (back from registering it).
    void adicionarAoAbrir(qint64 produtoId) { m_adicionarAoAbrir = produtoId; }
    // Puts this store credit in the payment once the screen shows, with its customer linked
    // (an exchange: the credit of the pieces that came back pays the new ones).
    void usarValeAoAbrir(const QString &codigo) { m_valeAoAbrir = codigo; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *acao(const QString &nome, int tecla);
    void atualizarAcoes();
    void focarBusca();
    void focarBuscaSeCarrinhoVazio();
    // A printable key the focused widget did not take goes to the product search.
    bool encaminharParaBusca(QKeyEvent *evento);
    void seguirPagamento();
    void mostrarNaoEncontrado(const QString &codigo);
    void adicionarProduto(qint64 produtoId);
    void usarVale(const QString &codigo);

    AppContext &m_ctx;
    VendaEmAndamento *m_venda = nullptr;
    BuscaProdutos *m_busca = nullptr;
    BuscaClientes *m_clientes = nullptr;
    OperacoesVenda *m_operacoes = nullptr;
    GuardaVenda *m_guarda = nullptr;
    BusyButton *m_reimprimir = nullptr;
    QAction *m_acaoReimprimir = nullptr;
    PainelBuscaProduto *m_painelBusca = nullptr;
    PainelCliente *m_painelCliente = nullptr;
    QPointer<PainelPagamento> m_pagamento;
    QAction *m_acaoBuscar = nullptr;
    QAction *m_acaoCliente = nullptr;
    QAction *m_acaoPagar = nullptr;
    QAction *m_acaoDevolucao = nullptr;
    bool m_iniciada = false;
    qint64 m_adicionarAoAbrir = 0;
    QString m_valeAoAbrir;
};

} // namespace pdv::ui
