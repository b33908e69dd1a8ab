/*
 * Converts the loyalty plan between its stored form and the texts of the form. camposDoPlano fills
 * the texts from a plan, and lerPlanoFidelidade parses them back, throwing RuleError at the first
 * field that fails, so a caller gets either a complete plan or none. The id and updated_at of the
 * result are left at their defaults, not taken from the form.
 */
#include "core/domain/EdicaoPlanoFidelidade.h"

#include "core/Failure.h"
#include "core/text/MoneyText.h"

namespace pdv {

namespace {

// A whole number typed in a field (blanks around it allowed), or nothing.
std::optional<qint64> inteiro(const QString &texto)
{
    bool ok = false;
    const qint64 valor = texto.trimmed().toLongLong(&ok);
    // Empty text, a fraction such as "2.5" and a number too large for 64 bits all come back as
    // nothing.
    return ok ? std::optional<qint64>(valor) : std::nullopt;
}

} // namespace

CamposPlanoFidelidade camposDoPlano(const FidelidadeConfig &plano)
{
    CamposPlanoFidelidade campos;
    campos.ativo = plano.ativo;
    campos.tipo = plano.tipo;
    campos.meta = QString::number(plano.meta);
    campos.valorPorSelo = formatValorInput(plano.valor_por_selo);
    campos.valorMinimoCompra = formatValorInput(plano.valor_minimo_compra);
    campos.premioTipo = plano.premio_tipo;
    // premio_valor has two units: 10 is 10 % for a percentage reward, but an amount in Cents for
    // the other kinds. The field not filled here keeps its default text.
    if (plano.premio_tipo == TipoPremio::percentual)
        campos.percentual = QString::number(plano.premio_valor);
    else
        campos.valorPremio = formatValorInput(plano.premio_valor);
    return campos;
}

FidelidadeConfig lerPlanoFidelidade(const CamposPlanoFidelidade &campos)
{
    FidelidadeConfig plano;
    plano.ativo = campos.ativo;
    plano.tipo = campos.tipo;
    plano.premio_tipo = campos.premioTipo;

    const std::optional<qint64> meta = inteiro(campos.meta);
    if (!meta || *meta < 1)
        throw RuleError(QStringLiteral("A meta deve ser de pelo menos 1."));
    plano.meta = *meta;

    // Clears both first, because FidelidadeConfig starts with a nonzero valor_por_selo that a
    // "compras" plan would otherwise store.
    plano.valor_por_selo = 0;
    plano.valor_minimo_compra = 0;
    if (campos.tipo == TipoPlano::selos) {
        const std::optional<Cents> porSelo = parseMoeda(campos.valorPorSelo);
        if (!porSelo || *porSelo <= 0)
            throw RuleError(QStringLiteral("Informe um valor por selo válido (maior que zero)."));
        plano.valor_por_selo = *porSelo;
    } else {
        const std::optional<Cents> minimo = parseMoeda(campos.valorMinimoCompra);
        if (!minimo)
            throw RuleError(QStringLiteral("Informe um valor mínimo de compra válido."));
        plano.valor_minimo_compra = *minimo;
    }

    // The else branch takes every other reward kind, "produto" included, so that one needs an
    // amount too.
    if (campos.premioTipo == TipoPremio::percentual) {
        const std::optional<qint64> percentual = inteiro(campos.percentual);
        if (!percentual || *percentual < 1 || *percentual > 100)
            throw RuleError(QStringLiteral("O percentual de desconto deve ficar entre 1 e 100."));
        plano.premio_valor = *percentual;
    } else {
        const std::optional<Cents> valor = parseMoeda(campos.valorPremio);
        if (!valor || *valor <= 0)
            throw RuleError(QStringLiteral("Informe o valor do prêmio (maior que zero)."));
        plano.premio_valor = *valor;
    }
    return plano;
}

} // namespace pdv
