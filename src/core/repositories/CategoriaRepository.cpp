/*
 * Keeps the product categories, which are switched off and on again through ativo instead of being
 * deleted. Products refer to a category by its name, so a rename has to reach their rows too.
 */
#include "core/repositories/CategoriaRepository.h"

#include "core/data/Database.h"
#include "core/data/Transaction.h"
#include "core/repositories/Registros.h"

namespace pdv {

std::vector<Categoria> CategoriaRepository::listAtivas() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM categorias WHERE ativo = 1 ORDER BY nome")),
                        &categoriaDeLinha);
}

std::vector<Categoria> CategoriaRepository::listTodas() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM categorias ORDER BY id")), &categoriaDeLinha);
}

Categoria CategoriaRepository::create(const QString &nome) const
{
    const DbHandle db = getDb();
    const QString limpo = nome.trimmed();
    // The look-up and the insert in one transaction: two windows adding "brincos" and
    // "Brincos" at once still make one category.
    return emTransacao(db, [&] {
        // Searches inactive categories as well, so adding a retired name brings its row back, with
        // its id and stored spelling, instead of making a second one.
        if (auto existente = categoriaDeMesmoNome(listTodas(), limpo)) {
            if (!existente->ativo)
                db.execute(QStringLiteral("UPDATE categorias SET ativo = 1 WHERE id = ?"), {existente->id});
            // The record was read before the update, so its flag is set here to match the row.
            existente->ativo = true;
            return *existente;
        }
        const ExecuteResult r = db.execute(QStringLiteral("INSERT INTO categorias (nome) VALUES (?)"), {limpo});
        Categoria nova;
        nova.id = r.lastInsertId;
        nova.nome = limpo;
        nova.ativo = true;
        return nova;
    });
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
    // An unchanged name, after trimming, writes nothing.
    if (antigo == novo)
        return;
    db.execute(QStringLiteral("UPDATE categorias SET nome = ? WHERE id = ?"), {novo, id});
    // Products are found by the old name, which is why it was read before the category row
    // changed.
    db.execute(QStringLiteral("UPDATE produtos SET categoria = ? WHERE categoria = ?"), {novo, antigo});
}

// Products keep the category's name, and create() can activate the row again.
void CategoriaRepository::inativar(qint64 id) const
{
    getDb().execute(QStringLiteral("UPDATE categorias SET ativo = 0 WHERE id = ?"), {id});
}

} // namespace pdv
