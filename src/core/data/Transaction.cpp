#include "core/data/Transaction.h"

#include "core/Failure.h"

namespace pdv {

namespace {

// The transaction this thread holds, if any. Work never hops threads inside one (the
// callers are synchronous), so a thread-local is exactly the scope of the transaction.
struct TransacaoDaThread {
    QString db;
    Connection *conexao = nullptr;
};
thread_local TransacaoDaThread t_transacao;

} // namespace

ImmediateTransaction::ImmediateTransaction(Connection &connection) : m_connection(connection)
{
    m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

ImmediateTransaction::~ImmediateTransaction()
{
    if (m_done)
        return;
    try {
        m_connection.execute(QStringLiteral("ROLLBACK"));
    } catch (const Failure &) {
        // nothing was committed; a failed rollback leaves nothing more to undo
    }
}

void ImmediateTransaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    m_done = true;
}

Connection *conexaoEmTransacao(const QString &db)
{
    return t_transacao.conexao && t_transacao.db == db ? t_transacao.conexao : nullptr;
}

void detail::emTransacao(const DbHandle &db, const std::function<void(Connection &)> &corpo)
{
    if (Connection *externa = conexaoEmTransacao(db.id())) {
        corpo(*externa);
        return;
    }
    ConnectionLease conexao = db.lease();
    ImmediateTransaction transacao(*conexao);
    struct Vinculo {
        explicit Vinculo(TransacaoDaThread agora) : antes(std::exchange(t_transacao, std::move(agora))) {}
        ~Vinculo() { t_transacao = std::move(antes); }
        TransacaoDaThread antes;
    } vinculo(TransacaoDaThread{db.id(), &*conexao});
    corpo(*conexao);
    transacao.commit();
}

qint64 executarLote(const DbHandle &db, const std::vector<SqlStmt> &statements)
{
    return emTransacao(db, [&](Connection &conexao) {
        // Every entry is checked before the first one runs: a batch carries only statements
        // on rows, never a second statement, transaction control, ATTACH or VACUUM.
        for (const SqlStmt &statement : statements) {
            if (const std::optional<QString> recusa = conexao.recusaEmLote(statement.sql))
                throw BareError(*recusa);
        }
        qint64 lastInsertId = 0;
        for (const SqlStmt &statement : statements)
            lastInsertId = conexao.execute(statement.sql, statement.params).lastInsertId;
        return lastInsertId;
    });
}

} // namespace pdv
