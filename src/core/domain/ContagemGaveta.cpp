/*
 * Reads the typed piece counts and turns the counted pieces into money. Both lerQuantidade and
 * definir hold a count to 0 through MAX_PECAS_POR_DENOMINACAO, the first by refusing a larger one
 * and the second by clamping it.
 */
#include "core/domain/ContagemGaveta.h"

#include "core/domain/ContaExata.h"

#include <algorithm>

namespace pdv {

std::optional<qint64> lerQuantidade(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')))
        return 0;
    qsizetype fim = 0;
    // isDigit also accepts digits of other scripts, which the subtraction of u'0' below would
    // misread, so only ASCII ones pass.
    while (fim < t.size() && t.at(fim).isDigit() && t.at(fim).unicode() < 128)
        ++fim;
    // Anything after the whole part must be a fraction ("2.9", "2,"), else the text is not a number.
    if (fim < t.size()) {
        if (t.at(fim) != QLatin1Char('.') && t.at(fim) != QLatin1Char(','))
            return 0;
        for (qsizetype i = fim + 1; i < t.size(); ++i) {
            if (!t.at(i).isDigit() || t.at(i).unicode() >= 128)
                return 0;
        }
    }
    const QStringView inteiro = QStringView(t).left(fim);
    qint64 valor = 0;
    for (const QChar c : inteiro) {
        valor = valor * 10 + (c.unicode() - u'0');
        // Tested after each digit, so a very long text returns before valor can overflow.
        if (valor > MAX_PECAS_POR_DENOMINACAO)
            return std::nullopt;
    }
    return valor;
}

void ContagemGaveta::definir(size_t indice, qint64 quantidade)
{
    m_quantidades.at(indice) = std::clamp<qint64>(quantidade, 0, MAX_PECAS_POR_DENOMINACAO);
}

Cents ContagemGaveta::valorContado() const
{
    Cents total = 0;
    // The index pairs a count with its denomination, so both arrays must keep the same order.
    for (size_t i = 0; i < DENOMINACOES.size(); ++i)
        total = somaSaturada(total, multiplicaSaturado(m_quantidades[i], DENOMINACOES[i].valor));
    return total;
}

qint64 ContagemGaveta::pecas() const
{
    qint64 total = 0;
    for (const qint64 q : m_quantidades)
        total += q;
    return total;
}

Cents ContagemGaveta::diferenca(Cents esperado) const
{
    return subtraiSaturado(valorContado(), esperado);
}

} // namespace pdv
