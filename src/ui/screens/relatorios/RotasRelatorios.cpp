/*
 * Registers the "/relatorios" route with a factory that builds a new TelaRelatorios; ctx is
 * captured by reference, so it must outlive the route.
 */
#include "ui/screens/relatorios/RotasRelatorios.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/relatorios/TelaRelatorios.h"

namespace pdv::ui {

void registerRotasRelatorios(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/relatorios"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaRelatorios(ctx, parent); });
}

} // namespace pdv::ui
