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
// Only a pointer to the holder on the stack of emTransacao: a thread-local that needs a
// destructor is unsafe with MinGW's runtime, which can free the thread's storage before
// running that destructor at the thread's end (a pool thread's exit then wrote into
// freed memory).
thread_local const TransacaoDaThread *t_transacao = nullptr;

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
    return t_transacao != nullptr && t_transacao->db == db ? t_transacao->conexao : nullptr;
}

void detail::emTransacao(const DbHandle &db, const std::function<void(Connection &)> &corpo)
{
    if (Connection *externa = conexaoEmTransacao(db.id())) {
        corpo(*externa);
        return;
    }
    ConnectionLease conexao = db.lease();
    ImmediateTransaction transacao(*conexao);
    const TransacaoDaThread estaTransacao{db.id(), &*conexao};
    struct Vinculo {
        explicit Vinculo(const TransacaoDaThread *agora) : antes(std::exchange(t_transacao, agora)) {}
        ~Vinculo() { t_transacao = antes; }
        const TransacaoDaThread *antes;
    } vinculo(&estaTransacao);
    corpo(*conexao);
    transacao.commit();
}

qint64 executarLote(const DbHandle &db, const std::vector<SqlStmt> &statements)
{
    return emTransacao(db, [&](Connection &conexao) { return conexao.executarLote(statements); });
}

} // namespace pdv
