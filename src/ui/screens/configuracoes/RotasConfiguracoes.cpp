/*
 * Registers the settings route with a factory that builds a new screen per call; ctx is captured
 * by reference and must outlive the route.
 */
#include "ui/screens/configuracoes/RotasConfiguracoes.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/configuracoes/TelaConfiguracoes.h"

namespace pdv::ui {

void registerRotasConfiguracoes(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/configuracoes"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaConfiguracoes(ctx, parent); });
}

} // namespace pdv::ui
