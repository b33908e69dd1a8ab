// Category names are one name whatever their letter case, accents or spacing: the picker
// and the import reuse the registered category, the categories dialog refuses a second one.
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "Recusa.h"
#include "TempHome.h"

#include "core/repositories/CategoriaRepository.h"
#include "core/services/CadastroCategorias.h"

#include <gtest/gtest.h>

using namespace pdv;
using test::recusa;

namespace {

class CadastroCategoriasTest : public ::testing::Test {
protected:
    test::TempHome m_home;
    CategoriaRepository m_categorias;
};

TEST_F(CadastroCategoriasTest, CreateReusesTheCategoryOfTheSameName)
{
    const Categoria brincos = m_categorias.create(QStringLiteral("Brincos"));
    const Categoria aneis = m_categorias.create(QStringLiteral("Anéis"));
    m_categorias.inativar(aneis.id);
    for (const char *nome : {"brincos", " BRÍNCOS ", "Brincos", "brin  cos"}) {
        SCOPED_TRACE(nome);
        const Categoria c = m_categorias.create(QString::fromUtf8(nome));
        EXPECT_EQ(c.id == brincos.id, std::string(nome) != "brin  cos");
    }
    const Categoria revivida = m_categorias.create(QStringLiteral("aneis"));
    EXPECT_EQ(revivida.id, aneis.id);
    EXPECT_EQ(revivida.nome, QStringLiteral("Anéis"));
    EXPECT_TRUE(revivida.ativo);
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM categorias")), 3);

    // A file from before keeps both spellings: each finds its own row.
    test::sql(QStringLiteral("INSERT INTO categorias (nome) VALUES ('colares'), ('Colares')"));
    EXPECT_EQ(m_categorias.create(QStringLiteral("Colares")).nome, QStringLiteral("Colares"));
    EXPECT_EQ(m_categorias.create(QStringLiteral("colares")).nome, QStringLiteral("colares"));
}

TEST_F(CadastroCategoriasTest, TheDialogRefusesASecondCategoryOfTheSameName)
{
    const CategoriaRepository &repo = m_categorias;
    const Categoria brincos = adicionarCategoria(QStringLiteral(" Brincos "), repo);
    const Categoria aneis = adicionarCategoria(QStringLiteral("Anéis"), repo);
    repo.inativar(aneis.id);
    test::criarProduto(QStringLiteral("Argola"), 100, 1);
    test::sql(QStringLiteral("UPDATE produtos SET categoria = 'Brincos'"));

    EXPECT_EQ(recusa([&] { adicionarCategoria(QStringLiteral("brincos"), repo); }),
              QStringLiteral("Já existe a categoria \"Brincos\"."));
    EXPECT_EQ(recusa([&] { adicionarCategoria(QStringLiteral("Brincos"), repo); }),
              QStringLiteral("Já existe a categoria \"Brincos\"."));
    // An inactive one comes back rather than a second one being made.
    EXPECT_EQ(adicionarCategoria(QStringLiteral("ANEIS"), repo).id, aneis.id);

    const QString tomada = QStringLiteral("Já existe uma categoria com esse nome.");
    const Categoria colares = adicionarCategoria(QStringLiteral("Colares"), repo);
    EXPECT_EQ(recusa([&] { renomearCategoria(colares.id, QStringLiteral("BRINCOS"), repo); }), tomada);
    repo.inativar(aneis.id);
    EXPECT_EQ(recusa([&] { renomearCategoria(colares.id, QStringLiteral("anéis"), repo); }), tomada);

    // A new spelling of its own name is no clash, and reaches its products.
    renomearCategoria(brincos.id, QStringLiteral("brincos"), repo);
    EXPECT_EQ(test::texto(QStringLiteral("SELECT nome FROM categorias WHERE id = ?"), {brincos.id}),
              QStringLiteral("brincos"));
    EXPECT_EQ(test::texto(QStringLiteral("SELECT categoria FROM produtos")), QStringLiteral("brincos"));
    EXPECT_EQ(test::numero(QStringLiteral("SELECT COUNT(*) FROM categorias")), 3);
}

} // namespace
