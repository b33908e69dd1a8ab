#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

namespace pdv {

// Reads a stored UTC timestamp ("2025-03-05 17:05:09"); texts with a zone keep it.
std::optional<QDateTime> parseDbTimestamp(const QString &texto);

// Local-time texts; "—" for nothing.
QString formatTime(const std::optional<QDateTime> &instante);     // 14:05
QString formatDate(const std::optional<QDateTime> &instante);     // 05/03/2025
QString formatDateTime(const std::optional<QDateTime> &instante); // 05/03/2025 14:05

// "45min", "2h 5min", "3h"; "—" when either end is missing or the end comes first.
QString formatDuration(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim);

// Today's local date as "2025-03-05".
QString todayKey();
QString dateKey(const QDate &data);

// Accepts only "YYYY-MM-DD" and answers the first instant of that local day (midnight,
// or the first time after a skipped midnight); out-of-range
// months and days roll over as calendar arithmetic does (2025-02-30 is 2 March).
std::optional<QDateTime> parseDateKey(const QString &chave);

struct IntervaloUtc {
    QString inicio; // the first instant of the first local day, in UTC, stored-timestamp form
    QString fim;    // the last second of the last local day (a repeated hour included), the same
};

// Bounds for "data_hora BETWEEN ? AND ?" that select whole local days.
std::optional<IntervaloUtc> dateRangeToUtc(const QString &de, const QString &ate);

// Printed documents: a stored timestamp (UTC when it carries no zone) as local
// "14/12/2025, 10:30" or "10:30"; empty when it cannot be read.
QString formatDataHora(const QString &timestamp);
QString formatHora(const QString &timestamp);

// A UTC instant written as the database writes CURRENT_TIMESTAMP.
QString formatDbTimestamp(const QDateTime &instante);

} // namespace pdv
