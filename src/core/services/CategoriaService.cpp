/*
 * Deactivates a category by looking up its name, requiring the permission and then writing, all
 * inside one transaction.
 */
#include "core/services/CategoriaService.h"

#include "core/data/Database.h"
#include "core/data/Transaction.h"

#include <algorithm>

namespace pdv {

void CategoriaService::inativar(qint64 id, const Solicitante &quem) const
{
    emTransacao(getDb(), [&] {
        const std::vector<Categoria> ativas = m_categorias.listAtivas();
        const auto categoria =
            std::find_if(ativas.begin(), ativas.end(), [id](const Categoria &c) { return c.id == id; });
        // An id not among the active ones, say 7, is shown as "#7" and still needs the permission.
        const QString nome = categoria != ativas.end() ? categoria->nome : QStringLiteral("#%1").arg(id);
        exigirPermissao(quem, {Ato::excluirCadastro, QStringLiteral("Excluir a categoria “%1”").arg(nome), {}});
        m_categorias.inativar(id);
    });
}

} // namespace pdv
