#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>

#include <optional>

namespace pdv {

// Reads one record of named command arguments. Fields are looked up by exact name and
// unknown fields are ignored; a missing or ill-typed field throws BareError naming the
// command, the argument and the reason, e.g.
// "invalid args `venda` for command `registrar_venda`: missing field `caixa_id` at `itens[0]`".
class JsonArgs {
public:
    JsonArgs(QString command, QString argument, QJsonObject record, QString path = {});

    // The top-level argument record of a command call.
    static JsonArgs root(const QString &command, const QJsonObject &args) { return {command, {}, args}; }

    qint64 integer(const QString &field) const;
    std::optional<qint64> optInteger(const QString &field) const; // absent or null: nothing
    QString text(const QString &field) const;
    std::optional<QString> optText(const QString &field) const;
    QJsonArray array(const QString &field) const;
    std::optional<QJsonArray> optArray(const QString &field) const; // absent (not null): nothing
    JsonArgs record(const QString &field) const;
    std::optional<JsonArgs> optRecord(const QString &field) const; // absent or null: nothing

    // A top-level argument of the call as a record ("venda").
    JsonArgs argumentRecord(const QString &argument) const;
    // An element of an array field, as a record.
    JsonArgs element(const QString &field, const QJsonArray &array, qsizetype index) const;

    // Reading rules shared with other commands' element checks.
    qint64 toInteger(const QJsonValue &value, const QString &where) const;
    [[noreturn]] void fail(const QString &reason, const QString &where = {}) const;
    static QString describe(const QJsonValue &value);

private:
    QJsonValue required(const QString &field) const;
    QString at(const QString &field) const;

    QString m_command;
    QString m_argument;
    QJsonObject m_record;
    QString m_path;
};

} // namespace pdv
