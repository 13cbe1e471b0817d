/*
 * Runs CSheetSeries against a temporary log book: Write replaces a sheet's series, Read returns
 * them in order, and DeleteEntry clears the three sheets of an entry. Sheets are addressed by key,
 * entry number × 10 + position, whereas DeleteEntry takes the entry number. The table Serien may
 * be absent, as in an older log book, and the first series written creates it within the caller's
 * transaction. The last tests reach the same rows through StoreSheets, LoadSheets and DeleteSheets
 * and look at the start check's verdict on an incomplete table.
 */
#include "logbook/SheetSeries.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"
#include "support/ErrorOf.h"
#include "support/ReadOnlyLogbook.h"
#include "support/SheetFill.h"
#include "support/TempLogbook.h"
#include "support/YoungerTableTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SheetSeriesTest : public CYoungerTableTest
{
protected:
    // The name tells the base class which table RowCount, TableCount and DropTable work on.
    SheetSeriesTest() : CYoungerTableTest("Serien") {}
};

} // namespace

TEST_F(SheetSeriesTest, SeriesAreReadBackInTheirOrderAndAWriteReplacesTheSheetsEarlierOnes)
{
    CSheetSeries::Write(121, {983, 1002, 991});
    CSheetSeries::Write(122, {1045});
    EXPECT_EQ(CSheetSeries::Read(121), (QList<long>{983, 1002, 991}));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT Wert FROM Serien WHERE Blatt = 121 AND Nummer = 2")), 1002);

    // Two values after three: a leftover third row would show up in Read.
    CSheetSeries::Write(121, {950, 960});
    EXPECT_EQ(CSheetSeries::Read(121), (QList<long>{950, 960}));
    EXPECT_EQ(CSheetSeries::Read(122), QList<long>{1045}) << "another sheet's series stay";

    CSheetSeries::Write(121, {});
    EXPECT_TRUE(CSheetSeries::Read(121).isEmpty());
    EXPECT_EQ(RowCount(), 1);
    EXPECT_TRUE(CSheetSeries::Read(999).isEmpty()) << "a sheet never written";
    EXPECT_FALSE(CDaoWorkspace::IsOpen());
}

TEST_F(SheetSeriesTest, DeletingAnEntryRemovesTheSeriesOfItsThreeSheetsOnly)
{
    // 119 and 130 border on entry 12's keys 120 to 122, so a range one too wide would show.
    for (long nSheet : {119L, 120L, 121L, 122L, 130L})
        CSheetSeries::Write(nSheet, {nSheet, nSheet + 1});
    CSheetSeries::DeleteEntry(12);
    const struct
    {
        long nSheet;
        QList<long> expected;
    } cases[] = {{119, {119, 120}}, {120, {}}, {121, {}}, {122, {}}, {130, {130, 131}}};
    for (const auto& c : cases)
        EXPECT_EQ(CSheetSeries::Read(c.nSheet), c.expected) << "sheet " << c.nSheet;
}

TEST_F(SheetSeriesTest, ALogBookFromBeforeTheSeriesGainsTheTableOnlyWithTheFirstSeries)
{
    DropTable();
    QString missing;
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_OK) << missing.toStdString();

    EXPECT_TRUE(CSheetSeries::Read(10).isEmpty());
    // With no table there is nothing to clear, so an empty list needs no table either.
    CSheetSeries::Write(10, {});
    CSheetSeries::DeleteEntry(1);
    EXPECT_EQ(TableCount(), 0) << "reading, writing no series or deleting made the table";

    CSheetSeries::Write(10, {1000});
    EXPECT_EQ(TableCount(), 1);
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_OK) << missing.toStdString();
    EXPECT_EQ(CSheetSeries::Read(10), QList<long>{1000});
}

TEST_F(SheetSeriesTest, TheTableAndItsFirstRowsBelongToTheCallersTransaction)
{
    DropTable();
    // The caller's transaction opens the log book as the entry dialogs' record sets make it do.
    CLogbookSchema::UseForWorkspace();
    {
        // Read sees the uncommitted rows; at the closing brace the destructor rolls back and takes
        // CREATE TABLE along, which SQLite treats like other writes.
        CDaoTransaction trans;
        CSheetSeries::Write(20, {990, 995});
        EXPECT_EQ(CSheetSeries::Read(20), (QList<long>{990, 995})) << "seen inside the transaction";
        // Left without Commit: the new table goes with the rows.
    }
    EXPECT_EQ(TableCount(), 0);
    EXPECT_TRUE(CSheetSeries::Read(20).isEmpty());
}

TEST_F(SheetSeriesTest, RefusedSeriesWriteNothing)
{
    DropTable();
    // Round brackets make 13 copies of 100, one more than allowed, where braces would make a list
    // of the two numbers. The second case has a valid value before the bad one, so a row written
    // too early would show.
    const QList<long> cases[] = {QList<long>(13, 100), {990, -1}};
    for (const QList<long>& series : cases) {
        EXPECT_EQ(ErrorOf([&] { CSheetSeries::Write(30, series); }).m_nErrorCode,
                  CDaoException::InvalidOperation)
            << series.size() << " series";
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    }
    EXPECT_EQ(TableCount(), 0);

    // Twelve, the calculator's fields, are kept.
    CSheetSeries::Write(30, QList<long>(12, 100));
    EXPECT_EQ(CSheetSeries::Read(30), QList<long>(12, 100));
}

TEST_F(SheetSeriesTest, AReadOnlyLogBookRefusesSeriesAndStillReadsThem)
{
    // Written before readOnly takes effect; the refused call must leave this one row in place.
    CSheetSeries::Write(40, {970});
    {
        CReadOnlyLogbook readOnly(log);
        const CDaoException e = ErrorOf([&] { CSheetSeries::Write(40, {980, 990}); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::ReadOnly) << e.what();
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
        EXPECT_EQ(CSheetSeries::Read(40), QList<long>{970});
    }
    EXPECT_EQ(RowCount(), 1);
}

// The sheet procedures carry each sheet's series with it: stored, loaded and deleted with the entry.
TEST_F(SheetSeriesTest, TheSheetProceduresStoreLoadAndDeleteEachSheetsSeries)
{
    CRSDisziplin sheets[3];
    for (int p = 0; p < 3; ++p)
        FillDistinct(sheets[p], p + 1);
    sheets[0].m_Serien = {1001, 1003};
    sheets[2].m_Serien = {987, 999, 1012};
    const qint64 nEntry = log.AddEntry(QStringLiteral("Rundenwettkampf"));
    CRSDisziplin rs;
    StoreSheets(rs, long(nEntry), sheets[0], sheets[1], sheets[2]);
    // Closed here and then handed to LoadSheets, which has to work with a closed record set.
    rs.Close();

    CRSDisziplin loaded[3];
    loaded[1].m_Serien = {555}; // stale series of the holder must not survive the load
    LoadSheets(rs, long(nEntry), loaded[0], loaded[1], loaded[2]);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(loaded[p].m_Serien, sheets[p].m_Serien) << "position " << p;

    // Stored again without the first sheet's series: they go, the others stay.
    sheets[0].m_Serien.clear();
    StoreSheets(rs, long(nEntry), sheets[0], sheets[1], sheets[2]);
    EXPECT_EQ(CSheetSeries::Read(long(nEntry) * 10), QList<long>{});
    EXPECT_EQ(CSheetSeries::Read(long(nEntry) * 10 + 2), sheets[2].m_Serien);

    DeleteSheets(rs, long(nEntry));
    rs.Close();
    EXPECT_EQ(RowCount(), 0);
}

TEST_F(SheetSeriesTest, TheStartCheckRefusesASeriesTableWithoutAllItsColumns)
{
    DropTable();
    // Wert is missing on purpose. An absent table passes the check, but an incomplete one is
    // reported as SQLITE_NOTADB, with a message that names the column.
    log.Exec(QStringLiteral("CREATE TABLE Serien (Blatt INTEGER, Nummer INTEGER)"));
    QString missing;
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_NOTADB);
    EXPECT_EQ(missing, QStringLiteral("Die Spalte [Wert] der Tabelle [Serien] fehlt."));
}
