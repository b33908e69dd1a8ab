/*
 * Turns the typed customer texts into a record, trimming each one and stopping at a blank name
 * before the other fields are read.
 */
#include "core/domain/CadastroCliente.h"

#include "core/Failure.h"

namespace pdv {

namespace {

std::optional<QString> textoOuNada(const QString &texto)
{
    const QString limpo = texto.trimmed();
    // Tested after the trim, so spaces alone also count as absent.
    if (limpo.isEmpty())
        return std::nullopt;
    return limpo;
}

} // namespace

ClienteInput lerCadastroCliente(const QString &nome, const QString &telefone, const QString &email,
                                const QString &observacoes)
{
    ClienteInput input;
    input.nome = nome.trimmed();
    if (input.nome.isEmpty())
        throw RuleError(QStringLiteral("O nome é obrigatório."));
    input.telefone = telefone.trimmed();
    input.email = textoOuNada(email);
    input.observacoes = textoOuNada(observacoes);
    return input;
}

} // namespace pdv
