/*
 * Connects the router to the screens: it hands over the access screen's factory, then lets each
 * area of the application register its own routes on the same context.
 */
#include "ui/screens/Routes.h"

#include "ui/frame/AppContext.h"
#include "ui/screens/acesso/TelaAcesso.h"
#include "ui/screens/caixa/RotasCaixa.h"
#include "ui/screens/clientes/RotasClientes.h"
#include "ui/screens/configuracoes/RotasConfiguracoes.h"
#include "ui/screens/fidelidade/RotasFidelidade.h"
#include "ui/screens/produtos/RotasProdutos.h"
#include "ui/screens/promocoes/RotasPromocoes.h"
#include "ui/screens/relatorios/RotasRelatorios.h"
#include "ui/screens/trocas/RotasTrocas.h"
#include "ui/screens/usuarios/RotasUsuarios.h"
#include "ui/screens/venda/RotasVenda.h"

namespace pdv::ui {

void registerRoutes(AppContext &ctx)
{
    // The router gets a factory rather than a widget, so each call builds a fresh TelaAcesso. It
    // holds ctx by reference, which must outlive it.
    ctx.router.setAccessScreen([&ctx](QWidget *parent) { return new TelaAcesso(ctx, parent); });
    registerRotasVenda(ctx);
    registerRotasProdutos(ctx);
    registerRotasPromocoes(ctx);
    registerRotasClientes(ctx);
    registerRotasFidelidade(ctx);
    registerRotasCaixa(ctx);
    registerRotasRelatorios(ctx);
    registerRotasUsuarios(ctx);
    registerRotasConfiguracoes(ctx);
    registerRotasTrocas(ctx);
}

} // namespace pdv::ui
