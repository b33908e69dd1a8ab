#include "ui/screens/clientes/RotasClientes.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/clientes/TelaClientes.h"
#include "ui/screens/fidelidade/TelaFidelidade.h"

namespace pdv::ui {

void registerRotasClientes(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/clientes"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaClientes(ctx, parent); });
    ctx.router.add(QStringLiteral("/fidelidade"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaFidelidade(ctx, parent); });
}

} // namespace pdv::ui
