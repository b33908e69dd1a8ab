/*
 * Converts a stored value to the type a caller asks for by testing the variant's alternatives in
 * turn. A form with no conversion gives zero or an empty result instead of an error, so callers
 * that must tell null apart use the optional readers.
 */
#include "core/data/SqlValue.h"

namespace pdv {

qint64 SqlValue::toInt() const
{
    if (const auto *i = std::get_if<qint64>(&m_value))
        return *i;
    if (const auto *d = std::get_if<double>(&m_value))
        return qint64(*d);
    if (const auto *s = std::get_if<QString>(&m_value))
        return s->toLongLong();
    return 0;
}

double SqlValue::toDouble() const
{
    if (const auto *i = std::get_if<qint64>(&m_value))
        return double(*i);
    if (const auto *d = std::get_if<double>(&m_value))
        return *d;
    if (const auto *s = std::get_if<QString>(&m_value))
        return s->toDouble();
    return 0.0;
}

QString SqlValue::toText() const
{
    if (const auto *s = std::get_if<QString>(&m_value))
        return *s;
    if (const auto *i = std::get_if<qint64>(&m_value))
        return QString::number(*i);
    // Seventeen significant digits let any double be read back unchanged, at the price of 0.1
    // showing as 0.10000000000000001.
    if (const auto *d = std::get_if<double>(&m_value))
        return QString::number(*d, 'g', 17);
    if (const auto *b = std::get_if<QByteArray>(&m_value))
        return QString::fromUtf8(*b);
    return {};
}

QByteArray SqlValue::toBlob() const
{
    if (const auto *b = std::get_if<QByteArray>(&m_value))
        return *b;
    return toText().toUtf8();
}

std::optional<qint64> SqlValue::toOptionalInt() const
{
    if (isNull())
        return std::nullopt;
    return toInt();
}

std::optional<QString> SqlValue::toOptionalText() const
{
    if (isNull())
        return std::nullopt;
    return toText();
}

const SqlValue &SqlRow::operator[](QStringView column) const
{
    // Static because a reference to it is returned and must outlive the call.
    static const SqlValue nulo;
    const qsizetype i = m_columns.indexOf(column);
    return i >= 0 ? m_values[size_t(i)] : nulo;
}

} // namespace pdv
