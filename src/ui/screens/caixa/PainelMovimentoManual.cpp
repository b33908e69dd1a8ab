/*
 * Turns what is typed in a cash movement panel into a request and hands it to a callback set from
 * outside. The constructor derives the children's object names from one prefix and routes the
 * button and Enter in both fields to registrar(). From there the button's busy state marks a
 * request in flight, and the callback's answer ends it.
 */
#include "ui/screens/caixa/PainelMovimentoManual.h"

#include "core/domain/EntradasCaixa.h"
#include "ui/widgets/BusyButton.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

PainelMovimentoManual::PainelMovimentoManual(const QString &nome, const QString &titulo, const QString &subtitulo,
                                             const QString &botao, QWidget *parent)
    : Card(titulo, parent), m_titulo(titulo)
{
    setObjectName(nome);
    auto *legenda = new QLabel(subtitulo, this);
    legenda->setProperty("role", QStringLiteral("muted"));

    auto *prefixo = new QLabel(QStringLiteral("R$"), this);
    m_valor = new QLineEdit(this);
    m_valor->setObjectName(nome + QStringLiteral("Valor"));
    m_valor->setPlaceholderText(QStringLiteral("0,00"));
    m_valor->setAccessibleName(titulo + QStringLiteral(": valor"));
    m_valor->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    prefixo->setBuddy(m_valor);
    m_observacao = new QLineEdit(this);
    m_observacao->setObjectName(nome + QStringLiteral("Observacao"));
    m_observacao->setPlaceholderText(QStringLiteral("Observação (opcional)"));
    m_observacao->setAccessibleName(titulo + QStringLiteral(": observação"));
    m_botao = new BusyButton(botao, QStringLiteral("Registrando…"), this);
    m_botao->setObjectName(nome + QStringLiteral("Registrar"));

    auto *linhaValor = new QHBoxLayout;
    linhaValor->addWidget(prefixo);
    linhaValor->addWidget(m_valor, 1);
    body()->addWidget(legenda);
    body()->addLayout(linhaValor);
    body()->addWidget(m_observacao);
    body()->addWidget(m_botao);

    connect(m_botao, &QPushButton::clicked, this, &PainelMovimentoManual::registrar);
    connect(m_valor, &QLineEdit::returnPressed, this, &PainelMovimentoManual::registrar);
    connect(m_observacao, &QLineEdit::returnPressed, this, &PainelMovimentoManual::registrar);
}

void PainelMovimentoManual::registrar()
{
    // Enter in a field does not pass through the button, so the busy state is tested here too;
    // without it a second Enter would send the movement twice. Until setRegistrar has been called
    // there is nothing to call.
    if (m_botao->isBusy() || !m_registrar)
        return;
    const std::optional<Cents> valor = lerValorMovimento(m_valor->text());
    if (!valor)
        return;
    m_botao->setBusy(true);
    // The answer can arrive after the panel is destroyed, so the lambda holds a QPointer, which
    // then reads as null.
    const QPointer<PainelMovimentoManual> self(this);
    m_registrar({*valor, observacaoMovimento(m_observacao->text(), m_titulo)}, [self](const QString &erro) {
        if (!self)
            return;
        self->m_botao->setBusy(false);
        if (erro.isEmpty()) {
            self->m_valor->clear();
            self->m_observacao->clear();
        }
    });
}

} // namespace pdv::ui
