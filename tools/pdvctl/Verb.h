#pragma once

#include <QtCore/QCommandLineParser>
#include <QtCore/QStringList>
#include <QtCore/QTextStream>

#include <vector>

namespace pdv {
class Failure;
}

namespace pdvctl {

// Where a verb writes: its answer to out, failures to err.
struct Io {
    QTextStream &out;
    QTextStream &err;
};

// A verb's command line, read by the verb's own parser.
class Argumentos : public QCommandLineParser {
public:
    explicit Argumentos(const QString &verbo) : m_verbo(verbo) {}
    // "uso: pdvctl <verbo> [opções] <argumentos>" and what each option and argument means.
    QString ajuda() const;

private:
    QString m_verbo;
};

// One pdvctl verb: "pdvctl <name> [opções] <argumentos>". `declare` adds its options and
// arguments to its parser, which also gives "pdvctl help <name>"; `run` is called once
// the parser has read the command line, and answers the exit status.
struct Verb {
    QString name;
    QString summary; // one line of "pdvctl help"
    void (*declare)(QCommandLineParser &parser);
    int (*run)(const Argumentos &args, Io &io);
};

// Exit status 2 with the verb's help on err: the arguments do not fit the verb.
int uso(Io &io, const Argumentos &args, const QString &motivo = {});
// Exit status 1 with the failure's sentence on err.
int falha(Io &io, const pdv::Failure &f);

// Each verb group lives in its own file and lists its verbs here.
std::vector<Verb> databaseVerbs(); // call, migrate, restore
std::vector<Verb> outputVerbs();   // printers, print-test, receipt, backup, export, import
std::vector<Verb> trocaVerbs();    // return, vale

} // namespace pdvctl
