#pragma once

#include <QtCore/QObject>

namespace pdv::ui {

// The operating system's light/dark preference, followed by the theme "system".
class ColorScheme : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool prefersDark() const = 0;

signals:
    void changed();
};

// The platform's own source (the desktop portal on Linux, the registry on Windows).
ColorScheme *createSystemColorScheme(QObject *parent);

// A scheme set by hand: tests, and platforms that say nothing.
class FixedColorScheme : public ColorScheme {
    Q_OBJECT
public:
    explicit FixedColorScheme(bool dark = false, QObject *parent = nullptr) : ColorScheme(parent), m_dark(dark) {}
    bool prefersDark() const override { return m_dark; }
    void setDark(bool dark)
    {
        if (dark == m_dark)
            return;
        m_dark = dark;
        emit changed();
    }

private:
    bool m_dark;
};

} // namespace pdv::ui
