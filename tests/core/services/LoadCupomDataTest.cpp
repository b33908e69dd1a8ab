/*
 * Checks that a sale written through the repositories comes back from loadCupomData with the
 * figures a receipt needs, and that buildCupomBytes marks change it cannot represent as invalid.
 * The fixture gives each test its own temporary home and an open register session, and its helper
 * stores one fixed sale in which just the customer and the cash received vary. Tests load that
 * sale by id and compare the result; the last one first rewrites the stored row with SQL to reach
 * the 64-bit limits.
 */
#include "core/services/LoadCupomData.h"
#include "core/Failure.h"
#include "core/repositories/FidelidadeRepository.h"
#include "core/repositories/VendaRepository.h"
#include "core/services/CaixaService.h"

#include "LojaTeste.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include "core/data/Database.h"
#include "core/printing/CupomLayout.h"

#include <limits>

namespace pdv {
namespace {

class LoadCupomDataTest : public ::testing::Test {
protected:
    // The figures must agree with each other: 2 x 2000 = 4000, less 500 gives 3500, paid as 2000 +
    // 1500. Received 5000 therefore means change of 1500. Each call creates its own product with
    // 10 in stock, so repeated calls do not draw on the same stock.
    qint64 registrar(std::optional<qint64> cliente, std::optional<Cents> recebido)
    {
        const Produto colar = test::criarProduto(QStringLiteral("Colar Coração"), 2000, 10);
        VendaInput v;
        v.caixa_id = 1;
        v.abertura_id = m_abertura;
        v.cliente_id = cliente;
        v.subtotal = 4000;
        v.desconto_total = 500;
        v.total_final = 3500;
        v.valor_recebido = recebido;
        v.itens = {{colar.id, 2, 2000, 500, 3500}};
        v.pagamentos = {{QStringLiteral("dinheiro"), 2000}, {QStringLiteral("pix"), 1500}};
        return VendaRepository().create(v);
    }

    // Must stay above m_abertura: members initialise in declaration order, and the session has to
    // be opened in the temporary home's database.
    test::TempHome m_home;
    qint64 m_abertura = CaixaService().abrirCaixa(1, 10000);
};

TEST_F(LoadCupomDataTest, StoredSaleWithChangeAndLoyalty)
{
    FidelidadeConfig plano = FidelidadeRepository().getConfig();
    // The plan is saved before the sale is registered, so the club is already on when the purchase
    // happens; that single purchase gives 1 of 5 below.
    plano.ativo = true;
    plano.tipo = TipoPlano::compras;
    plano.meta = 5;
    FidelidadeRepository().saveConfig(plano);
    const qint64 cliente = test::criarCliente(QStringLiteral("Ana"));
    const qint64 id = registrar(cliente, 5000);

    CabecalhoLoja loja;
    loja.nome = QStringLiteral("Loja");
    const CupomData d = loadCupomData(id, loja);
    EXPECT_EQ(d.venda.id, id);
    EXPECT_FALSE(d.venda.data_hora.isEmpty());
    EXPECT_EQ(d.venda.total_final, 3500);
    EXPECT_EQ(d.venda.valor_recebido, 5000);
    EXPECT_EQ(d.venda.troco, 1500);
    ASSERT_EQ(d.itens.size(), 1u);
    EXPECT_EQ(d.itens[0].nome, QStringLiteral("Colar Coração"));
    EXPECT_EQ(d.itens[0].preco_unitario, 2000);
    EXPECT_EQ(d.itens[0].subtotal, 3500);
    ASSERT_EQ(d.pagamentos.size(), 2u);
    EXPECT_EQ(d.pagamentos[1].forma_pagamento, QStringLiteral("pix"));
    EXPECT_EQ(d.loja, loja);
    ASSERT_TRUE(d.fidelidade.has_value());
    EXPECT_EQ(d.fidelidade->clienteNome, QStringLiteral("Ana"));
    EXPECT_EQ(d.fidelidade->tipo, QStringLiteral("compras"));
    EXPECT_EQ(d.fidelidade->meta, 5);
    EXPECT_EQ(d.fidelidade->atual, 1);
    EXPECT_FALSE(d.fidelidade->resgatouNestaVenda);
}

TEST_F(LoadCupomDataTest, NoLoyaltyBlockWithoutCustomerOrClubAndMissingSale)
{
    const qint64 semCliente = registrar(std::nullopt, std::nullopt);
    const CupomData d = loadCupomData(semCliente, CabecalhoLoja{});
    EXPECT_FALSE(d.fidelidade.has_value());
    EXPECT_FALSE(d.venda.valor_recebido.has_value());
    EXPECT_FALSE(d.venda.troco.has_value());

    // The club is off by default.
    EXPECT_FALSE(loadCupomData(registrar(test::criarCliente(QStringLiteral("Bia")), std::nullopt), CabecalhoLoja{})
                     .fidelidade.has_value());

    // A try block instead of EXPECT_THROW, because the message is compared too; returning without
    // a throw reaches ADD_FAILURE.
    try {
        loadCupomData(9999, CabecalhoLoja{});
        ADD_FAILURE() << "venda inexistente carregada";
    } catch (const RuleError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Venda #9999 não encontrada."));
    }
}

// A sale written by hand with figures no counter reaches: the change that does not fit in
// 64 bits is printed as impossible, never as a wrapped number.
TEST_F(LoadCupomDataTest, ChangeThatDoesNotFitIsPrintedAsInvalid)
{
    const qint64 id = registrar(std::nullopt, 5000);
    const qint64 maior = std::numeric_limits<qint64>::max();
    const qint64 menor = std::numeric_limits<qint64>::min();
    struct Caso {
        qint64 recebido;
        qint64 total;
        std::optional<Cents> troco;
    };
    // Change is received minus total. The largest value minus -1 and the smallest minus 1 each
    // miss the range by one, so no change is expected; -1 minus the largest is exactly the
    // smallest value and still fits.
    const Caso casos[] = {
        {5000, 3500, 1500},
        {maior, -1, std::nullopt},
        {menor, 1, std::nullopt},
        {-1, maior, menor},
        {maior, maior, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.recebido);
        getDb().execute(QStringLiteral("UPDATE vendas SET valor_recebido = ?, total_final = ? WHERE id = ?"),
                        {c.recebido, c.total, id});
        const CupomData d = loadCupomData(id, CabecalhoLoja{});
        EXPECT_EQ(d.venda.troco, c.troco);
        const QByteArray bytes = buildCupomBytes(d, 48, ViaCupom::Nenhuma, false, false);
        EXPECT_EQ(bytes.contains("valor invalido"), !c.troco.has_value());
        CupomData semTroco = d; // the layout computes it itself when the loader did not
        semTroco.venda.troco.reset();
        EXPECT_EQ(buildCupomBytes(semTroco, 48, ViaCupom::Nenhuma, false, false), bytes);
    }
    // Loyalty figures as stored: how many are missing is not printed when it does not fit.
    CupomData d = loadCupomData(id, CabecalhoLoja{});
    // The distance between -1 and the largest qint64 is 2^63, one more than fits, so the "Faltam"
    // line must be left out.
    d.fidelidade = CupomFidelidade{QStringLiteral("Ana"), QStringLiteral("selos"), -1, maior, false, false};
    EXPECT_FALSE(buildCupomBytes(d, 48, ViaCupom::Cliente, false, false).contains("Faltam"));
    d.fidelidade->atual = 3;
    d.fidelidade->meta = 5;
    EXPECT_TRUE(buildCupomBytes(d, 48, ViaCupom::Cliente, false, false).contains("Faltam 2 para o premio!"));
}

} // namespace
} // namespace pdv
