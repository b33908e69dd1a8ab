/*
 * Converts the store identity between LojaConfig and the JSON text kept under one preference key.
 * The kCampos table drives both directions: loading moves each listed field into its member and
 * leaves the rest in outros, and saving starts from outros and lays the listed fields over it.
 */
#include "core/settings/LojaConfig.h"

#include "core/settings/PreferenceStore.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonValue>
#include <QtCore/QLocale>

namespace pdv {

namespace {

// A stored field as text: texts as they are, numbers and truth values in their JSON
// form, anything else (null, lists, objects) as empty.
QString comoTexto(const QJsonValue &valor)
{
    switch (valor.type()) {
    case QJsonValue::String:
        return valor.toString();
    case QJsonValue::Double:
        // The shortest precision keeps as many digits as the same double needs to read back; the
        // default of six would turn 1234567 into 1.23457e+06.
        return QString::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return valor.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

struct Campo {
    QLatin1StringView nome;
    QString LojaConfig::*membro;
    bool soPreenchido = false; // written only when not empty
};

// The names are the keys of the stored JSON. Renaming one would send the old entry to outros and
// leave its member at the default.
constexpr Campo kCampos[] = {
    {QLatin1StringView("nome"), &LojaConfig::nome},
    {QLatin1StringView("cnpj"), &LojaConfig::cnpj},
    {QLatin1StringView("endereco"), &LojaConfig::endereco},
    {QLatin1StringView("telefone"), &LojaConfig::telefone},
    {QLatin1StringView("rodape"), &LojaConfig::rodape},
    {QLatin1StringView("logo"), &LojaConfig::logo},
    // The PIX receiver: a shop without PIX keeps the record it always had.
    {QLatin1StringView("chavePix"), &LojaConfig::chavePix, true},
    {QLatin1StringView("nomePix"), &LojaConfig::nomePix, true},
    {QLatin1StringView("cidadePix"), &LojaConfig::cidadePix, true},
};

} // namespace

LojaConfig lojaConfigFromJson(const QString &json)
{
    LojaConfig loja;
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        return loja;
    QJsonObject armazenado = doc.object();
    for (const Campo &campo : kCampos) {
        const auto it = armazenado.constFind(campo.nome);
        // A missing field keeps the member's default, whereas a stored null goes through comoTexto
        // and becomes empty.
        if (it == armazenado.constEnd())
            continue;
        loja.*campo.membro = comoTexto(*it);
        // Removed only after its value was read, since removal invalidates the iterator. If known
        // fields stayed in, a cleared chavePix would return on the next save: lojaConfigToJson
        // skips the empty member and the old value would still be in outros.
        armazenado.remove(campo.nome);
    }
    loja.outros = armazenado;
    return loja;
}

LojaConfig loadLojaConfig(const PreferenceStore &store)
{
    const auto texto = store.text(prefs::Loja);
    return texto ? lojaConfigFromJson(*texto) : LojaConfig{};
}

std::optional<RecebedorPix> recebedorPix(const LojaConfig &loja)
{
    // Trimming serves the test alone: a name made of spaces falls back to nome, and any other is
    // passed on as typed.
    return lerRecebedorPix(loja.chavePix, loja.nomePix.trimmed().isEmpty() ? loja.nome : loja.nomePix, loja.cidadePix);
}

QString lojaConfigToJson(const LojaConfig &loja)
{
    // The unknown fields go in first, so a known field wins if outros holds the same name.
    QJsonObject obj = loja.outros;
    for (const Campo &campo : kCampos) {
        if (!campo.soPreenchido || !(loja.*campo.membro).isEmpty())
            obj.insert(campo.nome, loja.*campo.membro);
    }
    return QString::fromUtf8(QJsonDocument(obj).toJson(QJsonDocument::Compact));
}

void saveLojaConfig(PreferenceStore &store, const LojaConfig &loja)
{
    store.setText(prefs::Loja, lojaConfigToJson(loja));
}

} // namespace pdv
