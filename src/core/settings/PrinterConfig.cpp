/*
 * Converts the printer settings to one compact JSON record in the preference store and back.
 * Reading starts from a default PrinterConfig and takes over only values that pass their type and
 * range checks, so a missing or damaged record still gives a usable configuration. The reader and
 * writer repeat the same key names and share the enum code functions, so a change to one side
 * needs the same change on the other.
 */
#include "core/settings/PrinterConfig.h"

#include "core/settings/PreferenceStore.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>

#include <algorithm>
#include <cmath>

namespace pdv {

namespace {

// A missing key reads as an undefined value, which isBool rejects, so it takes the same path as a
// wrongly typed one such as 1 or "true".
bool lerBooleano(const QJsonObject &obj, QLatin1StringView nome, bool padrao)
{
    const QJsonValue v = obj.value(nome);
    return v.isBool() ? v.toBool() : padrao;
}

} // namespace

QString codigoLarguraPapel(LarguraPapel largura)
{
    return largura == LarguraPapel::mm58 ? QStringLiteral("58") : QStringLiteral("80");
}

LarguraPapel larguraPapelDeCodigo(const QString &codigo)
{
    return codigo == u"58" ? LarguraPapel::mm58 : LarguraPapel::mm80;
}

QString codigoModoViaLoja(ModoViaLoja modo)
{
    return modo == ModoViaLoja::simples ? QStringLiteral("simples") : QStringLiteral("completa");
}

ModoViaLoja modoViaLojaDeCodigo(const QString &codigo)
{
    return codigo == u"simples" ? ModoViaLoja::simples : ModoViaLoja::completa;
}

PrinterConfig printerConfigFromJson(const QString &json)
{
    PrinterConfig config;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &erro);
    // A top-level array parses without error, so the object check is needed as well.
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return config;
    const QJsonObject obj = doc.object();

    const QJsonValue nome = obj.value(QLatin1StringView("printerName"));
    config.printerName = nome.isString() ? nome.toString() : QString();
    // The fallback passed in is the field's own initial value, which keeps the defaults declared
    // in one place, the struct.
    config.autoPrint = lerBooleano(obj, QLatin1StringView("autoPrint"), config.autoPrint);
    config.printStoreCopy = lerBooleano(obj, QLatin1StringView("printStoreCopy"), config.printStoreCopy);
    config.compactFont = lerBooleano(obj, QLatin1StringView("compactFont"), config.compactFont);
    config.openDrawerOnCash = lerBooleano(obj, QLatin1StringView("openDrawerOnCash"), config.openDrawerOnCash);
    config.printPixQr = lerBooleano(obj, QLatin1StringView("printPixQr"), config.printPixQr);

    // A value of the wrong JSON type reads as an unknown code: the default.
    config.storeCopyMode = modoViaLojaDeCodigo(obj.value(QLatin1StringView("storeCopyMode")).toString());
    config.paperWidth = larguraPapelDeCodigo(obj.value(QLatin1StringView("paperWidth")).toString());

    const QJsonValue cpl = obj.value(QLatin1StringView("charsPerLine"));
    if (cpl.isDouble()) {
        const double n = cpl.toDouble();
        // The range is tested before rounding, so 23.6 is dropped rather than raised to 24, while
        // 47.5 becomes 48. It also keeps the cast to int within range.
        if (n >= CHARS_PER_LINE_MIN && n <= CHARS_PER_LINE_MAX)
            config.charsPerLine = int(std::floor(n + 0.5));
    }
    return config;
}

PrinterConfig loadPrinterConfig(const PreferenceStore &store)
{
    const auto texto = store.text(prefs::Printer);
    return texto ? printerConfigFromJson(*texto) : PrinterConfig{};
}

QString printerConfigToJson(const PrinterConfig &config)
{
    QJsonObject obj{
        {QStringLiteral("printerName"), config.printerName},
        {QStringLiteral("autoPrint"), config.autoPrint},
        {QStringLiteral("printStoreCopy"), config.printStoreCopy},
        {QStringLiteral("storeCopyMode"), codigoModoViaLoja(config.storeCopyMode)},
        {QStringLiteral("paperWidth"), codigoLarguraPapel(config.paperWidth)},
        {QStringLiteral("compactFont"), config.compactFont},
    };
    // Without the key the reader leaves charsPerLine empty, and the paper width goes on deciding
    // the count.
    if (config.charsPerLine)
        obj.insert(QStringLiteral("charsPerLine"), *config.charsPerLine);
    // Switched off (the default) they are not written: the record stays as it always was.
    if (config.openDrawerOnCash)
        obj.insert(QStringLiteral("openDrawerOnCash"), true);
    if (config.printPixQr)
        obj.insert(QStringLiteral("printPixQr"), true);
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

void savePrinterConfig(PreferenceStore &store, const PrinterConfig &config)
{
    store.setText(prefs::Printer, printerConfigToJson(config));
}

int resolveCharsPerLine(const PrinterConfig &config)
{
    // A count of zero or less, set directly on the struct, gives way to the paper width.
    if (config.charsPerLine && *config.charsPerLine > 0)
        return *config.charsPerLine;
    return config.paperWidth == LarguraPapel::mm58 ? 32 : 48;
}

PrinterConfig withCharsPerLineText(PrinterConfig config, const QString &typed)
{
    const QString texto = typed.trimmed();
    if (texto.isEmpty()) {
        config.charsPerLine.reset();
        return config;
    }
    qsizetype i = 0;
    bool negativo = false;
    // Only a sign and the digits right after it are read; what follows is ignored. "48 col" gives
    // 48, and "-5" gives -5, which the clamp raises to 24.
    if (texto[0] == u'+' || texto[0] == u'-') {
        negativo = texto[0] == u'-';
        ++i;
    }
    const qsizetype inicioDigitos = i;
    qint64 valor = 0;
    // Capping at every digit keeps a long run from overflowing: "99999" goes 9, 99, 999, 1000,
    // 1000 and is then clamped to 80.
    for (; i < texto.size() && texto[i] >= u'0' && texto[i] <= u'9'; ++i)
        valor = std::min<qint64>(valor * 10 + (texto[i].unicode() - u'0'), 1000); // past the bound is enough
    // No digit was consumed, as with "abc" or a lone "-", so the earlier setting stays.
    if (i == inicioDigitos)
        return config;
    config.charsPerLine = int(std::clamp<qint64>(negativo ? -valor : valor, CHARS_PER_LINE_MIN, CHARS_PER_LINE_MAX));
    return config;
}

} // namespace pdv
