#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

namespace pdv {

// Slows a guesser at the access screen. After TENTATIVAS_LIVRES wrong PINs in a row for a
// user, each further try waits a growing delay (30 s, doubling, at most 15 min); a correct
// PIN clears the count. The counts live in a small file of the data folder, so closing and
// opening the program does not reset them.
inline constexpr int TENTATIVAS_LIVRES = 5;

// Seconds the user must still wait before the next try, or nothing when a try is allowed now.
std::optional<qint64> esperaParaTentar(const QString &nome, const QDateTime &agora = QDateTime::currentDateTimeUtc());
void registrarPinErrado(const QString &nome, const QDateTime &agora = QDateTime::currentDateTimeUtc());
void registrarPinCerto(const QString &nome);

// "Muitas tentativas com PIN incorreto. Tente de novo em 0:30." for that many seconds.
QString mensagemEspera(qint64 segundos);

} // namespace pdv
