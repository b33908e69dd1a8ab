// The PIX charge: any key, name, city, amount and transaction id either is refused with a
// sentence or makes a BR Code whose fields read back (two-digit id, two-digit length, value,
// the account and extra-data fields nested the same way), printable ASCII throughout, the
// amount within its 13 characters and the CRC over everything before it.
#include "FuzzSupport.h"

#include "core/Failure.h"
#include "core/domain/PixBrCode.h"

#include <map>

using namespace pdv;

namespace {

// The charge's amount field holds 13 characters: "9999999999.99".
constexpr Cents kMaximoPix = 999'999'999'999;

// The fields of one TLV level, or nothing when the text does not split into them.
std::optional<std::map<QString, QString>> campos(const QString &texto)
{
    std::map<QString, QString> lidos;
    qsizetype i = 0;
    while (i < texto.size()) {
        if (i + 4 > texto.size())
            return std::nullopt;
        const QString id = texto.mid(i, 2);
        bool ok = false;
        const int tamanho = texto.mid(i + 2, 2).toInt(&ok);
        if (!ok || texto.mid(i + 2, 2).size() != 2 || !texto[i + 2].isDigit() || !texto[i + 3].isDigit())
            return std::nullopt;
        if (i + 4 + tamanho > texto.size() || lidos.count(id))
            return std::nullopt;
        lidos[id] = texto.mid(i + 4, tamanho);
        i += 4 + tamanho;
    }
    return lidos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::Bytes bytes(data, size);
    const QString chave = bytes.texto();
    const QString nome = bytes.texto();
    const QString cidade = bytes.texto();
    const QString txid = bytes.texto();
    const Cents valor = bytes.inteiro();
    std::optional<RecebedorPix> recebedor;
    try {
        recebedor = lerRecebedorPix(chave, nome, cidade);
    } catch (const RuleError &) {
        return 0;
    }
    if (!recebedor)
        return 0;
    QString payload;
    try {
        payload = montarBrCode({*recebedor, valor, txid});
    } catch (const RuleError &) {
        PDV_FUZZ_CHECK(valor > kMaximoPix, QString::number(valor));
        return 0;
    }
    for (const QChar c : payload)
        PDV_FUZZ_CHECK(c.unicode() >= 0x20 && c.unicode() <= 0x7E, payload);
    const auto topo = campos(payload);
    PDV_FUZZ_CHECK(topo.has_value(), payload);
    for (const char *id : {"00", "26", "52", "53", "58", "59", "60", "62", "63"})
        PDV_FUZZ_CHECK(topo->count(QLatin1String(id)), payload);
    const auto conta = campos(topo->at(QStringLiteral("26")));
    PDV_FUZZ_CHECK(conta && conta->count(QStringLiteral("00")) && conta->count(QStringLiteral("01")), payload);
    PDV_FUZZ_CHECK(conta->at(QStringLiteral("01")) == recebedor->chave.valor, payload);
    const auto extra = campos(topo->at(QStringLiteral("62")));
    PDV_FUZZ_CHECK(extra && extra->count(QStringLiteral("05")), payload);
    if (valor > 0) {
        const QString campoValor = topo->count(QStringLiteral("54")) ? topo->at(QStringLiteral("54")) : QString();
        PDV_FUZZ_CHECK(!campoValor.isEmpty() && campoValor.size() <= 13, payload);
        PDV_FUZZ_CHECK(QString(campoValor).remove(u'.').toLongLong() == valor, payload);
    } else {
        PDV_FUZZ_CHECK(!topo->count(QStringLiteral("54")), payload);
    }
    PDV_FUZZ_CHECK(payload.endsWith(topo->at(QStringLiteral("63"))) && topo->at(QStringLiteral("63")).size() == 4,
                   payload);
    const QString crc = QStringLiteral("%1").arg(crc16BrCode(payload.left(payload.size() - 4).toLatin1()), 4, 16,
                                                 QLatin1Char('0'));
    PDV_FUZZ_CHECK(crc.toUpper() == payload.right(4), payload);
    return 0;
}
