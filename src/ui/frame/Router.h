#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QUrlQuery>

#include <functional>
#include <vector>

class QWidget;

namespace pdv::ui {

// What a route pattern matched: "/produtos/[id]/editar" on "/produtos/3/editar" gives id=3.
struct RouteMatch {
    QString path;                   // without the query
    QString pattern;                // the matching pattern, e.g. "/produtos/[id]/editar"
    QHash<QString, QString> params; // values of the [name] segments
    QUrlQuery query;                // "?estoque=baixo"
};

// Maps the application's paths to screen factories. Every navigation builds its screen
// anew, so a screen's state is lost when it is left.
class Router : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(const RouteMatch &match, QWidget *parent)>;
    using PageFactory = std::function<QWidget *(QWidget *parent)>;

    explicit Router(QObject *parent = nullptr);

    void add(const QString &pattern, Factory factory);
    // The pattern and parameters for a path, or nothing for an unknown path.
    std::optional<RouteMatch> match(const QString &pathWithQuery) const;
    // Builds the screen for the current path; unknown paths get the error page with 404.
    // A navigation's query ("?adicionar=3", "?vale=…") acts once: the screen built here
    // takes it, and a later build of the same route (the frame of the next sign-in) does not.
    QWidget *build(QWidget *parent);

    // The page shown while nobody is signed in; handed down by whoever registers the screens.
    void setAccessScreen(PageFactory factory) { m_accessScreen = std::move(factory); }
    QWidget *buildAccessScreen(QWidget *parent) const { return m_accessScreen(parent); }

    const QString &currentPath() const { return m_current; }
    void navigate(const QString &pathWithQuery);

signals:
    void navigated(const QString &path);

private:
    struct Route {
        QStringList segments;
        QString pattern;
        Factory factory;
    };
    std::vector<Route> m_routes;
    PageFactory m_accessScreen;
    QString m_current = QStringLiteral("/");
};

// The id of a route such as "/produtos/[id]": a whole number of 1 or more, else nothing.
std::optional<qint64> idDaRota(const QString &texto);

// True when the sidebar entry for `entryPath` is the current one on `currentPath`:
// the same path, or a path below it; "/" only on exactly "/".
bool isCurrentEntry(const QString &entryPath, const QString &currentPath);

} // namespace pdv::ui
