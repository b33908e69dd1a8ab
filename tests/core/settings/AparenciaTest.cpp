/*
 * Checks that theme and density choices survive the trip to their code and back, and that an
 * unrecognised code gives the default choice.
 */
#include "core/settings/Aparencia.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

TEST(Aparencia, EveryChoiceComesBackFromItsCodeAndAnUnknownCodeIsTheDefault)
{
    for (const OpcaoTema &t : TEMAS)
        EXPECT_EQ(temaDeCodigo(codigoTema(t.tema)), t.tema) << codigoTema(t.tema).toStdString();
    for (const OpcaoDensidade &d : DENSIDADES)
        EXPECT_EQ(densidadeDeCodigo(codigoDensidade(d.densidade)), d.densidade);
    // Matching is exact, so a capital letter or one leading space already makes a code unknown.
    for (const QString &estranho : {QString(), QStringLiteral("Dark"), QStringLiteral(" dark"), QStringLiteral("x")}) {
        EXPECT_EQ(temaDeCodigo(estranho), Tema::Sistema) << estranho.toStdString();
        EXPECT_EQ(densidadeDeCodigo(estranho), Densidade::Compacto) << estranho.toStdString();
    }
    EXPECT_EQ(densidadePx(Densidade::Compacto), 12);
    EXPECT_EQ(densidadePx(Densidade::Confortavel), 16);
    EXPECT_TRUE(temaEscuro(Tema::Sistema, true));
    // Claro and Escuro override the second argument.
    EXPECT_FALSE(temaEscuro(Tema::Claro, true));
    EXPECT_TRUE(temaEscuro(Tema::Escuro, false));
}

} // namespace
} // namespace pdv
