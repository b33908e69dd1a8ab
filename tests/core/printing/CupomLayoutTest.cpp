// The variants of the sale receipt and the shift summary that the golden documents do
// not show.
#include "core/printing/CupomLayout.h"
#include "core/printing/ResumoCaixaLayout.h"

#include "EscPosText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace pdv {
namespace {

// The smallest sale: one unit at 1000, paid in cash with no amount received, no discount and no
// footer. Tests add the one thing they are about, so a field set here reaches all of them.
CupomData vendaSimples()
{
    CupomData d;
    d.venda.id = 7;
    d.venda.data_hora = QStringLiteral("2025-03-05 17:05:09");
    d.venda.subtotal = 1000;
    d.venda.total_final = 1000;
    d.itens = {{QStringLiteral("Pão de queijo"), 1, 1000, 1000}};
    d.pagamentos = {{QStringLiteral("dinheiro"), 1000}};
    d.loja.rodape.clear();
    return d;
}

// Goes through the real printer bytes and back to text, so the tests see the lines as they fall on
// 32-column paper.
QString texto(const CupomData &d, ViaCupom via, bool simples = false)
{
    return test::renderEscPos(buildCupomBytes(d, 32, via, simples), 32);
}

TEST(CupomLayout, NoDiscountNoChangeNoFooter)
{
    const QString t = texto(vendaSimples(), ViaCupom::Nenhuma);
    for (const char *ausente : {"Subtotal", "Desconto", "Dinheiro recebido", "Troco", "VIA ", "CLUBE", "Obrigado"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(ausente))) << ausente;
    // The amount ends at the last column: 2 spaces, 8 letters, 14 spaces and 8 characters make 32.
    EXPECT_TRUE(t.contains(QStringLiteral("  Dinheiro              R$ 10,00")));
    EXPECT_TRUE(t.startsWith(QStringLiteral("\n")));
}

// With 5000 received for a total of 1000 the change is worked out as 4000. Once the sale carries
// its own change, 3900, that value prints even though it disagrees with the sum.
TEST(CupomLayout, StoredChangeWinsOverTheComputedOne)
{
    CupomData d = vendaSimples();
    d.venda.valor_recebido = 5000;
    EXPECT_TRUE(texto(d, ViaCupom::Nenhuma).contains(QStringLiteral("  Troco                 R$ 40,00")));
    d.venda.troco = 3900;
    EXPECT_TRUE(texto(d, ViaCupom::Nenhuma).contains(QStringLiteral("  Troco                 R$ 39,00")));
}

// A name holding printer commands (typed or imported from a spreadsheet) prints them as
// spaces: the receipt's bytes are those of the same name with spaces in their place.
TEST(CupomLayout, ControlCharactersInTextNeverReachThePrinterAsCommands)
{
    // Holds the starts of real commands: ESC p pulses the drawer, GS V cuts the paper and ESC @
    // resets the printer. DEL and NUL close the name.
    const QString comandos = QStringLiteral("Anel") + QChar(0x1B) + QStringLiteral("p0") + QChar(0x1D) +
                             QStringLiteral("V") + QChar(0x1B) + QStringLiteral("@") + QChar(0x7F) + QChar(0x00);
    // One space stands for one control character, so the length is unchanged; the two at the end
    // are DEL and NUL.
    const QString espacos = QStringLiteral("Anel p0 V @  ");
    CupomData comComandos = vendaSimples();
    comComandos.itens[0].nome = comandos;
    comComandos.loja.nome = comandos;
    CupomData comEspacos = vendaSimples();
    comEspacos.itens[0].nome = espacos;
    comEspacos.loja.nome = espacos;
    const QByteArray bytes = buildCupomBytes(comComandos, 32, ViaCupom::Cliente, false);
    EXPECT_EQ(bytes, buildCupomBytes(comEspacos, 32, ViaCupom::Cliente, false));
    EXPECT_FALSE(bytes.contains(QByteArray("\x1Bp0")));
}

// The printer's own QR and drawer commands, byte for byte; the QR goes on the customer's
// copy of a sale that carries a PIX charge, never on the store's.
TEST(CupomLayout, PixQrCodeOnTheCustomerCopyOnlyAndTheDrawerPulse)
{
    EscPosBuilder b(32);
    b.qrCode(QByteArray("PIX"), 6).drawerPulse();
    // The length 49 is given because the literal holds zero bytes, where a plain C string would
    // end. The pieces are split on purpose: joined, \x00 followed by 1A2 would be read as one long
    // hex escape. In the data block the length 6 is the 3 bytes of 1P0 plus the 3 of PIX.
    EXPECT_EQ(b.build(), QByteArray("\x1d(k\x04\x00"
                                    "1A2\x00"
                                    "\x1d(k\x03\x00"
                                    "1C\x06"
                                    "\x1d(k\x03\x00"
                                    "1E1"
                                    "\x1d(k\x06\x00"
                                    "1P0"
                                    "PIX"
                                    "\x1d(k\x03\x00"
                                    "1Q0"
                                    "\x1bp\x00\x19\xfa",
                                    49));
    // Neither command produces a preview line.
    EXPECT_TRUE(b.getPreview().isEmpty());
    // A long charge: the stored length is written low byte first.
    const QByteArray longo(300, 'A');
    // 300 data bytes plus the 3 of 1P0 make 303, or 0x012F, stored as 2F 01.
    EXPECT_TRUE(EscPosBuilder(32).qrCode(longo).build().contains(QByteArray("\x1d(k\x2f\x01"
                                                                            "1P0",
                                                                            8) +
                                                                 longo));

    CupomData d = vendaSimples();
    d.pagamentos = {{QStringLiteral("pix"), 1000}};
    d.qrPix = QStringLiteral("000201...6304ABCD");
    // The whole QR sequence, built with the default size; counting it in a receipt works as long
    // as buildCupomBytes uses that same size.
    const QByteArray qr = EscPosBuilder(32).qrCode(d.qrPix.toLatin1()).build();
    for (ViaCupom via : {ViaCupom::Nenhuma, ViaCupom::Cliente, ViaCupom::Loja}) {
        const QByteArray bytes = buildCupomBytes(d, 32, via);
        EXPECT_EQ(bytes.count(qr), via == ViaCupom::Loja ? 0 : 1) << int(via);
        EXPECT_EQ(test::renderEscPos(bytes, 32).contains(QStringLiteral("PIX - QR Code desta venda")),
                  via != ViaCupom::Loja);
    }
    // The payment is still pix, so this shows that the code depends on the charge text and not on
    // the payment method.
    d.qrPix.clear();
    EXPECT_FALSE(buildCupomBytes(d, 32, ViaCupom::Cliente).contains(QByteArray("\x1d(k")));
}

// The two flags choose the message, not the count. With 10 of 10 but not eligible, the receipt
// still says that 0 are missing; a redemption in this sale replaces both other messages, even when
// the customer is eligible.
TEST(CupomLayout, LoyaltyMessages)
{
    const struct {
        QString tipo;
        bool elegivel, resgatou;
        QStringList presentes, ausentes;
    } casos[] = {
        {QStringLiteral("compras"),
         true,
         false,
         {QStringLiteral("10 de 10 compra(s)"), QStringLiteral("Voce ja pode resgatar seu premio!")},
         {QStringLiteral("Faltam"), QStringLiteral("Premio resgatado")}},
        {QStringLiteral("selos"),
         false,
         false,
         {QStringLiteral("10 de 10 selo(s)"), QStringLiteral("Faltam 0 para o premio!")},
         {QStringLiteral("Voce ja pode")}},
        {QStringLiteral("selos"),
         true,
         true,
         {QStringLiteral("Premio resgatado nesta compra!"), QStringLiteral("Nova contagem iniciada.")},
         {QStringLiteral("Voce ja pode"), QStringLiteral("Faltam")}},
    };
    for (const auto &caso : casos) {
        CupomData d = vendaSimples();
        // The two 10s are the count reached and the count needed, the same in the three cases so
        // that the flags alone make the difference.
        d.fidelidade = CupomFidelidade{QStringLiteral("Ana"), caso.tipo, 10, 10, caso.elegivel, caso.resgatou};
        const QString t = texto(d, ViaCupom::Cliente);
        for (const QString &p : caso.presentes)
            EXPECT_TRUE(t.contains(p)) << p.toStdString();
        for (const QString &a : caso.ausentes)
            EXPECT_FALSE(t.contains(a)) << a.toStdString();
        // The store copy never carries the loyalty block.
        EXPECT_FALSE(texto(d, ViaCupom::Loja).contains(QStringLiteral("CLUBE DE FIDELIDADE")));
    }
}

// Compares the two outputs line by line, so a line added to the paper but not to the preview, or
// the reverse, fails here.
TEST(CupomLayout, PreviewHasTheLinesOfThePrintedReceiptWithoutCommands)
{
    CupomData d = vendaSimples();
    d.loja.nome = QStringLiteral("Loja");
    const QList<PreviewLine> preview = buildCupomPreview(d, 32, ViaCupom::Loja);
    QStringList linhas;
    for (const PreviewLine &l : preview)
        linhas.append(l.text);
    QStringList impressas = texto(d, ViaCupom::Loja).split(u'\n');
    impressas.removeLast(); // the cut
    // The preview keeps the alignment as a field and not as padding, so spaces at the ends are
    // dropped from both lists before they are compared.
    for (QString &l : impressas)
        l = l.trimmed();
    for (QString &l : linhas)
        l = l.trimmed();
    EXPECT_EQ(linhas, impressas);
    EXPECT_EQ(preview.at(0).align, Alinhamento::Centro);
    const auto via =
        std::find_if(preview.begin(), preview.end(), [](const PreviewLine &l) { return l.text == u"VIA DA LOJA"; });
    // Must hold before the iterator is read in the next check.
    ASSERT_NE(via, preview.end());
    EXPECT_TRUE(via->bold);
}

TEST(ResumoCaixaLayout, DifferenceSignAndEmptyShift)
{
    ResumoCaixaData r;
    r.status = QStringLiteral("fechado");
    r.abertura = QStringLiteral("2025-03-05 11:00:00");
    r.fechamento = QStringLiteral("2025-03-05 21:00:00");
    r.valor_fechamento = 10500;
    // A surplus prints with an explicit plus sign: 500 becomes +R$ 5,00.
    r.diferenca = 500;
    // The list is present but empty; with the sales section asked for by the true below, the
    // summary says that there were none instead of leaving the section out.
    r.vendas = std::vector<ResumoCaixaVenda>{};
    QString t = test::renderEscPos(buildResumoCaixaBytes(r, 32, true), 32);
    EXPECT_TRUE(t.contains(QStringLiteral("Diferenca               +R$ 5,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Nenhuma venda no turno.")));
    EXPECT_FALSE(t.contains(QStringLiteral("Reforcos")));

    r.diferenca.reset(); // counts as zero
    // The list is still set, so it is the false argument that removes the sales section.
    t = test::renderEscPos(buildResumoCaixaBytes(r, 32, false), 32);
    EXPECT_TRUE(t.contains(QStringLiteral("Diferenca                R$ 0,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("VENDAS DO TURNO")));
}

} // namespace
} // namespace pdv
