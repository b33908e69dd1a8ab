#pragma once

#include "core/domain/Cliente.h"
#include "core/repositories/ClienteRepository.h"

#include <optional>
#include <vector>

namespace pdv {

// The customers as the screens list, save and remove them. Blocking.
class ClienteService {
public:
    // Customers whose name, phone or e-mail contains `busca`; all of them without one.
    std::vector<Cliente> getAll(const QString &busca = {}) const { return m_clientes.getAll(busca); }
    std::optional<Cliente> getById(qint64 id) const { return m_clientes.getById(id); }
    // Updates customer `id`, or adds a new one when there is none; answers its id.
    qint64 salvar(const std::optional<qint64> &id, const ClienteInput &cliente) const
    {
        if (!id)
            return m_clientes.create(cliente);
        m_clientes.update(*id, cliente);
        return *id;
    }
    void remove(qint64 id) const { m_clientes.remove(id); }

private:
    ClienteRepository m_clientes;
};

} // namespace pdv
