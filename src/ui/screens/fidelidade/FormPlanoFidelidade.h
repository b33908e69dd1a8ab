#pragma once

#include "core/domain/EdicaoPlanoFidelidade.h"
#include "ui/widgets/Card.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace pdv::ui {

class BusyButton;
class Switch;

// The plan's form: the club switch, how customers accumulate with the two fields of that
// kind, and the reward with its field. Changing a kind swaps the fields shown at once;
// what was typed in the hidden ones stays while the screen is open.
class FormPlanoFidelidade : public Card {
    Q_OBJECT
public:
    explicit FormPlanoFidelidade(QWidget *parent = nullptr);

    void setCampos(const CamposPlanoFidelidade &campos);
    CamposPlanoFidelidade campos() const;
    BusyButton *salvar() const { return m_salvar; }
    // The focus on the first control, where the form starts.
    void focar();

signals:
    void tipoPlanoMudou(const QString &tipo);
    // "Salvar plano", or Enter in a field.
    void salvarPedido();

private:
    QLineEdit *campoTexto(const QString &nome, const QString &rotulo, bool inteiro);
    void seguirTipos();

    Switch *m_ativo = nullptr;
    QComboBox *m_tipo = nullptr;
    QComboBox *m_premioTipo = nullptr;
    QWidget *m_selos = nullptr;
    QWidget *m_compras = nullptr;
    QLineEdit *m_valorPorSelo = nullptr;
    QLineEdit *m_metaSelos = nullptr;
    QLineEdit *m_metaCompras = nullptr;
    QLineEdit *m_valorMinimo = nullptr;
    QWidget *m_campoPercentual = nullptr;
    QWidget *m_campoValor = nullptr;
    QLineEdit *m_percentual = nullptr;
    QLineEdit *m_valorPremio = nullptr;
    QLabel *m_rotuloValorPremio = nullptr;
    QLabel *m_dicaProduto = nullptr;
    BusyButton *m_salvar = nullptr;
};

} // namespace pdv::ui
