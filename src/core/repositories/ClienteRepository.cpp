/*
 * Reads and writes the clientes table with one SQL statement per call, every value bound as a
 * parameter. Reads turn rows into Cliente through clienteDeLinha, while create and update pass the
 * e-mail and the notes through nuloSeVazio before binding them. Nothing is kept between calls:
 * each one asks getDb for its handle.
 */
#include "core/repositories/ClienteRepository.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/repositories/Registros.h"

namespace pdv {

namespace {

// An e-mail or a note given empty is stored as NULL; the phone is stored as given.
std::optional<QString> nuloSeVazio(const std::optional<QString> &texto)
{
    if (!texto || texto->isEmpty())
        return std::nullopt;
    return texto;
}

} // namespace

std::vector<Cliente> ClienteRepository::getAll(const QString &busca) const
{
    const DbHandle db = getDb();
    if (busca.isEmpty())
        return mapearLinhas(db.select(QStringLiteral("SELECT * FROM clientes ORDER BY nome")), &clienteDeLinha);
    // The term goes between wildcards, so "ana" becomes "%ana%" and matches anywhere in the three
    // columns.
    const QString padrao = u'%' + busca + u'%';
    return mapearLinhas(db.select(QStringLiteral("SELECT * FROM clientes WHERE nome LIKE ? OR telefone LIKE ? OR "
                                                 "email LIKE ? ORDER BY nome"),
                                  {padrao, padrao, padrao}),
                        &clienteDeLinha);
}

std::optional<Cliente> ClienteRepository::getById(qint64 id) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM clientes WHERE id = ?"), {id}), &clienteDeLinha);
}

qint64 ClienteRepository::create(const ClienteInput &c) const
{
    const ExecuteResult r =
        getDb().execute(QStringLiteral("INSERT INTO clientes (nome, telefone, email, observacoes) VALUES (?, ?, ?, ?)"),
                        {c.nome, c.telefone, nuloSeVazio(c.email), nuloSeVazio(c.observacoes)});
    // An id of 0 is taken as a failed insert, so a caller never receives 0 as a new customer's id.
    if (r.lastInsertId == 0)
        throw RuleError(QStringLiteral("Falha ao cadastrar o cliente."));
    return r.lastInsertId;
}

void ClienteRepository::update(qint64 id, const ClienteInput &c) const
{
    // An id that matches no row changes nothing and raises no error here, since the affected count
    // is not read.
    getDb().execute(QStringLiteral("UPDATE clientes SET nome = ?, telefone = ?, email = ?, observacoes = ?, "
                                   "updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                    {c.nome, c.telefone, nuloSeVazio(c.email), nuloSeVazio(c.observacoes), id});
}

void ClienteRepository::remove(qint64 id) const
{
    getDb().execute(QStringLiteral("DELETE FROM clientes WHERE id = ?"), {id});
}

} // namespace pdv
