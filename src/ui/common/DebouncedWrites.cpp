/*
 * Holds the latest write for each key until no schedule call has come for the delay, then runs
 * them all.
 */
#include "ui/common/DebouncedWrites.h"

namespace pdv::ui {

DebouncedWrites::DebouncedWrites(int delayMs, QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(delayMs);
    connect(&m_timer, &QTimer::timeout, this, &DebouncedWrites::flush);
}

DebouncedWrites::~DebouncedWrites()
{
    flush();
}

void DebouncedWrites::schedule(const QString &key, std::function<void()> write)
{
    m_pending[key] = std::move(write);
    m_timer.start();
}

void DebouncedWrites::flush()
{
    m_timer.stop();
    // Moved out first, so a write that calls schedule doesn't change the container being iterated.
    auto writes = std::move(m_pending);
    m_pending.clear();
    for (auto &[key, write] : writes)
        write();
}

} // namespace pdv::ui
