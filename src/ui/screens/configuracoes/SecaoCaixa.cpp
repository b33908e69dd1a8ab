/*
 * Shows one switch for the blind count at closing, read from ctx.preferences on construction and
 * saved there on each toggle.
 */
#include "ui/screens/configuracoes/SecaoCaixa.h"

#include "core/settings/ContagemCega.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/Switch.h"

#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

SecaoCaixa::SecaoCaixa(AppContext &ctx, QWidget *parent)
    : SecaoConfiguracao(QStringLiteral("Caixa"),
                        QStringLiteral("A contagem da gaveta no fechamento. Salvo neste computador."), parent)
{
    setObjectName(QStringLiteral("secaoCaixa"));
    m_contagemCega = new Switch(QStringLiteral("Contagem às cegas no fechamento"), this);
    m_contagemCega->setObjectName(QStringLiteral("contagemCega"));
    // The pdv:: qualifier is needed: inside the class, the getter contagemCega() hides the free
    // function of the same name.
    m_contagemCega->setChecked(pdv::contagemCega(ctx.preferences));
    body()->addWidget(m_contagemCega, 0, Qt::AlignLeft);
    adicionarDica(QStringLiteral("O valor esperado pelo sistema fica oculto até a gaveta ser contada. Uma diferença "
                                 "acima de R$ 5,00 pede o motivo."));
    // Connected last, so the initial setChecked does not trigger a save.
    connect(m_contagemCega, &Switch::toggled, this,
            [&ctx](bool ligada) { salvarContagemCega(ctx.preferences, ligada); });
}

} // namespace pdv::ui
