#include "core/text/DateText.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimeZone>

namespace pdv {

namespace {

const QString kNada = QStringLiteral("\u2014");

bool endsWithZone(const QString &texto)
{
    static const QRegularExpression offset(QStringLiteral("[+-]\\d{2}:?\\d{2}$"));
    return texto.endsWith(u'Z') || texto.endsWith(u'z') || offset.match(texto).hasMatch();
}

} // namespace

std::optional<QDateTime> parseDbTimestamp(const QString &texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    QString iso = texto;
    if (!iso.contains(u'T')) {
        const qsizetype espaco = iso.indexOf(u' ');
        if (espaco >= 0)
            iso[espaco] = u'T';
    }
    if (!endsWithZone(iso))
        iso.append(u'Z');
    if (iso.endsWith(u'z'))
        iso[iso.size() - 1] = u'Z';
    QDateTime instante = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!instante.isValid())
        return std::nullopt;
    return instante;
}

QString formatTime(const std::optional<QDateTime> &instante)
{
    return instante ? instante->toLocalTime().toString(QStringLiteral("HH:mm")) : kNada;
}

QString formatDate(const std::optional<QDateTime> &instante)
{
    return instante ? instante->toLocalTime().toString(QStringLiteral("dd/MM/yyyy")) : kNada;
}

QString formatDateTime(const std::optional<QDateTime> &instante)
{
    return instante ? formatDate(instante) + u' ' + formatTime(instante) : kNada;
}

QString formatDataHora(const QString &timestamp)
{
    const auto instante = parseDbTimestamp(timestamp);
    if (!instante)
        return QString();
    return instante->toLocalTime().toString(QStringLiteral("dd/MM/yyyy, HH:mm"));
}

QString formatHora(const QString &timestamp)
{
    const auto instante = parseDbTimestamp(timestamp);
    if (!instante)
        return QString();
    return formatTime(instante);
}

QString formatDuration(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim)
{
    if (!inicio || !fim)
        return kNada;
    const qint64 ms = inicio->msecsTo(*fim);
    if (ms < 0)
        return kNada;
    const qint64 minutos = ms / 60000;
    const qint64 h = minutos / 60;
    const qint64 r = minutos % 60;
    if (h == 0)
        return QStringLiteral("%1min").arg(r);
    if (r == 0)
        return QStringLiteral("%1h").arg(h);
    return QStringLiteral("%1h %2min").arg(h).arg(r);
}

QString dateKey(const QDate &data)
{
    return data.toString(QStringLiteral("yyyy-MM-dd"));
}

QString todayKey()
{
    return dateKey(QDate::currentDate());
}

std::optional<QDateTime> parseDateKey(const QString &chave)
{
    // The whole text (\z, not $, which also matches before a final newline), and a day that
    // exists: "2025-02-30" is no key, never 2 March.
    static const QRegularExpression forma(QStringLiteral("\\A([0-9]{4})-([0-9]{2})-([0-9]{2})\\z"));
    const QRegularExpressionMatch m = forma.match(chave);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate data(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!data.isValid())
        return std::nullopt;
    // Not QDateTime(data, 00:00): where the clocks skip midnight (São Paulo on
    // 2018-11-04 went from 23:59:59 to 01:00) that time does not exist.
    return data.startOfDay();
}

QString formatDbTimestamp(const QDateTime &instante)
{
    return instante.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

std::optional<IntervaloUtc> dateRangeToUtc(const QString &de, const QString &ate)
{
    const auto inicio = parseDateKey(de);
    const auto fimDia = parseDateKey(ate);
    if (!inicio || !fimDia)
        return std::nullopt;
    // The instant before the next day starts: where the last hour repeats (2019-02-16
    // in São Paulo ran 23:00–23:59 twice) local 23:59:59.999 would end at the first pass.
    const QDateTime fim = fimDia->date().addDays(1).startOfDay().addMSecs(-1);
    // Stored timestamps are compared as text: a bound past the year 9999 in UTC (the last
    // evening of 9999 here) is the last instant written in four digits, never "10000-…",
    // which sorts below every sale.
    static const QString ultimoInstante = QStringLiteral("9999-12-31 23:59:59");
    const QString fimTexto = fim.toUTC().date().year() > 9999 ? ultimoInstante : formatDbTimestamp(fim);
    return IntervaloUtc{formatDbTimestamp(*inicio), fimTexto};
}

} // namespace pdv
