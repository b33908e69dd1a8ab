/*
 * Registers the return screen's route, whose optional venda query value names the sale to open.
 */
#include "ui/screens/trocas/RotasTrocas.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/trocas/TelaDevolucao.h"

namespace pdv::ui {

void registerRotasTrocas(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/devolucao"), [&ctx](const RouteMatch &m, QWidget *parent) {
        bool ok = false;
        // A missing, non-numeric or non-positive number opens the screen without a sale.
        const qint64 venda = m.query.queryItemValue(QStringLiteral("venda")).toLongLong(&ok);
        return new TelaDevolucao(ctx, ok && venda > 0 ? std::optional<qint64>(venda) : std::nullopt, parent);
    });
}

} // namespace pdv::ui
