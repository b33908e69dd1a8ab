// The pdvctl verbs for printing, backups, exports and imports, run as the shop's IT would.
#include "core/printing/CupomLayout.h"
#include "core/repositories/VendaRepository.h"
#include "core/services/CaixaService.h"
#include "core/services/LoadCupomData.h"
#include "core/services/ValeTrocaService.h"
#include "core/services/VendaService.h"
#include "core/settings/PreferenceStore.h"
#include "core/settings/ValidadeVale.h"
#include "core/text/DateText.h"

#include "EscPosText.h"
#include "LojaTeste.h"
#include "QtPrinters.h"
#include "RawPrinterQueue.h"
#include "TempHome.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

namespace pdv {
namespace {

// A status of -1 means the run never finished; the tests expect 0, 1 or 2, so such a run fails
// their status checks.
struct Saida {
    int status = -1;
    QByteArray out;
    QString err;
};

// Runs the tool to its end in a separate process, so what a test stored before the call has to
// reach it through the shop's files, not through memory.
Saida pdvctl(const QStringList &args)
{
    QProcess p;
    p.start(test::pdvctlPath(), args);
    Saida s;
    // False after 60 seconds or when the program could not be started. The result then keeps
    // status -1 and empty texts, and the destructor of QProcess kills a process still running.
    if (!p.waitForFinished(60000))
        return s;
    s.status = p.exitCode();
    // Kept as raw bytes because the receipt verb writes printer commands here, which a UTF-8
    // decoding would alter.
    s.out = p.readAllStandardOutput();
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// The steps build on one another in the same home: the second backup needs the first, and the
// import reads the file that the export wrote.
TEST(PdvctlSaidas, BackupExportAndImport)
{
    test::TempHome home;
    test::criarProduto(QStringLiteral("Anel Lua"), 4990, 7, QStringLiteral("0012345"));

    // Paths and line ends as the tool writes them: backslashes and "\r\n" on Windows.
    const QString copia = QDir::toNativeSeparators(home.dataFolder() + QStringLiteral("/backups/pdv-") + todayKey() +
                                                   QStringLiteral(".db"));
    Saida s = pdvctl({QStringLiteral("backup")});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(s.out), test::textoDoConsole(copia + u'\n'));
    // A second run on the same day must name the copy already there instead of a new one.
    s = pdvctl({QStringLiteral("backup")});
    EXPECT_EQ(QString::fromUtf8(s.out),
              test::textoDoConsole(QStringLiteral("A cópia de hoje já existe: ") + copia + u'\n'));

    s = pdvctl({QStringLiteral("export"), QStringLiteral("produtos")});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    // The tool answers with the path and a line end; trimming makes it usable as the import's file
    // argument below.
    const QString arquivo = QString::fromUtf8(s.out).trimmed();
    EXPECT_EQ(arquivo, QDir::toNativeSeparators(home.downloadsFolder() + QStringLiteral("/produtos-") + todayKey() +
                                                QStringLiteral(".csv")));

    // The file holds the product that is already in the shop, so the plan counts 0 new, 1 to
    // update and 0 errors.
    s = pdvctl({QStringLiteral("import"), QStringLiteral("produtos"), arquivo, QStringLiteral("--dry-run")});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(s.out).contains(
        test::textoDoConsole(QStringLiteral("A importar: 0\nA atualizar: 1\nCom erro: 0\n"))))
        << s.out.toStdString();

    EXPECT_EQ(pdvctl({QStringLiteral("export"), QStringLiteral("vendas")}).status, 2); // the period is required
    // A complete command that fails on its input ends with 1, unlike the 2 above for a missing
    // argument.
    s = pdvctl({QStringLiteral("import"), QStringLiteral("produtos"), home.path() + QStringLiteral("/nao-existe.csv")});
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("Não foi possível ler o arquivo: "))) << s.err.toStdString();
}

TEST(PdvctlSaidas, ReceiptBytesAndTestPrint)
{
    test::TempHome home;
    const qint64 abertura = CaixaService().abrirCaixa(1, 0);
    const Produto colar = test::criarProduto(QStringLiteral("Colar Coração"), 2000, 10);
    // The repository is called directly, so the test fills in totals that agree: 1 unit at 2000
    // less 0 discount gives 2000, paid in full by pix.
    VendaInput v;
    v.caixa_id = 1;
    v.abertura_id = abertura;
    v.subtotal = v.total_final = 2000;
    v.itens = {{colar.id, 1, 2000, 0, 2000}};
    v.pagamentos = {{QStringLiteral("pix"), 2000}};
    const qint64 id = VendaRepository().create(v);

    Saida s = pdvctl({QStringLiteral("receipt"), QString::number(id), QStringLiteral("--via"), QStringLiteral("loja"),
                      QStringLiteral("--width"), QStringLiteral("32")});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    // The expected bytes are built in this process from the same stored sale, with the same 32
    // columns and store copy that the arguments ask for.
    EXPECT_EQ(s.out, buildCupomBytes(loadCupomData(id, CabecalhoLoja{}), 32, ViaCupom::Loja));

    // The queue has to exist before the tool lists printers or prints; an empty name means it
    // could not be set up, and error() tells why.
    test::RawPrinterQueue fila;
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    s = pdvctl({QStringLiteral("printers")});
    EXPECT_TRUE(QString::fromUtf8(s.out).split(test::textoDoConsole(QStringLiteral("\n"))).contains(fila.name()));

    // Without --printer the tool falls back on the configured printer. This home has none, so it
    // must fail with a hint and not pick the queue just listed.
    s = pdvctl({QStringLiteral("print-test")});
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, test::textoDoConsole(
                         QStringLiteral("Nenhuma impressora configurada. Vá em Configurações > Impressão.\n")));
    s = pdvctl({QStringLiteral("print-test"), QStringLiteral("--printer"), fila.name()});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    const auto jobs = fila.waitForJobs(1);
    // Stops the test here when no job arrived, before jobs[0] is read.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(test::renderEscPos(jobs[0], 48).contains(QStringLiteral("Venda #0")));
}

// The shop's IT looks a sale up, returns one of its units for a store credit (valid for the
// days the shop set), reads the credit back and exports the day's returns.
TEST(PdvctlSaidas, AReturnForAStoreCreditItsLookUpAndTheExport)
{
    test::TempHome home;
    CaixaService().abrirCaixa(1, 0);
    const Produto anel = test::criarProduto(QStringLiteral("Anel Lua"), 1500, 10);
    // Two units at 1500 make the 3000 paid, and the sale takes the stock from 10 to 8, the figure
    // checked again after the return.
    const qint64 venda = VendaService().realizarVenda(
        {.caixaId = 1, .itens = {{anel, 2, 0}}, .pagamentos = {{QStringLiteral("cartao_credito"), 3000, 2}}});
    // The tool addresses a return by the id of the sale's line, not by product, so the id is read
    // from the database.
    const qint64 linha = test::numero(QStringLiteral("SELECT id FROM itens_venda WHERE venda_id = ?"), {venda});

    // Without --item the verb lists what can be returned and changes nothing: 2 sold, 0 returned,
    // 2 × 1500 = R$ 30,00.
    Saida s = pdvctl({QStringLiteral("return"), QString::number(venda)});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(s.out),
              test::textoDoConsole(
                  QStringLiteral("linha %1\tAnel Lua\tvendidas 2\tdevolvidas 0\tvalor R$ 30,00\n").arg(linha)));

    // The item is written as line:quantity. Asking for 3 of the 2 sold must be refused, and the
    // return further down relies on both units still being available.
    s = pdvctl({QStringLiteral("return"), QString::number(venda), QStringLiteral("--item"),
                QStringLiteral("%1:3").arg(linha), QStringLiteral("--motivo"), QStringLiteral("Não serviu"),
                QStringLiteral("--reembolso"), QStringLiteral("vale")});
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, test::textoDoConsole(QStringLiteral("Só restam 2 unidade(s) de Anel Lua para devolver.\n")));

    PreferenceStore preferencias;
    // Saved before the return, because the credit's expiry date checked below is counted with
    // these 30 days.
    salvarValidadeValeDias(preferencias, 30);
    // The third part of the item marks the unit as damaged. One unit at 1500 gives a credit of R$
    // 15,00, but it does not go back on the shelf, so the stock stays at 8 and does not rise to 9.
    s = pdvctl({QStringLiteral("return"), QString::number(venda), QStringLiteral("--item"),
                QStringLiteral("%1:1:avariado").arg(linha), QStringLiteral("--motivo"), QStringLiteral("Não serviu"),
                QStringLiteral("--reembolso"), QStringLiteral("vale")});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    // No filter is needed: the refused return issued nothing, so this credit is the one in the
    // table.
    const std::optional<QString> codigo = test::texto(QStringLiteral("SELECT codigo FROM vales_troca"));
    ASSERT_TRUE(codigo);
    EXPECT_TRUE(QString::fromUtf8(s.out).contains(QStringLiteral("Vale-troca %1: R$ 15,00").arg(*codigo)))
        << s.out.toStdString();
    EXPECT_EQ(test::numero(QStringLiteral("SELECT estoque_atual FROM produtos WHERE id = ?"), {anel.id}), 8);

    // Passed in lower case to check that the look-up ignores case.
    s = pdvctl({QStringLiteral("vale"), codigo->toLower()});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(s.out).contains(
        test::textoDoConsole(QStringLiteral("saldo\tR$ 15,00\nválido até\t%1\nsituação\tválido\n")
                                 .arg(QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy"))))))
        << s.out.toStdString();
    s = pdvctl({QStringLiteral("vale"), QStringLiteral("XXXX")});
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.err, test::textoDoConsole(QStringLiteral("Vale-troca XXXX não encontrado.\n")));
    // A code with terminal controls in it is echoed with the controls written out, not obeyed.
    s = pdvctl({QStringLiteral("vale"), QString::fromUtf16(u"\x1B[2J\x07xx\u202E")});
    EXPECT_EQ(s.status, 1);
    // The typed xx comes back as XX while the x of the written-out \x1B stays small: the code is
    // put in upper case first and its controls are written out afterwards.
    EXPECT_EQ(s.err, test::textoDoConsole(QStringLiteral("Vale-troca \\x1B[2J\\x07XX\\u202E não encontrado.\n")));

    // Both ends of the period are included, so today to today must catch the return just made.
    s = pdvctl({QStringLiteral("export"), QStringLiteral("devolucoes"), QStringLiteral("--de"), todayKey(),
                QStringLiteral("--ate"), todayKey()});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    QFile exportado(QString::fromUtf8(s.out).trimmed());
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly)) << s.out.toStdString();
    const QString csv = QString::fromUtf8(exportado.readAll());
    EXPECT_TRUE(csv.contains(QStringLiteral("Vale-troca"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QStringLiteral("Não serviu"))) << csv.toStdString();
}

} // namespace
} // namespace pdv
