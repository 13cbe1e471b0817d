/*
 * Checks how a typed date text becomes a range of days and how that range then selects log book
 * entries. A text goes through Parse, which sets the first and last day or refuses and leaves both
 * as they were. From these two days come both the test of a single date in memory and the
 * condition put into a record set's filter, and the last test runs both over the same stored
 * values to show that they agree. The message for a refused text is worked out from the text
 * alone, so it needs no range object. Apart from that last test, which fills a temporary log book,
 * everything runs without a database.
 */
#include "logbook/DateRange.h"
#include "logbook/CompleteSet.h"
#include "support/TempLogbook.h"

#include <gtest/gtest.h>

namespace {

// Gives a full hour of a day. Without an hour it is midnight, the first moment that belongs to
// that day, which is what the checks at the edges of a range need.
COleDateTime Day(int year, int month, int day, int hour = 0)
{
    return COleDateTime(year, month, day, hour, 0, 0);
}

TEST(DateRangeTest, ReadsTheGermanFormsWithBothEndsIncluded)
{
    const struct
    {
        const char* text;
        // An end left as {} is an invalid QDate and stands for an open side: "ab 2024" has a first
        // day but no last one, "bis 2023" the other way round.
        QDate first;
        QDate last;
    } cases[] = {
        // a day
        {"05.03.2024", {2024, 3, 5}, {2024, 3, 5}},
        {"5.3.2024", {2024, 3, 5}, {2024, 3, 5}},
        {"5.3.24", {2024, 3, 5}, {2024, 3, 5}},
        {"  05.03.24 ", {2024, 3, 5}, {2024, 3, 5}},
        {"29.02.2024", {2024, 2, 29}, {2024, 2, 29}},
        {"29.2.24", {2024, 2, 29}, {2024, 2, 29}},
        // two-digit years lie between 1930 and 2029
        {"1.1.00", {2000, 1, 1}, {2000, 1, 1}},
        {"31.12.29", {2029, 12, 31}, {2029, 12, 31}},
        {"1.1.30", {1930, 1, 1}, {1930, 1, 1}},
        {"24.12.99", {1999, 12, 24}, {1999, 12, 24}},
        // a month, a year
        {"03.2024", {2024, 3, 1}, {2024, 3, 31}},
        {"3.2024", {2024, 3, 1}, {2024, 3, 31}},
        {"02.2024", {2024, 2, 1}, {2024, 2, 29}},
        {"02.2023", {2023, 2, 1}, {2023, 2, 28}},
        {"2024", {2024, 1, 1}, {2024, 12, 31}},
        // ranges, blanks around the dash or none, each end a day, a month or a year
        {"01.01.2024-31.03.2024", {2024, 1, 1}, {2024, 3, 31}},
        {"1.1.24 - 31.3.24", {2024, 1, 1}, {2024, 3, 31}},
        {" 1.1.2024 -31.3.2024 ", {2024, 1, 1}, {2024, 3, 31}},
        {"1.1.2024-   31.3.24", {2024, 1, 1}, {2024, 3, 31}},
        {"2023-03.2024", {2023, 1, 1}, {2024, 3, 31}},
        {"02.2024-2024", {2024, 2, 1}, {2024, 12, 31}},
        {"2024-2024", {2024, 1, 1}, {2024, 12, 31}},
        {"5.3.24-5.3.24", {2024, 3, 5}, {2024, 3, 5}},
        {"1.12.99-31.1.00", {1999, 12, 1}, {2000, 1, 31}},
        // open ends, in words or with an operator
        {"ab 01.01.2024", {2024, 1, 1}, {}},
        {"AB   1.1.24", {2024, 1, 1}, {}},
        {"ab 2024", {2024, 1, 1}, {}},
        {"ab 03.2024", {2024, 3, 1}, {}},
        {">=01.01.2024", {2024, 1, 1}, {}},
        {">= 1.1.24", {2024, 1, 1}, {}},
        {"bis 31.12.2023", {}, {2023, 12, 31}},
        {"Bis 06.2023", {}, {2023, 6, 30}},
        {"bis 2023", {}, {2023, 12, 31}},
        {"<=31.12.2023", {}, {2023, 12, 31}},
        {"<=  31.12.23", {}, {2023, 12, 31}},
    };
    for (const auto& c : cases) {
        // A new range for each text, because a refused Parse keeps the old days and could
        // otherwise show those of the case before.
        CDateRange range;
        ASSERT_TRUE(range.Parse(QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(range.First(), c.first) << c.text;
        EXPECT_EQ(range.Last(), c.last) << c.text;
    }
}

TEST(DateRangeTest, RefusesWhatIsNoRangeAndKeepsThePreviousOne)
{
    // One object serves the whole list, so each refusal is also checked to leave the days of
    // "2024" in place, however many refused texts came before it.
    CDateRange range;
    ASSERT_TRUE(range.Parse(QStringLiteral("2024")));
    // Two-digit years count from 1930 to 2029, so "1.1.29-1.1.30" runs from 2029 back to 1930 and
    // is a reversed range. "0099" has the four digits of a year but lies before 1900.
    for (const char* text :
         {"", "   ", "gestern", "heute",
          // days that do not exist
          "29.02.2023", "29.2.23", "31.04.2024", "31.02.2024", "0.1.2024", "1.0.2024", "32.01.2024",
          "13.2024", "00.2024",
          // forms that could mean more than one thing, or nothing
          "3.24", "24", "024", "20245", "05.03.", "05.03", "5.3.024", "05/03/2024", "2024-03-05",
          "05.03.2024 12:00", "5,3,2024", "5. 3. 2024", "0099", "\xd9\xa2\xd9\xa0\xd9\xa2\xd9\xa4",
          // reversed ranges
          "31.12.2024-01.01.2024", "2025-2024", "03.2024-02.2024", "1.1.29-1.1.30",
          // broken ranges and open ends
          "2024-", "-2024", " - ", "2024-2025-2026", "2024--2025", "ab", "ab ", "bis", "bis morgen", "ab2024",
          "bis2023", "> 2024", ">2024", "<2024", "=2024", "=>2024", "ab 2023-2024", "ab bis 2024",
          ">=", "<= ab 2024", "von 2023 bis 2024"}) {
        EXPECT_FALSE(range.Parse(QString::fromUtf8(text))) << text;
        EXPECT_EQ(range.First(), QDate(2024, 1, 1)) << text;
        EXPECT_EQ(range.Last(), QDate(2024, 12, 31)) << text;
    }
}

// Every day lies in the years 1900 to 9999; an end outside them refuses the whole text, whatever its
// form, and its message says which years the program takes.
TEST(DateRangeTest, OnlyTheYears1900To9999AreTaken)
{
    const struct
    {
        const char* text;
        bool bTaken;
    } cases[] = {
        {"15.01.0001", false},     {"31.12.1899", false}, {"1899", false},
        {"12.1899", false},        {"0100", false},       {"ab 1899", false},
        {"bis 31.12.1899", false}, {">=1.1.1000", false}, {"1899-2024", false},
        {"01.01.1900", true},      {"1900", true},        {"01.1900", true},
        {"ab 1900", true},         {"1900-9999", true},   {"31.12.9999", true},
        {"<=9999", true},
    };
    for (const auto& c : cases) {
        CDateRange range;
        EXPECT_EQ(range.Parse(QString::fromUtf8(c.text)), c.bTaken) << c.text;
        if (!c.bTaken) {
            // FormsMessage is called on the class and gets only the text, so it has to find out
            // again why the text was refused: here a day that exists, but in a year outside the
            // limits.
            EXPECT_EQ(CDateRange::FormsMessage(QString::fromUtf8(c.text)),
                      QStringLiteral(
                          "\"%1\" liegt außerhalb der Jahre 1900 bis 9999, die das Programm als Datum "
                          "annimmt. Möglich sind: ein Tag (05.03.2024 oder 5.3.24), ein Monat (03.2024), "
                          "ein Jahr (2024), ein Zeitraum (01.01.2024-31.03.2024) und alles ab oder bis "
                          "zu einem Tag (ab 01.01.2024, bis 31.12.2023, >=01.01.2024, <=31.12.2023).")
                          .arg(QString::fromUtf8(c.text)))
                << c.text;
        }
    }
    // A form that names no real day keeps its own message, whatever its year.
    EXPECT_TRUE(
        CDateRange::FormsMessage(QStringLiteral("29.02.1899")).contains(QStringLiteral("nicht zu lesen")));
    EXPECT_TRUE(
        CDateRange::FormsMessage(QStringLiteral("00.00.0000")).contains(QStringLiteral("nicht zu lesen")));
}

TEST(DateRangeTest, TheMessageNamesTheFormsOrTheReversedRange)
{
    const QString forms = QStringLiteral(
        "\"%1\" ist als Datum nicht zu lesen. Möglich sind: ein Tag (05.03.2024 oder 5.3.24), ein "
        "Monat (03.2024), ein Jahr (2024), ein Zeitraum (01.01.2024-31.03.2024) und alles ab oder "
        "bis zu einem Tag (ab 01.01.2024, bis 31.12.2023, >=01.01.2024, <=31.12.2023).");
    EXPECT_EQ(CDateRange::FormsMessage(QStringLiteral("gestern")), forms.arg(QStringLiteral("gestern")));
    // The blanks around the text are dropped before it is quoted.
    EXPECT_EQ(CDateRange::FormsMessage(QStringLiteral(" 29.02.2023 ")),
              forms.arg(QStringLiteral("29.02.2023")));
    // The second year is smaller here too, but the trailing x makes that end unreadable, so the
    // message lists the forms instead of speaking of a reversed range.
    EXPECT_EQ(CDateRange::FormsMessage(QStringLiteral("2025-2023x")),
              forms.arg(QStringLiteral("2025-2023x")));
    // A pasted page is cut short.
    EXPECT_EQ(CDateRange::FormsMessage(QString(5000, u'x')), forms.arg(QString(40, u'x') + QChar(0x2026)));
    EXPECT_EQ(
        CDateRange::FormsMessage(QStringLiteral("31.12.2024 - 1.1.24")),
        QStringLiteral("Der Zeitraum \"31.12.2024 - 1.1.24\" endet vor seinem Anfang. Bitte geben Sie den "
                       "früheren Tag zuerst an, zum Beispiel 01.01.2024-31.03.2024."));
}

TEST(DateRangeTest, ContainsTheDaysOfItsEndsButNoEntryWithoutADate)
{
    CDateRange range;
    ASSERT_TRUE(range.Parse(QStringLiteral("01.01.2024-31.03.2024")));
    EXPECT_TRUE(range.Contains(Day(2024, 1, 1)));
    // The last day counts up to its end: 23:00 on 31 March is inside, midnight of 1 April is not.
    EXPECT_TRUE(range.Contains(Day(2024, 3, 31, 23)));
    EXPECT_FALSE(range.Contains(Day(2023, 12, 31, 23)));
    EXPECT_FALSE(range.Contains(Day(2024, 4, 1)));

    CDateRange until;
    ASSERT_TRUE(until.Parse(QStringLiteral("bis 31.12.2023")));
    EXPECT_TRUE(until.Contains(Day(1950, 6, 1)));
    // Day number 0 is the base date, 30 December 1899, and stands for an entry without a date. An
    // open start must not let it in, nor the negative numbers before it.
    EXPECT_FALSE(until.Contains(COleDateTime(0.0)));
    EXPECT_FALSE(until.Contains(COleDateTime(-5.0)));
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_FALSE(until.Contains(null));
    // Far beyond 31 December 9999, which is day 2958465.
    EXPECT_FALSE(until.Contains(COleDateTime(1e9)));
}

TEST(DateRangeTest, TheConditionIsMadeOnlyOfItsOwnLiterals)
{
    // The upper limit is the day after the last one, with "<", so times of day on the last day
    // still match: "02.2024" ends on 29 February and gives "< #03/01/2024#". Literals put the
    // month first. An open end, like the year 9999, stops at the plain number 2958466, the day
    // after 31 December 9999; an open start asks for more than 0.
    const struct
    {
        const char* text;
        const char* condition;
    } cases[] = {
        {"2023", "[Datum] >= #01/01/2023# AND [Datum] < #01/01/2024#"},
        {"5.3.24", "[Datum] >= #03/05/2024# AND [Datum] < #03/06/2024#"},
        {"02.2024", "[Datum] >= #02/01/2024# AND [Datum] < #03/01/2024#"},
        {"ab 1.1.24", "[Datum] >= #01/01/2024# AND [Datum] < 2958466"},
        {"bis 31.12.2023", "[Datum] > 0 AND [Datum] < #01/01/2024#"},
        {"9999", "[Datum] >= #01/01/9999# AND [Datum] < 2958466"},
        {"1900", "[Datum] >= #01/01/1900# AND [Datum] < #01/01/1901#"},
        {"bis 1900", "[Datum] > 0 AND [Datum] < #01/01/1901#"},
    };
    for (const auto& c : cases) {
        CDateRange range;
        ASSERT_TRUE(range.Parse(QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(range.Condition(QStringLiteral("[Datum]")), QString::fromUtf8(c.condition)) << c.text;
    }
}

// The condition, run by the engine, takes exactly the entries that Contains takes: days at both ends,
// times of day, and none of the values that are no date.
TEST(DateRangeTest, TheConditionFindsWhatContainsFinds)
{
    CTempLogbook log;
    // Values sit on both sides of each edge: 45292 is 1 January 2024 and 45291.99 the late evening
    // before, 45382.99 is the end of 31 March and 45383 the start of April, 2958465.5 is noon on
    // the last day taken and 2958466 the first number past it.
    const double values[] = {0.0,      -1.0,    -700000.0, 0.5,     1.0,     45292.0,   45291.99,  45291.0,
                             45292.75, 45382.0, 45382.99,  45383.0, 45657.5, 2958465.5, 2958466.0, 1e9};
    for (const double value : values)
        log.AddEntry(QStringLiteral("E"), {}, {}, value);
    // NULL has no double to stand for it, so this row is written directly. It is missing from the
    // expected values, and a condition that let it through would make the lists differ.
    log.Exec(QStringLiteral("INSERT INTO Formular (Veranstaltung, Datum) VALUES ('ohne', NULL)"));

    // "bis 1900" takes the days of 1899 after the base date too: a range's upper end alone keeps out
    // only what is no date.
    for (const char* text : {"2024", "1.1.24-31.3.24", "ab 2024", "bis 31.12.2023", "bis 1900", "01.01.1900",
                             "1900", "ab 31.12.9999", "03.2024", "1.4.2024-2024"}) {
        CDateRange range;
        ASSERT_TRUE(range.Parse(QString::fromUtf8(text))) << text;
        std::vector<double> expected;
        // Keeps the order of the array, which is also the order in which the entries were added.
        for (const double value : values)
            if (range.Contains(COleDateTime(value)))
                expected.push_back(value);

        CCompleteSet set;
        // Filter and sort are set before Open, which runs the query with them. Sorting by [ID]
        // returns the rows in the order they were added, so the two lists can be compared place by
        // place.
        set.m_strFilter = range.Condition(QStringLiteral("[Datum]"));
        set.m_strSort = QStringLiteral("[ID]");
        set.Open();
        std::vector<double> found;
        for (; !set.IsEOF(); set.MoveNext())
            found.push_back(set.m_Datum.m_dt);
        // For "1.1.24-31.3.24" both lists hold 45292.0, 45292.75, 45382.0 and 45382.99. For "1900"
        // both are empty, since no value lies in that year.
        EXPECT_EQ(found, expected) << text;
    }
}

} // namespace
