#include "Verb.h"

#include "core/Failure.h"
#include "core/data/Database.h"
#include "core/data/Migrations.h"
#include "core/host/CommandTable.h"
#include "core/platform/KnownFolders.h"
#include "core/services/RestauracaoBanco.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLockFile>

namespace pdvctl {

namespace {

// pdvctl call <command> '<json>': prints the JSON answer, or the failure text.
void declararCall(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("comando"), QStringLiteral("O comando, como registrar_venda."));
    p.addPositionalArgument(QStringLiteral("json"), QStringLiteral("Os argumentos nomeados, um registro JSON."),
                            QStringLiteral("'<json>'"));
}
int call(const Argumentos &lidos, Io &io)
{
    const QStringList args = lidos.positionalArguments();
    if (args.size() != 2)
        return uso(io, lidos);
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
        return falha(io, failure);
    }
}

// pdvctl migrate: opens and migrates the database in the data folder, prints its version.
void declararMigrate(QCommandLineParser &) {}
int migrate(const Argumentos &args, Io &io)
{
    if (!args.positionalArguments().isEmpty())
        return uso(io, args);
    try {
        io.out << pdv::userVersion(pdv::getDb()) << '\n';
        return 0;
    } catch (const pdv::Failure &failure) {
        return falha(io, failure);
    }
}

// pdvctl restore <file>: replaces the database with a copy (the current one is kept in
// the backups folder first) and migrates it; prints the layout version and where the
// replaced database was kept. Refused while the application is open.
void declararRestore(QCommandLineParser &p)
{
    p.addPositionalArgument(QStringLiteral("arquivo"), QStringLiteral("A cópia do banco a restaurar."));
}
int restore(const Argumentos &lidos, Io &io)
{
    const QStringList args = lidos.positionalArguments();
    if (args.size() != 1)
        return uso(io, lidos);
    // The window's own lock: never swap the file under an open PDV, and keep one from
    // starting until the restore is done.
    QLockFile janela(pdv::windowLockPath());
    janela.setStaleLockTime(0);
    if (!janela.tryLock(0)) {
        io.err << "O PDV está aberto neste computador: feche-o antes de restaurar.\n";
        return 1;
    }
    try {
        const QString salva = pdv::restaurarCopia(args.at(0), pdv::Solicitante::ti());
        io.out << QStringLiteral("Banco restaurado de %1 (versão %2).\n")
                      .arg(args.at(0))
                      .arg(pdv::userVersion(pdv::getDb()));
        if (!salva.isEmpty())
            io.out << QStringLiteral("O banco substituído foi guardado em %1\n").arg(salva);
        return 0;
    } catch (const pdv::Failure &failure) {
        return falha(io, failure);
    }
}

} // namespace

std::vector<Verb> databaseVerbs()
{
    return {
        {QStringLiteral("call"), QStringLiteral("Chama um comando com argumentos JSON e escreve a resposta JSON."),
         &declararCall, &call},
        {QStringLiteral("migrate"), QStringLiteral("Abre e atualiza o banco; escreve a versão do formato."),
         &declararMigrate, &migrate},
        {QStringLiteral("restore"), QStringLiteral("Substitui o banco por uma cópia (com o PDV fechado)."),
         &declararRestore, &restore},
    };
}

} // namespace pdvctl
