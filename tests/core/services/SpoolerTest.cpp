// Raw printing through a real CUPS queue whose device is a socket in this process.
#include "core/AppInfo.h"
#include "core/Failure.h"
#include "core/host/CommandTable.h"
#include "core/host/PrinterCommands.h"
#include "core/printing/CupomLayout.h"
#include "core/services/Impressao.h"

#include "EscPosText.h"
#include "QtPrinters.h"
#include "RawPrinterQueue.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>

namespace pdv {
namespace {

using test::RawPrinterQueue;

class SpoolerTest : public ::testing::Test {
protected:
    // A queue that could not be set up is known by its empty name. The fatal assertion here keeps
    // the test body from running, so each failure shows the queue's own error instead of a
    // confusing print error.
    void SetUp() override { ASSERT_FALSE(m_fila.name().isEmpty()) << m_fila.error().toStdString(); }

    // Only the printer and the paper are set; with 58 mm paper the receipts are expected in 32
    // columns, as the copies test compares them.
    PrinterConfig configuracao() const
    {
        PrinterConfig c;
        c.printerName = m_fila.name();
        c.paperWidth = LarguraPapel::mm58;
        return c;
    }

    RawPrinterQueue m_fila;
};

// Runs the action and gives back the text of the Failure it throws. With no failure it returns a
// marker, so a missing refusal shows up as a readable mismatch. Exceptions of other types pass
// through to gtest.
QString mensagemDe(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (const Failure &f) {
        return f.message();
    }
    return QStringLiteral("(sem falha)");
}

TEST_F(SpoolerTest, ControlBytesArriveUnchangedInOneJobNamedComprovante)
{
    QByteArray dados;
    // The counter is an int because one byte could never reach 256, and the loop would not end.
    for (int b = 0; b < 256; ++b)
        dados.append(char(b));
    // The length is passed because the literal starts with a NUL; measured as a C string it would
    // be empty and add nothing.
    dados.append("\x00\x0a\x1b\x1d\r\n", 6);

    EXPECT_TRUE(listPrinters().contains(m_fila.name()));
    printRaw(m_fila.name(), dados);

    const auto jobs = m_fila.waitForJobs(1);
    // Fatal, since the next line indexes the list.
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], dados);
    // Comparing the whole list of titles also proves that the bytes went out as a single job.
    EXPECT_EQ(m_fila.jobTitles(), QStringList{QStringLiteral("Comprovante PDV")});
}

TEST_F(SpoolerTest, QueueDefaultsAddNoCopiesNorBannerPages)
{
    // A queue set up for other uses may print two copies or a banner by default; a
    // receipt is still one copy of exactly its bytes.
    ASSERT_TRUE(test::runCupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-p"), m_fila.name(), QStringLiteral("-o"),
                                                              QStringLiteral("copies-default=2"), QStringLiteral("-o"),
                                                              QStringLiteral("job-sheets-default=standard,none")}));
    // The 12 counts the closing NUL, which would be lost if the length came from the string
    // itself.
    const QByteArray dados("\x1b@cupom\n\x1dVB\x00", 12);
    printRaw(m_fila.name(), dados);

    const auto jobs = m_fila.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    // A second copy or a banner sent inside the same job would show up here as extra bytes.
    EXPECT_EQ(jobs[0], dados);
}

TEST_F(SpoolerTest, EmptyDataIsDoneWithoutAJob)
{
    // Nothing to send is a success: no exception and no job in the queue.
    printRaw(m_fila.name(), QByteArray());
    EXPECT_TRUE(m_fila.jobTitles().isEmpty());
    // A missing printer is still reported, bytes or not.
    EXPECT_EQ(mensagemDe([&] { printRaw(QStringLiteral("nao_existe"), QByteArray()); }),
              QStringLiteral("Impressora \"nao_existe\" não encontrada."));
}

TEST_F(SpoolerTest, UnknownOrDifferentlyCasedNameIsNotFound)
{
    // CUPS itself ignores case in queue names, yet printRaw has to refuse this one. The test needs
    // at least one lower-case letter in the queue's name, or the upper-cased copy would be the
    // real name.
    const QString outraCaixa = m_fila.name().toUpper();
    EXPECT_EQ(mensagemDe([&] { printRaw(outraCaixa, "x"); }),
              QStringLiteral("Impressora \"%1\" não encontrada.").arg(outraCaixa));
    EXPECT_EQ(mensagemDe([&] { printRaw(QStringLiteral("nao_existe"), "x"); }),
              QStringLiteral("Impressora \"nao_existe\" não encontrada."));
    EXPECT_TRUE(m_fila.jobTitles().isEmpty());
}

TEST_F(SpoolerTest, CommandTableDecodesTheByteList)
{
    CommandTable tabela;
    EXPECT_TRUE(tabela.call(QStringLiteral("list_printers"), {}).toArray().contains(QJsonValue(m_fila.name())));
    // One past the largest byte, a negative number, a fraction, text in place of a list, and a
    // missing printer name. In the first, the valid 0 beside 256 must not be printed on its own:
    // one bad element refuses the whole list.
    const QJsonObject ruins[] = {
        {{QStringLiteral("printerName"), m_fila.name()}, {QStringLiteral("data"), QJsonArray{0, 256}}},
        {{QStringLiteral("printerName"), m_fila.name()}, {QStringLiteral("data"), QJsonArray{-1}}},
        {{QStringLiteral("printerName"), m_fila.name()}, {QStringLiteral("data"), QJsonArray{1.5}}},
        {{QStringLiteral("printerName"), m_fila.name()}, {QStringLiteral("data"), QStringLiteral("abc")}},
        {{QStringLiteral("data"), QJsonArray{1}}},
    };
    for (const QJsonObject &args : ruins) {
        // For all five only the command's name is looked for in the message; the exact wording is
        // pinned once below.
        const QString falha = mensagemDe([&] { tabela.call(QStringLiteral("print_raw"), args); });
        EXPECT_TRUE(falha.contains(QStringLiteral("print_raw"))) << falha.toStdString();
    }
    EXPECT_EQ(mensagemDe([&] {
                  tabela.call(QStringLiteral("print_raw"), {{QStringLiteral("printerName"), m_fila.name()},
                                                            {QStringLiteral("data"), QJsonArray{0, 256}}});
              }),
              QStringLiteral("invalid args `data` for command `print_raw`: invalid value: integer `256`, expected u8"));
    // Checked before the valid call, which adds a job of its own.
    EXPECT_TRUE(m_fila.jobTitles().isEmpty());

    // Success returns a null value. The numbers are decimal bytes: 27, 64, 0, 10, 29 arrive as 1b
    // 40 00 0a 1d, with the zero in the middle cutting nothing off.
    EXPECT_TRUE(tabela
                    .call(QStringLiteral("print_raw"), {{QStringLiteral("printerName"), m_fila.name()},
                                                        {QStringLiteral("data"), QJsonArray{27, 64, 0, 10, 29}}})
                    .isNull());
    const auto jobs = m_fila.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], QByteArray("\x1b@\x00\n\x1d", 5));
}

TEST_F(SpoolerTest, BothCopiesArriveAsTwoJobsInOrder)
{
    const CupomData d = sampleCupomData(CabecalhoLoja{});
    // The two flags ask for the customer's copy and the store's copy; each one becomes its own
    // job, customer first.
    printVenda(d, configuracao(), {true, true});

    const auto jobs = m_fila.waitForJobs(2);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0], buildCupomBytes(d, 32, ViaCupom::Cliente));
    EXPECT_EQ(jobs[1], buildCupomBytes(d, 32, ViaCupom::Loja));
    EXPECT_TRUE(test::renderEscPos(jobs[0], 32).contains(QStringLiteral("VIA DO CLIENTE")));
    EXPECT_TRUE(test::renderEscPos(jobs[1], 32).contains(QStringLiteral("VIA DA LOJA")));
}

TEST_F(SpoolerTest, SimpleStoreCopyFollowsTheSettings)
{
    PrinterConfig c = configuracao();
    // The call below turns the customer's copy off and leaves the store's copy unset, so this
    // setting alone decides that one is printed.
    c.printStoreCopy = true;
    c.storeCopyMode = ModoViaLoja::simples;
    c.compactFont = true;
    // An explicit width wins over the 32 columns used for 58 mm paper, so the expected bytes are
    // built for 40.
    c.charsPerLine = 40;
    const CupomData d = sampleCupomData(CabecalhoLoja{});
    printVenda(d, c, {false, std::nullopt});

    const auto jobs = m_fila.waitForJobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], buildCupomBytes(d, 40, ViaCupom::Loja, true, true));
}

// A queue paused for new jobs ("cupsreject") is named, in words the shop can act on.
TEST_F(SpoolerTest, AQueueThatRefusesJobsSaysSoInWords)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a fila do Wine é feita fora do teste e não pode ser pausada daqui";
#endif
    // The queue still exists and is still found, so the failure must differ from the one for an
    // unknown name.
    ASSERT_TRUE(test::runCupsTool(QStringLiteral("cupsreject"), {m_fila.name()}));
    EXPECT_EQ(mensagemDe([&] { printRaw(m_fila.name(), "x"); }),
              QStringLiteral("A impressora \"%1\" está recusando trabalhos. Libere a fila nas impressoras do sistema "
                             "e imprima de novo.")
                  .arg(m_fila.name()));
    EXPECT_TRUE(m_fila.jobTitles().isEmpty());
}

// The spooler takes any job; the watch says whether the printer took it: at once for one
// that is on, never for one switched off, whose receipt stays queued until it is taken out.
TEST_F(SpoolerTest, AReceiptTheDeviceTakesIsSeenPrinted)
{
    const TrabalhosImpressao trabalhos = printVenda(sampleCupomData(CabecalhoLoja{}), configuracao(), {true, true});
    ASSERT_EQ(trabalhos.size(), 2u);
    // The 60 seconds are a ceiling, not a delay: the wait ends once both jobs have been taken.
    EXPECT_TRUE(aguardarImpressao(trabalhos, std::chrono::seconds(60)));
    EXPECT_EQ(m_fila.waitForJobs(2).size(), 2u);
}

// A plain test without the fixture, as it needs a queue whose device never answers.
TEST(SpoolerSemResposta, AReceiptASilentPrinterNeverTakesStaysQueuedUntilCancelled)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "a fila do Wine é feita fora do teste, com um dispositivo que responde";
#endif
    RawPrinterQueue desligada(RawPrinterQueue::Device::Silent);
    ASSERT_FALSE(desligada.name().isEmpty()) << desligada.error().toStdString();
    PrinterConfig config;
    config.printerName = desligada.name();
    const CupomData cupom = sampleCupomData(CabecalhoLoja{});

    const TrabalhosImpressao trabalhos = printVenda(cupom, config);
    ASSERT_EQ(trabalhos.size(), 1u);
    // Running out of time is reported as false, not as a failure, and leaves the job where it is:
    // the next line still finds it waiting.
    EXPECT_FALSE(aguardarImpressao(trabalhos, std::chrono::seconds(2)));
    EXPECT_EQ(printJobState(trabalhos[0]), JobState::Waiting);
    cancelarImpressao(trabalhos);
    // A cancelled job counts as stopped, so it can be told from one that is still waiting.
    EXPECT_EQ(printJobState(trabalhos[0]), JobState::Stopped);

    // Taken out at the spooler by someone else while it is watched: a failure, in words.
    const TrabalhosImpressao outro = printVenda(cupom, config);
    ASSERT_EQ(outro.size(), 1u);
    // CUPS names a job by its queue and number, joined with a dash; the cancel tool takes it in
    // that form.
    ASSERT_TRUE(
        test::runCupsTool(QStringLiteral("cancel"), {QStringLiteral("%1-%2").arg(desligada.name()).arg(outro[0].id)}));
    // The job is already cancelled when this wait starts. That ends in an exception, while false
    // is kept for a receipt that may still be printed.
    EXPECT_EQ(mensagemDe([&] { aguardarImpressao(outro, std::chrono::seconds(60)); }),
              QStringLiteral("O comprovante foi cancelado na fila da impressora."));
}

// No queue is created here: the default settings name no printer, and both ways of printing must
// stop at that with the same message.
TEST(SpoolerSemImpressora, TestPrintWithoutPrinterFailsBeforeSending)
{
    EXPECT_EQ(mensagemDe([] { printTeste(PrinterConfig{}, CabecalhoLoja{}); }),
              QStringLiteral("Nenhuma impressora configurada. Vá em Configurações > Impressão."));
    EXPECT_EQ(mensagemDe([] { printResumoCaixa(ResumoCaixaData{}, true, PrinterConfig{}); }),
              QStringLiteral("Nenhuma impressora configurada. Vá em Configurações > Impressão."));
}

TEST(SpoolerSemFilas, ListIsEmptyWithoutQueues)
{
    // Waits for every other printing test to remove its queue first.
    const auto trava = test::CupsQueueLock::exclusive();
    const auto lpstat = test::runCupsTool(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    // Queues that belong to the machine would make the expected empty list wrong, so the test is
    // skipped there. If lpstat gives no result, the test goes on.
    if (lpstat && !lpstat->trimmed().isEmpty())
        GTEST_SKIP() << "este sistema tem filas de impressão próprias: " << lpstat->toStdString();
    EXPECT_EQ(listPrinters(), QStringList());
}

} // namespace
} // namespace pdv
