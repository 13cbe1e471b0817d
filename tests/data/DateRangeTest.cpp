/*
 * Pins down which German date texts CDateRange::Parse accepts, the first and last day it makes of
 * them, and which moments Contains lets in. Parse returns false for a text it refuses and then
 * leaves the earlier range as it was. An open end is a null QDate and sets no limit on that side.
 */
#include "data/DateRange.h"

#include <gtest/gtest.h>

namespace {

COleDateTime Day(int year, int month, int day, int hour = 0)
{
    return COleDateTime(year, month, day, hour, 0, 0);
}

TEST(DateRangeTest, ReadsTheGermanFormsWithBothEndsIncluded)
{
    // Each end is widened to its own period: in "2023-03.2024" the first becomes 1 January 2023
    // and the last 31 March 2024.
    const struct
    {
        const char* text;
        QDate first;
        QDate last;
    } cases[] = {
        {"01.01.2024-31.03.2024", {2024, 1, 1}, {2024, 3, 31}},
        {" 1.1.2024 - 31.3.2024 ", {2024, 1, 1}, {2024, 3, 31}},
        {"2024", {2024, 1, 1}, {2024, 12, 31}},
        {"02.2024", {2024, 2, 1}, {2024, 2, 29}},
        {"02.2023", {2023, 2, 1}, {2023, 2, 28}},
        {"05.03.2024", {2024, 3, 5}, {2024, 3, 5}},
        {"ab 01.01.2024", {2024, 1, 1}, {}},
        {"ab 2024", {2024, 1, 1}, {}},
        {"bis 31.12.2023", {}, {2023, 12, 31}},
        {"bis 06.2023", {}, {2023, 6, 30}},
        {"2023-03.2024", {2023, 1, 1}, {2024, 3, 31}},
    };
    for (const auto& c : cases) {
        CDateRange range;
        ASSERT_TRUE(range.Parse(QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(range.First(), c.first) << c.text;
        EXPECT_EQ(range.Last(), c.last) << c.text;
    }
}

TEST(DateRangeTest, RefusesWhatIsNoRangeAndKeepsThePreviousOne)
{
    CDateRange range;
    ASSERT_TRUE(range.Parse(QStringLiteral("2024")));
    for (const char* text : {"", "gestern", "31.02.2024", "13.2024", "31.12.2024-01.01.2024", "ab",
                             "bis morgen", "2024-", "-2024", "01.01.24", "2024-2025-2026", "0099"}) {
        EXPECT_FALSE(range.Parse(QString::fromUtf8(text))) << text;
        // One range serves all the texts, so a refusal that had already overwritten an end would
        // show here.
        EXPECT_EQ(range.First(), QDate(2024, 1, 1)) << text;
        EXPECT_EQ(range.Last(), QDate(2024, 12, 31)) << text;
    }
}

TEST(DateRangeTest, ContainsTheDaysOfItsEndsButNoEntryWithoutADate)
{
    CDateRange range;
    ASSERT_TRUE(range.Parse(QStringLiteral("01.01.2024-31.03.2024")));
    EXPECT_TRUE(range.Contains(Day(2024, 1, 1)));
    // The time of day does not count: 23:00 on the last day is still inside.
    EXPECT_TRUE(range.Contains(Day(2024, 3, 31, 23)));
    EXPECT_FALSE(range.Contains(Day(2023, 12, 31, 23)));
    EXPECT_FALSE(range.Contains(Day(2024, 4, 1)));

    CDateRange until;
    ASSERT_TRUE(until.Parse(QStringLiteral("bis 31.12.2023")));
    EXPECT_TRUE(until.Contains(Day(1950, 6, 1)));
    // This range has no first day that could keep the value 0 out, so it must be refused as an
    // entry without a date.
    EXPECT_FALSE(until.Contains(COleDateTime(0.0)));
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_FALSE(until.Contains(null));
    EXPECT_FALSE(until.Contains(COleDateTime(1e9)));
}

} // namespace
