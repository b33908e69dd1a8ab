#pragma once

#include "core/services/FormularioPromocao.h"
#include "core/domain/Produto.h"
#include "core/domain/Promocao.h"

#include <QtWidgets/QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace pdv::ui {

class AppContext;
class BusyButton;

// The promotion form of one product, new or edited: the kind, its fields, the live
// "Como fica" preview priced as the cart prices it, the active flag. Saving asks first
// when the promotion would give no discount or would switch off the product's other
// active promotion; a "no" saves nothing. Stored, it goes back to "/promocoes".
class PromocaoForm : public QWidget {
    Q_OBJECT
public:
    PromocaoForm(AppContext &ctx, const Produto &produto, const std::optional<Promocao> &promocao, QWidget *parent);

    void salvar();

private:
    QLineEdit *campo(const QString &nome, const QString &placeholder, QString CamposPromocao::*membro);
    void mostrarTipo();
    void atualizarPrevia();
    void mostrarErro(const QString &mensagem);
    void conferirAtiva(const PromocaoInput &promocao);
    void gravar(const PromocaoInput &promocao);

    AppContext &m_ctx;
    Produto m_produto;
    std::optional<qint64> m_id;
    CamposPromocao m_campos;
    QLabel *m_erro = nullptr;
    QComboBox *m_tipo = nullptr;
    QStackedWidget *m_paginas = nullptr;
    QList<QLineEdit *> m_camposLeve;
    QComboBox *m_modoSegunda = nullptr;
    QWidget *m_linhaPercentual = nullptr;
    QWidget *m_linhaValorSegunda = nullptr;
    QWidget *m_previa = nullptr;
    QLabel *m_previaQuantidade = nullptr;
    QLabel *m_previaBruto = nullptr;
    QLabel *m_previaTotal = nullptr;
    QLabel *m_previaDesconto = nullptr;
    QCheckBox *m_ativo = nullptr;
    BusyButton *m_salvar = nullptr;
};

} // namespace pdv::ui
