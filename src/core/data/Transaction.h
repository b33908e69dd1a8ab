#pragma once

#include "core/data/Connection.h"
#include "core/data/DbHandle.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace pdv {

// "BEGIN IMMEDIATE" on construction; rolls back on destruction unless committed.
// The rollback's own failure is ignored: the first failure is the one that matters.
class ImmediateTransaction {
public:
    explicit ImmediateTransaction(Connection &connection);
    ~ImmediateTransaction();
    ImmediateTransaction(const ImmediateTransaction &) = delete;
    ImmediateTransaction &operator=(const ImmediateTransaction &) = delete;

    void commit();

private:
    Connection &m_connection;
    bool m_done = false;
};

namespace detail {
void emTransacao(const DbHandle &db, const std::function<void(Connection &)> &corpo);
}

// Runs `corpo` inside one BEGIN IMMEDIATE … COMMIT on one connection leased from `db`'s
// pool, and rolls back when it throws (the failure passes through). While it runs, every
// statement this thread sends to that database (DbHandle, the bridge, the repositories)
// goes to the leased connection, so a check and the write it guards see one state and no
// other connection or process writes in between. A nested call joins the outer
// transaction. `corpo` takes nothing or the leased `Connection &`; its answer is returned.
// Blocking: the write lock may be waited for up to the busy timeout.
template <class F> auto emTransacao(const DbHandle &db, F &&corpo)
{
    constexpr bool comConexao = std::is_invocable_v<F &, Connection &>;
    using Resposta = std::conditional_t<comConexao, std::invoke_result<F &, Connection &>, std::invoke_result<F &>>;
    using R = typename Resposta::type;
    auto chamar = [&](Connection &c) -> R {
        if constexpr (comConexao)
            return corpo(c);
        else
            return corpo();
    };
    if constexpr (std::is_void_v<R>) {
        detail::emTransacao(db, chamar);
    } else {
        std::optional<R> resposta;
        detail::emTransacao(db, [&](Connection &c) { resposta.emplace(chamar(c)); });
        return std::move(*resposta);
    }
}

// The connection of the transaction this thread holds on database `db`, or null.
Connection *conexaoEmTransacao(const QString &db);

// Runs the statements in order inside emTransacao: all or nothing, under the batch rule
// (Connection::executarLote). Answers the connection's last inserted row id after the last
// statement (0 for an empty list).
qint64 executarLote(const DbHandle &db, const std::vector<SqlStmt> &statements);

} // namespace pdv
