#include "ui/screens/venda/RotasVenda.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/venda/TelaVenda.h"

namespace pdv::ui {

void registerRotasVenda(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/"), [&ctx](const RouteMatch &m, QWidget *parent) {
        auto *tela = new TelaVenda(ctx, parent);
        // "?adicionar=<id>": back from registering a product the search did not find.
        bool ok = false;
        const qint64 id = m.query.queryItemValue(QStringLiteral("adicionar")).toLongLong(&ok);
        if (ok && id > 0)
            tela->adicionarAoAbrir(id);
        // "?vale=<código>": an exchange, with the credit of what came back.
        if (const QString vale = m.query.queryItemValue(QStringLiteral("vale")); !vale.isEmpty())
            tela->usarValeAoAbrir(vale);
        return tela;
    });
}

} // namespace pdv::ui
