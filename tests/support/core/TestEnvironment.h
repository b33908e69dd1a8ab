#pragma once

#include <QtCore/QString>

namespace pdv::test {

// Makes a test run headless, in UTF-8 and in the shop's time zone (America/Sao_Paulo),
// unless the caller's environment already says otherwise. Call first thing in main.
// On Windows the time zone is the system's.
void prepareTestEnvironment();

// Answers `status` for main to return. Under Wine it ends the process at once instead,
// once the output is flushed: after the spooler client's threads have run in a process,
// Wine can end one of them in the middle of a heap call at exit, and the exit routines
// of the DLLs that come after (libstdc++'s) then wait forever.
int finishTestRun(int status);

// The built command-line tool and application.
QString pdvctlPath();
QString appPath();

// `texto` as the command-line tool writes it to a pipe: the C runtime's text mode ends its
// lines in "\r\n" on Windows; elsewhere it is unchanged.
QString textoDoConsole(const QString &texto);

} // namespace pdv::test
