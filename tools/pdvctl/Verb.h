#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <vector>

namespace pdvctl {

// Where a verb writes: its answer to out, failures to err.
struct Io {
    QTextStream &out;
    QTextStream &err;
};

// One pdvctl verb: "pdvctl <name> <args…>". run answers the exit status.
struct Verb {
    QString name;
    QString usage;
    int (*run)(const QStringList &args, Io &io);
};

// Each verb group lives in its own file and lists its verbs here.
std::vector<Verb> databaseVerbs(); // call, migrate, restore
std::vector<Verb> outputVerbs();   // printers, print-test, receipt, backup, export, import

} // namespace pdvctl
