#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace pdv {

// One value travelling to or from the database: null, integer, real, text or bytes.
// Truth values are written as the integers 1 and 0, so there is no boolean form.
class SqlValue {
public:
    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : m_value(qint64(v)) {}
    SqlValue(qint64 v) : m_value(v) {}
    SqlValue(double v) : m_value(v) {}
    SqlValue(const QString &v) : m_value(v) {}
    SqlValue(QString &&v) : m_value(std::move(v)) {}
    SqlValue(const QByteArray &v) : m_value(v) {}
    SqlValue(bool) = delete;
    template <typename T>
    SqlValue(const std::optional<T> &v)
    {
        if (v)
            *this = SqlValue(*v);
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isBlob() const { return std::holds_alternative<QByteArray>(m_value); }

    // Integer value; a real is truncated, text read as a number, null and bytes give 0.
    qint64 toInt() const;
    double toDouble() const;
    // Text value; numbers in decimal, null gives an empty text.
    QString toText() const;
    QByteArray toBlob() const;

    std::optional<qint64> toOptionalInt() const;
    std::optional<QString> toOptionalText() const;

    bool operator==(const SqlValue &other) const = default;

    using Storage = std::variant<std::monostate, qint64, double, QString, QByteArray>;
    const Storage &storage() const { return m_value; }

private:
    Storage m_value;
};

using SqlParams = std::vector<SqlValue>;

// One result row: the query's columns in order, each with its value.
class SqlRow {
public:
    SqlRow() = default;
    SqlRow(QStringList columns, std::vector<SqlValue> values)
        : m_columns(std::move(columns)), m_values(std::move(values))
    {
    }

    const QStringList &columns() const { return m_columns; }
    const std::vector<SqlValue> &values() const { return m_values; }
    bool has(QStringView column) const { return m_columns.indexOf(column) >= 0; }

    // The value of a column by name; a missing column reads as null.
    const SqlValue &operator[](QStringView column) const;

    qint64 integer(QStringView column) const { return (*this)[column].toInt(); }
    QString text(QStringView column) const { return (*this)[column].toText(); }
    std::optional<qint64> optInteger(QStringView column) const { return (*this)[column].toOptionalInt(); }
    std::optional<QString> optText(QStringView column) const { return (*this)[column].toOptionalText(); }

private:
    QStringList m_columns;
    std::vector<SqlValue> m_values;
};

using SqlRows = std::vector<SqlRow>;

} // namespace pdv
