#include "core/data/Database.h"

#include "core/Failure.h"
#include "core/data/Migrations.h"
#include "core/data/SqlBridge.h"
#include "core/platform/KnownFolders.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

namespace pdv {

namespace {

std::mutex g_mutex;
std::shared_future<DbHandle> g_open; // empty, opening or open
std::atomic<int> g_openCount{0};
// Guarded by g_mutex: the damage the whole-file check found (the file stays closed to this
// process), and the open whose check has answered, with its answer.
std::optional<QString> g_dano;
int g_verificadaNaAbertura = -1;
VerificacaoArquivo g_resposta;

// The whole-file check's own connection while it reads, so a restore can interrupt it and
// wait until the file is no longer open (Windows renames no file a process holds open).
std::mutex g_mutexVerificacao;
std::condition_variable g_fimVerificacao;
sqlite3 *g_verificando = nullptr;
std::atomic<bool> g_interromper{false};

void interromper()
{
    std::unique_lock lock(g_mutexVerificacao);
    if (g_verificando)
        g_interromper = true;
    g_fimVerificacao.wait(lock, [] { return g_verificando == nullptr; });
}

// Runs "PRAGMA quick_check" on `arquivo` read-only; registers the connection while it reads.
VerificacaoArquivo lerVerificacao(const QString &arquivo)
{
    sqlite3 *db = nullptr;
    {
        std::lock_guard lock(g_mutexVerificacao);
        const int aberto = sqlite3_open_v2(arquivo.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (aberto != SQLITE_OK) {
            const QString erro = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(aberto));
            sqlite3_close(db);
            return {VerificacaoArquivo::Resposta::semResposta, erro};
        }
        sqlite3_busy_timeout(db, 5000);
        // Asked between steps, so an interruption lands even before the pragma starts.
        sqlite3_progress_handler(db, 1000, [](void *) { return g_interromper.load() ? 1 : 0; }, nullptr);
        g_interromper = false;
        g_verificando = db;
    }
    QString primeira;
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            primeira = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            rc = SQLITE_OK;
        }
    }
    const QString erro = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    {
        std::lock_guard lock(g_mutexVerificacao);
        g_verificando = nullptr;
        sqlite3_close(db);
    }
    g_fimVerificacao.notify_all();
    if (rc == SQLITE_OK)
        return {primeira == u"ok" ? VerificacaoArquivo::Resposta::sadio : VerificacaoArquivo::Resposta::danificado,
                primeira == u"ok" ? QString() : primeira};
    // A page the engine cannot read as its own is damage; an interruption, a lock or a read
    // error of the disk is no answer about the file.
    const int primario = rc & 0xff;
    const bool dano = primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB;
    return {dano ? VerificacaoArquivo::Resposta::danificado : VerificacaoArquivo::Resposta::semResposta,
            Connection::errorText(rc, erro)};
}

} // namespace

DbHandle openDatabase()
{
    DbHandle db = DbHandle::load(dbConnection());
    // Stored in the file. The busy timeout and the sync mode are per connection: every
    // pooled connection sets them when it opens (Connection).
    db.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    runMigrations(db);
    return db;
}

DbHandle getDb()
{
    std::promise<DbHandle> promise;
    std::shared_future<DbHandle> pending;
    bool opener = false;
    {
        std::lock_guard lock(g_mutex);
        if (g_dano)
            throw BareError(QStringLiteral("O banco de dados está danificado: ") + *g_dano);
        if (!g_open.valid()) {
            g_open = promise.get_future().share();
            opener = true;
            ++g_openCount;
        }
        pending = g_open;
    }
    if (opener) {
        // The first caller opens on its own thread; the others wait on the same future.
        try {
            promise.set_value(openDatabase());
        } catch (...) {
            {
                std::lock_guard lock(g_mutex);
                g_open = {};
            }
            // Drop the connections too: the next open must see the file as it is then
            // (replaced, repaired or unlocked), not a handle on the old one.
            SqlBridge::instance().close(dbConnection());
            promise.set_exception(std::current_exception());
        }
    }
    return pending.get();
}

void resetDatabase()
{
    std::lock_guard lock(g_mutex);
    interromper();
    g_open = {};
    g_dano.reset();
    SqlBridge::instance().close();
}

QString databaseFilePath()
{
    const QString folder = appDataFolder();
    if (folder.isEmpty())
        throw BareError(QStringLiteral("Não foi possível resolver o diretório de dados."));
    return QDir(folder).filePath(dbConnection().mid(QStringLiteral("sqlite:").size()));
}

void replaceDatabaseFile(const std::function<void(const QString &file)> &replace)
{
    const QString file = databaseFilePath();
    std::shared_future<DbHandle> opening;
    {
        std::lock_guard lock(g_mutex);
        opening = g_open;
    }
    // An open in progress finishes first (a failed one takes the lock to forget itself).
    if (opening.valid())
        opening.wait();
    // Held for the whole swap: a getDb meanwhile waits here and then opens the new file.
    std::lock_guard lock(g_mutex);
    interromper();
    g_open = {};
    g_dano.reset(); // whatever the check found was in the file being replaced
    if (const auto pool = SqlBridge::instance().find(dbConnection())) {
        SqlBridge::instance().close(dbConnection());
        if (!pool->closeWhenIdle(30000))
            throw BareError(QStringLiteral("o banco de dados continua em uso"));
    }
    replace(file);
}

int databaseOpenCount()
{
    return g_openCount.load();
}

VerificacaoArquivo verificarArquivoAberto()
{
    getDb();
    int abertura = 0;
    {
        std::lock_guard lock(g_mutex);
        abertura = g_openCount.load();
        if (g_verificadaNaAbertura == abertura)
            return g_resposta;
    }
    const VerificacaoArquivo resposta = lerVerificacao(databaseFilePath());
    std::lock_guard lock(g_mutex);
    if (!g_open.valid() || g_openCount.load() != abertura)
        return {}; // the file was replaced or closed meanwhile: this answer is not about it
    if (resposta.resposta == VerificacaoArquivo::Resposta::semResposta) {
        qWarning().noquote() << "Verificação do banco de dados sem resposta:" << resposta.motivo;
        return resposta;
    }
    g_verificadaNaAbertura = abertura;
    g_resposta = resposta;
    if (resposta.resposta == VerificacaoArquivo::Resposta::danificado) {
        // Closed at once, before anyone hears of it: no statement of this process reaches
        // the file again (a connection still running one finishes it and is closed).
        g_dano = resposta.motivo;
        g_open = {};
        SqlBridge::instance().close(dbConnection());
    }
    return resposta;
}

void interromperVerificacaoDoArquivo()
{
    interromper();
}

std::optional<QString> danoEncontrado()
{
    std::lock_guard lock(g_mutex);
    return g_dano;
}

} // namespace pdv
