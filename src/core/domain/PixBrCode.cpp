/*
 * Reads a typed PIX key and receiver into normalized form and builds the text of a static charge
 * from them. lerChavePix recognizes the kind of key by its shape, and lerRecebedorPix adds the
 * cleaned name and city. montarBrCode then nests everything as id, length and value fields and
 * closes with a CRC over all the text before it. Input that cannot be used raises RuleError.
 */
#include "core/domain/PixBrCode.h"

#include "core/Failure.h"
#include "core/text/MoneyText.h"

#include <QtCore/QRegularExpression>

namespace pdv {

namespace {

constexpr int kNomeMax = 25;
constexpr int kCidadeMax = 15;
constexpr int kTxidMax = 25;
// At this length the key's outer field is exactly full: 18 characters for the "br.gov.bcb.pix"
// field plus 4 of id and length plus 77 make 99, the most a two-digit length can state.
constexpr int kEmailMax = 77;

QString soDigitos(const QString &texto)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digitos.append(c);
    }
    return digitos;
}

// Needs at least one digit, since front() is undefined on an empty string; the callers check the
// size first.
bool todosIguais(const QString &digitos)
{
    return digitos.count(digitos.front()) == digitos.size();
}

// The check digit over `digitos` with the given weights (mod 11: a remainder below 2 gives 0).
int digitoVerificador(const QString &digitos, std::initializer_list<int> pesos)
{
    // For 123456789 the CPF weights sum to 210, remainder 1, so the first digit is 0. With that 0
    // appended the second sum is 255, remainder 2, so the digit is 9. `digitos` must be at least
    // as long as the list of weights.
    int soma = 0;
    qsizetype i = 0;
    for (const int peso : pesos)
        soma += (digitos[i++].unicode() - u'0') * peso;
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool cpfValido(const QString &d)
{
    // Repeated digits are refused apart because they satisfy the arithmetic: 11111111111 sums to
    // 54 and then 65, both with remainder 10, which gives check digit 1 twice.
    if (d.size() != 11 || todosIguais(d))
        return false;
    const int d1 = digitoVerificador(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoVerificador(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return d[9].unicode() - u'0' == d1 && d[10].unicode() - u'0' == d2;
}

bool cnpjValido(const QString &d)
{
    // Fourteen zeros would pass both check digits, so the repetition test is needed here too.
    if (d.size() != 14 || todosIguais(d))
        return false;
    const int d1 = digitoVerificador(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoVerificador(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return d[12].unicode() - u'0' == d1 && d[13].unicode() - u'0' == d2;
}

ChavePix lerTelefone(const QString &texto)
{
    // Drops the leading "+", which lerChavePix has already seen. "+55 (11) 91234-5678" becomes
    // 5511912345678 before the pattern is tried.
    QString resto = texto.mid(1);
    resto.remove(QRegularExpression(QStringLiteral("[\\s().-]")));
    static const QRegularExpression kFormato(QStringLiteral("^55[1-9][1-9][0-9]{8,9}$"));
    if (!kFormato.match(resto).hasMatch())
        throw RuleError(QStringLiteral("Telefone da chave PIX inválido: use +55, DDD e número (ex.: +5511912345678)."));
    return {TipoChavePix::Telefone, QLatin1Char('+') + resto};
}

ChavePix lerEmail(const QString &texto)
{
    // Lowered before matching, as the pattern lists only lower-case letters.
    const QString email = texto.toLower();
    static const QRegularExpression kFormato(QStringLiteral(
        "^[a-z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-z0-9](?:[a-z0-9-]*[a-z0-9])?(?:\\.[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)+$"));
    if (email.size() > kEmailMax || !kFormato.match(email).hasMatch())
        throw RuleError(QStringLiteral("E-mail da chave PIX inválido."));
    return {TipoChavePix::Email, email};
}

// Printable ASCII only: accents dropped (ã → a, Ç → C), anything else left out, blanks
// at both ends trimmed, then cut to `maximo` characters.
QString textoAscii(const QString &texto, int maximo)
{
    QString limpo;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            limpo.append(c);
    }
    // Trimmed again after the cut, which can fall just after a space.
    return limpo.trimmed().left(maximo).trimmed();
}

// One field: two-digit id, two-digit length, value (ASCII, so characters are bytes).
QString campo(const char *id, const QString &valor)
{
    // The length is padded to two digits, so "BR" under id 58 gives "5802BR". A value over 99
    // characters would need a third digit and shift every field read after it.
    return QLatin1StringView(id) + QStringLiteral("%1").arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

// The largest amount the charge's amount field holds: 13 characters, "9999999999.99". A
// charge above it is refused (RuleError), never written past its field.
constexpr Cents VALOR_MAXIMO_PIX = 999'999'999'999;

QString textoValor(Cents valor)
{
    // 1050 gives "10.50" and 5 gives "0.05". Meant for positive amounts; montarBrCode calls it
    // only for those.
    return QStringLiteral("%1.%2").arg(valor / 100).arg(valor % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString rotuloTipoChavePix(TipoChavePix tipo)
{
    switch (tipo) {
    case TipoChavePix::Cpf:
        return QStringLiteral("CPF");
    case TipoChavePix::Cnpj:
        return QStringLiteral("CNPJ");
    case TipoChavePix::Email:
        return QStringLiteral("E-mail");
    case TipoChavePix::Telefone:
        return QStringLiteral("Telefone");
    case TipoChavePix::Aleatoria:
        break;
    }
    return QStringLiteral("Chave aleatória");
}

ChavePix lerChavePix(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        throw RuleError(QStringLiteral("Informe a chave PIX."));
    // Tried before the document pattern, which a random key with no letters also fits; it would
    // then be refused for having 32 digits.
    static const QRegularExpression kAleatoria(
        QStringLiteral("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    if (kAleatoria.match(t).hasMatch())
        return {TipoChavePix::Aleatoria, t.toLower()};
    if (t.contains(u'@'))
        return lerEmail(t);
    if (t.startsWith(u'+'))
        return lerTelefone(t);
    // A CPF or CNPJ: digits with the usual dots, dash and slash, nothing else.
    static const QRegularExpression kDocumento(QStringLiteral("^[0-9./\\s-]+$"));
    // Any digit count other than 11 or 14 falls through to the general refusal at the end. A phone
    // typed without +55 can have 11 digits and be taken for a CPF, hence the hint in that message.
    if (kDocumento.match(t).hasMatch()) {
        const QString digitos = soDigitos(t);
        if (digitos.size() == 11) {
            if (!cpfValido(digitos))
                throw RuleError(QStringLiteral("CPF da chave PIX inválido. Para telefone, comece com +55."));
            return {TipoChavePix::Cpf, digitos};
        }
        if (digitos.size() == 14) {
            if (!cnpjValido(digitos))
                throw RuleError(QStringLiteral("CNPJ da chave PIX inválido."));
            return {TipoChavePix::Cnpj, digitos};
        }
    }
    throw RuleError(QStringLiteral("Chave PIX inválida: use CPF, CNPJ, e-mail, telefone com +55 ou chave aleatória."));
}

std::optional<RecebedorPix> lerRecebedorPix(const QString &chave, const QString &nome, const QString &cidade)
{
    // Without a key the name and city are not looked at, so they may be left filled in.
    if (chave.trimmed().isEmpty())
        return std::nullopt;
    RecebedorPix recebedor{lerChavePix(chave), textoAscii(nome, kNomeMax), textoAscii(cidade, kCidadeMax)};
    // Checked after cleaning: a name written only in characters with no ASCII form ends up empty.
    if (recebedor.nome.isEmpty())
        throw RuleError(QStringLiteral("Informe o nome do recebedor PIX."));
    if (recebedor.cidade.isEmpty())
        throw RuleError(QStringLiteral("Informe a cidade do recebedor PIX."));
    return recebedor;
}

quint16 crc16BrCode(QByteArrayView dados)
{
    quint16 crc = 0xFFFF;
    for (const char byte : dados) {
        // Each byte enters at the high end and its bits leave from the top, the polynomial being
        // applied when a 1 leaves. The text "123456789" gives 0x29B1.
        crc ^= quint16(quint8(byte) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

QString montarBrCode(const CobrancaPix &cobranca)
{
    const RecebedorPix &r = cobranca.recebedor;
    QString txid;
    for (const QChar c : cobranca.txid) {
        // The ASCII test is needed because isLetterOrNumber also accepts accented letters, which
        // take more than one byte in UTF-8.
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            txid.append(c);
    }
    txid = txid.left(kTxidMax);
    if (txid.isEmpty())
        txid = QStringLiteral("***");

    QString payload = campo("00", QStringLiteral("01"));
    payload += campo("26", campo("00", QStringLiteral("br.gov.bcb.pix")) + campo("01", r.chave.valor));
    payload += campo("52", QStringLiteral("0000"));
    payload += campo("53", QStringLiteral("986"));
    if (cobranca.valor > VALOR_MAXIMO_PIX)
        throw RuleError(QStringLiteral("Valor acima do que uma cobrança PIX aceita (%1).")
                            .arg(formatReais(VALOR_MAXIMO_PIX)));
    // An amount of 0 or less leaves the field out altogether, so the payer types the amount.
    if (cobranca.valor > 0)
        payload += campo("54", textoValor(cobranca.valor));
    payload += campo("58", QStringLiteral("BR"));
    // Cleaned again because a RecebedorPix can be filled without lerRecebedorPix; text already
    // cleaned comes out the same.
    payload += campo("59", textoAscii(r.nome, kNomeMax));
    payload += campo("60", textoAscii(r.cidade, kCidadeMax));
    payload += campo("62", campo("05", txid));
    // The CRC also covers its own id and length, so these must be appended before it is computed.
    payload += QStringLiteral("6304");
    const quint16 crc = crc16BrCode(payload.toLatin1());
    // Always four hex digits, with leading zeros. toUpper applies to the CRC alone, so a
    // lower-case key in the payload keeps its form.
    return payload + QStringLiteral("%1").arg(crc, 4, 16, QLatin1Char('0')).toUpper();
}

QString txidVenda(qint64 numeroVenda)
{
    // A positive number has at most 19 digits, 22 characters with the prefix, so montarBrCode does
    // not cut it.
    return QStringLiteral("PDV%1").arg(numeroVenda);
}

} // namespace pdv
