/*
 * Ties the product paths to the screens that show them. Each route has a factory that reads the
 * query or path parameters and builds a new screen under the given parent. The factories hold ctx
 * by reference, so it must outlive them.
 */
#include "ui/screens/produtos/RotasProdutos.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/produtos/TelaDetalheProduto.h"
#include "ui/screens/produtos/TelaFormProduto.h"
#include "ui/screens/produtos/TelaProdutos.h"

namespace pdv::ui {

void registerRotasProdutos(AppContext &ctx)
{
    ctx.router.add(QStringLiteral("/produtos"), [&ctx](const RouteMatch &m, QWidget *parent) {
        return new TelaProdutos(ctx, m.query.queryItemValue(QStringLiteral("estoque")) == u"baixo", parent);
    });
    ctx.router.add(QStringLiteral("/produtos/novo"), [&ctx](const RouteMatch &m, QWidget *parent) {
        // The form class serves both creating and editing: nullopt here means a new product, while
        // the edit route passes an id.
        auto *tela = new TelaFormProduto(ctx, std::nullopt, parent);
        // "?venda=<código>": asked for by the sale screen for a code it did not find.
        if (m.query.hasQueryItem(QStringLiteral("venda")))
            tela->cadastrarParaVenda(m.query.queryItemValue(QStringLiteral("venda"), QUrl::FullyDecoded));
        return tela;
    });
    ctx.router.add(QStringLiteral("/produtos/[id]"), [&ctx](const RouteMatch &m, QWidget *parent) {
        return new TelaDetalheProduto(ctx, m.params.value(QStringLiteral("id")), parent);
    });
    ctx.router.add(QStringLiteral("/produtos/[id]/editar"), [&ctx](const RouteMatch &m, QWidget *parent) {
        return new TelaFormProduto(ctx, m.params.value(QStringLiteral("id")), parent);
    });
}

} // namespace pdv::ui
