#pragma once

#include "ui/widgets/ModalPanel.h"

#include <array>

class QAction;
class QLabel;
class QPushButton;
class QComboBox;
class QStackedLayout;

namespace pdv::ui {

class BusyButton;
class EntradasDivididas;
class MoneyField;
class OperacoesVenda;
class PainelQrPix;
class ValesNoPagamento;
class VendaEmAndamento;

// "Finalizar Venda": the payment step over the window, in single or split mode, with the
// store credits above both and the credit card's instalments. Its keys (F1…F5, F9, F10)
// are actions of the panel; while the sale is being recorded every
// control and key is off and it cannot be closed. It closes itself when the step closes.
class PainelPagamento : public ModalPanel {
    Q_OBJECT
public:
    static PainelPagamento *abrir(VendaEmAndamento &venda, OperacoesVenda &operacoes, QWidget *janela);

protected:
    void cancel() override;
    // One size from opening to closing, whatever rows or QR code appear: the buttons do not
    // move under the cursor.
    void fit() override;
    void closeEvent(QCloseEvent *event) override;

private:
    PainelPagamento(VendaEmAndamento &venda, OperacoesVenda &operacoes, QWidget *janela);
    void mostrar();
    void mostrarModo();
    void teclaForma(int metodo);

    VendaEmAndamento &m_venda;
    QLabel *m_total = nullptr;
    QLabel *m_sazonal = nullptr;
    QLabel *m_premio = nullptr;
    QPushButton *m_dividir = nullptr;
    QPushButton *m_fechar = nullptr;
    QStackedLayout *m_modos = nullptr;
    QWidget *m_unico = nullptr;
    std::array<QPushButton *, 4> m_formas{};
    QWidget *m_caixaDinheiro = nullptr;
    MoneyField *m_recebido = nullptr;
    QLabel *m_troco = nullptr;
    EntradasDivididas *m_dividido = nullptr;
    ValesNoPagamento *m_vales = nullptr;
    // The credit card's instalments, one field in each mode: single, split.
    std::array<QWidget *, 2> m_caixasParcelas{};
    std::array<QComboBox *, 2> m_parcelas{};
    PainelQrPix *m_pix = nullptr;
    QSize m_tamanho; // the box's size while open: it never shrinks under the cursor
    BusyButton *m_confirmar = nullptr;
    std::array<QAction *, 4> m_acoesForma{};
    QAction *m_acaoVale = nullptr;
    QAction *m_acaoDividir = nullptr;
    QAction *m_acaoConfirmar = nullptr;
    bool m_processando = false;
    QPointer<QWidget> m_focoAntes;
};

} // namespace pdv::ui
