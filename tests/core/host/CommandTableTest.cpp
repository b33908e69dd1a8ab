/*
 * Exercises commands by name with JSON arguments, first through CommandTable in this process and
 * then through the pdvctl program as a child process. The fixture tests start from one product and
 * one cash opening, send a sale record, whole or altered, and read the tables to see what was
 * stored. The pdvctl test uses no fixture: it migrates first, then opens the database itself to
 * inspect the result, and last runs one call that must fail and one that must succeed.
 */
#include "TempHome.h"
#include "TestEnvironment.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Schema.h"
#include "core/host/CommandTable.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>

using namespace pdv;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Text that does not parse, or whose top level is not an object, comes back as an empty object
// without an error, so a typo in a literal shows up only as a missing key.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A sale record with every required field; cases below take fields away or spoil them.
const char *const kVenda = R"json({"venda": {"caixa_id": 1, "abertura_id": 1, "subtotal": 2000,
    "desconto_total": 0, "total_final": 2000, "campo_novo": "ignorado",
    "itens": [{"produto_id": 1, "quantidade": 1, "preco_unitario": 2000, "desconto_item": 0, "subtotal": 2000,
               "extra": true}],
    "pagamentos": [{"forma_pagamento": "pix", "valor": 2000}], "resgate": null}})json";

// Members are built in the order declared and destroyed in reverse, so home exists before db and
// table and outlives both. Keep it first.
class CommandTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // kVenda refers to product 1 and opening 1, so these inserts must stay the first rows of
        // their tables. The stock of 10 is also the figure the rejection test expects to find
        // unchanged.
        db = getDb();
        db.execute(s(u"INSERT INTO produtos (nome, sku, preco_venda, custo, estoque_atual) VALUES "
                     u"('Anel', 'A1', 2000, 800, 10)"));
        db.execute(s(u"INSERT INTO aberturas_caixa (caixa_id, valor_abertura) VALUES (1, 0)"));
    }

    qint64 vendas() const { return db.select(s(u"SELECT COUNT(*) AS n FROM vendas")).at(0).integer(u"n"); }

    test::TempHome home;
    DbHandle db;
    CommandTable table;
};

} // namespace

TEST_F(CommandTableTest, DecodesASaleIgnoringUnknownFields)
{
    // The record carries campo_novo and, inside the item, extra, neither of which may cause a
    // refusal. It leaves out the three columns read below, which must be stored as NULL rather
    // than as zero or empty text.
    const QJsonValue id = table.call(s(u"registrar_venda"), json(kVenda));
    EXPECT_EQ(id.toInteger(), 1);
    const SqlRow sale = db.select(s(u"SELECT cliente_id, operador, valor_recebido FROM vendas")).at(0);
    EXPECT_TRUE(sale[u"cliente_id"].isNull());
    EXPECT_TRUE(sale[u"operador"].isNull());
    EXPECT_TRUE(sale[u"valor_recebido"].isNull());
}

TEST_F(CommandTableTest, RejectsIllFormedArgumentsBeforeWriting)
{
    QJsonObject base = json(kVenda);
    // toObject() returns a copy, so the changed venda has to be put back into args. base itself is
    // never altered, and each case starts from the full record.
    auto withVenda = [&base](const std::function<void(QJsonObject &)> &change) {
        QJsonObject args = base;
        QJsonObject venda = args[u"venda"].toObject();
        change(venda);
        args[s(u"venda")] = venda;
        return args;
    };
    // Changes only the first item, writing each copy back one level up: item into itens, itens
    // into venda. An Undefined value stands for taking the field away, which differs from sending
    // null.
    auto withItem = [&withVenda](const char16_t *field, const QJsonValue &value) {
        return withVenda([&](QJsonObject &venda) {
            QJsonArray itens = venda[u"itens"].toArray();
            QJsonObject item = itens[0].toObject();
            if (value.isUndefined())
                item.remove(QString::fromUtf16(field));
            else
                item[QString::fromUtf16(field)] = value;
            itens[0] = item;
            venda[s(u"itens")] = itens;
        });
    };

    struct Case {
        const char *name;
        QString command;
        QJsonObject args;
        QString expected;
    };
    // The messages are compared whole, so their wording is part of what is tested. A wrong type is
    // located by the path of the value itself, as in `itens[0].quantidade`, while a missing field
    // is located by the object that lacks it, as in `itens[0]`. When that place is the argument
    // itself there is no "at" part. An absent argument has its own wording, with no "invalid args"
    // prefix.
    const Case cases[] = {
        {"missing record field", s(u"registrar_venda"),
         withVenda([](QJsonObject &v) { v.remove(s(u"total_final")); }),
         s(u"invalid args `venda` for command `registrar_venda`: missing field `total_final`")},
        {"fractional quantity", s(u"registrar_venda"), withItem(u"quantidade", 1.5),
         s(u"invalid args `venda` for command `registrar_venda`: invalid type: floating point `1.5`, expected i64 "
           u"at `itens[0].quantidade`")},
        {"missing line field", s(u"registrar_venda"), withItem(u"subtotal", QJsonValue::Undefined),
         s(u"invalid args `venda` for command `registrar_venda`: missing field `subtotal` at `itens[0]`")},
        {"text for a number", s(u"registrar_venda"),
         withVenda([](QJsonObject &v) { v[s(u"caixa_id")] = s(u"1"); }),
         s(u"invalid args `venda` for command `registrar_venda`: invalid type: string \"1\", expected i64 at "
           u"`caixa_id`")},
        {"null required list", s(u"registrar_venda"),
         withVenda([](QJsonObject &v) { v[s(u"pagamentos")] = QJsonValue::Null; }),
         s(u"invalid args `venda` for command `registrar_venda`: invalid type: null, expected a sequence at "
           u"`pagamentos`")},
        {"ill-typed redemption", s(u"registrar_venda"),
         withVenda([](QJsonObject &v) { v[s(u"resgate")] = QJsonObject{{s(u"cliente_id"), 1}}; }),
         s(u"invalid args `venda` for command `registrar_venda`: missing field `tipo_plano` at `resgate`")},
        {"no venda", s(u"registrar_venda"), {}, s(u"command registrar_venda missing required key venda")},
        {"statement without sql", s(u"executar_transacao"), json(R"({"statements": [{"params": []}]})"),
         s(u"invalid args `statements` for command `executar_transacao`: missing field `sql` at `statements[0]`")},
        {"params not a list", s(u"executar_transacao"),
         json(R"({"statements": [{"sql": "DELETE FROM vendas", "params": 3}]})"),
         s(u"invalid args `statements` for command `executar_transacao`: invalid type: integer `3`, expected a "
           u"sequence at `statements[0].params`")},
        {"statements not a list", s(u"executar_transacao"), json(R"({"statements": "x"})"),
         s(u"invalid args `statements` for command `executar_transacao`: invalid type: string \"x\", expected a "
           u"sequence")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Reaching the next line means the command was accepted. That failure is not fatal, so
            // the remaining cases still run. An exception of a type other than BareError is not
            // caught here and ends the test.
            table.call(c.command, c.args);
            ADD_FAILURE() << "accepted";
        } catch (const BareError &e) {
            EXPECT_EQ(e.message(), c.expected);
        }
    }
    // Checked once after all the cases: a single sale row or stock movement left by a refused
    // command would show here.
    EXPECT_EQ(vendas(), 0);
    EXPECT_EQ(db.select(s(u"SELECT estoque_atual FROM produtos")).at(0).integer(u"estoque_atual"), 10);
}

TEST(Pdvctl, MigratesAnEmptyDataFolderAndReportsFailures)
{
    test::TempHome home;
    const QString pdvctl = test::pdvctlPath();
    ASSERT_FALSE(pdvctl.isEmpty());

    // Runs before this test opens any database handle of its own, so the child is the one asked to
    // create the layout.
    QProcess migrate;
    migrate.start(pdvctl, {s(u"migrate")});
    // waitForFinished returns false both on a timeout, here 30 seconds, and when the program could
    // not start. The test stops there, since the exit code and output would mean nothing.
    ASSERT_TRUE(migrate.waitForFinished(30000));
    EXPECT_EQ(migrate.exitCode(), 0) << migrate.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(migrate.readAllStandardOutput()), test::textoDoConsole(QString::number(schema::SCHEMA_VERSION) + u'\n'));

    const DbHandle db = getDb();
    // The layout's tables; the product search's index tables come on top of them.
    EXPECT_EQ(db.select(s(u"SELECT COUNT(*) AS n FROM sqlite_master WHERE type = 'table' AND name <> "
                          u"'sqlite_sequence' AND name NOT LIKE 'produtos_busca%'"))
                  .at(0)
                  .integer(u"n"),
              schema::allTables().size());
    // Beyond the tables, migration must leave starting rows: a named register and the single
    // loyalty settings row with id 1.
    EXPECT_EQ(db.select(s(u"SELECT nome FROM caixas")).at(0).text(u"nome"), s(u"Caixa Principal"));
    EXPECT_EQ(db.select(s(u"SELECT COUNT(*) AS n FROM fidelidade_config WHERE id = 1")).at(0).integer(u"n"), 1);

    QProcess call;
    // The JSON is cut off after the opening bracket. Standard output must stay empty on failure,
    // so a caller reading it cannot take an error for a result; the message goes to standard error
    // and names the command.
    call.start(pdvctl, {s(u"call"), s(u"executar_transacao"), s(u"{\"statements\": [")});
    ASSERT_TRUE(call.waitForFinished(30000));
    EXPECT_EQ(call.exitCode(), 1);
    EXPECT_TRUE(call.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(QString::fromUtf8(call.readAllStandardError()).contains(s(u"executar_transacao")));

    QProcess ok;
    ok.start(pdvctl, {s(u"call"), s(u"executar_transacao"),
                      s(u"{\"statements\": [{\"sql\": \"INSERT INTO clientes (nome) VALUES (?)\", \"params\": [\"Ana\"]}]}")});
    ASSERT_TRUE(ok.waitForFinished(30000));
    EXPECT_EQ(ok.exitCode(), 0) << ok.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(ok.readAllStandardOutput()), test::textoDoConsole(s(u"1\n")));
}

// The instalments of a payment are kept; a record without them decodes as one.
TEST_F(CommandTableTest, KeepsACreditCardsInstalments)
{
    QJsonObject args = json(kVenda);
    QJsonObject venda = args[u"venda"].toObject();
    // Replaces the whole payment list, with a value that still matches the sale's total of 2000.
    venda[s(u"pagamentos")] = QJsonArray{QJsonObject{{s(u"forma_pagamento"), s(u"cartao_credito")},
                                                     {s(u"valor"), 2000},
                                                     {s(u"parcelas"), 3}}};
    args[s(u"venda")] = venda;
    table.call(s(u"registrar_venda"), args);
    table.call(s(u"registrar_venda"), json(kVenda));
    QList<qint64> parcelas;
    // Ordering by id gives the payments in the order they were inserted, so 3 belongs to the first
    // sale and 1 to the second, whose record has no parcelas.
    for (const SqlRow &p : db.select(s(u"SELECT parcelas FROM pagamentos_venda ORDER BY id")))
        parcelas << p.integer(u"parcelas");
    EXPECT_EQ(parcelas, (QList<qint64>{3, 1}));
}
