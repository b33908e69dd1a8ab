#pragma once

#include <QtCore/QString>

namespace pdv::test {

// Makes a test run headless, in UTF-8 and in the shop's time zone (America/Sao_Paulo),
// unless the caller's environment already says otherwise. Call first thing in main.
// On Windows the time zone is the system's, and a crash ends the process with status 3
// after writing the exception's code and address to the standard error.
void prepareTestEnvironment();

// Answers `status` for main to return. Under Wine it ends the process at once instead,
// once the output is flushed: there a UI test's process, its cases all reported, at times
// never ends (seen waiting in libstdc++'s exit routine after the threads were stopped,
// and while the application object closed).
int finishTestRun(int status);

// The built command-line tool and application.
QString pdvctlPath();
QString appPath();

// `texto` as the command-line tool writes it to a pipe: the C runtime's text mode ends its
// lines in "\r\n" on Windows; elsewhere it is unchanged.
QString textoDoConsole(const QString &texto);

} // namespace pdv::test
