/*
 * Ties the promotion paths to factories that build a new screen under the parent the router hands
 * over. The factories hold ctx by reference, so it must outlive the routes.
 */
#include "ui/screens/promocoes/RotasPromocoes.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/promocoes/TelaEditarPromocao.h"
#include "ui/screens/promocoes/TelaNovaPromocao.h"
#include "ui/screens/promocoes/TelaPromocoes.h"

namespace pdv::ui {

void registerRotasPromocoes(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/promocoes"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaPromocoes(ctx, parent); });
    ctx.router.add(QStringLiteral("/promocoes/nova"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaNovaPromocao(ctx, parent); });
    // The id goes on as text; the screen parses it and shows an error when that fails.
    ctx.router.add(QStringLiteral("/promocoes/[id]/editar"), [&ctx](const RouteMatch &m, QWidget *parent) {
        return new TelaEditarPromocao(ctx, m.params.value(QStringLiteral("id")), parent);
    });
}

} // namespace pdv::ui
