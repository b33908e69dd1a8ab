#include "core/services/ImportacaoEmEtapas.h"
#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/repositories/CategoriaRepository.h"
#include "core/repositories/ProdutoRepository.h"

#include "LojaTeste.h"
#include "Solicitantes.h"
#include "QtPrinters.h"
#include "TempHome.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

// A large file imported in steps stores what the one-call import stores, and the steps
// count up to every row exactly once.
TEST(ImportacaoEmEtapas, StoresWhatTheWholeImportStoresAndCountsEveryRow)
{
    test::TempHome home;
    const Produto registrado = test::criarProduto(QStringLiteral("Velho"), 100, 9);
    test::sql(QStringLiteral("UPDATE produtos SET sku = 'R1' WHERE id = ?"), {registrado.id});
    test::criarProduto(QStringLiteral("Dono do código"), 100, 1, QStringLiteral("789"));

    PreviaImportacao previa;
    previa.erros.push_back({5, {}, QStringLiteral("nome vazio"), {}});
    for (int i = 0; i < 2000; ++i) {
        ProdutoInput p;
        p.nome = QStringLiteral("Novo %1").arg(i);
        p.categoria = QStringLiteral("Cat %1").arg(i % 3);
        if (i == 10)
            p.codigo_barras = QStringLiteral("789");
        previa.novos.push_back(p);
    }
    ProdutoInput atualizar;
    atualizar.nome = QStringLiteral("Renomeado");
    atualizar.sku = QStringLiteral("r1");
    previa.aAtualizar.push_back(atualizar);

    std::vector<std::pair<qint64, qint64>> passos;
    const ResultadoImportacao r =
        importarProdutosEmEtapas(previa, ProdutoRepository(), CategoriaRepository(),
                                 [&](qint64 feitos, qint64 total) { passos.emplace_back(feitos, total); },
                                 test::administrador());

    EXPECT_EQ(r, (ResultadoImportacao{1999, 1, 1, 0, 1}));
    ASSERT_GE(passos.size(), 3u);
    EXPECT_EQ(passos.front(), std::make_pair(qint64(0), qint64(2001)));
    EXPECT_EQ(passos.back(), std::make_pair(qint64(2001), qint64(2001)));
    EXPECT_TRUE(std::is_sorted(passos.begin(), passos.end()));
    EXPECT_EQ(test::numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE sku = 'R1'")), 9);
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM categorias")), 3);
    // Automatic SKUs run on from the catalogue's highest number without a gap or repeat.
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(DISTINCT sku) FROM produtos WHERE nome LIKE 'Novo %'")), 1999);
}

} // namespace
} // namespace pdv

namespace pdv {
namespace {

// An import stopped part-way (a kill, a failure after the first step) leaves nothing, so
// running it again stores every row once: no duplicated products without a SKU.
TEST(ImportacaoEmEtapas, AnImportStoppedPartWayLeavesNothingAndTheRetryStoresEachRowOnce)
{
    test::TempHome home;
    PreviaImportacao previa;
    for (int i = 0; i < 2000; ++i) {
        ProdutoInput p;
        p.nome = QStringLiteral("Sem SKU %1").arg(i);
        previa.novos.push_back(p);
    }
    const auto contar = [] {
        return getDb().select(QStringLiteral("SELECT COUNT(*) AS n FROM produtos")).at(0).integer(u"n");
    };
    EXPECT_THROW(importarProdutosEmEtapas(previa, ProdutoRepository(), CategoriaRepository(),
                                          [](qint64 feitos, qint64) {
                                              if (feitos > 0)
                                                  throw BareError(QStringLiteral("interrompido"));
                                          },
                                          test::administrador()),
                 BareError);
    EXPECT_EQ(contar(), 0);

    const ResultadoImportacao r =
        importarProdutosEmEtapas(previa, ProdutoRepository(), CategoriaRepository(), {}, test::administrador());
    EXPECT_EQ(r.inseridos, 2000);
    EXPECT_EQ(contar(), 2000);
}

} // namespace
} // namespace pdv
