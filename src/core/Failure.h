#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

namespace pdv {

// Base of every failure the core throws. Screens tell the two kinds apart:
// a RuleError carries a final Portuguese sentence meant for the user, a BareError
// carries text from the database, the host or the operating system.
class Failure : public std::exception {
public:
    explicit Failure(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

class RuleError : public Failure {
public:
    using Failure::Failure;
};

class BareError : public Failure {
public:
    using Failure::Failure;
};

} // namespace pdv
