#include "ui/screens/Routes.h"

#include "ui/frame/AppContext.h"
#include "ui/frame/ErrorPage.h"
#include "ui/screens/clientes/RotasClientes.h"
#include "ui/screens/configuracoes/TelaConfiguracoes.h"
#include "ui/screens/produtos/RotasProdutos.h"
#include "ui/screens/promocoes/RotasPromocoes.h"
#include "ui/screens/usuarios/RotasUsuarios.h"
#include "ui/screens/venda/RotasVenda.h"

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
        {u"/caixa", u"Caixa"},
        {u"/caixa/historico", u"Histórico do caixa"},
        {u"/relatorios", u"Relatórios"},
    };
    for (const Pendente &rota : pendentes)
        ctx.router.add(QString::fromUtf16(rota.pattern), emConstrucao(QString::fromUtf16(rota.titulo)));

    registerRotasVenda(ctx);
    registerRotasProdutos(ctx);
    registerRotasPromocoes(ctx);
    ctx.router.add(QStringLiteral("/configuracoes"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaConfiguracoes(ctx, parent); });
    registerRotasClientes(ctx);
    registerRotasUsuarios(ctx);
}

} // namespace pdv::ui
