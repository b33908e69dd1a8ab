#pragma once

#include "core/Failure.h"
#include "core/auth/Permissoes.h"
#include "core/domain/AvisoCheckout.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QThreadPool>

#include <optional>
#include <type_traits>
#include <variant>

namespace pdv::ui {

// The outcome of work run off the GUI thread: a value, or the failure's text and kind.
template <typename T> struct AsyncResult {
    std::optional<T> value;
    QString error;          // empty on success
    bool ruleError = false; // a final sentence for the user, rather than database or OS text
    QString title;          // the alert title a rule failure carries, if any
    // The request an administrator must authorise when that is why the work was refused.
    std::optional<PedidoAto> semPermissao;

    bool ok() const { return value.has_value(); }

    // What a screen shows for a failure: the rule's own sentence, or the screen's fallback
    // for database and host text (which goes to the console, not to the counter).
    QString messageOr(const QString &fallback) const { return ruleError && !error.isEmpty() ? error : fallback; }
    // The failure's own alert title, or the screen's.
    QString titleOr(const QString &fallback) const { return title.isEmpty() ? fallback : title; }
};

namespace detail {

template <typename Work>
using WorkValue =
    std::conditional_t<std::is_void_v<std::invoke_result_t<Work &>>, std::monostate, std::invoke_result_t<Work &>>;

template <typename Work> AsyncResult<WorkValue<Work>> runCatching(Work &work)
{
    AsyncResult<WorkValue<Work>> result;
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Work &>>) {
            work();
            result.value.emplace();
        } else {
            result.value.emplace(work());
        }
    } catch (const AvisoCheckout &e) {
        result.error = e.message();
        result.title = e.titulo();
        result.ruleError = true;
    } catch (const PermissaoNegada &e) {
        result.error = e.message();
        result.ruleError = true;
        result.semPermissao = e.pedido();
    } catch (const RuleError &e) {
        result.error = e.message();
        result.ruleError = true;
    } catch (const Failure &e) {
        result.error = e.message();
    } catch (const std::exception &e) {
        result.error = QString::fromUtf8(e.what());
    } catch (...) {
        result.error = QStringLiteral("Erro inesperado.");
    }
    return result;
}

} // namespace detail

// Runs `work` on `pool` and hands its outcome to `onDone` on the GUI thread.
// `onDone` never runs once `owner` is destroyed, so a screen that is left mid-load
// simply drops the answer. Failures never escape: they arrive as AsyncResult::error.
template <typename Work, typename Done> void runAsyncOn(QThreadPool *pool, QObject *owner, Work work, Done onDone)
{
    using Result = AsyncResult<detail::WorkValue<Work>>;
    auto *watcher = new QFutureWatcher<Result>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, done = std::move(onDone)]() mutable {
        const Result result = watcher->result();
        watcher->deleteLater();
        done(result);
    });
    watcher->setFuture(
        QtConcurrent::run(pool, [work = std::move(work)]() mutable { return detail::runCatching(work); }));
}

// The short queries the counter waits on (lookups, lists, a sale) run on the global pool.
// Long jobs (backup, import, printing, big exports) go to AppContext::longJobs() through
// runAsyncOn, so they never hold the threads these queries need.
template <typename Work, typename Done> void runAsync(QObject *owner, Work work, Done onDone)
{
    runAsyncOn(QThreadPool::globalInstance(), owner, std::move(work), std::move(onDone));
}

} // namespace pdv::ui
