#include "TestEnvironment.h"

#include <QtCore/QtGlobal>

#include <ctime>

namespace pdv::test {

void prepareTestEnvironment()
{
    const std::pair<const char *, const char *> defaults[] = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"LC_ALL", "C.UTF-8"},
        {"TZ", "America/Sao_Paulo"},
    };
    for (const auto &[name, value] : defaults) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, value);
    }
    tzset();
}

QString pdvctlPath()
{
    return QStringLiteral(PDV_PDVCTL_PATH);
}

QString appPath()
{
    return QStringLiteral(PDV_APP_PATH);
}

} // namespace pdv::test
