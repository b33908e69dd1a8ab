/*
 * Turns stored amounts and timestamps into the text that printed documents show, each function
 * working from its argument alone.
 */
#include "core/printing/ReceiptText.h"

#include "core/text/DateText.h"

namespace pdv {

QString formatReais(Cents valor)
{
    // The magnitude in unsigned arithmetic, so the most negative amount has one too.
    const bool negativo = valor < 0;
    const quint64 magnitude = negativo ? 0 - quint64(valor) : quint64(valor);
    const QString inteiro = QString::number(magnitude / 100);
    QString agrupado;
    for (qsizetype i = 0; i < inteiro.size(); ++i) {
        // A dot goes before a digit when the digits from it to the end are a multiple of three:
        // 1234567 becomes 1.234.567, and i > 0 keeps 123 from starting with a dot.
        if (i > 0 && (inteiro.size() - i) % 3 == 0)
            agrupado += QLatin1Char('.');
        agrupado += inteiro[i];
    }
    // The cents are padded to two digits, so 5 gives "R$ 0,05".
    return QStringLiteral("R$ ") + (negativo ? QStringLiteral("-") : QString()) + agrupado + QLatin1Char(',') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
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
    return instante->toLocalTime().toString(QStringLiteral("HH:mm"));
}

} // namespace pdv
