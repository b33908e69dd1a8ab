#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>
#include <map>

namespace pdv::ui {

// Preference writes held back until typing pauses: each key keeps only its latest write,
// all pending writes run once the last change is `delay` old, and whatever is still pending
// runs when this object goes (the context's end), so nothing typed is lost.
class DebouncedWrites : public QObject {
    Q_OBJECT
public:
    explicit DebouncedWrites(int delayMs = 400, QObject *parent = nullptr);
    ~DebouncedWrites() override;

    void schedule(const QString &key, std::function<void()> write);
    void flush();
    bool pending() const { return !m_pending.empty(); }

private:
    QTimer m_timer;
    std::map<QString, std::function<void()>> m_pending;
};

} // namespace pdv::ui
