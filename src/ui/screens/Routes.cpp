#include "ui/screens/Routes.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/caixa/RotasCaixa.h"
#include "ui/screens/clientes/RotasClientes.h"
#include "ui/screens/configuracoes/TelaConfiguracoes.h"
#include "ui/screens/produtos/RotasProdutos.h"
#include "ui/screens/promocoes/RotasPromocoes.h"
#include "ui/screens/relatorios/RotasRelatorios.h"
#include "ui/screens/usuarios/RotasUsuarios.h"
#include "ui/screens/venda/RotasVenda.h"

namespace pdv::ui {

void registerRoutes(AppContext &ctx)
{
    registerRotasVenda(ctx);
    registerRotasProdutos(ctx);
    registerRotasPromocoes(ctx);
    registerRotasClientes(ctx);
    registerRotasCaixa(ctx);
    registerRotasRelatorios(ctx);
    registerRotasUsuarios(ctx);
    ctx.router.add(QStringLiteral("/configuracoes"),
                   [&ctx](const RouteMatch &, QWidget *parent) { return new TelaConfiguracoes(ctx, parent); });
}

} // namespace pdv::ui
