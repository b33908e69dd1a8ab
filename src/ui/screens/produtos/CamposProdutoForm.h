#pragma once

#include "core/services/FormularioProduto.h"

#include <QtWidgets/QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pdv::ui {

class CategoriaPicker;

// The fields of the new and edit product forms, in their order. Texts are kept as typed;
// the core reads them (lerFormularioProduto).
class CamposProdutoForm : public QWidget {
    Q_OBJECT
public:
    // `novo`: the new-product form, with placeholders and "Estoque inicial".
    CamposProdutoForm(bool novo, QWidget *parent = nullptr);

    CamposProduto campos() const;
    void setCampos(const CamposProduto &campos);
    QLineEdit *nome() const { return m_nome; }
    QLineEdit *preco() const { return m_preco; }
    QList<QLineEdit *> linhas() const;

private:
    QLineEdit *linha(const QString &nome, const QString &placeholder);

    bool m_novo = true;
    QLineEdit *m_nome = nullptr;
    QLineEdit *m_sku = nullptr;
    QLineEdit *m_codigo = nullptr;
    CategoriaPicker *m_categoria = nullptr;
    QLineEdit *m_estoque = nullptr;
    QLineEdit *m_preco = nullptr;
    QLineEdit *m_custo = nullptr;
    QCheckBox *m_ativo = nullptr;
    QPlainTextEdit *m_descricao = nullptr;
    QLineEdit *m_cor = nullptr;
    QLineEdit *m_material = nullptr;
};

} // namespace pdv::ui
