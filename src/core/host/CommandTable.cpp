/*
 * Maps command names to handlers that decode a JSON record, run one host function and wrap its
 * answer as JSON. The constructor fills the map and nothing adds to it later; call looks a name up
 * and runs its handler on the caller's thread. The handlers capture nothing, so each call depends
 * only on its arguments and on what the host function reaches.
 */
#include "core/host/CommandTable.h"

#include "core/Failure.h"
#include "core/host/CommandArgs.h"
#include "core/host/FileCommands.h"
#include "core/host/PrinterCommands.h"

#include <QtCore/QJsonArray>

namespace pdv {

namespace {

// A list of byte values, each an integer from 0 to 255.
QByteArray decodeBytes(const JsonArgs &root, const QString &field)
{
    const QJsonArray values = root.array(field);
    QByteArray bytes;
    bytes.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // The position goes into the failure: for `data` holding 72 and 300, the second value is
        // reported at "data[1]".
        const QString where = QStringLiteral("%1[%2]").arg(field).arg(i);
        const qint64 value = root.toInteger(values.at(i), where);
        // The range is checked before the cast, because char would silently keep only the low
        // eight bits: 300 would become 44.
        if (value < 0 || value > 255)
            root.fail(QStringLiteral("invalid value: integer `%1`, expected u8").arg(value), where);
        bytes.append(char(value));
    }
    return bytes;
}

} // namespace

CommandTable::CommandTable()
{
    add(QStringLiteral("registrar_venda"), [](const QJsonObject &args) {
        // The name given to JsonArgs::root repeats the registered one; keep the two equal when
        // renaming a command.
        const VendaInput venda = decodeVendaInput(JsonArgs::root(QStringLiteral("registrar_venda"), args));
        return QJsonValue(registrarVenda(venda));
    });
    add(QStringLiteral("executar_transacao"), [](const QJsonObject &args) {
        const auto statements = decodeStatements(JsonArgs::root(QStringLiteral("executar_transacao"), args));
        return QJsonValue(executarTransacao(statements));
    });
    add(QStringLiteral("list_printers"),
        [](const QJsonObject &) { return QJsonValue(QJsonArray::fromStringList(listPrinters())); });
    add(QStringLiteral("print_raw"), [](const QJsonObject &args) {
        const JsonArgs root = JsonArgs::root(QStringLiteral("print_raw"), args);
        const QString printerName = root.text(QStringLiteral("printerName"));
        // The whole byte list is decoded before printRaw is called, so a bad value near the end
        // sends nothing to the printer.
        const QByteArray data = decodeBytes(root, QStringLiteral("data"));
        printRaw(printerName, data);
        return QJsonValue(QJsonValue::Null);
    });
    add(QStringLiteral("export_csv"), [](const QJsonObject &args) {
        const JsonArgs root = JsonArgs::root(QStringLiteral("export_csv"), args);
        const QString filename = root.text(QStringLiteral("filename"));
        const QString content = root.text(QStringLiteral("content"));
        return QJsonValue(exportCsv(filename, content));
    });
    add(QStringLiteral("prepare_backup_path"), [](const QJsonObject &args) {
        const auto path =
            prepareBackupPath(JsonArgs::root(QStringLiteral("prepare_backup_path"), args).text(QStringLiteral("date")));
        // An empty result from prepareBackupPath, given when that date's copy already exists, is
        // answered as JSON null and not as a failure.
        return path ? QJsonValue(*path) : QJsonValue(QJsonValue::Null);
    });
}

void CommandTable::add(const QString &name, Handler handler)
{
    // Registering a name again would replace its earlier handler.
    m_handlers[name] = std::move(handler);
}

QJsonValue CommandTable::call(const QString &command, const QJsonObject &args) const
{
    // find leaves the map as it is; operator[] would insert an empty handler for an unknown name
    // and cannot be used in a const method.
    const auto it = m_handlers.find(command);
    if (it == m_handlers.end())
        throw BareError(QStringLiteral("Command %1 not found").arg(command));
    return it->second(args);
}

QStringList CommandTable::names() const
{
    QStringList list;
    // The map keeps its keys sorted, so the names come out in QString order, not in the order of
    // registration.
    for (const auto &[name, handler] : m_handlers)
        list.append(name);
    return list;
}

} // namespace pdv
