/*
 * Turns a command's JSON arguments into typed values, or stops at the first bad field with a
 * BareError. Each reader looks its field up, checks the JSON type and, on a mismatch, passes the
 * text from describe and the field's place to fail. Record and element readers return new JsonArgs
 * holding the nested object, the command, the argument's name and the path so far, so an error
 * deep inside still tells where it happened.
 */
#include "core/host/JsonArgs.h"

#include "core/Failure.h"

#include <QtCore/QCborValue>
#include <QtCore/QJsonDocument>

namespace pdv {

JsonArgs::JsonArgs(QString command, QString argument, QJsonObject record, QString path)
    : m_command(std::move(command)), m_argument(std::move(argument)), m_record(std::move(record)),
      m_path(std::move(path))
{
}

// Words a value for the "invalid type" messages: 2.5 gives "floating point `2.5`", and an
// undefined value falls to "nothing".
QString JsonArgs::describe(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("boolean `%1`").arg(value.toBool() ? u"true" : u"false");
    case QJsonValue::Double: {
        // QJsonValue has one type for all numbers; the CBOR form tells integers from fractions,
        // the same test toInteger applies.
        const QCborValue number = QCborValue::fromJsonValue(value);
        if (number.isInteger())
            return QStringLiteral("integer `%1`").arg(number.toInteger());
        // 17 significant digits are enough to tell any two doubles apart.
        return QStringLiteral("floating point `%1`").arg(value.toDouble(), 0, 'g', 17);
    }
    case QJsonValue::String:
        return QStringLiteral("string \"%1\"").arg(value.toString());
    case QJsonValue::Array:
        return QStringLiteral("sequence");
    case QJsonValue::Object:
        return QStringLiteral("map");
    default:
        return QStringLiteral("nothing");
    }
}

// With argument `venda` and where `itens[0]`, the text names `venda` and ends in " at `itens[0]`".
// With no argument set, where `itens[2]` is cut at the bracket, so `itens` is named and no place
// is added.
void JsonArgs::fail(const QString &reason, const QString &where) const
{
    // At the top level the failing field is itself the argument; deeper, the path says where.
    const QString argument = m_argument.isEmpty() ? where.section(u'[', 0, 0) : m_argument;
    QString text = QStringLiteral("invalid args `%1` for command `%2`: %3").arg(argument, m_command, reason);
    if (!m_argument.isEmpty() && !where.isEmpty())
        text += QStringLiteral(" at `%1`").arg(where);
    throw BareError(text);
}

// Path of a field from the argument down, joined by dots: `caixa_id` under `itens[0]` becomes
// `itens[0].caixa_id`.
QString JsonArgs::at(const QString &field) const
{
    return m_path.isEmpty() ? field : m_path + u'.' + field;
}

// Only absence is refused here; a null is returned as it is and fails the caller's type check.
QJsonValue JsonArgs::required(const QString &field) const
{
    const auto it = m_record.constFind(field);
    if (it == m_record.constEnd()) {
        // At the top level the missing key is a whole argument, which has its own wording; deeper,
        // the place given is the enclosing record, since the field itself does not exist.
        if (m_argument.isEmpty())
            throw BareError(QStringLiteral("command %1 missing required key %2").arg(m_command, field));
        fail(QStringLiteral("missing field `%1`").arg(field), m_path);
    }
    return *it;
}

qint64 JsonArgs::toInteger(const QJsonValue &value, const QString &where) const
{
    // Integers only: a number with a fraction, or beyond the signed 64-bit range, is refused.
    const QCborValue number = QCborValue::fromJsonValue(value);
    if (!number.isInteger())
        fail(QStringLiteral("invalid type: %1, expected i64").arg(describe(value)), where);
    return number.toInteger();
}

qint64 JsonArgs::integer(const QString &field) const
{
    return toInteger(required(field), at(field));
}

std::optional<qint64> JsonArgs::optInteger(const QString &field) const
{
    const QJsonValue value = m_record.value(field);
    // QJsonObject::value answers Undefined for an absent key, so both tests are needed to cover
    // absent and null.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return toInteger(value, at(field));
}

QString JsonArgs::text(const QString &field) const
{
    const QJsonValue value = required(field);
    if (!value.isString())
        fail(QStringLiteral("invalid type: %1, expected a string").arg(describe(value)), at(field));
    return value.toString();
}

std::optional<QString> JsonArgs::optText(const QString &field) const
{
    const QJsonValue value = m_record.value(field);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        fail(QStringLiteral("invalid type: %1, expected a string").arg(describe(value)), at(field));
    return value.toString();
}

QJsonArray JsonArgs::array(const QString &field) const
{
    const QJsonValue value = required(field);
    if (!value.isArray())
        fail(QStringLiteral("invalid type: %1, expected a sequence").arg(describe(value)), at(field));
    return value.toArray();
}

std::optional<QJsonArray> JsonArgs::optArray(const QString &field) const
{
    // Tests presence alone: a null goes on to array and is refused as an invalid type.
    if (!m_record.contains(field))
        return std::nullopt;
    return array(field);
}

JsonArgs JsonArgs::record(const QString &field) const
{
    const QJsonValue value = required(field);
    if (!value.isObject())
        fail(QStringLiteral("invalid type: %1, expected a map").arg(describe(value)), at(field));
    // The first step down from the top level sets the argument and leaves the path empty, because
    // paths start inside the argument. Later steps keep the argument and lengthen the path.
    return {m_command, m_argument.isEmpty() ? field : m_argument, value.toObject(),
            m_argument.isEmpty() ? QString() : at(field)};
}

std::optional<JsonArgs> JsonArgs::optRecord(const QString &field) const
{
    const QJsonValue value = m_record.value(field);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return record(field);
}

JsonArgs JsonArgs::argumentRecord(const QString &argument) const
{
    const QJsonValue value = required(argument);
    if (!value.isObject())
        fail(QStringLiteral("invalid type: %1, expected a map").arg(describe(value)), argument);
    return {m_command, argument, value.toObject()};
}

JsonArgs JsonArgs::element(const QString &field, const QJsonArray &array, qsizetype index) const
{
    // The index is zero-based and becomes part of the path, so errors in the element's own fields
    // point to it. `array` should be the one read from `field`, as the path is built from that
    // name.
    const QString where = QStringLiteral("%1[%2]").arg(at(field)).arg(index);
    const QJsonValue value = array.at(index);
    if (!value.isObject())
        fail(QStringLiteral("invalid type: %1, expected a map").arg(describe(value)), where);
    return {m_command, m_argument.isEmpty() ? field : m_argument, value.toObject(), where};
}

} // namespace pdv
