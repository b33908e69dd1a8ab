#include "TestEnvironment.h"

#include <QtCore/QtGlobal>

#include <ctime>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#endif

namespace pdv::test {

void prepareTestEnvironment()
{
    const std::pair<const char *, const char *> defaults[] = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"LC_ALL", "C.UTF-8"},
#ifndef Q_OS_WIN
        // On Windows the zone is the system's (scripts/windows/wine.sh sets Wine's), and the
        // C runtime reads TZ in a form of its own.
        {"TZ", "America/Sao_Paulo"},
#endif
    };
    for (const auto &[name, value] : defaults) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, value);
    }
    tzset();
#ifdef Q_OS_WIN
    // CTest reads the list of cases (--gtest_list_tests) splitting on "\n" only: a text-mode
    // "\r\n" would end every suite name in "\r".
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

int finishTestRun(int status)
{
#ifdef Q_OS_WIN
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr) {
        std::fflush(nullptr);
        TerminateProcess(GetCurrentProcess(), UINT(status));
    }
#endif
    return status;
}

QString pdvctlPath()
{
    return QStringLiteral(PDV_PDVCTL_PATH);
}

QString appPath()
{
    return QStringLiteral(PDV_APP_PATH);
}

QString textoDoConsole(const QString &texto)
{
#ifdef Q_OS_WIN
    QString comoEscrito = texto;
    return comoEscrito.replace(u'\n', QStringLiteral("\r\n"));
#else
    return texto;
#endif
}

} // namespace pdv::test
