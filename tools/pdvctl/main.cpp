// pdvctl: scripted access to the shop's data for shop IT and tests.

#include "Verb.h"

#include "core/AppInfo.h"
#include "core/Failure.h"
#include "core/text/TextoVisivel.h"

#include <QtCore/QCoreApplication>

namespace pdvctl {

// Replaces everything up to and including the program's path and leaves the rest of Qt's text
// after it. "Usage: /opt/pdvctl [options] venda" for the verb return becomes "uso: pdvctl return
// [opções] venda".
QString Argumentos::ajuda() const
{
    // Qt's help names the program by its path and speaks English: the first line is
    // ours, the headings are put in Portuguese.
    QString texto = helpText();
    const QString programa = QCoreApplication::arguments().value(0);
    const qsizetype nome = texto.indexOf(programa);
    // When the path is not in the text the first line stays as Qt wrote it; the headings are still
    // translated.
    if (nome >= 0)
        texto.replace(0, nome + programa.size(), QStringLiteral("uso: pdvctl ") + m_verbo);
    return texto.replace(QStringLiteral("[options]"), QStringLiteral("[opções]"))
        .replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nOpções:\n"))
        .replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\nArgumentos:\n"));
}

// An empty motivo prints the help alone, without a blank line before it. The parser's own error
// text also comes through here and may quote what was typed, hence the same filter as in falha.
int uso(Io &io, const Argumentos &args, const QString &motivo)
{
    if (!motivo.isEmpty())
        io.err << pdv::textoVisivel(motivo, true) << "\n\n";
    io.err << args.ajuda();
    return 2;
}

int falha(Io &io, const pdv::Failure &f)
{
    // The sentence may quote an argument ("Vale-troca … não encontrado."): no control
    // character of it reaches the terminal.
    io.err << pdv::textoVisivel(f.message(), true) << '\n';
    return 1;
}

namespace {

// Runs one verb with a parser of its own, so options of different verbs cannot clash. The help
// option is added before the verb declares its own, which means a verb must not declare -h or
// --help again.
int executar(const Verb &verb, const QStringList &args, Io &io)
{
    Argumentos lidos(verb.name);
    lidos.setApplicationDescription(verb.summary);
    const QCommandLineOption ajuda({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Mostra esta ajuda."));
    lidos.addOption(ajuda);
    verb.declare(lidos);
    // parse() expects the program name as the first element and skips it, so it is put back before
    // the arguments. Unlike process(), it neither prints nor exits on an error, which leaves the
    // wording and the status to uso.
    if (!lidos.parse(QStringList{QCoreApplication::arguments().value(0)} + args))
        return uso(io, lidos, lidos.errorText());
    // Checked before the verb runs: "pdvctl return --help" works without a sale number, which
    // devolver would otherwise demand.
    if (lidos.isSet(ajuda)) {
        io.out << lidos.ajuda();
        return 0;
    }
    return verb.run(lidos, io);
}

// Answers 2 because its usual callers print the list when no verb could be run; the help branch of
// main ignores that and answers 0.
int listarVerbos(const std::vector<Verb> &verbs, QTextStream &onde)
{
    onde << "uso: pdvctl <verbo> [opções] [argumentos]\n"
            "     pdvctl help <verbo>\n"
            "     pdvctl --version\n\nverbos:\n";
    for (const Verb &verb : verbs)
        onde << "  " << verb.name.leftJustified(12) << verb.summary << '\n';
    onde << "\npdvctl age como a TI da loja, com os direitos de um administrador: o que na tela\n"
            "pede o PIN de um administrador (cancelar, sangrias, importar, restaurar) passa aqui sem ele.\n";
    return 2;
}

} // namespace

} // namespace pdvctl

// Gathers the verbs, then handles the version, the help and finally the named verb, whose status
// becomes the status of the process. A call without arguments prints the list on err, a call for
// help prints it on out.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The help's "Usage:" line names the program as the first argument does.
    QCoreApplication::setApplicationName(pdv::appProductName());
    QCoreApplication::setApplicationVersion(pdv::appVersion());

    QTextStream out(stdout);
    QTextStream err(stderr);
    pdvctl::Io io{out, err};

    std::vector<pdvctl::Verb> verbs;
    // The order of the groups is the order of the printed list. If two verbs had the same name,
    // the look-up below would find the first.
    for (auto group : {&pdvctl::databaseVerbs, &pdvctl::outputVerbs, &pdvctl::trocaVerbs})
        for (pdvctl::Verb &verb : group())
            verbs.push_back(std::move(verb));
    // Answers a pointer into verbs, which stays valid because the vector is not changed after this
    // point.
    const auto acharVerbo = [&verbs](const QString &name) -> const pdvctl::Verb * {
        for (const pdvctl::Verb &verb : verbs) {
            if (verb.name == name)
                return &verb;
        }
        return nullptr;
    };

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return pdvctl::listarVerbos(verbs, err);
    const QString primeiro = args.takeFirst();
    if (primeiro == u"--version" || primeiro == u"-v") {
        out << "pdvctl " << pdv::appVersion() << '\n';
        return 0;
    }
    if (primeiro == u"help" || primeiro == u"--help" || primeiro == u"-h") {
        if (args.isEmpty()) {
            pdvctl::listarVerbos(verbs, out);
            return 0;
        }
        // "help return" is run as "return --help", so both spellings print the same text. Words
        // after the verb's name are ignored.
        if (const pdvctl::Verb *verb = acharVerbo(args.first()))
            return pdvctl::executar(*verb, {QStringLiteral("--help")}, io);
        err << QStringLiteral("pdvctl: verbo desconhecido: %1\n").arg(args.first());
        return 2;
    }
    if (const pdvctl::Verb *verb = acharVerbo(primeiro))
        return pdvctl::executar(*verb, args, io);
    err << QStringLiteral("pdvctl: verbo desconhecido: %1\n\n").arg(primeiro);
    return pdvctl::listarVerbos(verbs, err);
}
