/*
 * Spreads a sale's reductions over its lines in whole cents, then prices some units of one line as
 * the difference between two running values. The functions share no state; a value from the first
 * fits as `valorLinha` in the second. Both clamp their inputs before dividing.
 */
#include "core/domain/ValorDevolucao.h"

#include "core/domain/ContaExata.h"

#include <algorithm>
#include <numeric>

namespace pdv {

std::vector<Cents> valorPagoPorLinha(const std::vector<LinhaVendida> &linhas, Cents totalFinal)
{
    std::vector<Cents> valores(linhas.size(), 0);
    Cents soma = 0;
    for (const LinhaVendida &l : linhas)
        soma = somaSaturada(soma, std::max<Cents>(0, l.liquido));
    if (soma <= 0)
        return valores;
    const Cents reducoes = std::clamp<Cents>(soma - std::max<Cents>(0, totalFinal), 0, soma);

    // Three lines of 1000 with a total of 2900: each share of the 100 is 33 with a remainder, so
    // 99 is spread and the first line gives up the last cent, ending at 966, 967 and 967.
    std::vector<quint64> restos(linhas.size(), 0);
    Cents repartido = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Cents liquido = std::max<Cents>(0, linhas[i].liquido);
        const DivisaoExata parte = divisaoExata(reducoes, quint64(liquido), quint64(soma));
        valores[i] = liquido - parte.quociente;
        restos[i] = parte.resto;
        repartido += parte.quociente;
    }
    // Fewer cents are left than lines with a remainder: each such line takes at most one.
    std::vector<size_t> ordem(linhas.size());
    std::iota(ordem.begin(), ordem.end(), size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return restos[a] > restos[b]; });
    Cents sobra = reducoes - repartido;
    for (size_t k = 0; k < ordem.size() && sobra > 0; ++k) {
        if (restos[ordem[k]] == 0)
            break;
        --valores[ordem[k]];
        --sobra;
    }
    return valores;
}

Cents valorDasUnidades(Cents valorLinha, qint64 vendidas, qint64 jaDevolvidas, qint64 quantidade)
{
    if (valorLinha <= 0 || vendidas <= 0)
        return 0;
    const qint64 antes = std::clamp<qint64>(jaDevolvidas, 0, vendidas);
    const qint64 depois = antes + std::clamp<qint64>(quantidade, 0, vendidas - antes);
    // A line worth 1000 for 3 units returned singly gives 333, 333 and 334: rounding the running
    // value, not each return, keeps the sum whole.
    const auto ate = [&](qint64 unidades) {
        return unidades >= vendidas ? valorLinha
                                    : divisaoExata(valorLinha, quint64(unidades), quint64(vendidas)).quociente;
    };
    return ate(depois) - ate(antes);
}

} // namespace pdv
