/*
 * Builds the text and parameters of an UPDATE for just the columns that changed, leaving its
 * execution to the caller.
 */
#include "core/repositories/AtualizacaoParcial.h"

#include "core/Failure.h"

namespace pdv {

std::optional<AtualizacaoParcial> montarAtualizacaoParcial(const QString &tabela,
                                                           const QStringList &colunasPermitidas,
                                                           const CamposAlterados &campos, qint64 id)
{
    QStringList atribuicoes;
    AtualizacaoParcial atualizacao;
    for (const CampoAlterado &campo : campos) {
        // Tested before the allowed list, so these three are dropped quietly instead of failing as
        // unknown columns.
        if (campo.coluna == u"id" || campo.coluna == u"created_at" || campo.coluna == u"updated_at")
            continue;
        if (!colunasPermitidas.contains(campo.coluna))
            throw BareError(QStringLiteral("Coluna desconhecida em %1: %2").arg(tabela, campo.coluna));
        atribuicoes.append(campo.coluna + QStringLiteral(" = ?"));
        // Pushed in step with its "= ?", because values are matched to placeholders by position.
        atualizacao.params.push_back(campo.valor);
    }
    if (atribuicoes.isEmpty())
        return std::nullopt;
    atualizacao.sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") +
                      atribuicoes.join(QStringLiteral(", ")) +
                      QStringLiteral(", updated_at = CURRENT_TIMESTAMP WHERE id = ?");
    // The id goes last, matching the final placeholder: two changed columns make three parameters.
    atualizacao.params.push_back(id);
    return atualizacao;
}

} // namespace pdv
