/*
 * Ties "/fidelidade" to a factory that builds a new TelaFidelidade per call; `ctx` is captured by
 * reference and has to outlive the route.
 */
#include "ui/screens/fidelidade/RotasFidelidade.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/fidelidade/TelaFidelidade.h"

namespace pdv::ui {

void registerRotasFidelidade(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/fidelidade"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaFidelidade(ctx, parent); });
}

} // namespace pdv::ui
