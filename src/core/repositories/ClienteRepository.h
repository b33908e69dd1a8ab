#pragma once

#include "core/domain/Cliente.h"

#include <optional>
#include <vector>

namespace pdv {

// The customer file.
class ClienteRepository {
public:
    // By name; a non-empty search matches name, phone or e-mail (LIKE, as typed).
    std::vector<Cliente> getAll(const QString &busca = {}) const;
    std::optional<Cliente> getById(qint64 id) const;
    // Fails with "Falha ao cadastrar o cliente." when no id comes back.
    qint64 create(const ClienteInput &cliente) const;
    // Writes all four columns. An empty e-mail or note is stored as NULL in both.
    void update(qint64 id, const ClienteInput &cliente) const;
    // Fails on the foreign key when a sale refers to the customer.
    void remove(qint64 id) const;
};

} // namespace pdv
