/*
 * Ties the users route to a factory for its screen; the context is captured by reference and must
 * outlive the router.
 */
#include "ui/screens/usuarios/RotasUsuarios.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/usuarios/TelaUsuarios.h"

namespace pdv::ui {

void registerRotasUsuarios(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/usuarios"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaUsuarios(ctx, parent); });
}

} // namespace pdv::ui
