/*
 * Breaks the revenue down into labelled lines and joins them into one sentence. textoFaturamento
 * builds on linhasFaturamento, so a change to the lines or their order reaches both.
 */
#include "core/domain/Faturamento.h"

#include "core/text/MoneyText.h"

#include <QtCore/QStringList>

namespace pdv {

Cents ComposicaoFaturamento::totalFormas() const
{
    return formas.dinheiro + formas.pix + formas.cartao_debito + formas.cartao_credito + formas.vale_troca;
}

std::vector<LinhaFaturamento> linhasFaturamento(const ComposicaoFaturamento &c)
{
    // Deductions are stored negative so that the lines before the last add up to it: 5500 − 1000 −
    // 1000 gives 3500.
    std::vector<LinhaFaturamento> linhas{
        {QStringLiteral("Total das formas"), c.totalFormas()},
        {QStringLiteral("− vales recebidos"), -c.valesRecebidos()},
        {QStringLiteral("− devoluções em dinheiro"), -c.devolucoesDinheiro},
    };
    if (c.estornos != 0)
        linhas.push_back({QStringLiteral("− estornos no cartão"), -c.estornos});
    // Must stay the last entry, since textoFaturamento puts the "=" before whichever line comes
    // last.
    linhas.push_back({QStringLiteral("Faturamento líquido"), c.liquido()});
    return linhas;
}

QString textoFaturamento(const ComposicaoFaturamento &c)
{
    const std::vector<LinhaFaturamento> linhas = linhasFaturamento(c);
    QStringList partes;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const LinhaFaturamento &l = linhas[i];
        const QString valor = formatMoeda(l.valor < 0 ? -l.valor : l.valor);
        partes.append(i + 1 == linhas.size() ? QStringLiteral("= %1 %2").arg(l.rotulo, valor)
                                             : QStringLiteral("%1 %2").arg(l.rotulo, valor));
    }
    return partes.join(u' ');
}

} // namespace pdv
