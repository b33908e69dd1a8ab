// An authorisation and the act it allows are written together: a process cancelling sales
// with an administrator's PIN, killed at random moments, leaves every sale either
// cancelled with its authorisation recorded or untouched with none.
#include "LojaTeste.h"
#include "ProcessoFilho.h"
#include "Solicitantes.h"
#include "TempHome.h"

#include "core/auth/Permissoes.h"
#include "core/services/CaixaService.h"
#include "core/services/UsuarioService.h"
#include "core/services/VendaService.h"

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>

using namespace pdv;
using namespace pdv::test;

namespace {

// The operator Caio cancels a sale with Dona's PIN given on the spot.
const RegistroAcaoFilho cancelarComPin("cancelarComPin", [](qint64 venda) {
    const PedidoAto pedido = VendaService::pedidoCancelamento(
        venda, numero(QStringLiteral("SELECT total_final FROM vendas WHERE id = ?"), {venda}));
    Solicitante caio = operador(QStringLiteral("Caio"));
    std::optional<Autorizacao> sim =
        autorizarComPin(QStringLiteral("Dona"), QStringLiteral("4321"), pedido, QStringLiteral("Caio"));
    if (!sim)
        throw RuleError(QStringLiteral("PIN recusado"));
    caio.autorizacoes.push_back(std::move(*sim));
    VendaService().cancelarVenda(venda, QStringLiteral("cliente desistiu"), caio);
});

} // namespace

TEST(AutorizacaoInterrompida, EachCancelledSaleHasItsAuthorisationAndNoOtherHasOne)
{
    TempHome home;
    UsuarioService().criar({QStringLiteral("Dona"), QStringLiteral("4321"), true});
    UsuarioService().criar({QStringLiteral("Caio"), QStringLiteral("1111"), false});
    RegrasPermissao regras;
    regras.liberado[Ato::cancelarVenda] = false;
    salvarRegrasPermissao(regras, administrador().usuario);
    const Produto anel = criarProduto(QStringLiteral("Anel"), 1000, 100);
    CaixaService().abrirCaixa(1, 0);
    std::vector<qint64> vendas;
    for (int i = 0; i < 150; ++i)
        vendas.push_back(VendaService().realizarVenda(
            {.caixaId = 1, .itens = {{anel, 1, 0}}, .pagamentos = {{QStringLiteral("dinheiro"), 1000}}}));

    const auto pendentes = [&] {
        std::vector<qint64> v;
        for (qint64 venda : vendas) {
            if (texto(QStringLiteral("SELECT status FROM vendas WHERE id = ?"), {venda}) == QStringLiteral("concluida"))
                v.push_back(venda);
        }
        return v;
    };
    // Short lives, so that kills land in every step of a cancellation; the last rounds
    // let the child finish.
    int mortes = 0;
    for (int rodada = 0; rodada < 50 && !pendentes().empty(); ++rodada) {
        const int ms = rodada < 40 ? int(QRandomGenerator::global()->bounded(5, 150)) : 60000;
        if (!correrEMatar({"cancelarComPin", pendentes()}, ms))
            ++mortes;

        SCOPED_TRACE(rodada);
        EXPECT_EQ(texto(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        // Per sale: cancelled exactly when its granted authorisation is on record.
        for (qint64 venda : vendas) {
            const bool cancelada =
                texto(QStringLiteral("SELECT status FROM vendas WHERE id = ?"), {venda}) == QStringLiteral("cancelada");
            const qint64 autorizacoes =
                numero(QStringLiteral("SELECT COUNT(*) FROM autorizacoes WHERE concedida = 1 AND descricao = ?"),
                       {VendaService::pedidoCancelamento(venda, 1000).descricao});
            ASSERT_EQ(autorizacoes, cancelada ? 1 : 0) << "venda " << venda;
        }
        EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {anel.id}),
                  -50 + numero(QStringLiteral("SELECT COUNT(*) FROM vendas WHERE status = 'cancelada'")));
    }
    EXPECT_TRUE(pendentes().empty());
    EXPECT_GT(mortes, 0);
}
