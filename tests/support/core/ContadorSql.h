#pragma once

#include <QtCore/QStringList>

namespace pdv::test {

// Records every statement that any database connection runs while it lives (PRAGMAs
// left out). Connections opened before the first counter was made are not traced, so
// make it before the test's first getDb.
class ContadorSql {
public:
    ContadorSql();
    ~ContadorSql();
    ContadorSql(const ContadorSql &) = delete;
    ContadorSql &operator=(const ContadorSql &) = delete;

    void zerar();
    QStringList comandos() const;
    qsizetype total() const { return comandos().size(); }
};

} // namespace pdv::test
