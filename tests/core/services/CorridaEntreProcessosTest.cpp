// Rules that read and then write hold across processes: several processes (the test
// binary run again as children) race on one data folder and the rule still holds.

#include "LojaTeste.h"
#include "Solicitantes.h"
#include "ProcessoFilho.h"
#include "TempHome.h"

#include "core/services/CaixaService.h"
#include "core/services/DevolucaoService.h"
#include "core/services/UsuarioService.h"
#include "core/services/VendaService.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace pdv;
using namespace pdv::test;

namespace {

const RegistroAcaoFilho abrir("abrir", [](qint64 caixa) { CaixaService().abrirCaixa(caixa, 1000); });
const RegistroAcaoFilho cancelar("cancelar",
                                 [](qint64 venda) { VendaService().cancelarVenda(venda, QStringLiteral("corrida"), test::administrador()); });
// One unit of the sale's only line, refunded as a store credit.
const RegistroAcaoFilho devolverUma("devolverUma", [](qint64 venda) {
    const DevolucaoService servico;
    servico.devolver({.vendaId = venda,
                      .itens = {{servico.linhasDevolviveis(venda).front().item_venda_id, 1}},
                      .motivo = QStringLiteral("corrida"),
                      .forma = FormaReembolso::ValeTroca,
                      .caixaId = 1,
                      .solicitante = test::administrador()});
});
const RegistroAcaoFilho tirarPapel("tirarPapel", [](qint64 usuario) { UsuarioService().setAdmin(usuario, false); });
const RegistroAcaoFilho inativar("inativar", [](qint64 usuario) { UsuarioService().setAtivo(usuario, false); });

int soma(const std::vector<int> &v)
{
    return std::accumulate(v.begin(), v.end(), 0);
}

std::vector<qint64> ids(qint64 primeiro, qint64 quantos)
{
    std::vector<qint64> v(static_cast<size_t>(quantos));
    std::iota(v.begin(), v.end(), primeiro);
    return v;
}

constexpr int kProcessos = 3;

} // namespace

TEST(CorridaEntreProcessos, EachRegisterOpensOneShift)
{
    TempHome home;
    for (int i = 0; i < 39; ++i)
        sql(QStringLiteral("INSERT INTO caixas (nome) VALUES ('Caixa extra')"));
    const std::vector<qint64> caixas = ids(1, 40);

    EXPECT_EQ(soma(correrEmProcessos("abrir", caixas, kProcessos)), 40);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM aberturas_caixa WHERE status = 'aberto'")), 40);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(DISTINCT caixa_id) FROM aberturas_caixa")), 40);
}

TEST(CorridaEntreProcessos, EachSaleIsCancelledOnce)
{
    TempHome home;
    const Produto anel = criarProduto(QStringLiteral("Anel"), 1000, 100);
    CaixaService().abrirCaixa(1, 0);
    std::vector<qint64> vendas;
    for (int i = 0; i < 30; ++i)
        vendas.push_back(VendaService().realizarVenda(
            {.caixaId = 1, .itens = {{anel, 1, 0}}, .pagamentos = {{QStringLiteral("dinheiro"), 1000}}}));

    EXPECT_EQ(soma(correrEmProcessos("cancelar", vendas, kProcessos)), 30);
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {anel.id}), 100);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM movimentos_caixa WHERE tipo = 'cancelamento'")), 30);
    EXPECT_EQ(numero(QStringLiteral("SELECT SUM(valor) FROM movimentos_caixa")), 0);
}

// Three processes each try four times to return one unit of a line of seven: seven
// returns pass, none beyond, and the stock and credits agree.
TEST(CorridaEntreProcessos, ALineIsNeverReturnedBeyondWhatWasSold)
{
    TempHome home;
    const Produto anel = criarProduto(QStringLiteral("Anel"), 1000, 100);
    CaixaService().abrirCaixa(1, 0);
    const qint64 venda = VendaService().realizarVenda(
        {.caixaId = 1, .itens = {{anel, 7, 0}}, .pagamentos = {{QStringLiteral("pix"), 7000}}});

    EXPECT_EQ(soma(correrEmProcessos("devolverUma", std::vector<qint64>(4, venda), kProcessos)), 7);
    EXPECT_EQ(numero(QStringLiteral("SELECT SUM(quantidade) FROM itens_devolucao")), 7);
    EXPECT_EQ(numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {anel.id}), 100);
    EXPECT_EQ(numero(QStringLiteral("SELECT SUM(valor) FROM vales_troca")), 7000);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(DISTINCT codigo) FROM vales_troca")), 7);
}

// Two administrators, each removed by another process at the same moment (one loses the
// role, the other is deactivated): one removal passes, one is refused, one stays. Each
// round adds a new administrator beside the one left by the round before.
TEST(CorridaEntreProcessos, OneActiveAdministratorAlwaysStays)
{
    TempHome home;
    const auto criarAdmin = [](int n) {
        sql(QStringLiteral("INSERT INTO usuarios (nome, pin_hash, pin_salt, is_admin) VALUES (?, 'x', 'y', 1)"),
            {QStringLiteral("Admin %1").arg(n)});
        return numero(QStringLiteral("SELECT MAX(id) FROM usuarios"));
    };
    qint64 restante = criarAdmin(0);
    for (int rodada = 1; rodada <= 8; ++rodada) {
        const qint64 novo = criarAdmin(rodada);
        const bool par = rodada % 2 == 0;
        const std::vector<int> aceitas = correrEmProcessos(
            {{par ? "tirarPapel" : "inativar", {restante}}, {par ? "inativar" : "tirarPapel", {novo}}});
        ASSERT_EQ(soma(aceitas), 1) << "rodada " << rodada;
        ASSERT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM usuarios WHERE is_admin = 1 AND ativo = 1")), 1);
        restante = numero(QStringLiteral("SELECT id FROM usuarios WHERE is_admin = 1 AND ativo = 1"));
    }
}
