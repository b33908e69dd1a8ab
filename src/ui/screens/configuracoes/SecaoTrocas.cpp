/*
 * Loads the vale-troca validity from the preferences into a day field and writes confirmed changes
 * back, connecting the write after the load so that building the section stores nothing.
 */
#include "ui/screens/configuracoes/SecaoTrocas.h"

#include "core/settings/ValidadeVale.h"
#include "ui/frame/AppContext.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

namespace {

// The wheel scrolls the page unless the field is being edited.
class CampoDias : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        // An ignored event goes on to the parent widget, which lets the page scroll without
        // changing the days.
        if (!hasFocus()) {
            event->ignore();
            return;
        }
        QSpinBox::wheelEvent(event);
    }
};

} // namespace

SecaoTrocas::SecaoTrocas(AppContext &ctx, QWidget *parent)
    : SecaoConfiguracao(QStringLiteral("Trocas e devoluções"),
                        QStringLiteral("O vale-troca entregue na devolução. Salvo neste computador."), parent)
{
    setObjectName(QStringLiteral("secaoTrocas"));
    m_validade = new CampoDias(this);
    m_validade->setObjectName(QStringLiteral("validadeValeDias"));
    // Set before the value: a QSpinBox starts at 0 to 99 and would clamp a stored 365 to 99.
    m_validade->setRange(VALIDADE_VALE_MIN_DIAS, VALIDADE_VALE_MAX_DIAS);
    // Typing 120 then emits 120 once, not 1, 12 and 120.
    m_validade->setKeyboardTracking(false);
    // Leaves out the wheel focus a QSpinBox has by default, which would defeat the hasFocus() test
    // above.
    m_validade->setFocusPolicy(Qt::StrongFocus);
    m_validade->setMinimumWidth(160);
    m_validade->setValue(validadeValeDias(ctx.preferences));
    adicionarRotulo(QStringLiteral("Validade do vale-troca (dias)"), m_validade);
    body()->addWidget(m_validade, 0, Qt::AlignLeft);
    adicionarDica(QStringLiteral("Vale para os vales emitidos daqui em diante; os já impressos mantêm a data deles. "
                                 "De 1 a 3650 dias, padrão 90."));
    connect(m_validade, &QSpinBox::valueChanged, this,
            [&ctx](int dias) { salvarValidadeValeDias(ctx.preferences, dias); });
}

} // namespace pdv::ui
