#include "core/text/DateText.h"

#include <gtest/gtest.h>

using namespace pdv;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

// Every test process runs with TZ=America/Sao_Paulo (UTC−3, no daylight saving since 2019).
TEST(DateText, ParsesStoredTimestampsAsUtc)
{
    const auto t = parseDbTimestamp(s(u"2025-03-05 17:05:09"));
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->toUTC(), QDateTime(QDate(2025, 3, 5), QTime(17, 5, 9), Qt::UTC));
    EXPECT_EQ(formatTime(t), s(u"14:05"));
    EXPECT_EQ(formatDate(t), s(u"05/03/2025"));
    EXPECT_EQ(formatDateTime(t), s(u"05/03/2025 14:05"));

    // A text with its own zone keeps it; "T" and "Z" forms are read as they stand.
    EXPECT_EQ(parseDbTimestamp(s(u"2025-03-05T17:05:09-03:00"))->toUTC().time(), QTime(20, 5, 9));
    EXPECT_EQ(parseDbTimestamp(s(u"2025-03-05T17:05:09Z"))->toUTC().time(), QTime(17, 5, 9));
    EXPECT_EQ(parseDbTimestamp(s(u"2025-03-05 17:05:09z"))->toUTC().time(), QTime(17, 5, 9));

    for (const char16_t *bad : {u"", u"ontem", u"2025-13-45 99:00:00"})
        EXPECT_FALSE(parseDbTimestamp(s(bad)).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(DateText, WritesADashForNothing)
{
    const QString dash(QChar(0x2014));
    EXPECT_EQ(formatTime(std::nullopt), dash);
    EXPECT_EQ(formatDate(std::nullopt), dash);
    EXPECT_EQ(formatDateTime(std::nullopt), dash);
}

TEST(DateText, FormatsDurations)
{
    const QDateTime start(QDate(2025, 3, 5), QTime(8, 0), Qt::UTC);
    const QString dash(QChar(0x2014));
    struct Case {
        qint64 seconds;
        QString expected;
    };
    const Case cases[] = {
        {0, s(u"0min")},       {59, s(u"0min")},      {45 * 60, s(u"45min")},
        {125 * 60, s(u"2h 5min")}, {3 * 3600, s(u"3h")}, {3 * 3600 + 59, s(u"3h")},
        {-60, dash},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatDuration(start, start.addSecs(c.seconds)), c.expected) << c.seconds;
    EXPECT_EQ(formatDuration(std::nullopt, start), dash);
    EXPECT_EQ(formatDuration(start, std::nullopt), dash);
}

// A key is a real calendar day in a four-digit year, the whole text and nothing else.
TEST(DateText, ReadsOnlyRealCalendarDaysAsKeys)
{
    struct Case {
        const char16_t *key;
        std::optional<QDate> expected;
    };
    const Case cases[] = {
        {u"2025-03-05", QDate(2025, 3, 5)},  {u"2024-02-29", QDate(2024, 2, 29)},
        {u"0001-01-01", QDate(1, 1, 1)},     {u"9999-12-31", QDate(9999, 12, 31)},
        {u"2025-02-29", std::nullopt},       {u"2025-02-30", std::nullopt},
        {u"2025-13-01", std::nullopt},       {u"2025-03-00", std::nullopt},
        {u"0000-01-01", std::nullopt},       {u"2025-3-5", std::nullopt},
        {u"05/03/2025", std::nullopt},       {u"2025-03-05 ", std::nullopt},
        {u"2025-03-05\n", std::nullopt},     {u"\n2025-03-05", std::nullopt},
        {u"12025-03-05", std::nullopt},      {u"2025-03-05Z", std::nullopt},
        {u"\u0662\u0660\u0662\u0665-03-05", std::nullopt}, {u"", std::nullopt},
    };
    for (const Case &c : cases) {
        const auto parsed = parseDateKey(s(c.key));
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << QString::fromUtf16(c.key).toStdString();
        if (parsed) {
            EXPECT_EQ(parsed->date(), *c.expected);
            EXPECT_EQ(parsed->time(), QTime(0, 0));
        }
    }
    EXPECT_FALSE(parseDateKey(s(u"2025-03-05") + QChar(0)).has_value());
    EXPECT_EQ(todayKey(), QDate::currentDate().toString(s(u"yyyy-MM-dd")));
}

TEST(DateText, RangeCoversWholeLocalDaysInUtc)
{
    const auto range = dateRangeToUtc(s(u"2025-03-01"), s(u"2025-03-05"));
    ASSERT_TRUE(range.has_value());
    EXPECT_EQ(range->inicio, s(u"2025-03-01 03:00:00"));
    EXPECT_EQ(range->fim, s(u"2025-03-06 02:59:59"));

    // A sale stored at 23:30 local of the last day falls inside; one a second later does not.
    EXPECT_LE(s(u"2025-03-06 02:30:00"), range->fim);
    EXPECT_GT(s(u"2025-03-06 03:00:00"), range->fim);

    EXPECT_FALSE(dateRangeToUtc(s(u"2025-03-01"), s(u"amanhã")).has_value());
    EXPECT_FALSE(dateRangeToUtc(s(u"x"), s(u"2025-03-01")).has_value());
    EXPECT_FALSE(dateRangeToUtc(s(u"2025-03-01"), s(u"2025-02-30")).has_value());

    // The last day there is ends at the last instant written in four digits, so the text
    // comparison of stored timestamps still finds the sales before it.
    const auto ultimo = dateRangeToUtc(s(u"2025-03-01"), s(u"9999-12-31"));
    ASSERT_TRUE(ultimo.has_value());
    EXPECT_EQ(ultimo->fim, s(u"9999-12-31 23:59:59"));
    EXPECT_LE(s(u"2025-03-06 02:30:00"), ultimo->fim);
}

// São Paulo's last daylight-saving changes: on 2018-11-04 the clocks skipped from
// 23:59:59 to 01:00 (UTC−3 to UTC−2), so that day had no midnight; on 2019-02-17 at
// 00:00 they went back to 23:00 of the 16th, whose last hour ran twice.
TEST(DateText, DaysAroundClockChangesKeepEveryInstant)
{
    struct Case {
        const char16_t *de;
        const char16_t *ate;
        const char16_t *inicio;
        const char16_t *fim;
    };
    const Case cases[] = {
        {u"2018-11-03", u"2018-11-03", u"2018-11-03 03:00:00", u"2018-11-04 02:59:59"},
        {u"2018-11-04", u"2018-11-04", u"2018-11-04 03:00:00", u"2018-11-05 01:59:59"},
        {u"2019-02-16", u"2019-02-16", u"2019-02-16 02:00:00", u"2019-02-17 02:59:59"},
        {u"2019-02-17", u"2019-02-17", u"2019-02-17 03:00:00", u"2019-02-18 02:59:59"},
    };
    for (const Case &c : cases) {
        const auto range = dateRangeToUtc(s(c.de), s(c.ate));
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->inicio, s(c.inicio)) << QString::fromUtf16(c.de).toStdString();
        EXPECT_EQ(range->fim, s(c.fim)) << QString::fromUtf16(c.ate).toStdString();
    }

    const auto semMeiaNoite = parseDateKey(s(u"2018-11-04"));
    ASSERT_TRUE(semMeiaNoite.has_value());
    EXPECT_EQ(semMeiaNoite->date(), QDate(2018, 11, 4));
    EXPECT_EQ(semMeiaNoite->time(), QTime(1, 0));
    EXPECT_EQ(formatDbTimestamp(*semMeiaNoite), s(u"2018-11-04 03:00:00"));
}
