/*
 * Saves the loyalty plan and words the permission request for changing it. saveConfig compares the
 * stored plan with the new one inside a transaction, so an unchanged plan is neither written nor
 * put to the permission check.
 */
#include "core/services/FidelidadeService.h"

#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/text/MoneyText.h"

#include <tuple>

namespace pdv {

namespace {

// What the plan does at the counter; its id and time stamp are not part of it.
auto regrasDoPlano(const FidelidadeConfig &c)
{
    // Holds references, so both plans must outlive the comparison. A new plan rule has to join
    // this list, or a change to it alone would be dropped as no change.
    return std::tie(c.ativo, c.tipo, c.meta, c.valor_por_selo, c.valor_minimo_compra, c.premio_tipo, c.premio_valor);
}

} // namespace

void FidelidadeService::saveConfig(const FidelidadeConfig &config, const Solicitante &quem) const
{
    emTransacao(getDb(), [&] {
        if (regrasDoPlano(m_fidelidade.getConfig()) == regrasDoPlano(config))
            return;
        exigirPermissao(quem, pedidoPlano(config));
        m_fidelidade.saveConfig(config);
    });
}

PedidoAto FidelidadeService::pedidoPlano(const FidelidadeConfig &c)
{
    QStringList partes{c.ativo ? QStringLiteral("ativo") : QStringLiteral("desativado")};
    if (c.tipo == TipoPlano::selos)
        partes << QStringLiteral("1 selo a cada %1").arg(formatMoeda(c.valor_por_selo))
               << QStringLiteral("meta %1 selos").arg(c.meta);
    else
        partes << QStringLiteral("meta %1 compras de %2 ou mais").arg(c.meta).arg(formatMoeda(c.valor_minimo_compra));
    // premio_valor is read by type: 10 means 10 % for a percentage, but 10 cents for the other
    // two.
    if (c.premio_tipo == TipoPremio::percentual)
        partes << QStringLiteral("prêmio de %1 %").arg(c.premio_valor);
    else if (c.premio_tipo == TipoPremio::valor)
        partes << QStringLiteral("prêmio de %1").arg(formatMoeda(c.premio_valor));
    else
        partes << QStringLiteral("prêmio: um produto de até %1").arg(formatMoeda(c.premio_valor));
    return {Ato::planoFidelidade,
            QStringLiteral("Alterar o plano de fidelidade (%1)").arg(partes.join(QStringLiteral("; "))),
            {}};
}

} // namespace pdv
