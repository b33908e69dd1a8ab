#pragma once

#include <QtCore/QString>

#include <optional>

namespace pdv {

// One row of `clientes`; created_at starts the first loyalty cycle.
struct Cliente {
    qint64 id = 0;
    QString nome;
    std::optional<QString> telefone;
    std::optional<QString> email;
    std::optional<QString> observacoes;
    QString created_at;
    QString updated_at;
};

// What the customer form saves: create binds absent fields as NULL; update writes all
// four columns (an absent e-mail or note clears it).
struct ClienteInput {
    QString nome;
    std::optional<QString> telefone;
    std::optional<QString> email;
    std::optional<QString> observacoes;
};

} // namespace pdv
