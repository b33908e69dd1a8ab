#pragma once

#include "core/data/Connection.h"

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

} // namespace pdv
