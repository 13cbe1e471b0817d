/*
 * Stores, loads and deletes the three sheets of a log book entry in a temporary log book and
 * checks the outcome with SQL on the table Disziplin. A sheet's key is the entry number × 10 plus
 * its position 0, 1 or 2, and the expected keys follow from that. The fixture holds one filled
 * record set per position, and the tests pass a further one, rs, for StoreSheets, LoadSheets and
 * DeleteSheets to work through. Later tests turn to failures: an oversized key or a refused row
 * must leave no sheet behind.
 */
#include "logbook/SheetProcedures.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "logbook/CompleteSet.h"
#include "logbook/RSDisziplin.h"
#include "support/TempLogbook.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Each position gets a value of its own, so a sheet stored under a neighbour's key would show.
// GoogleTest builds the fixture anew for each test, so the row totals can be compared exactly.
class SheetProceduresTest : public ::testing::Test
{
protected:
    SheetProceduresTest()
    {
        m_rsLiegend.m_Ergebnis = 987;
        m_rsLiegend.m_Stand = QStringLiteral("Stand 7");
        m_rsLiegend.m_Uhrzeit.ParseDateTime(QStringLiteral("14:30"));
        m_rsLiegend.m_Wetter = 2;
        m_rsStehend.m_Ergebnis = 970;
        m_rsStehend.m_Befinden = -1;
        m_rsKniend.m_Bemerkung = QStringLiteral("Wind von links");
    }

    qint64 SheetCount() const { return log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin")); }

    CTempLogbook log;
    CRSDisziplin m_rsLiegend;
    CRSDisziplin m_rsStehend;
    CRSDisziplin m_rsKniend;
};

} // namespace

TEST_F(SheetProceduresTest, KeyCriteriaAppendThePositionDigit)
{
    EXPECT_EQ(SheetKeyCriteria(12, 1), QStringLiteral("[ID] = 121"));
    EXPECT_EQ(SheetKeyCriteria(7, 0), QStringLiteral("[ID] = 70"));
    // The largest entry that fits: its last sheet has the key 2147483642, whereas the next entry's
    // would be 2147483652.
    EXPECT_TRUE(CanCarrySheets(214748364));
    EXPECT_FALSE(CanCarrySheets(214748365)) << "214748365 × 10 + 2 exceeds 2147483647";
    EXPECT_FALSE(CanCarrySheets(-1));
}

TEST_F(SheetProceduresTest, StoringANewEntryWritesThreeRows)
{
    CRSDisziplin empty0, empty1, empty2;
    // Not opened by the test here, whereas a later test opens it first; StoreSheets has to accept
    // both.
    CRSDisziplin rs;
    StoreSheets(rs, 7, empty0, empty1, empty2);
    // Comparing with '' and 0 also rules out NULL, since a NULL column makes the condition fail
    // and the row drops out of the count.
    EXPECT_EQ(
        log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin WHERE ID IN (70, 71, 72) AND Stand = '' "
                                 "AND Bemerkung = '' AND Ergebnis = 0 AND Uhrzeit = 0 AND Dauer = 0 "
                                 "AND Wetter = 0")),
        3)
        << "an entry always has three rows once saved, empty sheets included";

    StoreSheets(rs, 12, m_rsLiegend, m_rsStehend, m_rsKniend);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT Ergebnis FROM Disziplin WHERE ID = 120")), 987);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Stand FROM Disziplin WHERE ID = 120")).toString(),
              QStringLiteral("Stand 7"));
    // A time without a date is stored as a fraction of a day: 14:30 is 14.5 of 24 hours, about
    // 0.604.
    EXPECT_DOUBLE_EQ(log.Value(QStringLiteral("SELECT Uhrzeit FROM Disziplin WHERE ID = 120")).toDouble(),
                     14.5 / 24);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT Befinden FROM Disziplin WHERE ID = 121")), -1);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Bemerkung FROM Disziplin WHERE ID = 122")).toString(),
              QStringLiteral("Wind von links"));
    EXPECT_EQ(SheetCount(), 6);
}

TEST_F(SheetProceduresTest, RowsLeftFromAnEarlierEntryAreOverwrittenAndKeepTheirKey)
{
    // Of entry 12's keys just 120 exists beforehand, so one call has to edit one row and add 121
    // and 122.
    log.Exec(QStringLiteral(
        "INSERT INTO Disziplin (ID, Stand, Ergebnis, Munition) VALUES (120, 'alt', 5, 'R50')"));
    CRSDisziplin rs;
    rs.Open();
    m_rsLiegend.m_ID = 999; // whatever the holder carries, the row keeps its key
    StoreSheets(rs, 12, m_rsLiegend, m_rsStehend, m_rsKniend);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Stand FROM Disziplin WHERE ID = 120")).toString(),
              QStringLiteral("Stand 7"));
    // m_rsLiegend has no Munition set, so its empty value must replace 'R50'. QString() equals any
    // empty string, so NULL and '' both pass.
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Munition FROM Disziplin WHERE ID = 120")).toString(),
              QString())
        << "the new sheet replaces the old one whole";
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin WHERE ID = 999")), 0);
    EXPECT_EQ(SheetCount(), 3);
}

TEST_F(SheetProceduresTest, LoadingGivesStoredSheetsOrInitialValues)
{
    CRSDisziplin rs;
    StoreSheets(rs, 3, m_rsLiegend, m_rsStehend, m_rsKniend);
    // Leaves a gap at position 1, so LoadSheets has to find 30 and 32 and cope without 31.
    log.Exec(QStringLiteral("DELETE FROM Disziplin WHERE ID = 31"));

    CCompleteSet set;
    set.m_rsStehend.m_Ergebnis = 555; // left over from another entry
    LoadSheets(rs, 3, set.m_rsLiegend, set.m_rsStehend, set.m_rsKniend);
    EXPECT_EQ(set.m_rsLiegend.m_ID, 30);
    EXPECT_EQ(set.m_rsLiegend.m_Ergebnis, 987);
    EXPECT_EQ(set.m_rsLiegend.m_Stand, QStringLiteral("Stand 7"));
    EXPECT_EQ(set.m_rsLiegend.m_Uhrzeit.Format(QStringLiteral("%H:%M")), QStringLiteral("14:30"));
    EXPECT_EQ(set.m_rsStehend.m_Ergebnis, 0) << "a missing row gives the initial values";
    EXPECT_EQ(set.m_rsStehend.m_Uhrzeit.m_dt, 0.0);
    EXPECT_EQ(set.m_rsStehend.m_Uhrzeit.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(set.m_rsKniend.m_Bemerkung, QStringLiteral("Wind von links"));

    CRSDisziplin copy;
    copy.CopyValues(set.m_rsLiegend);
    EXPECT_EQ(copy.m_ID, 30);
    EXPECT_EQ(copy.m_Wetter, 2);
    EXPECT_EQ(copy.m_Stand, QStringLiteral("Stand 7"));
}

TEST_F(SheetProceduresTest, DeletingRemovesWhatIsThereAndOnlyThat)
{
    CRSDisziplin rs;
    StoreSheets(rs, 4, m_rsLiegend, m_rsStehend, m_rsKniend);
    StoreSheets(rs, 5, m_rsLiegend, m_rsStehend, m_rsKniend);
    // With 41 gone, DeleteSheets meets a missing row between 40 and 42 and must still remove both.
    log.Exec(QStringLiteral("DELETE FROM Disziplin WHERE ID = 41"));
    DeleteSheets(rs, 4);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin WHERE ID / 10 = 4")), 0);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin WHERE ID / 10 = 5")), 3);
    // Entry 4 has no rows left by now; deleting it again must pass without an exception.
    DeleteSheets(rs, 4);
    DeleteSheets(rs, 5);
    EXPECT_EQ(SheetCount(), 0);
}

TEST_F(SheetProceduresTest, AnEntryTooLargeForKeysIsRefusedBeforeAnythingIsWritten)
{
    CRSDisziplin rs;
    // The first entry beyond the limit, and the largest 32-bit number, whose product with 10 would
    // wrap to -10 in 32 bits.
    for (long id : {214748365L, long(INT32_MAX)}) {
        try {
            StoreSheets(rs, id, m_rsLiegend, m_rsStehend, m_rsKniend);
            ADD_FAILURE() << "stored sheets for " << id;
        } catch (const CDaoException& e) {
            EXPECT_EQ(e.m_nErrorCode, CDaoException::NumericOverflow);
            EXPECT_TRUE(e.m_strDescription.contains(QString::number(id)));
        }
    }
    EXPECT_EQ(SheetCount(), 0);
    StoreSheets(rs, 214748364, m_rsLiegend, m_rsStehend, m_rsKniend);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT MAX(ID) FROM Disziplin")), 2147483642);
}

// The entry row and its three sheets land whole or not at all.
TEST_F(SheetProceduresTest, AFailureInTheMiddleOfAnEntryLeavesNoneOfItsWrites)
{
    // The rule admits keys ending in 0 or 1 and refuses those ending in 2, so the entry row and
    // two sheets can be written before the failure.
    log.SetWriteRule(QStringLiteral("Disziplin"), QStringLiteral("Kniend abgelehnt"),
                     QStringLiteral("ID % 10 <> 2"));
    // Both record sets live outside the try block, because the second half uses them again after
    // the rollback.
    CCompleteSet set;
    CRSDisziplin rs;
    try {
        // The exception leaves the block before Commit, and the destructor of trans then rolls
        // back.
        CDaoTransaction trans;
        set.Open();
        set.AddNew();
        set.m_Veranstaltung = QStringLiteral("Kreismeisterschaft");
        set.Update();
        // After Update a DAO record set does not stand on the new record; moving to its bookmark
        // makes m_ID the new entry's number, which StoreSheets needs for the keys.
        set.SetBookmark(set.GetLastModifiedBookmark());
        rs.Open();
        StoreSheets(rs, set.m_ID, m_rsLiegend, m_rsStehend, m_rsKniend);
        trans.Commit();
        ADD_FAILURE() << "the third sheet should have failed";
    } catch (const CDaoException& e) {
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("Kniend abgelehnt")));
    }
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 0);
    EXPECT_EQ(SheetCount(), 0);

    // The same record sets go on working, and a commit keeps everything.
    log.SetWriteRule(QStringLiteral("Disziplin"), {}, {});
    CDaoTransaction trans;
    set.AddNew();
    set.m_Veranstaltung = QStringLiteral("Kreismeisterschaft");
    set.Update();
    set.SetBookmark(set.GetLastModifiedBookmark());
    StoreSheets(rs, set.m_ID, m_rsLiegend, m_rsStehend, m_rsKniend);
    trans.Commit();
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 1);
    EXPECT_EQ(SheetCount(), 3);
}

TEST_F(SheetProceduresTest, AFailingSheetWithoutAnOuterTransactionTakesItsSiblingsAlong)
{
    log.SetWriteRule(QStringLiteral("Disziplin"), QStringLiteral("Kniend abgelehnt"),
                     QStringLiteral("ID % 10 <> 2"));
    CRSDisziplin rs;
    // Without an outer transaction StoreSheets has to group its own writes: 90 and 91 must go when
    // 92 is refused.
    EXPECT_THROW(StoreSheets(rs, 9, m_rsLiegend, m_rsStehend, m_rsKniend), CDaoException);
    EXPECT_EQ(SheetCount(), 0);
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
}

// Entry 0 (possible in a file written by other means) owns the keys 0, 1 and 2; its first sheet is
// stored under key 0 like every other, not under whatever number the table would give a new row.
TEST_F(SheetProceduresTest, TheSheetsOfEntryZeroKeepTheirKeys)
{
    // 71 becomes the highest key, so SQLite would number a new row 72 = 7 × 10 + 2.
    log.Exec(QStringLiteral("INSERT INTO Disziplin (ID, Stand) VALUES (71, 'Eintrag 7')"));
    CRSDisziplin rs;
    StoreSheets(rs, 0, m_rsLiegend, m_rsStehend, m_rsKniend);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT group_concat(ID) FROM (SELECT ID FROM Disziplin ORDER BY ID)"))
                  .toString()
                  .toStdString(),
              "0,1,2,71")
        << "a new row's own number (72 here) would be the last sheet of entry 7";
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Stand FROM Disziplin WHERE ID = 0")).toString(),
              QStringLiteral("Stand 7"));

    CRSDisziplin liegend, stehend, kniend;
    LoadSheets(rs, 0, liegend, stehend, kniend);
    // 987 shows that row 0 was found, since a missing row would give a result of 0.
    EXPECT_EQ(liegend.m_Ergebnis, 987);
    EXPECT_EQ(liegend.m_ID, 0);
}
