/*
 * Validates the texts typed for opening, cash movements and cancelling. Input that does not pass
 * ends in a RuleError for the opening amount and the cancel reason, but in an empty result for a
 * movement.
 */
#include "core/domain/EntradasCaixa.h"

#include "core/Failure.h"
#include "core/text/MoneyText.h"

namespace pdv {

Cents lerValorAbertura(const QString &texto)
{
    const std::optional<Cents> valor = parseMoeda(texto);
    if (!valor)
        throw RuleError(QStringLiteral("Informe um valor inicial válido (≥ 0)."));
    return *valor;
}

std::optional<Cents> lerValorMovimento(const QString &texto)
{
    const std::optional<Cents> valor = parseMoeda(texto);
    if (!valor || *valor <= 0)
        return std::nullopt;
    return valor;
}

QString observacaoMovimento(const QString &texto, const QString &padrao)
{
    const QString limpo = texto.trimmed();
    return limpo.isEmpty() ? padrao : limpo;
}

QString lerMotivoCancelamento(const QString &texto)
{
    const QString motivo = texto.trimmed();
    // Measured after trimming, so blanks around the text do not help reach five characters.
    if (motivo.size() < 5)
        throw RuleError(QStringLiteral("Informe um motivo com pelo menos 5 caracteres."));
    return motivo;
}

} // namespace pdv
