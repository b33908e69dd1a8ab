// pdvctl: scripted access to the shop's data for shop IT and tests.

#include "Verb.h"

#include "core/AppInfo.h"

#include <QtCore/QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(pdv::appProductName());
    QCoreApplication::setApplicationVersion(pdv::appVersion());

    QTextStream out(stdout);
    QTextStream err(stderr);
    pdvctl::Io io{out, err};

    std::vector<pdvctl::Verb> verbs;
    for (auto group : {&pdvctl::databaseVerbs, &pdvctl::outputVerbs})
        for (pdvctl::Verb &verb : group())
            verbs.push_back(std::move(verb));

    QStringList args = QCoreApplication::arguments().mid(1);
    if (!args.isEmpty()) {
        const QString name = args.takeFirst();
        for (const pdvctl::Verb &verb : verbs) {
            if (verb.name == name)
                return verb.run(args, io);
        }
        err << QStringLiteral("pdvctl: verbo desconhecido: %1\n").arg(name);
    }
    err << "uso:\n";
    for (const pdvctl::Verb &verb : verbs)
        err << "  pdvctl " << verb.usage << '\n';
    return 2;
}
