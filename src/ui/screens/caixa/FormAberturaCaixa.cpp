/*
 * Builds the form that opens a cash shift, and turns what was typed into a PedidoAbertura. abrir()
 * creates the form and opens it on the amount field. submit() parses the amount, adds the
 * observation when there is one, and passes the request with m_salvar to send(). A RuleError
 * raised on the way becomes a message in the form, which keeps its contents.
 */
#include "ui/screens/caixa/FormAberturaCaixa.h"

#include "core/Failure.h"
#include "core/domain/EntradasCaixa.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

FormAberturaCaixa *FormAberturaCaixa::abrir(QWidget *janela, Save<PedidoAbertura> salvar)
{
    auto *form = new FormAberturaCaixa(janela, std::move(salvar));
    // The field starts at "0"; with that text selected, the first digit typed replaces it instead
    // of being added to it.
    form->m_valor->selectAll();
    form->open(form->m_valor);
    return form;
}

FormAberturaCaixa::FormAberturaCaixa(QWidget *janela, Save<PedidoAbertura> salvar)
    : FormPanel(QStringLiteral("Abrir caixa"), QStringLiteral("Confirmar abertura"), QStringLiteral("Abrindo…"),
                janela),
      m_salvar(std::move(salvar))
{
    setObjectName(QStringLiteral("formAberturaCaixa"));
    auto *texto = new QLabel(QStringLiteral("Informe o valor em gaveta no início do turno."), this);
    texto->setProperty("role", QStringLiteral("muted"));
    texto->setWordWrap(true);

    auto *rotuloValor = new QLabel(QStringLiteral("Valor inicial (R$)"), this);
    m_valor = new QLineEdit(QStringLiteral("0"), this);
    m_valor->setObjectName(QStringLiteral("aberturaValor"));
    m_valor->setAccessibleName(rotuloValor->text());
    m_valor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    rotuloValor->setBuddy(m_valor);

    auto *rotuloObs = new QLabel(QStringLiteral("Observação (opcional)"), this);
    m_observacao = new QPlainTextEdit(this);
    m_observacao->setObjectName(QStringLiteral("aberturaObservacao"));
    m_observacao->setAccessibleName(rotuloObs->text());
    m_observacao->setPlaceholderText(QStringLiteral("Ex.: Troco recebido do caixa anterior"));
    // Tab moves on to the next control; a plain text edit would otherwise insert a tab character.
    m_observacao->setTabChangesFocus(true);
    // Room for two lines of text in the field's own font, plus 16 pixels: a line spacing of 18
    // gives 18 * 2 + 16 = 52.
    m_observacao->setFixedHeight(QFontMetrics(m_observacao->font()).lineSpacing() * 2 + 16);
    rotuloObs->setBuddy(m_observacao);

    body()->addWidget(texto);
    body()->addWidget(rotuloValor);
    body()->addWidget(m_valor);
    body()->addWidget(rotuloObs);
    body()->addWidget(m_observacao);
    addFooter();
    box()->setMinimumWidth(420);
}

void FormAberturaCaixa::submit()
{
    try {
        PedidoAbertura pedido;
        pedido.valor = lerValorAbertura(m_valor->text());
        const QString observacao = m_observacao->toPlainText().trimmed();
        // Text made of spaces alone is empty after trimming, so observacao stays unset rather than
        // holding an empty string.
        if (!observacao.isEmpty())
            pedido.observacao = observacao;
        send(m_salvar, pedido);
    } catch (const RuleError &e) {
        showError(e.message());
    }
}

} // namespace pdv::ui
