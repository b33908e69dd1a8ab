/*
 * Lets gtest print Qt strings and lists as quoted text; it finds PrintTo through the argument's
 * namespace, hence the Qt namespace macros around the overloads.
 */
#pragma once

// Readable gtest output for Qt values.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *os << '}';
}
QT_END_NAMESPACE
