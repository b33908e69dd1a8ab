/*
 * Exercises the router with small patterns and throwaway pages: builders are registered under a
 * pattern, paths are matched against them, and pages are built for the route last navigated to.
 * The first test only asks match() and isCurrentEntry(), with no navigation. The other two call
 * navigate() and then build(), since build() takes no path and works on what navigate() left
 * behind. Each test has its own Router, so no route carries over.
 */
#include "ui/frame/Router.h"
#include "core/Failure.h"
#include "ui/frame/ErrorPage.h"

#include <gtest/gtest.h>

#include <QtWidgets/QLabel>

#include <memory>

using namespace pdv::ui;

TEST(Router, MatchesParamsAndQueriesAndRefusesUnknownPaths)
{
    Router router;
    for (const char16_t *pattern : {u"/", u"/produtos", u"/produtos/[id]", u"/produtos/novo", u"/produtos/[id]/editar"})
        router.add(QString::fromUtf16(pattern),
                   [](const RouteMatch &, QWidget *parent) { return new QWidget(parent); });

    // Four patterns begin with /produtos, but one alone has a parameter between two fixed
    // segments; "42" is captured under the name inside the brackets, without them.
    const auto edit = router.match(QStringLiteral("/produtos/42/editar"));
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->pattern, QStringLiteral("/produtos/[id]/editar"));
    EXPECT_EQ(edit->params.value(QStringLiteral("id")), QStringLiteral("42"));

    // A fixed segment wins over a parameter, whatever the order of registration.
    EXPECT_EQ(router.match(QStringLiteral("/produtos/novo"))->pattern, QStringLiteral("/produtos/novo"));

    const auto list = router.match(QStringLiteral("/produtos?estoque=baixo"));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->query.queryItemValue(QStringLiteral("estoque")), QStringLiteral("baixo"));

    // Three kinds of miss: more segments than any pattern has, a route never registered, and a
    // longer word that merely starts like a registered one.
    for (const char16_t *unknown : {u"/produtos/1/2/3", u"/caixa", u"/produtosx"})
        EXPECT_FALSE(router.match(QString::fromUtf16(unknown)).has_value())
            << QString::fromUtf16(unknown).toStdString();

    // "/" is a prefix of every path, so it counts as current on itself alone; other entries also
    // cover their subpaths, but only at a segment boundary.
    EXPECT_TRUE(isCurrentEntry(QStringLiteral("/"), QStringLiteral("/")));
    EXPECT_FALSE(isCurrentEntry(QStringLiteral("/"), QStringLiteral("/produtos")));
    EXPECT_TRUE(isCurrentEntry(QStringLiteral("/produtos"), QStringLiteral("/produtos/1/editar")));
    EXPECT_FALSE(isCurrentEntry(QStringLiteral("/produtos"), QStringLiteral("/produtosx")));
}

TEST(Router, AScreenThatFailsToBuildShowsTheErrorPage)
{
    Router router;
    router.add(QStringLiteral("/caixa"),
               [](const RouteMatch &, QWidget *) -> QWidget * { throw pdv::BareError(QStringLiteral("falhou")); });
    router.navigate(QStringLiteral("/caixa"));
    std::unique_ptr<QWidget> page(router.build(nullptr));
    ASSERT_NE(qobject_cast<ErrorPage *>(page.get()), nullptr);
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("errorStatus"))->text(), QStringLiteral("500"));
    EXPECT_EQ(page->findChild<QLabel *>(QStringLiteral("errorMessage"))->text(), QStringLiteral("falhou"));
}

TEST(Router, ANavigationsQueryActsOnceAndALaterBuildOfTheRouteGoesWithoutIt)
{
    Router router;
    QStringList consultas;
    router.add(QStringLiteral("/"), [&](const RouteMatch &m, QWidget *parent) {
        consultas << m.query.toString();
        return new QWidget(parent);
    });
    // Back from registering a product, then the frame of the next sign-in.
    router.navigate(QStringLiteral("/?adicionar=3&vale=ABCD2345"));
    // Each page is destroyed at once; what counts is the query its builder recorded. The second
    // build must record an empty one.
    std::unique_ptr<QWidget>(router.build(nullptr));
    std::unique_ptr<QWidget>(router.build(nullptr));
    EXPECT_EQ(consultas, (QStringList{QStringLiteral("adicionar=3&vale=ABCD2345"), QString()}));
    EXPECT_EQ(router.currentPath(), QStringLiteral("/"));
}
