#include "core/domain/DescontoManual.h"

#include "core/domain/ContaExata.h"
#include "core/text/MoneyText.h"

#include <algorithm>

namespace pdv {

namespace {

// Fraction digits of a percentage beyond this are ignored (a hundredth of a centavo
// per billion reais is far below what rounding to the centavo can show).
constexpr int kMaxCasasPercentual = 12;

struct Percentual {
    quint64 numerador = 0; // the percentage × escala, at most 100 × escala
    quint64 escala = 1;    // 10 ^ fraction digits kept
};

// Reads plain decimal text ("12", "12.5", ".5", "12.") exactly; 100 or more reads as 100.
std::optional<Percentual> lerPercentual(QStringView texto)
{
    if (texto.isEmpty() || texto == u".")
        return std::nullopt;
    quint64 inteiro = 0;
    quint64 fracao = 0;
    quint64 escala = 1;
    int casas = 0;
    bool ponto = false;
    bool acimaDeCem = false;
    for (const QChar c : texto) {
        if (c == u'.') {
            if (ponto)
                return std::nullopt;
            ponto = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const quint64 digito = quint64(c.unicode() - u'0');
        if (!ponto) {
            inteiro = inteiro * 10 + digito;
            if (inteiro > 100) {
                acimaDeCem = true;
                inteiro = 101; // keeps the number small; it is capped below anyway
            }
        } else if (casas < kMaxCasasPercentual) {
            fracao = fracao * 10 + digito;
            escala *= 10;
            ++casas;
        }
    }
    Percentual p;
    p.escala = escala;
    p.numerador = acimaDeCem ? 100 * escala : std::min(inteiro * escala + fracao, 100 * escala);
    return p;
}

} // namespace

Cents calcularDescontoManual(DescontoModo modo, const QString &texto, Cents base)
{
    if (base <= 0)
        return 0;
    QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return 0;
    if (modo == DescontoModo::percentual) {
        const qsizetype virgula = limpo.indexOf(u',');
        if (virgula >= 0)
            limpo[virgula] = u'.';
        const std::optional<Percentual> pct = lerPercentual(limpo);
        if (!pct || pct->numerador == 0)
            return 0;
        return std::min(base, proporcaoArredondada(base, pct->numerador, 100 * pct->escala));
    }
    const std::optional<Cents> valor = parseMoeda(limpo);
    if (!valor)
        return 0;
    return std::min(base, *valor);
}

bool descontoExcedeBase(DescontoModo modo, const QString &texto, Cents base)
{
    QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return false;
    if (modo == DescontoModo::percentual) {
        limpo.replace(u',', u'.');
        bool ok = false;
        return limpo.toDouble(&ok) > 100 && ok;
    }
    const std::optional<Cents> valor = parseMoeda(limpo);
    return valor && *valor > std::max<Cents>(base, 0);
}

bool descontoAcimaDoLimite(Cents desconto, Cents base, int limitePct)
{
    return desconto > 0 && base > 0 && multiplicaSaturado(desconto, 100) > multiplicaSaturado(base, limitePct);
}

} // namespace pdv
