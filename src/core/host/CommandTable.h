#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>

namespace pdv {

// The host's six named commands, called with one JSON record of named arguments and
// answering JSON. Arguments are decoded before anything runs (see JsonArgs); failures
// throw Failure with the command's text. Calls are synchronous: the two transaction
// commands block on the database, so callers on the GUI thread go through runAsync.
class CommandTable {
public:
    using Handler = std::function<QJsonValue(const QJsonObject &args)>;

    CommandTable();

    QJsonValue call(const QString &command, const QJsonObject &args) const;
    QStringList names() const;

private:
    void add(const QString &name, Handler handler);

    std::map<QString, Handler> m_handlers;
};

} // namespace pdv
