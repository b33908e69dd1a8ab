#include "core/platform/FileReveal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>

namespace pdv {

namespace {

const QString kServico = QStringLiteral("org.freedesktop.FileManager1");

// Asks a running (or activatable) file manager to open the folder with the file
// selected; the call is sent without waiting for the answer.
bool mostrarPorDBus(const QString &filePath)
{
    if (QCoreApplication::instance() == nullptr)
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr)
        return false;
    const bool registrado = bus.interface()->isServiceRegistered(kServico).value();
    if (!registrado && !bus.interface()->activatableServiceNames().value().contains(kServico))
        return false;
    QDBusMessage chamada = QDBusMessage::createMethodCall(kServico, QStringLiteral("/org/freedesktop/FileManager1"),
                                                          kServico, QStringLiteral("ShowItems"));
    chamada << QStringList{QUrl::fromLocalFile(filePath).toString()} << QString();
    return bus.send(chamada);
}

} // namespace

void revealInFileManager(const QString &filePath)
{
    if (mostrarPorDBus(filePath))
        return;
    // Without the file manager service, the folder is opened with the desktop's
    // default handler.
    QProcess::startDetached(QStringLiteral("xdg-open"), {QFileInfo(filePath).absolutePath()});
}

} // namespace pdv
