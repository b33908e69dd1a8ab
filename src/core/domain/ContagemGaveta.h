#pragma once

#include "core/Money.h"

#include <QtCore/QString>

#include <array>
#include <optional>

namespace pdv {

// One coin or note of the drawer count at closing.
struct Denominacao {
    const char16_t *id; // "c25", "n20": also part of the count field's name
    const char16_t *label;
    Cents valor;
    bool moeda; // coin (true) or note
};

// The drawer's coins, then its notes, smallest first.
inline constexpr std::array<Denominacao, 13> DENOMINACOES{{
    {u"c1", u"1 centavo", 1, true},
    {u"c5", u"5 centavos", 5, true},
    {u"c10", u"10 centavos", 10, true},
    {u"c25", u"25 centavos", 25, true},
    {u"c50", u"50 centavos", 50, true},
    {u"m1", u"R$ 1 (moeda)", 100, true},
    {u"n2", u"R$ 2", 200, false},
    {u"n5", u"R$ 5", 500, false},
    {u"n10", u"R$ 10", 1000, false},
    {u"n20", u"R$ 20", 2000, false},
    {u"n50", u"R$ 50", 5000, false},
    {u"n100", u"R$ 100", 10000, false},
    {u"n200", u"R$ 200", 20000, false},
}};

// The most pieces of one kind a count takes; with it no total can overflow.
inline constexpr qint64 MAX_PECAS_POR_DENOMINACAO = 999'999;

// A typed count as a whole number: the digits before a decimal point or comma ("2.9" is 2);
// 0 for an empty, negative or unreadable text. Nothing when it exceeds
// MAX_PECAS_POR_DENOMINACAO: such a count is refused, never wrapped or cut.
std::optional<qint64> lerQuantidade(const QString &texto);

// The pieces counted per denomination (in DENOMINACOES order) and what they add up to.
class ContagemGaveta {
public:
    qint64 quantidade(size_t indice) const { return m_quantidades.at(indice); }
    // Held between 0 and MAX_PECAS_POR_DENOMINACAO.
    void definir(size_t indice, qint64 quantidade);
    void zerar() { m_quantidades.fill(0); }

    Cents valorContado() const;
    qint64 pecas() const;
    // Counted minus expected: above 0 a surplus, below 0 a shortage.
    Cents diferenca(Cents esperado) const;

private:
    std::array<qint64, DENOMINACOES.size()> m_quantidades{};
};

// A shortage or surplus beyond this at closing is explained: the closing asks why, keeps
// the reason with the shift and prints it on the shift summary.
inline constexpr Cents TOLERANCIA_DIFERENCA_CAIXA = 500;
inline bool pedeMotivoDiferenca(Cents diferenca)
{
    return diferenca > TOLERANCIA_DIFERENCA_CAIXA || diferenca < -TOLERANCIA_DIFERENCA_CAIXA;
}

} // namespace pdv
