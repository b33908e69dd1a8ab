#include "Verb.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Migrations.h"
#include "core/host/CommandTable.h"
#include "core/platform/KnownFolders.h"
#include "core/services/RestauracaoBanco.h"

#include <QtCore/QDir>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLockFile>

namespace pdvctl {

namespace {

// pdvctl call <command> '<json>': prints the JSON answer, or the failure text.
int call(const QStringList &args, Io &io)
{
    if (args.size() != 2) {
        io.err << "uso: pdvctl call <comando> '<json>'\n";
        return 2;
    }
    const QString &command = args.at(0);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(args.at(1).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        io.err << QStringLiteral("invalid args for command `%1`: %2\n")
                      .arg(command, doc.isNull() ? error.errorString()
                                                 : QStringLiteral("expected a JSON record of named arguments"));
        return 1;
    }
    try {
        pdv::CommandTable table;
        const QStringList needsDatabase{QStringLiteral("registrar_venda"), QStringLiteral("executar_transacao")};
        // Like the application, this tool loads and migrates the database before the
        // transaction commands use it.
        if (needsDatabase.contains(command))
            pdv::getDb();
        const QJsonValue answer = table.call(command, doc.object());
        // Wrap in an array so that any JSON value (number, text, null) can be written.
        const QByteArray json = QJsonDocument(QJsonArray{answer}).toJson(QJsonDocument::Compact);
        io.out << QString::fromUtf8(json.mid(1, json.size() - 2)) << '\n';
        return 0;
    } catch (const pdv::Failure &failure) {
        io.err << failure.message() << '\n';
        return 1;
    }
}

// pdvctl migrate: opens and migrates the database in the data folder, prints its version.
int migrate(const QStringList &args, Io &io)
{
    if (!args.isEmpty()) {
        io.err << "uso: pdvctl migrate\n";
        return 2;
    }
    try {
        io.out << pdv::userVersion(pdv::getDb()) << '\n';
        return 0;
    } catch (const pdv::Failure &failure) {
        io.err << failure.message() << '\n';
        return 1;
    }
}

// pdvctl restore <file>: replaces the database with a copy (the current one is kept in
// the backups folder first) and migrates it; prints the layout version and where the
// replaced database was kept. Refused while the application is open.
int restore(const QStringList &args, Io &io)
{
    if (args.size() != 1) {
        io.err << "uso: pdvctl restore <arquivo>\n";
        return 2;
    }
    // The window's own lock ("pdv.lock"): never swap the file under an open PDV, and keep
    // one from starting until the restore is done.
    QLockFile janela(QDir(pdv::appDataFolder()).filePath(QStringLiteral("pdv.lock")));
    janela.setStaleLockTime(0);
    if (!janela.tryLock(0)) {
        io.err << "O PDV está aberto neste computador: feche-o antes de restaurar.\n";
        return 1;
    }
    try {
        const QString salva = pdv::restaurarCopia(args.at(0));
        io.out << QStringLiteral("Banco restaurado de %1 (versão %2).\n")
                      .arg(args.at(0))
                      .arg(pdv::userVersion(pdv::getDb()));
        if (!salva.isEmpty())
            io.out << QStringLiteral("O banco substituído foi guardado em %1\n").arg(salva);
        return 0;
    } catch (const pdv::Failure &failure) {
        io.err << failure.message() << '\n';
        return 1;
    }
}

} // namespace

std::vector<Verb> databaseVerbs()
{
    return {
        {QStringLiteral("call"), QStringLiteral("call <comando> '<json>'"), &call},
        {QStringLiteral("migrate"), QStringLiteral("migrate"), &migrate},
        {QStringLiteral("restore"), QStringLiteral("restore <arquivo>"), &restore},
    };
}

} // namespace pdvctl
