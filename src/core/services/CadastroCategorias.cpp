/*
 * Guards the category names: each function compares the wanted name with the full category list,
 * then hands the write to the repository, or throws and writes nothing.
 */
#include "core/services/CadastroCategorias.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/CategoriaRepository.h"

namespace pdv {

Categoria adicionarCategoria(const QString &nome, const CategoriaRepository &categorias)
{
    return emTransacao(getDb(), [&] {
        const auto existente = categoriaDeMesmoNome(categorias.listTodas(), nome);
        // Only an active match refuses; an inactive one falls through to create.
        if (existente && existente->ativo)
            throw RuleError(QStringLiteral("Já existe a categoria \"%1\".").arg(existente->nome));
        return categorias.create(nome);
    });
}

void renomearCategoria(qint64 id, const QString &nome, const CategoriaRepository &categorias)
{
    emTransacao(getDb(), [&] {
        for (const Categoria &outra : categorias.listTodas()) {
            // Skips its own row, so "brincos" can become "Brincos".
            if (outra.id != id && mesmoNomeDeCategoria(outra.nome, nome))
                throw RuleError(QStringLiteral("Já existe uma categoria com esse nome."));
        }
        categorias.rename(id, nome);
    });
}

} // namespace pdv
