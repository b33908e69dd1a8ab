// "3*código" in the sale search: which texts have the form, and which quantities read.
#include "Recusa.h"

#include "core/domain/QuantidadeVezesCodigo.h"

#include <gtest/gtest.h>

using namespace pdv;
using test::recusa;

TEST(QuantidadeVezesCodigo, SplitsTheFormAndReadsOnlyWholeQuantitiesAboveZero)
{
    const QString zero = QStringLiteral("A quantidade deve ser maior que zero.");
    const QString invalida = QStringLiteral("Quantidade inválida: use um número inteiro, como em 3*código.");
    struct Caso {
        const char *texto;
        const char *codigo; // empty: not the form
        qint64 quantidade;  // when it reads
        QString recusa;     // when it does not
    };
    const Caso casos[] = {
        {"3*7891000100011", "7891000100011", 3, {}},
        {" 12 * ANEL-01 ", "ANEL-01", 12, {}},
        {"3x7891000100011", "7891000100011", 3, {}},
        {"2X7891000100011", "7891000100011", 2, {}},
        {"+4*789", "789", 4, {}},
        {"007*789", "789", 7, {}},
        {"0*789", "789", 0, zero},
        {"-2*789", "789", 0, zero},
        {"-2x78910001", "78910001", 0, zero},
        {"2.5*789", "789", 0, invalida},
        {"2a*789", "789", 0, invalida},
        {"99999999999999999999*789", "789", 0, QStringLiteral("Quantidade grande demais.")},
        // Ordinary searches that merely contain "*" or "x".
        {"anel*dourado", "", 0, {}},
        {"*789", "", 0, {}},
        {"3*", "", 0, {}},
        {"3* anel dourado", "", 0, {}},
        {"caixa", "", 0, {}},
        {"xicara", "", 0, {}},
        {"2,5x789", "", 0, {}},
        {"anel 3x4", "", 0, {}},
        {"3x4", "", 0, {}},
        {"10x15", "", 0, {}},
        {"2xANEL-01", "", 0, {}},
        // Unicode blanks count as blanks; invisible characters make no code.
        {"3\u3000*\u00A0789", "789", 3, {}},
        {"3*789\u2003", "789", 3, {}},
        {"3*789\u00A0123", "", 0, {}},
        {"3*789\u2007123", "", 0, {}},
        {"3*78\u200B9", "", 0, {}},
        {"3\u00A0x*789", "", 0, {}},
        {"3*7\x01" "89", "", 0, {}},
    };
    for (const Caso &c : casos) {
        const auto forma = separarQuantidadeVezesCodigo(QString::fromUtf8(c.texto));
        if (!*c.codigo) {
            EXPECT_FALSE(forma.has_value()) << c.texto;
            continue;
        }
        ASSERT_TRUE(forma.has_value()) << c.texto;
        EXPECT_EQ(forma->codigo, QString::fromUtf8(c.codigo)) << c.texto;
        if (c.recusa.isEmpty())
            EXPECT_EQ(lerQuantidadeVezesCodigo(forma->quantidadeTexto), c.quantidade) << c.texto;
        else
            EXPECT_EQ(recusa([&] { lerQuantidadeVezesCodigo(forma->quantidadeTexto); }), c.recusa) << c.texto;
    }
    // A NUL inside the code, or ending it, as a scanner's stray byte would put it.
    for (const QString &texto : {QStringLiteral("3*789") + QChar(0) + QStringLiteral("1"),
                                 QStringLiteral("3*789") + QChar(0)})
        EXPECT_FALSE(separarQuantidadeVezesCodigo(texto).has_value());
}
