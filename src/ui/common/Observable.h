#pragma once

#include <QtCore/QObject>

#include <concepts>
#include <functional>
#include <utility>

namespace pdv::ui {

// The signal half of an observable store (moc cannot handle templates).
class ObservableSignal : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void changed();
};

// A small observable value: the shared stores of the application context (signed-in user,
// store identity, printer settings, theme, density) are each one of these.
template <typename T> class Observable : public ObservableSignal {
public:
    explicit Observable(T initial = {}, QObject *parent = nullptr)
        : ObservableSignal(parent), m_value(std::move(initial))
    {
    }

    const T &value() const { return m_value; }

    // Observers hear of real changes only: setting the same value again is silent, so a
    // field that writes back what it shows never loops or rewrites the preferences.
    void set(T value)
    {
        if constexpr (std::equality_comparable<T>) {
            if (value == m_value)
                return;
        }
        m_value = std::move(value);
        emit changed();
    }

    // Calls `onValue` with the current value at once and with every later one, for as
    // long as `context` lives.
    void observe(QObject *context, std::function<void(const T &)> onValue)
    {
        onValue(m_value);
        QObject::connect(this, &ObservableSignal::changed, context, [this, onValue] { onValue(m_value); });
    }

private:
    T m_value;
};

} // namespace pdv::ui
