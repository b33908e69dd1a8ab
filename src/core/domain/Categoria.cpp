#include "core/domain/Categoria.h"

#include "core/text/TextoComparavel.h"

#include <algorithm>

namespace pdv {

bool mesmoNomeDeCategoria(const QString &a, const QString &b)
{
    return textoComparavel(a) == textoComparavel(b);
}

std::optional<Categoria> categoriaDeMesmoNome(const std::vector<Categoria> &categorias, const QString &nome)
{
    // A file made before names were compared this way may hold both "Brincos" and
    // "brincos": the exact spelling keeps finding its own row.
    const QString limpo = nome.trimmed();
    const auto exata =
        std::find_if(categorias.begin(), categorias.end(), [&](const Categoria &c) { return c.nome == limpo; });
    if (exata != categorias.end())
        return *exata;
    const QString chave = textoComparavel(limpo);
    const auto mesma = std::find_if(categorias.begin(), categorias.end(),
                                    [&](const Categoria &c) { return textoComparavel(c.nome) == chave; });
    return mesma != categorias.end() ? std::optional<Categoria>(*mesma) : std::nullopt;
}

} // namespace pdv
