/*
 * Binds the two cash register paths to factories that build their screens; the factories keep ctx
 * by reference, so it must outlive the routes added to its router.
 */
#include "ui/screens/caixa/RotasCaixa.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/caixa/TelaCaixa.h"
#include "ui/screens/caixa/TelaHistoricoCaixa.h"

namespace pdv::ui {

void registerRotasCaixa(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/caixa"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaCaixa(ctx, parent); });
    ctx.router.add(QStringLiteral("/caixa/historico"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaHistoricoCaixa(ctx, parent); });
}

} // namespace pdv::ui
