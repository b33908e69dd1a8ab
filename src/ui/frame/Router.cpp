/*
 * Keeps a table of path patterns and turns the current path into a widget. navigate only stores
 * the path and emits navigated; the widget is made when build is called, which matches the stored
 * path, drops its query and runs the route's factory. Unknown paths and factories that throw a
 * std::exception end in an ErrorPage.
 */
#include "ui/frame/Router.h"

#include "ui/frame/ErrorPage.h"

namespace pdv::ui {

namespace {

// Empty parts are dropped, so "/" gives no segments and "/produtos/" equals "/produtos".
QStringList segmentsOf(const QString &path)
{
    return path.split(u'/', Qt::SkipEmptyParts);
}

QString pathOnly(const QString &pathWithQuery)
{
    return pathWithQuery.section(u'?', 0, 0);
}

} // namespace

Router::Router(QObject *parent) : QObject(parent)
{
}

void Router::add(const QString &pattern, Factory factory)
{
    m_routes.push_back({segmentsOf(pattern), pattern, std::move(factory)});
}

std::optional<RouteMatch> Router::match(const QString &pathWithQuery) const
{
    const QString path = pathOnly(pathWithQuery);
    const QStringList segments = segmentsOf(path);
    // Only a match with strictly fewer parameters replaces this one, so on a tie the route added
    // first wins.
    std::optional<RouteMatch> best;
    for (const Route &route : m_routes) {
        if (route.segments.size() != segments.size())
            continue;
        RouteMatch found{path, route.pattern, {}, QUrlQuery(pathWithQuery.section(u'?', 1))};
        bool matches = true;
        for (qsizetype i = 0; i < segments.size() && matches; ++i) {
            const QString &expected = route.segments.at(i);
            // "[id]" against "3" stores id = "3", the brackets cut off.
            if (expected.startsWith(u'[') && expected.endsWith(u']'))
                found.params.insert(expected.mid(1, expected.size() - 2), segments.at(i));
            else
                matches = expected == segments.at(i);
        }
        // A fixed segment beats a parameter: "/produtos/novo" is not product "novo".
        if (matches && (!best || found.params.size() < best->params.size()))
            best = std::move(found);
    }
    return best;
}

QWidget *Router::build(QWidget *parent)
{
    // Matched before the next line cuts the query, or the factory would never see it.
    const auto found = match(m_current);
    m_current = pathOnly(m_current);
    if (!found)
        return new ErrorPage(404, QStringLiteral("Página não encontrada: %1").arg(pathOnly(m_current)), parent);
    for (const Route &route : m_routes) {
        if (route.pattern != found->pattern)
            continue;
        // A screen that cannot be built shows the error page instead of taking the frame down.
        try {
            return route.factory(*found, parent);
        } catch (const std::exception &e) {
            return new ErrorPage(500, QString::fromUtf8(e.what()), parent);
        }
    }
    return nullptr;
}

void Router::navigate(const QString &pathWithQuery)
{
    // Stored before the signal, so a slot that calls build gets the new path.
    m_current = pathWithQuery.isEmpty() ? QStringLiteral("/") : pathWithQuery;
    emit navigated(m_current);
}

std::optional<qint64> idDaRota(const QString &texto)
{
    bool ok = false;
    const qint64 id = texto.toLongLong(&ok);
    // "abc" and numbers too large for 64 bits fail the conversion; "0" and "-3" fail the range.
    return ok && id >= 1 ? std::optional<qint64>(id) : std::nullopt;
}

bool isCurrentEntry(const QString &entryPath, const QString &currentPath)
{
    const QString path = pathOnly(currentPath);
    if (entryPath == u"/")
        return path == u"/";
    // The added slash lets "/produtos" cover "/produtos/3" but not "/produtosx".
    return path == entryPath || path.startsWith(entryPath + u'/');
}

} // namespace pdv::ui
