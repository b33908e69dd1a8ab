#include "core/repositories/CategoriaRepository.h"

#include "core/data/Database.h"
#include "core/repositories/Registros.h"

namespace pdv {

std::vector<Categoria> CategoriaRepository::listAtivas() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM categorias WHERE ativo = 1 ORDER BY nome")),
                        &categoriaDeLinha);
}

Categoria CategoriaRepository::create(const QString &nome) const
{
    const DbHandle db = getDb();
    const QString limpo = nome.trimmed();
    const auto existente = primeiraLinha(
        db.select(QStringLiteral("SELECT * FROM categorias WHERE nome = ? LIMIT 1"), {limpo}), &categoriaDeLinha);
    if (existente) {
        Categoria categoria = *existente;
        if (!categoria.ativo)
            db.execute(QStringLiteral("UPDATE categorias SET ativo = 1 WHERE id = ?"), {categoria.id});
        categoria.ativo = true;
        return categoria;
    }
    const ExecuteResult r = db.execute(QStringLiteral("INSERT INTO categorias (nome) VALUES (?)"), {limpo});
    Categoria nova;
    nova.id = r.lastInsertId;
    nova.nome = limpo;
    nova.ativo = true;
    return nova;
}

void CategoriaRepository::rename(qint64 id, const QString &novoNome) const
{
    const QString novo = novoNome.trimmed();
    if (novo.isEmpty())
        return;
    const DbHandle db = getDb();
    const SqlRows linhas = db.select(QStringLiteral("SELECT nome FROM categorias WHERE id = ?"), {id});
    if (linhas.empty())
        return;
    const QString antigo = linhas.front().text(u"nome");
    if (antigo == novo)
        return;
    db.execute(QStringLiteral("UPDATE categorias SET nome = ? WHERE id = ?"), {novo, id});
    db.execute(QStringLiteral("UPDATE produtos SET categoria = ? WHERE categoria = ?"), {novo, antigo});
}

void CategoriaRepository::inativar(qint64 id) const
{
    getDb().execute(QStringLiteral("UPDATE categorias SET ativo = 0 WHERE id = ?"), {id});
}

} // namespace pdv
