/*
 * Asks for the reason of a sale's cancellation and hands it to the callback received in abrir();
 * the cancelling itself is done by that callback. The constructor lays out the warning, the reason
 * field and the footer on top of FormPanel, and submit() validates the text before sending it.
 */
#include "ui/screens/relatorios/FormCancelarVenda.h"

#include "core/Failure.h"
#include "core/domain/EntradasCaixa.h"
#include "core/text/MoneyText.h"
#include "ui/widgets/BusyButton.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

FormCancelarVenda *FormCancelarVenda::abrir(QWidget *janela, const Venda &venda, Save<QString> salvar)
{
    auto *form = new FormCancelarVenda(janela, venda, std::move(salvar));
    form->open(form->m_motivo);
    return form;
}

FormCancelarVenda::FormCancelarVenda(QWidget *janela, const Venda &venda, Save<QString> salvar)
    : FormPanel(QStringLiteral("Cancelar venda #%1").arg(venda.id), QStringLiteral("Confirmar cancelamento"),
                QStringLiteral("Cancelando…"), janela),
      m_salvar(std::move(salvar))
{
    setObjectName(QStringLiteral("formCancelarVenda"));
    auto *sobretitulo = new QLabel(QStringLiteral("Cancelamento de venda"), this);
    sobretitulo->setProperty("role", QStringLiteral("muted"));
    auto *texto =
        new QLabel(QStringLiteral("Total %1. O estoque dos itens volta e a parcela em dinheiro é estornada no "
                                  "caixa. Esta ação não pode ser desfeita.")
                       .arg(formatMoeda(venda.total_final)),
                   this);
    texto->setObjectName(QStringLiteral("cancelarTexto"));
    texto->setWordWrap(true);
    auto *rotulo = new QLabel(QStringLiteral("Motivo do cancelamento"), this);
    m_motivo = new QPlainTextEdit(this);
    m_motivo->setObjectName(QStringLiteral("cancelarMotivo"));
    m_motivo->setAccessibleName(rotulo->text());
    m_motivo->setPlaceholderText(QStringLiteral("Ex.: Cartão recusado e cliente desistiu da compra."));
    // Tab has to leave the field instead of typing a tab character, or the tab order set below
    // could not be followed from the keyboard.
    m_motivo->setTabChangesFocus(true);
    // Room for three lines plus 16 pixels: a line spacing of 18 gives 70.
    m_motivo->setFixedHeight(QFontMetrics(m_motivo->font()).lineSpacing() * 3 + 16);
    rotulo->setBuddy(m_motivo);

    body()->addWidget(sobretitulo);
    body()->addWidget(texto);
    body()->addWidget(rotulo);
    body()->addWidget(m_motivo);
    addFooter();
    confirmButton()->setProperty("variant", QStringLiteral("danger"));
    // Found by object name, so this comes after addFooter() and the name must stay in step with
    // FormPanel.
    auto *voltar = findChild<QPushButton *>(QStringLiteral("formCancelar"));
    voltar->setText(QStringLiteral("Voltar"));
    // Tab from the reason goes to the confirmation, then back.
    setTabOrder(m_motivo, confirmButton());
    setTabOrder(confirmButton(), voltar);
    box()->setMinimumWidth(460);
}

void FormCancelarVenda::submit()
{
    try {
        // A refused reason throws before send() is reached: the callback doesn't run and the
        // rule's own message is shown in the form.
        send(m_salvar, lerMotivoCancelamento(m_motivo->toPlainText()));
    } catch (const RuleError &e) {
        showError(e.message());
    }
}

} // namespace pdv::ui
