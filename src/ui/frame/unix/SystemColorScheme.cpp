/*
 * Answers whether the desktop prefers dark by asking the settings portal over the session D-Bus.
 * The constructor reads the value once and then subscribes to the portal's change signal, so later
 * answers come from the cached m_dark and cost no bus call. Both paths pass through unwrap, and
 * changed() is emitted when the cached answer flips.
 */
#include "ui/frame/ColorScheme.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusReply>
#include <QtDBus/QDBusVariant>

namespace pdv::ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// The desktop portal's "color-scheme" setting: 1 means the user prefers dark.
class PortalColorScheme : public ColorScheme {
    Q_OBJECT
public:
    explicit PortalColorScheme(QObject *parent) : ColorScheme(parent)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a session bus the object stays usable: it reports light and never emits
        // changed().
        if (!bus.isConnected())
            return;
        QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
        read << kNamespace << kKey;
        // This blocks the constructor for at most 500 ms; an error, a timeout or an empty reply
        // leaves m_dark false.
        const QDBusMessage reply = bus.call(read, QDBus::Block, 500);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            m_dark = unwrap(reply.arguments().constFirst()) == 1;
        bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                    SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    }

    bool prefersDark() const override { return m_dark; }

private slots:
    void onSettingChanged(const QString &ns, const QString &key, const QDBusVariant &value)
    {
        // The signal carries other settings too, so namespace and key must both match.
        if (ns != kNamespace || key != kKey)
            return;
        const bool dark = unwrap(value.variant()) == 1;
        if (dark != m_dark) {
            m_dark = dark;
            emit changed();
        }
    }

private:
    // The portal wraps the value in one or two variants.
    static uint unwrap(QVariant value)
    {
        // A doubly wrapped 1 takes two turns and yields 1; a value that isn't a number becomes 0,
        // hence not dark.
        while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
            value = value.value<QDBusVariant>().variant();
        return value.toUInt();
    }

    bool m_dark = false;
};

} // namespace

ColorScheme *createSystemColorScheme(QObject *parent)
{
    return new PortalColorScheme(parent);
}

} // namespace pdv::ui

#include "SystemColorScheme.moc"
