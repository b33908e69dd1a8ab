/*
 * Shows one switch for unlinking the customer when a sale ends, filled once from ctx.preferences
 * and written back there on each toggle, with no separate save step.
 */
#include "ui/screens/configuracoes/SecaoBalcao.h"

#include "core/settings/OpcoesBalcao.h"
#include "ui/frame/AppContext.h"
#include "ui/widgets/Switch.h"

#include <QtWidgets/QVBoxLayout>

namespace pdv::ui {

SecaoBalcao::SecaoBalcao(AppContext &ctx, QWidget *parent)
    : SecaoConfiguracao(QStringLiteral("Balcão"),
                        QStringLiteral("Como a próxima venda começa. Salvo neste computador."), parent)
{
    setObjectName(QStringLiteral("secaoBalcao"));
    m_desvincular = new Switch(QStringLiteral("Desvincular o cliente ao concluir a venda"), this);
    m_desvincular->setObjectName(QStringLiteral("desvincularCliente"));
    m_desvincular->setChecked(desvincularClienteAoConcluir(ctx.preferences));
    body()->addWidget(m_desvincular, 0, Qt::AlignLeft);
    adicionarDica(QStringLiteral("Desligado, a cliente continua vinculada à venda seguinte, com o aviso "
                                 "\"Cliente da venda anterior\" até ser confirmada ou removida."));
    // Connected after setChecked, so loading the stored value does not save it again. The lambda
    // keeps a reference to ctx, which must outlive this section.
    connect(m_desvincular, &Switch::toggled, this,
            [&ctx](bool ligado) { salvarDesvincularClienteAoConcluir(ctx.preferences, ligado); });
}

} // namespace pdv::ui
