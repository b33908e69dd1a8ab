/*
 * Stores users and checks their PINs against the usuarios table. A PIN is hashed before it is
 * written, and the hash and its salt are stored side by side for verificar to check against later.
 * Reads return records without either of them. Apart from creation, each change is a single UPDATE
 * by id that also refreshes updated_at.
 */
#include "core/repositories/UsuarioRepository.h"

#include "core/data/Database.h"
#include "core/domain/Pin.h"
#include "core/repositories/Registros.h"

namespace pdv {

// Has no filter on ativo, so a table holding only deactivated users still answers true.
bool UsuarioRepository::existeAlgum() const
{
    const SqlRows linhas = getDb().select(QStringLiteral("SELECT COUNT(*) AS total FROM usuarios"));
    return !linhas.empty() && linhas.front().integer(u"total") > 0;
}

std::vector<Usuario> UsuarioRepository::listAtivos() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM usuarios WHERE ativo = 1 ORDER BY nome")),
                        &usuarioDeLinha);
}

std::vector<Usuario> UsuarioRepository::listTodos() const
{
    return mapearLinhas(getDb().select(QStringLiteral("SELECT * FROM usuarios ORDER BY ativo DESC, nome")),
                        &usuarioDeLinha);
}

// Counts users who are administrators and active at once; a deactivated administrator does not
// count.
qint64 UsuarioRepository::countAdminsAtivos() const
{
    const SqlRows linhas =
        getDb().select(QStringLiteral("SELECT COUNT(*) AS total FROM usuarios WHERE is_admin = 1 AND ativo = 1"));
    return linhas.empty() ? 0 : linhas.front().integer(u"total");
}

// Returns the id of the new row. The INSERT does not name ativo, so the column's default decides
// it.
qint64 UsuarioRepository::create(const NovoUsuario &u) const
{
    const DbHandle db = getDb();
    const PinHash pin = hashPin(u.pin);
    return db
        .execute(QStringLiteral("INSERT INTO usuarios (nome, pin_hash, pin_salt, is_admin) VALUES (?, ?, ?, ?)"),
                 {u.nome, pin.hash, pin.salt, u.isAdmin ? 1 : 0})
        .lastInsertId;
}

void UsuarioRepository::redefinirPin(qint64 id, const QString &pin) const
{
    const DbHandle db = getDb();
    const PinHash novo = hashPin(pin);
    // Hash and salt come from the same hashPin call and must be replaced together: a new hash
    // beside the old salt would no longer match the PIN.
    db.execute(QStringLiteral("UPDATE usuarios SET pin_hash = ?, pin_salt = ?, updated_at = CURRENT_TIMESTAMP "
                              "WHERE id = ?"),
               {novo.hash, novo.salt, id});
}

void UsuarioRepository::renomear(qint64 id, const QString &nome) const
{
    getDb().execute(QStringLiteral("UPDATE usuarios SET nome = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                    {nome, id});
}

void UsuarioRepository::setAdmin(qint64 id, bool isAdmin) const
{
    // Writes exactly 1 or 0, the values that countAdminsAtivos and usuarioDeLinha compare with.
    getDb().execute(QStringLiteral("UPDATE usuarios SET is_admin = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                    {isAdmin ? 1 : 0, id});
}

void UsuarioRepository::setAtivo(qint64 id, bool ativo) const
{
    getDb().execute(QStringLiteral("UPDATE usuarios SET ativo = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
                    {ativo ? 1 : 0, id});
}

// Unknown name, inactive user and wrong PIN all give the same empty result, so the caller cannot
// tell them apart.
std::optional<Usuario> UsuarioRepository::verificar(const QString &nome, const QString &pin) const
{
    const SqlRows linhas = getDb().select(QStringLiteral("SELECT * FROM usuarios WHERE nome = ? AND ativo = 1"), {nome});
    if (linhas.empty())
        return std::nullopt;
    const SqlRow &linha = linhas.front();
    // Hash and salt are taken from the raw row, because the converted record does not carry them.
    if (!conferirPin(pin, linha.text(u"pin_hash"), linha.text(u"pin_salt")))
        return std::nullopt;
    return usuarioDeLinha(linha);
}

// Finds inactive users too.
std::optional<Usuario> UsuarioRepository::getById(qint64 id) const
{
    return primeiraLinha(getDb().select(QStringLiteral("SELECT * FROM usuarios WHERE id = ?"), {id}), &usuarioDeLinha);
}

} // namespace pdv
