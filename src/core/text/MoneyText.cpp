/*
 * Writes amounts held as whole centavos and reads typed ones back, using integer arithmetic
 * throughout so that no binary fraction can shift a centavo. The three formatters share one digit
 * writer and differ in sign, symbol and grouping. On the way in, lerReais strips the symbol and
 * grouping, parseMoeda turns the comma into a point, and parseDecimalHundredths validates and
 * rounds.
 */
#include "core/text/MoneyText.h"

#include <limits>

namespace pdv {

namespace {

// Digits of |valor| as reais with "." between thousands, plus ",cc".
QString groupedAmount(quint64 magnitude, bool grouped)
{
    const quint64 reais = magnitude / 100;
    const quint64 centavos = magnitude % 100;
    QString inteiro = QString::number(reais);
    if (grouped) {
        // Working from the right keeps the remaining positions valid: 1234567 gets a dot at 4,
        // then at 1, giving 1.234.567.
        for (qsizetype pos = inteiro.size() - 3; pos > 0; pos -= 3)
            inteiro.insert(pos, u'.');
    }
    return inteiro + u',' + QStringLiteral("%1").arg(centavos, 2, 10, QLatin1Char('0'));
}

quint64 magnitudeOf(Cents valor)
{
    // Negating the most negative value overflows, so work in unsigned arithmetic.
    return valor < 0 ? quint64(0) - quint64(valor) : quint64(valor);
}

} // namespace

QString formatMoeda(std::optional<Cents> valor)
{
    const Cents v = valor.value_or(0);
    const QString texto = QStringLiteral("R$\u00A0") + groupedAmount(magnitudeOf(v), true);
    return v < 0 ? u'-' + texto : texto;
}

QString formatValorInput(Cents valor)
{
    const QString texto = groupedAmount(magnitudeOf(valor), false);
    return valor < 0 ? u'-' + texto : texto;
}

QString formatReais(Cents valor)
{
    return QStringLiteral("R$ ") + (valor < 0 ? QStringLiteral("-") : QString()) +
           groupedAmount(magnitudeOf(valor), true);
}

std::optional<qint64> parseDecimalHundredths(QStringView texto)
{
    if (texto.isEmpty() || texto == u".")
        return std::nullopt;

    constexpr qint64 limite = std::numeric_limits<qint64>::max();
    qint64 inteiro = 0;
    int decimais[3] = {0, 0, 0}; // the first three decimal digits; the third decides the rounding
    int casas = 0;
    bool ponto = false;
    for (const QChar c : texto) {
        if (c == u'.') {
            if (ponto)
                return std::nullopt;
            ponto = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digito = c.unicode() - u'0';
        if (!ponto) {
            // Tested before multiplying, because signed overflow is undefined behaviour.
            if (inteiro > (limite - digito) / 10)
                return std::nullopt;
            // Digits after the third decimal are still validated but no longer stored, so 1.2349
            // gives 123.
            inteiro = inteiro * 10 + digito;
        } else if (casas < 3) {
            decimais[casas++] = digito;
        }
    }

    // Decimals not typed stay zero, so "12.5" counts 50 hundredths, not 5.
    const int fracao = decimais[0] * 10 + decimais[1];
    if (inteiro > (limite - fracao) / 100)
        return std::nullopt;
    qint64 centesimos = inteiro * 100 + fracao;
    // The carry can reach the whole part: 0.995 goes from 99 to 100.
    if (decimais[2] >= 5) {
        if (centesimos == limite)
            return std::nullopt;
        ++centesimos;
    }
    return centesimos;
}

std::optional<Cents> parseMoeda(const QString &texto)
{
    QString limpo;
    limpo.reserve(texto.size());
    for (const QChar c : texto) {
        if (!c.isSpace())
            limpo.append(c);
    }
    // Only the first comma is converted, so "1.234,56" ends up with two points and is rejected.
    const qsizetype virgula = limpo.indexOf(u',');
    if (virgula >= 0)
        limpo[virgula] = u'.';
    return parseDecimalHundredths(limpo);
}

std::optional<Cents> lerReais(const QString &texto)
{
    QString t = texto;
    const qsizetype simbolo = t.indexOf(QStringLiteral("R$"), 0, Qt::CaseInsensitive);
    if (simbolo >= 0)
        t.remove(simbolo, 2);
    if (t.contains(u'.') && t.contains(u','))
        t.remove(u'.');
    return parseMoeda(t); // drops the white space itself
}

} // namespace pdv
