#pragma once

#include <QtCore/QString>

#include <optional>
#include <vector>

namespace pdv {

// One row of `categorias`; products refer to it by name.
struct Categoria {
    qint64 id = 0;
    QString nome;
    bool ativo = true;
    QString created_at;
};

// Two category names are one category when they differ only in letter case, accents or
// spacing ("Brincos", "brincos", "BRINCOS "), however they were typed.
bool mesmoNomeDeCategoria(const QString &a, const QString &b);

// The category of `categorias` that `nome` names: the one spelled exactly so, else the
// first with the same name in that sense. Nothing when none.
std::optional<Categoria> categoriaDeMesmoNome(const std::vector<Categoria> &categorias, const QString &nome);

} // namespace pdv
