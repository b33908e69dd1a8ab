#include "ui/screens/Routes.h"

#include "ui/frame/AppContext.h"
#include "ui/frame/ErrorPage.h"
#include "ui/screens/caixa/RotasCaixa.h"
#include "ui/screens/configuracoes/TelaConfiguracoes.h"
#include "ui/screens/relatorios/RotasRelatorios.h"

namespace pdv::ui {

namespace {

Router::Factory emConstrucao(const QString &titulo)
{
    return [titulo](const RouteMatch &, QWidget *parent) -> QWidget * { return new ConstructionPage(titulo, parent); };
}

} // namespace

void registerRoutes(AppContext &ctx)
{
    struct Pendente {
        const char16_t *pattern;
        const char16_t *titulo;
    };
    static constexpr Pendente pendentes[] = {
        {u"/", u"Venda"},
        {u"/produtos", u"Produtos"},
        {u"/produtos/novo", u"Novo produto"},
        {u"/produtos/[id]", u"Produto"},
        {u"/produtos/[id]/editar", u"Editar produto"},
        {u"/promocoes", u"Promoções"},
        {u"/promocoes/nova", u"Nova promoção"},
        {u"/promocoes/[id]/editar", u"Editar promoção"},
        {u"/clientes", u"Clientes"},
        {u"/fidelidade", u"Fidelidade"},
        {u"/usuarios", u"Usuários"},
    };
    for (const Pendente &rota : pendentes)
        ctx.router.add(QString::fromUtf16(rota.pattern), emConstrucao(QString::fromUtf16(rota.titulo)));

    registerRotasCaixa(ctx);
    registerRotasRelatorios(ctx);
    ctx.router.add(QStringLiteral("/configuracoes"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaConfiguracoes(ctx, parent); });
}

} // namespace pdv::ui
