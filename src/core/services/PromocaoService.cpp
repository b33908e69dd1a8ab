/*
 * Switches promotions on or off and deletes them, each in one transaction. Where permission is
 * needed it is demanded before the write, so a refusal throws with the promotion untouched;
 * switching one on skips that step.
 */
#include "core/services/PromocaoService.h"

#include "core/data/Database.h"
#include "core/data/Transaction.h"

namespace pdv {

void PromocaoService::setAtivo(qint64 id, bool ativo, const Solicitante &quem) const
{
    emTransacao(getDb(), [&] {
        if (!ativo)
            exigirPermissao(quem, pedidoDesativacao(id));
        m_promocoes.setAtivo(id, ativo);
    });
}

void PromocaoService::remove(qint64 id, const Solicitante &quem) const
{
    emTransacao(getDb(), [&] {
        exigirPermissao(quem, {Ato::excluirCadastro, QStringLiteral("Excluir a promoção #%1").arg(id), {}});
        m_promocoes.remove(id);
    });
}

PedidoAto PromocaoService::pedidoDesativacao(qint64 id)
{
    return {Ato::excluirCadastro, QStringLiteral("Desativar a promoção #%1").arg(id), {}};
}

} // namespace pdv
