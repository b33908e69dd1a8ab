/*
 * Builds the fields of the product form and copies their contents to and from a CamposProduto as
 * one unit. The constructor creates the fields first and then places them in a two-column grid,
 * each label above its field. campos() and setCampos() mirror each other, so a field added to one
 * belongs in the other too. Nothing is parsed or checked here: stock and prices travel as text.
 */
#include "ui/screens/produtos/CamposProdutoForm.h"

#include "ui/screens/produtos/CategoriaPicker.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

namespace pdv::ui {

CamposProdutoForm::CamposProdutoForm(bool novo, QWidget *parent) : QWidget(parent), m_novo(novo)
{
    m_nome = linha(QStringLiteral("nome"), QStringLiteral("Ex.: Brinco argola dourado"));
    m_sku = linha(QStringLiteral("sku"), QStringLiteral("Deixe em branco para gerar automático"));
    m_codigo = linha(QStringLiteral("codigoBarras"), QStringLiteral("7891234567890"));
    // Only a hint for on-screen keyboards; letters typed or pasted still get in.
    m_codigo->setInputMethodHints(Qt::ImhDigitsOnly);
    m_categoria = new CategoriaPicker(this);
    m_estoque = linha(QStringLiteral("estoque"), {});
    m_estoque->setInputMethodHints(Qt::ImhDigitsOnly);
    m_estoque->setText(QStringLiteral("0"));
    m_preco = linha(QStringLiteral("precoVenda"), QStringLiteral("49,90"));
    m_custo = linha(QStringLiteral("custo"), QStringLiteral("18,00"));
    m_ativo = new QCheckBox(QStringLiteral("Produto ativo (aparece na busca do PDV)"), this);
    m_ativo->setObjectName(QStringLiteral("ativo"));
    m_ativo->setChecked(true);
    m_descricao = new QPlainTextEdit(this);
    m_descricao->setObjectName(QStringLiteral("descricao"));
    m_descricao->setTabChangesFocus(true);
    // Three text lines in the current font plus 14 pixels: a line spacing of 16 gives 62.
    m_descricao->setFixedHeight(m_descricao->fontMetrics().lineSpacing() * 3 + 14);
    if (m_novo)
        m_descricao->setPlaceholderText(QStringLiteral("Detalhes para o time (opcional)"));
    m_cor = linha(QStringLiteral("cor"), QStringLiteral("Dourado, prata…"));
    m_material = linha(QStringLiteral("material"), QStringLiteral("Metal, pedra…"));

    auto *grade = new QGridLayout(this);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->setHorizontalSpacing(16);
    grade->setVerticalSpacing(4);
    int linhaGrade = 0;
    // Puts the label on row linhaGrade and the field on the row below. It does not advance the
    // counter, so calls for columns 0 and 1 share a band and the caller adds 2 afterwards.
    const auto rotulo = [&](const QString &texto, QWidget *campo, int coluna, int largura = 1) {
        auto *label = new QLabel(texto, this);
        label->setBuddy(campo);
        campo->setAccessibleName(texto);
        grade->addWidget(label, linhaGrade, coluna, 1, largura);
        grade->addWidget(campo, linhaGrade + 1, coluna, 1, largura);
    };
    rotulo(QStringLiteral("Nome do produto *"), m_nome, 0, 2);
    linhaGrade += 2;
    rotulo(QStringLiteral("SKU"), m_sku, 0);
    rotulo(QStringLiteral("Código de barras"), m_codigo, 1);
    linhaGrade += 2;
    rotulo(QStringLiteral("Categoria"), m_categoria, 0);
    rotulo(m_novo ? QStringLiteral("Estoque inicial") : QStringLiteral("Estoque"), m_estoque, 1);
    linhaGrade += 2;
    rotulo(QStringLiteral("Preço de venda (R$) *"), m_preco, 0);
    rotulo(QStringLiteral("Custo (R$) *"), m_custo, 1);
    linhaGrade += 2;
    // The checkbox carries its own text and takes one row: it sits on row 8, so the next label
    // goes on row 9 and its field on row 10.
    grade->addWidget(m_ativo, linhaGrade++, 0, 1, 2);
    rotulo(QStringLiteral("Descrição"), m_descricao, 0, 2);
    linhaGrade += 2;
    rotulo(QStringLiteral("Cor"), m_cor, 0);
    rotulo(QStringLiteral("Material"), m_material, 1);
    setFocusProxy(m_nome);
}

// Reads m_novo, so the flag must be set before the first call; the initialiser list does that.
QLineEdit *CamposProdutoForm::linha(const QString &nome, const QString &placeholder)
{
    auto *campo = new QLineEdit(this);
    campo->setObjectName(nome);
    if (m_novo)
        campo->setPlaceholderText(placeholder);
    return campo;
}

// Leaves out the category, the description and the active box, which are not line edits; a caller
// that watches every field must connect those separately.
QList<QLineEdit *> CamposProdutoForm::linhas() const
{
    return {m_nome, m_sku, m_codigo, m_estoque, m_preco, m_custo, m_cor, m_material};
}

CamposProduto CamposProdutoForm::campos() const
{
    CamposProduto c;
    c.nome = m_nome->text();
    c.sku = m_sku->text();
    c.codigo_barras = m_codigo->text();
    c.categoria = m_categoria->value();
    c.estoque = m_estoque->text();
    c.preco_venda = m_preco->text();
    c.custo = m_custo->text();
    c.descricao = m_descricao->toPlainText();
    c.cor = m_cor->text();
    c.material = m_material->text();
    c.ativo = m_ativo->isChecked();
    return c;
}

void CamposProdutoForm::setCampos(const CamposProduto &c)
{
    m_nome->setText(c.nome);
    m_sku->setText(c.sku);
    m_codigo->setText(c.codigo_barras);
    // Works before the picker has loaded its categories: it keeps the name and selects it again
    // when the list arrives.
    m_categoria->setValue(c.categoria);
    m_estoque->setText(c.estoque);
    m_preco->setText(c.preco_venda);
    m_custo->setText(c.custo);
    m_descricao->setPlainText(c.descricao);
    m_cor->setText(c.cor);
    m_material->setText(c.material);
    m_ativo->setChecked(c.ativo);
}

} // namespace pdv::ui
