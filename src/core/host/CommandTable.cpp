#include "core/host/CommandTable.h"

#include "core/Failure.h"
#include "core/host/CommandArgs.h"

namespace pdv {

namespace {

// Commands whose implementation has not been wired in yet answer this text.
CommandTable::Handler notAvailable(const QString &name)
{
    return [name](const QJsonObject &) -> QJsonValue {
        throw BareError(QStringLiteral("Comando %1 ainda não disponível.").arg(name));
    };
}

} // namespace

CommandTable::CommandTable()
{
    add(QStringLiteral("registrar_venda"), [](const QJsonObject &args) {
        const VendaInput venda = decodeVendaInput(JsonArgs::root(QStringLiteral("registrar_venda"), args));
        return QJsonValue(registrarVenda(venda));
    });
    add(QStringLiteral("executar_transacao"), [](const QJsonObject &args) {
        const auto statements = decodeStatements(JsonArgs::root(QStringLiteral("executar_transacao"), args));
        return QJsonValue(executarTransacao(statements));
    });
    for (const char16_t *name : {u"list_printers", u"print_raw", u"export_csv", u"prepare_backup_path"})
        add(QString::fromUtf16(name), notAvailable(QString::fromUtf16(name)));
}

void CommandTable::add(const QString &name, Handler handler)
{
    m_handlers[name] = std::move(handler);
}

QJsonValue CommandTable::call(const QString &command, const QJsonObject &args) const
{
    const auto it = m_handlers.find(command);
    if (it == m_handlers.end())
        throw BareError(QStringLiteral("Command %1 not found").arg(command));
    return it->second(args);
}

QStringList CommandTable::names() const
{
    QStringList list;
    for (const auto &[name, handler] : m_handlers)
        list.append(name);
    return list;
}

} // namespace pdv
