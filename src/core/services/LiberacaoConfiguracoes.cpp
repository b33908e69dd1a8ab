/*
 * Asks whether a user may change the store settings on their own, and separately enforces that
 * right inside a transaction, with both paths using the same Ato so they cannot test different
 * rights.
 */
#include "core/services/LiberacaoConfiguracoes.h"

#include "core/data/Database.h"
#include "core/data/Transaction.h"

namespace pdv {

PedidoAto pedidoConfiguracoesLoja()
{
    return {Ato::configuracoesLoja, QStringLiteral("Alterar as configurações da loja"), std::nullopt};
}

bool podeAlterarConfiguracoesLoja(const Usuario &quem)
{
    return Solicitante{quem, {}}.podeSozinho(Ato::configuracoesLoja, lerRegrasPermissao());
}

void liberarConfiguracoesLoja(const Solicitante &quem)
{
    emTransacao(getDb(), [&] { exigirPermissao(quem, pedidoConfiguracoesLoja()); });
}

} // namespace pdv
