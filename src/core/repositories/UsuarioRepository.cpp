#include "core/repositories/UsuarioRepository.h"

#include "core/Failure.h"
#include "core/auth/Pin.h"
#include "core/data/Database.h"
#include "core/repositories/Registros.h"

#include <mutex>

namespace pdv {

namespace {

// The last-administrator check and its UPDATE are two statements; holding this lock
// across both keeps two removals started together from each seeing the other admin.
std::mutex g_papeis;

} // namespace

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

qint64 UsuarioRepository::countAdminsAtivos() const
{
    const SqlRows linhas =
        getDb().select(QStringLiteral("SELECT COUNT(*) AS total FROM usuarios WHERE is_admin = 1 AND ativo = 1"));
    return linhas.empty() ? 0 : linhas.front().integer(u"total");
}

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
    const DbHandle db = getDb();
    std::lock_guard trava(g_papeis);
    if (!isAdmin)
        garantirNaoEhUltimoAdmin(id);
    db.execute(QStringLiteral("UPDATE usuarios SET is_admin = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
               {isAdmin ? 1 : 0, id});
}

void UsuarioRepository::setAtivo(qint64 id, bool ativo) const
{
    const DbHandle db = getDb();
    std::lock_guard trava(g_papeis);
    if (!ativo)
        garantirNaoEhUltimoAdmin(id);
    db.execute(QStringLiteral("UPDATE usuarios SET ativo = ?, updated_at = CURRENT_TIMESTAMP WHERE id = ?"),
               {ativo ? 1 : 0, id});
}

std::optional<Usuario> UsuarioRepository::verificar(const QString &nome, const QString &pin) const
{
    const SqlRows linhas = getDb().select(QStringLiteral("SELECT * FROM usuarios WHERE nome = ? AND ativo = 1"), {nome});
    if (linhas.empty())
        return std::nullopt;
    const SqlRow &linha = linhas.front();
    if (!conferirPin(pin, linha.text(u"pin_hash"), linha.text(u"pin_salt")))
        return std::nullopt;
    return usuarioDeLinha(linha);
}

void UsuarioRepository::garantirNaoEhUltimoAdmin(qint64 id) const
{
    const SqlRows linhas = getDb().select(QStringLiteral("SELECT * FROM usuarios WHERE id = ?"), {id});
    if (linhas.empty())
        return;
    const SqlRow &linha = linhas.front();
    if (linha.integer(u"is_admin") == 1 && linha.integer(u"ativo") == 1 && countAdminsAtivos() <= 1)
        throw RuleError(QStringLiteral("Não é possível remover o último administrador ativo."));
}

} // namespace pdv
