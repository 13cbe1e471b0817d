/*
 * Checks which filter, sort and search texts a CCompleteSet understands, and that refused ones end
 * in a CDaoException without changing the log book. Refused filters and sorts go through
 * ErrorOfOpen, which opens a new set with the text and turns the outcome into a number;
 * ExpectUntouched then looks at the table itself. Accepted texts are judged by the rows they find.
 * The expected IDs rest on the order in which the fixture adds its entries: Kreismeisterschaft is
 * 1, Training is 2.
 */
#include "dao/DaoException.h"
#include "logbook/CompleteSet.h"
#include "support/TempLogbook.h"

#include <gtest/gtest.h>

namespace {

class JetCriteriaTest : public ::testing::Test
{
protected:
    JetCriteriaTest()
    {
        log.AddEntry(QStringLiteral("Kreismeisterschaft"), QStringLiteral("Schützenhaus"));
        log.AddEntry(QStringLiteral("Training"), QStringLiteral("Halle"));
    }

    // The rows are still all there and the table is whole.
    void ExpectUntouched() const
    {
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 2);
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Formular'")), 1);
    }

    CTempLogbook log;
};

// Gives the error code of the exception, or 0 when Open throws nothing, so that accepted and
// refused texts can be checked by the same comparison.
long ErrorOfOpen(const QString& filter, const QString& sort)
{
    CCompleteSet set;
    set.m_strFilter = filter;
    set.m_strSort = sort;
    try {
        set.Open();
    } catch (const CDaoException& e) {
        // A refused set must also stay closed. This has to be an EXPECT: a failing ASSERT returns
        // without a value, which a function returning long does not allow.
        EXPECT_FALSE(set.IsOpen());
        return e.m_nErrorCode;
    }
    return 0;
}

} // namespace

// Much of what is refused here would be good SQL, such as IN (1, 2) or a comparison with a quoted
// text. The number of twenty digits exceeds a 64-bit integer, whose largest value has nineteen.
// The last three rows have the right form but name no column of the set, although SQLite itself
// knows rowid and sqlite_master.
TEST_F(JetCriteriaTest, FiltersThatAreNotConditionsRunNothing)
{
    const struct
    {
        const char* filter;
        long error;
    } cases[] = {
        {"[Veranstaltung] Like 'x'; DROP TABLE Formular", CDaoException::SyntaxError},
        {"[ID] = 1; DELETE FROM Formular", CDaoException::SyntaxError},
        {"[ID] = 1 -- Kommentar", CDaoException::SyntaxError},
        {"[ID] = 1 /* Kommentar */", CDaoException::SyntaxError},
        {"[ID] = (SELECT MAX(ID) FROM Formular)", CDaoException::SyntaxError},
        {"[Veranstaltung] Like (SELECT Anlage FROM Formular)", CDaoException::SyntaxError},
        {"[ID] IN (1, 2)", CDaoException::SyntaxError},
        {"[Veranstaltung] = 'Training'", CDaoException::SyntaxError},
        {"[Veranstaltung] Like 'Training' OR 1 = 1", CDaoException::SyntaxError},
        {"[Veranstaltung] Like 'Training", CDaoException::SyntaxError},
        {"[Veranstaltung] Like 'a' AND", CDaoException::SyntaxError},
        {"Veranstaltung Like 'a'", CDaoException::SyntaxError},
        {"[Veranstaltung] Like 'a' AND sqlite_version() Like '3*'", CDaoException::SyntaxError},
        {"[Vera\"nstaltung] Like 'a'", CDaoException::SyntaxError},
        {"[ID] = 99999999999999999999", CDaoException::SyntaxError},
        {"[Foo] Like 'a'", CDaoException::UnknownColumn},
        {"[rowid] = 1", CDaoException::UnknownColumn},
        {"[sqlite_master] Like '*'", CDaoException::UnknownColumn},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOfOpen(QString::fromUtf8(c.filter), {}), c.error) << c.filter;
        ExpectUntouched();
    }
}

// A second column is refused even though it exists, and so is a name without brackets. [Gewicht]
// has the right form, so it fails at the column name and gets the other code.
TEST_F(JetCriteriaTest, SortTextsNameOneColumnAndAtMostADirection)
{
    const struct
    {
        const char* sort;
        long error;
    } cases[] = {
        {"[Datum], [ID]", CDaoException::SyntaxError},
        {"[Datum] DESC, [ID]", CDaoException::SyntaxError},
        {"[Datum] DESC; DROP TABLE Formular", CDaoException::SyntaxError},
        {"[Datum] DOWN", CDaoException::SyntaxError},
        {"Datum", CDaoException::SyntaxError},
        {"[Datum] COLLATE NOCASE", CDaoException::SyntaxError},
        {"random()", CDaoException::SyntaxError},
        {"[Gewicht]", CDaoException::UnknownColumn},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOfOpen({}, QString::fromUtf8(c.sort)), c.error) << c.sort;
        ExpectUntouched();
    }
    // Case matters neither for the direction nor for the column name. The order of the rows is not
    // checked here.
    for (const char* good :
         {"[Datum]", "[Datum] DESC", "[Veranstaltung] desc", "[Ergebnis] ASC", "[bemerkung]"})
        EXPECT_EQ(ErrorOfOpen({}, QString::fromUtf8(good)), 0) << good;
}

// Two quotes inside the quoted text stand for one, so '''; DROP TABLE Formular; --' is the pattern
// '; DROP TABLE Formular; -- and what follows the doubled quote stays part of the pattern.
TEST_F(JetCriteriaTest, APatternTypedByAUserIsOnlyAPattern)
{
    for (const char* filter :
         {"[Veranstaltung] Like '''; DROP TABLE Formular; --'", "[Veranstaltung] Like '*'' OR ''1''=''1'",
          "[Veranstaltung] Like '*''); DELETE FROM Formular; --*'"}) {
        CCompleteSet set;
        set.m_strFilter = QString::fromUtf8(filter);
        set.Open();
        // No entry has such a text, so the set must be empty. If the OR of the second filter took
        // effect as a condition, both rows would be found.
        EXPECT_TRUE(set.IsEOF()) << filter;
        ExpectUntouched();
    }
}

TEST_F(JetCriteriaTest, FindFirstRefusesCriteriaItDoesNotUnderstand)
{
    CCompleteSet set;
    set.Open();
    for (const char* criteria : {"[ID] = 1 OR 1 = 1", "[ID] = 1; DELETE FROM Formular", "ID = 1", "[ID] == 1",
                                 "[ID] = 1.5", "[ID] = '1'"}) {
        try {
            set.FindFirst(QString::fromUtf8(criteria));
            ADD_FAILURE() << "accepted: " << criteria;
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.m_nErrorCode, CDaoException::SyntaxError) << criteria;
        }
    }
    ExpectUntouched();
    EXPECT_TRUE(set.FindFirst(QStringLiteral("[ID] = 2")));
    EXPECT_EQ(set.m_Veranstaltung, QStringLiteral("Training"));
    // The set stands on entry 2 from the search before and must still find entry 1, so the result
    // may not depend on where the last search ended.
    EXPECT_TRUE(set.FindFirst(QStringLiteral("[Anlage] Like 'Sch*' AND [ID] = 1")));
    EXPECT_EQ(set.m_ID, 1);
}

// Comparisons with a whole number or a date as Jet writes it, month first; the date stands for the
// stored value of that day at 00:00.
TEST_F(JetCriteriaTest, ComparisonsTakeNumbersAndJetDatesOnColumnsThatAreNoText)
{
    // The two values lie on either side of a midnight: 45291.5 is above #12/31/2023#, which is
    // 45291, and below #01/01/2024#, which is 45292. So > #12/31/2023# finds both entries and <=
    // #12/31/2023# finds none, although entry 2 belongs to that day.
    log.Exec(QStringLiteral("UPDATE Formular SET Datum = 45292 WHERE ID = 1"));   // 01.01.2024
    log.Exec(QStringLiteral("UPDATE Formular SET Datum = 45291.5 WHERE ID = 2")); // 31.12.2023 12:00
    // Leading zeros in a date and blanks around the operator are optional. 2958466 is the day
    // after 31.12.9999, so the range that ends below it takes in both entries. 29 February 2024 is
    // a real date and finds nothing because both entries are earlier.
    const struct
    {
        const char* filter;
        std::vector<long> ids;
    } cases[] = {
        {"[Datum] >= #01/01/2024#", {1}},
        {"[Datum]>=#1/1/2024#", {1}},
        {"[Datum] < #01/01/2024#", {2}},
        {"[Datum] > #12/31/2023#", {1, 2}},
        {"[Datum] <= #12/31/2023#", {}},
        {"[Datum] <= #01/01/2024#", {1, 2}},
        {"[Datum] = #01/01/2024#", {1}},
        {"[Datum] <> #01/01/2024#", {2}},
        {"[datum] >= #12/31/2023# AND [Datum] < #01/01/2024#", {2}},
        {"[Datum] >= 45292", {1}},
        {"[Datum] > -1 AND [Datum] < 2958466", {1, 2}},
        {"[ID] > 1", {2}},
        {"[ID] <> 1 AND [Veranstaltung] Like 'T*'", {2}},
        {"[Datum] >= #01/01/2024# AND [Anlage] Like 'Sch*'", {1}},
        {"[Datum] >= #02/29/2024#", {}},
    };
    for (const auto& c : cases) {
        CCompleteSet set;
        set.m_strFilter = QString::fromUtf8(c.filter);
        // Without a sort the order of the rows would be up to SQLite, and the comparison with {1,
        // 2} as a vector needs a fixed one.
        set.m_strSort = QStringLiteral("[ID]");
        set.Open();
        std::vector<long> ids;
        for (; !set.IsEOF(); set.MoveNext())
            ids.push_back(set.m_ID);
        EXPECT_EQ(ids, c.ids) << c.filter;
    }
}

// The day is checked against its month and year: 02/29 is accepted for 2024 in the test above but
// refused for 2023. A year of two digits is refused, and so is 0099 in spite of its four digits.
TEST_F(JetCriteriaTest, DatesThatDoNotExistAndComparisonsOnTextRunNothing)
{
    const struct
    {
        const char* filter;
        long error;
    } cases[] = {
        // dates that do not exist or are not written the Jet way
        {"[Datum] >= #02/30/2024#", CDaoException::SyntaxError},
        {"[Datum] >= #02/29/2023#", CDaoException::SyntaxError},
        {"[Datum] >= #13/01/2024#", CDaoException::SyntaxError},
        {"[Datum] >= #00/10/2024#", CDaoException::SyntaxError},
        {"[Datum] >= #1/1/24#", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/20240#", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/0099#", CDaoException::SyntaxError},
        {"[Datum] >= #001/01/2024#", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/2024", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/2024 12:00#", CDaoException::SyntaxError},
        {"[Datum] >= #2024-01-01#", CDaoException::SyntaxError},
        {"[Datum] >= #01.01.2024#", CDaoException::SyntaxError},
        {"[Datum] >= ##", CDaoException::SyntaxError},
        {"[Datum] >= #-1/01/2024#", CDaoException::SyntaxError},
        {"[Datum] >= '2024-01-01'", CDaoException::SyntaxError},
        {"[Datum] >= 1.5", CDaoException::SyntaxError},
        {"[Datum] >=", CDaoException::SyntaxError},
        // operators that are none
        {"[Datum] => #01/01/2024#", CDaoException::SyntaxError},
        {"[Datum] =< 1", CDaoException::SyntaxError},
        {"[Datum] < > 1", CDaoException::SyntaxError},
        {"[Datum] >> 1", CDaoException::SyntaxError},
        {"[Datum] != 1", CDaoException::SyntaxError},
        {"[Datum] BETWEEN 1 AND 2", CDaoException::SyntaxError},
        {"[Datum] >= [ID]", CDaoException::SyntaxError},
        {"[Datum] IS NULL", CDaoException::SyntaxError},
        // text columns take only Like and "= number"
        {"[Veranstaltung] >= #01/01/2024#", CDaoException::SyntaxError},
        {"[Veranstaltung] = #01/01/2024#", CDaoException::SyntaxError},
        {"[Anlage] < 5", CDaoException::SyntaxError},
        {"[Bemerkung] <> 0", CDaoException::SyntaxError},
        // attempts to smuggle SQL in or behind a date
        {"[Datum] >= #01/01/2024# OR 1 = 1", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/2024#; DROP TABLE Formular", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/2024#) OR (1 = 1", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/2024# -- Kommentar", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/2024' OR '1'='1#", CDaoException::SyntaxError},
        {"[Datum] >= julianday('now')", CDaoException::SyntaxError},
        {"[Datum] >= (SELECT MAX(Datum) FROM Formular)", CDaoException::SyntaxError},
        {"[Datum] >= 0 AND [Datum] < 1 UNION SELECT * FROM Formular", CDaoException::SyntaxError},
        {"[Datum] >= #01/01/2024# AND [Gewicht] < 1", CDaoException::UnknownColumn},
    };
    for (const auto& c : cases) {
        // In the last row the date condition is good, so the unknown column in the second
        // condition decides the code. A filter is refused as a whole, even when its first part
        // could be run.
        EXPECT_EQ(ErrorOfOpen(QString::fromUtf8(c.filter), {}), c.error) << c.filter;
        ExpectUntouched();
    }
}
