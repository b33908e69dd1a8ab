#pragma once

#include "core/Money.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/FormPanel.h"

class QLineEdit;

namespace pdv::ui {

class BusyButton;

// A top-up or withdrawal as typed: the amount and the observation to store.
struct PedidoMovimento {
    Cents valor = 0;
    QString observacao;
};

// The top-up ("Reforço") or withdrawal ("Sangria") panel of the open shift: an amount, an
// optional observation and its button (Enter in either field too). An amount that does not
// read, or reads as zero, is dropped without a word; a blank observation is stored as the
// panel's title. `registrar` stores the request and answers like a form: no text clears
// both fields, a failure keeps them as typed.
class PainelMovimentoManual : public Card {
    Q_OBJECT
public:
    // `nome` prefixes the children's names ("reforco" gives "reforcoValor", "reforcoObservacao",
    // "reforcoRegistrar").
    PainelMovimentoManual(const QString &nome, const QString &titulo, const QString &subtitulo, const QString &botao,
                          QWidget *parent = nullptr);

    void setRegistrar(FormPanel::Save<PedidoMovimento> registrar) { m_registrar = std::move(registrar); }
    QLineEdit *campoValor() const { return m_valor; }

private:
    void registrar();

    QString m_titulo;
    FormPanel::Save<PedidoMovimento> m_registrar;
    QLineEdit *m_valor = nullptr;
    QLineEdit *m_observacao = nullptr;
    BusyButton *m_botao = nullptr;
};

} // namespace pdv::ui
