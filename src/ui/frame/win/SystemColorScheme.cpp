/*
 * Tracks the Windows light/dark choice for apps by caching the registry value and reading it again
 * on each WM_SETTINGCHANGE that reaches the application. The object is its own native event
 * filter: it installs itself on construction and must remove itself before it dies. Listeners hear
 * changed() when the cached answer flips.
 */
#include "ui/frame/ColorScheme.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>

#include <windows.h>

namespace pdv::ui {

namespace {

// Windows keeps the apps' light/dark choice in the registry and announces changes with
// WM_SETTINGCHANGE ("ImmersiveColorSet").
class RegistryColorScheme : public ColorScheme, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit RegistryColorScheme(QObject *parent) : ColorScheme(parent), m_dark(read())
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~RegistryColorScheme() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool prefersDark() const override { return m_dark; }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->message == WM_SETTINGCHANGE) {
            // Reading again for any setting change is enough, since the comparison below drops
            // those that leave the theme alone.
            const bool dark = read();
            if (dark != m_dark) {
                m_dark = dark;
                emit changed();
            }
        }
        // False lets the message go on to Qt and the windows.
        return false;
    }

private:
    static bool read()
    {
        const QSettings personalize(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
            QSettings::NativeFormat);
        // A missing value counts as 1, so the answer falls back to light.
        return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
    }

    bool m_dark;
};

} // namespace

ColorScheme *createSystemColorScheme(QObject *parent)
{
    return new RegistryColorScheme(parent);
}

} // namespace pdv::ui

#include "SystemColorScheme.moc"
