#include "ui/screens/venda/RotasVenda.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/venda/TelaVenda.h"

namespace pdv::ui {

void registerRotasVenda(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaVenda(ctx, parent); });
}

} // namespace pdv::ui
