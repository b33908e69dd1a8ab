// What the customer, loyalty plan and user forms accept, as pure rules over typed text.
#include "Recusa.h"

#include "core/auth/CadastroUsuario.h"
#include "core/domain/CadastroCliente.h"
#include "core/domain/EdicaoPlanoFidelidade.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pdv;
using test::recusa;

TEST(CadastroCliente, TrimsTheNameKeepsAnEmptyPhoneAndDropsEmptyEmailAndNote)
{
    // A name of spaces alone is empty after trimming, so it is refused like a missing one.
    EXPECT_EQ(recusa([] { lerCadastroCliente(QStringLiteral("   "), {}, {}, {}); }),
              QStringLiteral("O nome é obrigatório."));

    const ClienteInput c = lerCadastroCliente(QStringLiteral("  Ana Paula "), QStringLiteral("  "), QStringLiteral(" "),
                                              QStringLiteral(" chega cedo\n"));
    EXPECT_EQ(c.nome, QStringLiteral("Ana Paula"));
    // An optional without a value never equals a QString, while Qt treats null and empty strings
    // as equal, so this passes for either kind of empty text.
    EXPECT_EQ(c.telefone, QString()); // stored as an empty text, not NULL
    EXPECT_TRUE(c.telefone.has_value());
    EXPECT_FALSE(c.email.has_value());
    EXPECT_EQ(c.observacoes, QStringLiteral("chega cedo"));
}

TEST(EdicaoPlanoFidelidade, RefusesInOrderAndStoresOnlyTheChosenKindsParameters)
{
    using Ajuste = std::function<void(CamposPlanoFidelidade &)>;
    // Each case starts from default fields and changes only what it names. The defaults must
    // therefore be acceptable themselves: a stamp plan with a percentage reward, as the "stamp 0"
    // and "percent 0" cases show by being refused without setting a kind.
    struct Caso {
        const char *nome;
        Ajuste ajuste;
        QString esperado;
    };
    const QString meta = QStringLiteral("A meta deve ser de pelo menos 1.");
    const QString selo = QStringLiteral("Informe um valor por selo válido (maior que zero).");
    const QString minimo = QStringLiteral("Informe um valor mínimo de compra válido.");
    const QString percentual = QStringLiteral("O percentual de desconto deve ficar entre 1 e 100.");
    const QString premio = QStringLiteral("Informe o valor do prêmio (maior que zero).");
    const QString aceita = QStringLiteral("(aceita)");
    const std::vector<Caso> casos{
        {"defaults", [](auto &) {}, aceita},
        {"goal empty", [](auto &c) { c.meta.clear(); }, meta},
        {"goal zero, also before a bad stamp",
         [](auto &c) {
             // Both fields are wrong here, and the goal's message is expected because the goal is
             // checked first.
             c.meta = QStringLiteral("0");
             c.valorPorSelo = QStringLiteral("abc");
         },
         meta},
        {"stamp 0", [](auto &c) { c.valorPorSelo = QStringLiteral("0"); }, selo},
        {"stamp abc", [](auto &c) { c.valorPorSelo = QStringLiteral("abc"); }, selo},
        {"purchases ignore a bad stamp",
         [](auto &c) {
             // The stamp value is not read for a purchases plan. A minimum purchase of 0 is valid,
             // unlike a stamp value of 0.
             c.tipo = TipoPlano::compras;
             c.valorPorSelo = QStringLiteral("abc");
             c.valorMinimoCompra = QStringLiteral("0");
         },
         aceita},
        {"minimum unreadable",
         [](auto &c) {
             c.tipo = TipoPlano::compras;
             c.valorMinimoCompra = QStringLiteral("-5");
         },
         minimo},
        {"percent 0", [](auto &c) { c.percentual = QStringLiteral("0"); }, percentual},
        {"percent 101", [](auto &c) { c.percentual = QStringLiteral("101"); }, percentual},
        {"percent 100", [](auto &c) { c.percentual = QStringLiteral("100"); }, aceita},
        {"amount reward 0",
         [](auto &c) {
             c.premioTipo = TipoPremio::valor;
             c.valorPremio = QStringLiteral("0,00");
         },
         premio},
        {"product reward ignores the percentage",
         [](auto &c) {
             // The percentage of 0 would be refused for a percentage reward; for a product reward
             // only valorPremio is read.
             c.premioTipo = TipoPremio::produto;
             c.percentual = QStringLiteral("0");
             c.valorPremio = QStringLiteral("25,00");
         },
         aceita},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // New fields on every pass keep one case's changes out of the next.
        CamposPlanoFidelidade campos;
        caso.ajuste(campos);
        EXPECT_EQ(recusa([&] { lerPlanoFidelidade(campos); }), caso.esperado);
    }

    CamposPlanoFidelidade compras;
    compras.ativo = true;
    compras.tipo = TipoPlano::compras;
    compras.meta = QStringLiteral("5");
    compras.valorMinimoCompra = QStringLiteral("0");
    compras.premioTipo = TipoPremio::produto;
    compras.valorPremio = QStringLiteral("25,00");
    const FidelidadeConfig plano = lerPlanoFidelidade(compras);
    EXPECT_TRUE(plano.ativo);
    EXPECT_EQ(plano.meta, 5);
    EXPECT_EQ(plano.valor_por_selo, 0); // the typed 30,00 belongs to the kind not chosen
    EXPECT_EQ(plano.valor_minimo_compra, 0);
    // premio_valor holds cents for this kind of reward: 25,00 becomes 2500. For a percentage
    // reward the same field holds the percentage itself.
    EXPECT_EQ(plano.premio_valor, 2500);

    // And back into the form: the reward amount goes to its own field, the percentage keeps its start.
    const CamposPlanoFidelidade lidos = camposDoPlano(plano);
    // Reading a plan back does not restore what was typed for the other kind: the stored 0 is
    // shown as 0,00.
    EXPECT_EQ(lidos.valorPorSelo, QStringLiteral("0,00"));
    EXPECT_EQ(lidos.valorPremio, QStringLiteral("25,00"));
    // The way back has to pick the field by the reward's kind, or 2500 would land in the
    // percentage. 10 is the form's default.
    EXPECT_EQ(lidos.percentual, QStringLiteral("10"));
}

TEST(CadastroUsuario, NameThenPinThenConfirmationAndTheDuplicateNameSentence)
{
    const QString pinRuim = QStringLiteral("PIN deve ter de 4 a 6 dígitos.");
    const QString naoConferem = QStringLiteral("Os PINs não conferem.");
    // The name, the PIN and the confirmation are all wrong, and only the name is reported. The
    // next two calls correct one field at a time to show the rest of the order.
    EXPECT_EQ(recusa([] { lerNovoUsuario(QStringLiteral("  "), QStringLiteral("12"), {}, false); }),
              QStringLiteral("Informe o nome."));
    EXPECT_EQ(recusa([] { lerNovoUsuario(QStringLiteral("Ana"), QStringLiteral("12"), QStringLiteral("99"), false); }),
              pinRuim);
    EXPECT_EQ(
        recusa([] { lerNovoUsuario(QStringLiteral("Ana"), QStringLiteral("1234"), QStringLiteral("1235"), false); }),
        naoConferem);
    // The length and the confirmation are right, so the letter alone causes the refusal.
    EXPECT_EQ(recusa([] { conferirNovoPin(QStringLiteral("12a4"), QStringLiteral("12a4")); }), pinRuim);
    // A PIN is text and not a number: as a number, 0012 would shrink to 12 and fail the length
    // rule.
    EXPECT_EQ(recusa([] { conferirNovoPin(QStringLiteral("0012"), QStringLiteral("0012")); }),
              QStringLiteral("(aceita)"));

    const NovoUsuario ana =
        lerNovoUsuario(QStringLiteral(" Ana "), QStringLiteral("012345"), QStringLiteral("012345"), true);
    EXPECT_EQ(ana.nome, QStringLiteral("Ana"));
    EXPECT_EQ(ana.pin, QStringLiteral("012345"));
    EXPECT_TRUE(ana.isAdmin);

    // 2067 is SQLite's extended code for a unique constraint failure: 19 + 8 * 256. The sentence
    // is for usuarios.nome.
    EXPECT_EQ(nomeDeUsuarioRepetido(
                  QStringLiteral("error returned from database: (code: 2067) UNIQUE constraint failed: usuarios.nome")),
              QStringLiteral("Já existe um usuário com esse nome."));
    // Any other database error gets no sentence here, so the caller can tell it from a repeated
    // name.
    EXPECT_EQ(nomeDeUsuarioRepetido(QStringLiteral("database is locked")), std::nullopt);
}
