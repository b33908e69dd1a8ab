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

#ifdef Q_OS_WIN
namespace {

// A crash ends the case as a failure that says what happened. Without this filter Wine
// starts its debugger, which prints a backtrace and then ends the process with status 0:
// CTest, which reads only the status, would count the crashed case as passed. Written
// with no allocation: the crash may be in the heap itself.
LONG WINAPI relatarFalhaGrave(EXCEPTION_POINTERS *info)
{
    char linha[160];
    const int n = std::snprintf(linha, sizeof linha, "\nunhandled exception 0x%08lx at %p: the test process ends\n",
                                info->ExceptionRecord->ExceptionCode, info->ExceptionRecord->ExceptionAddress);
    DWORD escritos = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), linha, DWORD(n > 0 ? n : 0), &escritos, nullptr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace
#endif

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
    SetUnhandledExceptionFilter(relatarFalhaGrave);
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
