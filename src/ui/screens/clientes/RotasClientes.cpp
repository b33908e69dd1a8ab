/*
 * Adds the customers route; its factory captures ctx by reference, so ctx must outlive the
 * router's entry.
 */
#include "ui/screens/clientes/RotasClientes.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/clientes/TelaClientes.h"

namespace pdv::ui {

void registerRotasClientes(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/clientes"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaClientes(ctx, parent); });
}

} // namespace pdv::ui
