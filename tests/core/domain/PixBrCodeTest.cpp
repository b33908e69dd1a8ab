// The PIX charge's text (BR Code): its closing CRC, the payload against the Central Bank's
// published example, and the PIX keys a receiver can type.
#include "Recusa.h"

#include "core/domain/PixBrCode.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pdv;
using test::recusa;

namespace {

// The charge's amount field holds 13 characters: "9999999999.99".
constexpr Cents kMaximoPix = 999'999'999'999;

QString s(const char16_t *texto)
{
    return QString::fromUtf16(texto);
}

} // namespace

TEST(PixBrCode, CrcIsCcittFalseOverTheWholeTextBeforeIt)
{
    struct Caso {
        QByteArray dados;
        quint16 crc;
    };
    const Caso casos[] = {
        {"", 0xFFFF},          // nothing: the initial value
        {"A", 0xB915},         //
        {"123456789", 0x29B1}, // the algorithm's standard check value
    };
    for (const Caso &c : casos)
        EXPECT_EQ(crc16BrCode(c.dados), c.crc) << c.dados.constData();

    // Published charges close with the CRC of everything before it, "6304" included.
    const char *publicados[] = {
        "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
        "Tal6008BRASILIA62070503***63041D3D",
        "00020126330014BR.GOV.BCB.PIX011197212482404520400005303986540530.005802BR5918Victor Julio Rocha6006RECIFE6211"
        "0507VIPSURF630425A1",
        "00020126330014BR.GOV.BCB.PIX01111234567890052040000530398654041.005802BR5914Nome Sobrenome6015Cidade Fict"
        "icia62100506LOJA016304C8E4",
    };
    for (const char *publicado : publicados) {
        const QByteArray texto(publicado);
        EXPECT_EQ(QString::number(crc16BrCode(texto.chopped(4)), 16).toUpper().rightJustified(4, u'0'),
                  QString::fromLatin1(texto.right(4)))
            << publicado;
    }
}

TEST(PixBrCode, PayloadMatchesThePublishedExampleAndCarriesAmountNameCityAndTxid)
{
    // The Central Bank's example: random key, no amount, no transaction id.
    const RecebedorPix exemplo{
        {TipoChavePix::Aleatoria, s(u"123e4567-e12b-12d1-a456-426655440000")}, s(u"Fulano de Tal"), s(u"BRASILIA")};
    EXPECT_EQ(montarBrCode({exemplo, 0, {}}),
              s(u"00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913"
                u"Fulano de Tal6008BRASILIA62070503***63041D3D"));

    struct Caso {
        RecebedorPix recebedor;
        Cents valor;
        QString txid;
        QString esperado;
    };
    const Caso casos[] = {
        // Amount with two decimals and a point; the sale's transaction id.
        {{{TipoChavePix::Telefone, s(u"+5511912345678")}, s(u"Orvalina da Ana"), s(u"São Paulo")},
         123456,
         txidVenda(42),
         s(u"00020126360014br.gov.bcb.pix0114+551191234567852040000530398654071234.565802BR5915Orvalina da Ana"
           u"6009Sao Paulo62090505PDV426304725F")},
        // Accents dropped, name cut to 25 and city to 15; a txid of symbols only reads as none.
        {{{TipoChavePix::Cpf, s(u"12345678909")}, s(u" João Gonçalves Acessórios Ltda"), s(u"São José dos Campos")},
         5,
         s(u"#-!"),
         s(u"00020126330014br.gov.bcb.pix01111234567890952040000530398654040.055802BR5925Joao Goncalves Acessorios"
           u"6015Sao Jose dos Ca62070503***630493E4")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(montarBrCode({c.recebedor, c.valor, c.txid}), c.esperado);

    // The amount field holds 13 characters: up to 9999999999.99, and above that no charge.
    EXPECT_TRUE(montarBrCode({exemplo, kMaximoPix, {}}).contains(s(u"54139999999999.99")));
    for (const Cents alem : {kMaximoPix + 1, std::numeric_limits<Cents>::max()})
        EXPECT_THROW(montarBrCode({exemplo, alem, {}}), RuleError);
}

TEST(PixBrCode, KeysAreCheckedForTheirFormAndWrittenAsTheBankLooksThemUp)
{
    struct Valida {
        QString digitada;
        TipoChavePix tipo;
        QString valor;
    };
    const Valida validas[] = {
        {s(u" 123.456.789-09 "), TipoChavePix::Cpf, s(u"12345678909")},
        {s(u"11.222.333/0001-81"), TipoChavePix::Cnpj, s(u"11222333000181")},
        {s(u"Loja@Orvalina.com.BR"), TipoChavePix::Email, s(u"loja@orvalina.com.br")},
        {s(u"+55 (11) 91234-5678"), TipoChavePix::Telefone, s(u"+5511912345678")},
        {s(u"+551133334444"), TipoChavePix::Telefone, s(u"+551133334444")},
        {s(u"123E4567-E12B-12D1-A456-426655440000"), TipoChavePix::Aleatoria,
         s(u"123e4567-e12b-12d1-a456-426655440000")},
    };
    for (const Valida &v : validas) {
        const ChavePix chave = lerChavePix(v.digitada);
        EXPECT_EQ(chave, (ChavePix{v.tipo, v.valor})) << v.digitada.toStdString();
    }

    const QString geral = s(u"Chave PIX inválida: use CPF, CNPJ, e-mail, telefone com +55 ou chave aleatória.");
    const QString cpf = s(u"CPF da chave PIX inválido. Para telefone, comece com +55.");
    const QString telefone = s(u"Telefone da chave PIX inválido: use +55, DDD e número (ex.: +5511912345678).");
    const std::pair<QString, QString> invalidas[] = {
        {s(u"  "), s(u"Informe a chave PIX.")},
        {s(u"123.456.789-00"), cpf}, // wrong check digits
        {s(u"111.111.111-11"), cpf}, // passes the digits, never issued
        {s(u"11912345678"), cpf},    // a phone without +55
        {s(u"11.222.333/0001-82"), s(u"CNPJ da chave PIX inválido.")},
        {s(u"loja@orvalina"), s(u"E-mail da chave PIX inválido.")},
        {s(u"+1 555 123 4567"), telefone},
        {s(u"+55 11 1234"), telefone},
        {s(u"1234567"), geral},
        {s(u"chave da loja"), geral},
        {s(u"123e4567-e12b-12d1-a456-42665544000"), geral}, // a digit short
    };
    for (const auto &[digitada, mensagem] : invalidas)
        EXPECT_EQ(recusa([&] { lerChavePix(digitada); }), mensagem) << digitada.toStdString();
}

TEST(PixBrCode, TheReceiverNeedsAKeyThatReadsANameAndACity)
{
    EXPECT_FALSE(lerRecebedorPix(s(u" "), s(u"Loja"), s(u"Recife")).has_value()); // no key: no PIX QR code
    EXPECT_EQ(recusa([] { lerRecebedorPix(s(u"x@y"), s(u"Loja"), s(u"Recife")); }),
              s(u"E-mail da chave PIX inválido."));
    EXPECT_EQ(recusa([] { lerRecebedorPix(s(u"a@b.com"), s(u"★"), s(u"Recife")); }),
              s(u"Informe o nome do recebedor PIX."));
    EXPECT_EQ(recusa([] { lerRecebedorPix(s(u"a@b.com"), s(u"Loja"), s(u" ")); }),
              s(u"Informe a cidade do recebedor PIX."));
    const auto recebedor = lerRecebedorPix(s(u"a@b.com"), s(u" Loja "), s(u"Recife"));
    ASSERT_TRUE(recebedor.has_value());
    EXPECT_EQ(recebedor->nome, s(u"Loja"));
}
