/*
 * Checks that filter, sort and search texts given to a record set are accepted only in a narrow
 * form and cannot change the log book. Filter and sort are set before Open, while search criteria
 * go to FindFirst on an open set. A refused text must end in a CDaoException with the expected
 * code, after which ExpectUntouched counts the rows and looks for the table.
 */
#include "data/CompleteSet.h"
#include "data/DaoException.h"
#include "support/TempLogbook.h"

#include <gtest/gtest.h>

namespace {

class JetCriteriaTest : public ::testing::Test
{
protected:
    // Google Test builds the fixture anew for each test, so the entries get the numbers 1 and 2
    // every time, which the FindFirst test relies on.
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

// Returns the error code that Open threw, or 0 when it succeeded. A set whose Open was refused
// must also stay closed.
long ErrorOfOpen(const QString& filter, const QString& sort)
{
    CCompleteSet set;
    set.m_strFilter = filter;
    set.m_strSort = sort;
    try {
        set.Open();
    } catch (const CDaoException& e) {
        EXPECT_FALSE(set.IsOpen());
        return e.m_nErrorCode;
    }
    return 0;
}

} // namespace

TEST_F(JetCriteriaTest, FiltersThatAreNotConditionsRunNothing)
{
    // SyntaxError is for texts outside the accepted form, UnknownColumn for well-formed conditions
    // on a bracketed name that is no column of the set. The latter includes rowid, although SQLite
    // itself would know it. The 20 digits of 99999999999999999999 do not fit a 64-bit integer,
    // whose largest value has 19.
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
    // Direction and column name may be written in either case, and ASC may be spelled out.
    for (const char* good :
         {"[Datum]", "[Datum] DESC", "[Veranstaltung] desc", "[Ergebnis] ASC", "[bemerkung]"})
        EXPECT_EQ(ErrorOfOpen({}, QString::fromUtf8(good)), 0) << good;
}

TEST_F(JetCriteriaTest, APatternTypedByAUserIsOnlyAPattern)
{
    // Inside the quotes '' stands for one quote, so the first pattern is the plain text '; DROP
    // TABLE Formular; -- and matches no entry. If a quote ended the pattern early, the OR in the
    // second text would let every row through and the set would not be empty.
    for (const char* filter :
         {"[Veranstaltung] Like '''; DROP TABLE Formular; --'", "[Veranstaltung] Like '*'' OR ''1''=''1'",
          "[Veranstaltung] Like '*''); DELETE FROM Formular; --*'"}) {
        CCompleteSet set;
        set.m_strFilter = QString::fromUtf8(filter);
        set.Open();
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
            // Reached only when FindFirst did not throw.
            ADD_FAILURE() << "accepted: " << criteria;
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.m_nErrorCode, CDaoException::SyntaxError) << criteria;
        }
    }
    ExpectUntouched();
    EXPECT_TRUE(set.FindFirst(QStringLiteral("[ID] = 2")));
    EXPECT_EQ(set.m_Veranstaltung, QStringLiteral("Training"));
    // The set stands on entry 2 by now, so finding entry 1 shows that the search does not merely
    // go on from the current row.
    EXPECT_TRUE(set.FindFirst(QStringLiteral("[Anlage] Like 'Sch*' AND [ID] = 1")));
    EXPECT_EQ(set.m_ID, 1);
}
