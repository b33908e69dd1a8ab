// Every folder under tests/data/receipts is one document: expected.bin holds its exact
// bytes, expected.txt how the printer lays it out (written by hand from the layout).
// PDV_UPDATE_GOLDEN=1 rewrites expected.bin once the text has been checked. Some of them
// also go through the system's spooler to a raw queue, on Windows as on Linux.
#include "core/printing/CupomLayout.h"
#include "core/printing/ResumoCaixaLayout.h"
#include "core/services/Impressao.h"

#include "EscPosText.h"
#include "QtPrinters.h"
#include "RawPrinterQueue.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <functional>
#include <map>

namespace pdv {
namespace {

// Gives the sale, return, voucher and register summary fixtures the same full header, so changing
// one field here changes the expected bytes of each folder except the two samples.
CabecalhoLoja lojaCompleta()
{
    CabecalhoLoja loja;
    loja.nome = QStringLiteral("Bijuteria da Ana");
    loja.cnpj = QStringLiteral("12.345.678/0001-90");
    loja.endereco = QStringLiteral("Rua das Flores, 123 - Centro");
    loja.telefone = QStringLiteral("(11) 98765-4321");
    return loja;
}

// Sets just the name and leaves the other fields at their defaults, so the sample cases cover a
// shop that has filled in nothing else.
CabecalhoLoja lojaExemplo()
{
    CabecalhoLoja loja;
    loja.nome = QStringLiteral("Loja Exemplo");
    return loja;
}

// Amounts are in cents and add up: 4990 + 128000 is 132990, less 12990 is 120000, paid as 70000 +
// 50000. The 125000 is 5000 above the total, which gives the receipt change to print. The whole
// discount sits on the second item (128000 to 115010), whose 50-character name is longer than
// either paper width, 32 or 48.
CupomData vendaComTroco()
{
    CupomData d;
    d.venda = {1234, QStringLiteral("2025-03-05 17:05:09"), 132990, 12990, 120000, 125000, std::nullopt};
    d.itens = {
        {QStringLiteral("Pulseira Pérola"), 2, 2495, 4990},
        {QStringLiteral("Anel Solitário Prata 925 com Zircônia Cúbica Extra"), 1, 128000, 115010},
    };
    d.pagamentos = {{QStringLiteral("cartao_credito"), 70000}, {QStringLiteral("dinheiro"), 50000}};
    d.loja = lojaCompleta();
    d.fidelidade = CupomFidelidade{QStringLiteral("Maria José"), QStringLiteral("selos"), 1, 10, false, true};
    return d;
}

// The items add up to the refund, 2245 + 5980 = 8225. Return 42, sale 1234 and the voucher code
// are the same as in vale(), so the two documents describe one return.
CupomDevolucao devolucao()
{
    CupomDevolucao d;
    d.loja = lojaCompleta();
    d.id = 42;
    d.venda_id = 1234;
    d.data_hora = QStringLiteral("2025-03-20 15:10:00");
    d.itens = {{QStringLiteral("Pulseira Pérola"), 1, 2245}, {QStringLiteral("Brinco Argola Dourada"), 2, 5980}};
    d.valor_total = 8225;
    d.forma_reembolso = QStringLiteral("vale_troca");
    d.valor_reembolso = 8225;
    d.motivo = QStringLiteral("Tamanho errado");
    d.operador = QStringLiteral("Joana");
    d.codigoVale = QStringLiteral("K7MXQ4RT");
    return d;
}

// A voucher already used in part: 8225 issued and 3225 left, so 5000 has been spent and the two
// amounts can't be confused in the layout. It expires 90 days after its issue date.
CupomValeTroca vale()
{
    CupomValeTroca v;
    v.loja = lojaCompleta();
    v.codigo = QStringLiteral("K7MXQ4RT");
    v.valor = 8225;
    v.saldo = 3225;
    v.validade = QStringLiteral("2025-06-18");
    v.data_emissao = QStringLiteral("2025-03-20 15:10:00");
    v.clienteNome = QStringLiteral("Maria José");
    v.devolucao_id = 42;
    v.venda_id = 1234;
    return v;
}

// Only the completed sales are in the totals: 120000 + 1000 = 121000, which is 51000 in cash plus
// 70000 on credit, and qtd_vendas is 2 though three sales are listed. Expected cash is 10000 +
// 51000 = 61000 while open; once closed, 5000 put in and 20000 taken out make it 46000, and the
// 45500 counted leaves -500. Keep these sums in step when changing a value.
ResumoCaixaData resumo(bool fechado)
{
    ResumoCaixaData r;
    r.loja = lojaCompleta();
    r.sessaoId = 17;
    r.abertura = QStringLiteral("2025-03-05 11:00:00");
    r.status = fechado ? QStringLiteral("fechado") : QStringLiteral("aberto");
    r.valor_abertura = 10000;
    r.faturamento_por_forma = {51000, 0, 0, 70000};
    r.total_vendas_dinheiro = 51000;
    r.qtd_vendas = 2;
    r.vendas = std::vector<ResumoCaixaVenda>{
        {101, QStringLiteral("2025-03-05 12:15:00"), 120000, QStringLiteral("concluida")},
        {102, QStringLiteral("2025-03-05 13:40:00"), 3550, QStringLiteral("cancelada")},
        {103, QStringLiteral("2025-03-06 02:59:00"), 1000, QStringLiteral("concluida")}, // 23:59 local
    };
    if (fechado) {
        // The card machine's report: one sale at once, one in three instalments.
        r.credito_por_parcelas = {{1, 10000}, {3, 60000}};
        r.fechamento = QStringLiteral("2025-03-05 21:30:00");
        r.total_reforcos = 5000;
        r.total_sangrias = 20000;
        r.saldo_esperado = 46000;
        r.valor_fechamento = 45500;
        r.diferenca = -500;
        r.motivo_diferenca = QStringLiteral("Troco a mais na venda #101");
    } else {
        r.saldo_esperado = 61000;
    }
    return r;
}

// The document is built when bytes is called, not when the table is filled. largura goes to the
// text renderer and must equal the width the builder inside bytes uses.
struct Caso {
    int largura;
    std::function<QByteArray()> bytes;
};

// The key is the folder's name under receipts, so adding a case means adding its folder as well.
// The sample date is fixed, because a date taken from the clock would change the bytes at each
// run.
const std::map<QString, Caso> &casos()
{
    static const QDateTime amostra = QDateTime(QDate(2025, 12, 14), QTime(13, 30), Qt::UTC);
    static const std::map<QString, Caso> tabela{
        {QStringLiteral("sample-32"),
         {32, [] { return buildCupomBytes(sampleCupomData(lojaExemplo(), amostra), 32, ViaCupom::Nenhuma); }}},
        {QStringLiteral("sample-48"),
         {48, [] { return buildCupomBytes(sampleCupomData(lojaExemplo(), amostra), 48, ViaCupom::Nenhuma); }}},
        {QStringLiteral("venda-cliente-48"),
         {48, [] { return buildCupomBytes(vendaComTroco(), 48, ViaCupom::Cliente); }}},
        {QStringLiteral("venda-cliente-32"),
         {32, [] { return buildCupomBytes(vendaComTroco(), 32, ViaCupom::Nenhuma); }}},
        {QStringLiteral("devolucao-loja-48"),
         {48, [] { return buildDevolucaoBytes(devolucao(), 48, ViaCupom::Loja); }}},
        {QStringLiteral("vale-troca-32"), {32, [] { return buildValeTrocaBytes(vale(), 32); }}},
        {QStringLiteral("venda-loja-simples-32"),
         {32, [] { return buildCupomBytes(vendaComTroco(), 32, ViaCupom::Loja, true); }}},
        {QStringLiteral("resumo-detalhado-48"), {48, [] { return buildResumoCaixaBytes(resumo(true), 48, true); }}},
        {QStringLiteral("resumo-aberto-32"), {32, [] { return buildResumoCaixaBytes(resumo(false), 32, false); }}},
    };
    return tabela;
}

// A file that can't be opened reads as empty, so a missing expected file shows up as a failed
// comparison under the folder's name and the other folders are still tested.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ReceiptGolden, EveryDocumentMatchesItsBytesAndItsLayout)
{
    const QDir raiz(QStringLiteral(PDV_TEST_DATA_DIR "/receipts"));
    const QStringList pastas = raiz.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Equal counts, together with the lookup of each folder in the table below, make folders and
    // cases match one to one; the lookup alone would not notice a case without a folder.
    ASSERT_EQ(size_t(pastas.size()), casos().size()) << "a folder without a case, or a case without a folder";
    const bool atualizar = qEnvironmentVariableIntValue("PDV_UPDATE_GOLDEN") == 1;

    for (const QString &nome : pastas) {
        SCOPED_TRACE(nome.toStdString());
        const auto caso = casos().find(nome);
        ASSERT_NE(caso, casos().end());
        const QByteArray bytes = caso->second.bytes();
        const QString pasta = raiz.filePath(nome);

        // EXPECT goes on after a mismatch, so one run tells whether the text, the bytes or both
        // differ.
        const QString esperado = QString::fromUtf8(ler(pasta + QStringLiteral("/expected.txt")));
        EXPECT_EQ(test::renderEscPos(bytes, caso->second.largura), esperado);

        if (atualizar) {
            // f is local to this block: its destructor flushes and closes the file, so the read
            // below already sees the new bytes.
            QFile f(pasta + QStringLiteral("/expected.bin"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        EXPECT_EQ(bytes, ler(pasta + QStringLiteral("/expected.bin")));
    }
}

// Sent as the program sends them (CUPS on Linux, winspool on Windows) to a raw queue, the
// documents arrive as exactly the bytes of their folders: a Windows PC prints what the
// Linux build prints for the same sale.
TEST(ReceiptGolden, DocumentsSentThroughTheSpoolerArriveAsTheirExactBytes)
{
    test::RawPrinterQueue fila;
    ASSERT_FALSE(fila.name().isEmpty()) << fila.error().toStdString();
    PrinterConfig papel80;
    // The paper width stays at its default here, and the folders ending in 48 rely on it.
    papel80.printerName = fila.name();
    // Copied after the printer name is set, so both configurations print to the same queue.
    PrinterConfig viaSimples58 = papel80;
    viaSimples58.paperWidth = LarguraPapel::mm58;
    viaSimples58.storeCopyMode = ModoViaLoja::simples;
    // The order of the entries is the order in which the jobs are expected. Each entry must
    // produce a single job, which is why the return asks for the shop's copy alone.
    const std::pair<QString, std::function<void()>> envios[] = {
        {QStringLiteral("venda-cliente-48"), [&] { printCupom(vendaComTroco(), ViaCupom::Cliente, papel80); }},
        {QStringLiteral("venda-loja-simples-32"), [&] { printCupom(vendaComTroco(), ViaCupom::Loja, viaSimples58); }},
        {QStringLiteral("resumo-detalhado-48"), [&] { printResumoCaixa(resumo(true), true, papel80); }},
        {QStringLiteral("devolucao-loja-48"),
         [&] { printDevolucao(devolucao(), papel80, {.cliente = false, .loja = true}); }},
        {QStringLiteral("vale-troca-32"), [&] { printValeTroca(vale(), viaSimples58); }},
    };
    for (const auto &[nome, enviar] : envios)
        enviar();

    // The count is asserted before the loop because jobs and envios are matched by position: job 0
    // must be the first document sent.
    const auto jobs = fila.waitForJobs(std::size(envios));
    ASSERT_EQ(jobs.size(), std::size(envios));
    const QDir raiz(QStringLiteral(PDV_TEST_DATA_DIR "/receipts"));
    for (size_t i = 0; i < jobs.size(); ++i) {
        SCOPED_TRACE(envios[i].first.toStdString());
        EXPECT_EQ(jobs[i], ler(raiz.filePath(envios[i].first + QStringLiteral("/expected.bin"))));
    }
}

} // namespace
} // namespace pdv
