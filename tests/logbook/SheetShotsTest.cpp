/*
 * Exercises CSheetShots, which keeps a sheet's shots as numbered rows in the table Schuesse. Write
 * replaces the sheet's whole list and refuses one beyond its limits, Read returns the shots in
 * order, and DeleteEntry clears the three sheets of an entry. The first shot creates the table if
 * it is absent, inside the caller's transaction. StoreSheets, LoadSheets and DeleteSheets carry
 * the shots along with the entry. Rows from another program with impossible numbers are read as
 * invalid shots that remember what was stored, so that a later Write puts them back unchanged.
 */
#include "logbook/SheetShots.h"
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
#include <limits>
#include <sqlite3.h>

namespace {

using SShot = CSheetShots::SShot;
using SShots = CSheetShots::SShots;

class SheetShotsTest : public CYoungerTableTest
{
protected:
    // Points the inherited RowCount, TableCount and DropTable at the table Schuesse.
    SheetShotsTest() : CYoungerTableTest("Schuesse") {}
};

// Two sighters, a series of five placed shots, a typed value without a place, a miss.
SShots AMorningOnTheRange()
{
    // The leading 5 is the series length: after the two sighters five shots belong to series 1,
    // and the sixth opens series 2. Each shot lists its series, the sighter flag, the value in
    // tenths and the place in hundredths of a millimetre, so QPoint(-350, 1200) lies 3.5 mm and 12
    // mm off the centre along the two axes.
    return {5,
            {SShot{1, true, 88, QPoint(-350, 1200)}, SShot{1, true, 101, QPoint(20, 30)},
             SShot{1, false, 104, QPoint(0, -25)}, SShot{1, false, 109, QPoint(0, 0)},
             SShot{1, false, 97, QPoint(-310, 260)}, SShot{1, false, 100, std::nullopt},
             SShot{1, false, 0, QPoint(-30000, 41000)}, SShot{2, false, 102, QPoint(75, 5)}}};
}

} // namespace

TEST_F(SheetShotsTest, ShotsAreReadBackWithEveryValueAndAWriteReplacesTheSheetsEarlierOnes)
{
    const SShots morning = AMorningOnTheRange();
    CSheetShots::Write(121, morning);
    CSheetShots::Write(122, {10, {SShot{1, false, 93, QPoint(1, 2)}}});
    EXPECT_EQ(CSheetShots::Read(121), morning);
    // Numbered in the order shot; no place is no place, not the centre.
    EXPECT_EQ(log.Value(QStringLiteral("SELECT group_concat(Nummer || ':' || ifnull(X, '-') || '/' || "
                                       "ifnull(Y, '-'), ' ') FROM (SELECT * FROM Schuesse WHERE Blatt = 121 "
                                       "AND Nummer BETWEEN 4 AND 6 ORDER BY Nummer)"))
                  .toString(),
              QStringLiteral("4:0/0 5:-310/260 6:-/-"));

    // One shot after eight, so rows left over from the longer list would break the comparison.
    const SShots evening{10, {SShot{1, false, 99, QPoint(10, 10)}}};
    CSheetShots::Write(121, evening);
    EXPECT_EQ(CSheetShots::Read(121), evening);
    EXPECT_EQ(CSheetShots::Read(122).shots.size(), 1) << "another sheet's shots stay";

    CSheetShots::Write(121, {});
    EXPECT_TRUE(CSheetShots::Read(121).IsEmpty());
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(CSheetShots::Read(999), SShots{}) << "a sheet never written";
    EXPECT_FALSE(CDaoWorkspace::IsOpen());
}

TEST_F(SheetShotsTest, DeletingAnEntryRemovesTheShotsOfItsThreeSheetsOnly)
{
    // The remainder keeps the values within the limit of 109 tenths: sheet 119 gets 19 and 130
    // gets 30, whereas 119 itself would be refused.
    for (long nSheet : {119L, 120L, 121L, 122L, 130L})
        CSheetShots::Write(nSheet, {10, {SShot{1, false, nSheet % 100, std::nullopt}}});
    // Takes the entry number 12, not a key, and covers 120 to 122; the neighbours 119 and 130 keep
    // their shot.
    CSheetShots::DeleteEntry(12);
    const struct
    {
        long nSheet;
        int nShots;
    } cases[] = {{119, 1}, {120, 0}, {121, 0}, {122, 0}, {130, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CSheetShots::Read(c.nSheet).shots.size(), c.nShots) << "sheet " << c.nSheet;
}

TEST_F(SheetShotsTest, ALogBookFromBeforeTheShotsGainsTheTableOnlyWithTheFirstShot)
{
    DropTable();
    QString missing;
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_OK) << missing.toStdString();

    EXPECT_TRUE(CSheetShots::Read(10).IsEmpty());
    CSheetShots::Write(10, {});
    // A series length without shots counts as nothing to store, so it must not create the table.
    CSheetShots::Write(10, {5, {}});
    CSheetShots::DeleteEntry(1);
    EXPECT_EQ(TableCount(), 0) << "reading, writing no shots or deleting made the table";

    CSheetShots::Write(10, AMorningOnTheRange());
    EXPECT_EQ(TableCount(), 1);
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_OK) << missing.toStdString();
    EXPECT_EQ(CSheetShots::Read(10), AMorningOnTheRange());
}

TEST_F(SheetShotsTest, TheTableAndItsFirstRowsBelongToTheCallersTransaction)
{
    DropTable();
    // The workspace has to be set up for the log book before the transaction starts, because here
    // trans opens it and not CSheetShots.
    CLogbookSchema::UseForWorkspace();
    {
        CDaoTransaction trans;
        CSheetShots::Write(20, AMorningOnTheRange());
        EXPECT_EQ(CSheetShots::Read(20), AMorningOnTheRange()) << "seen inside the transaction";
        // Left without Commit: the new table goes with the rows.
    }
    EXPECT_EQ(TableCount(), 0);
    EXPECT_TRUE(CSheetShots::Read(20).IsEmpty());
}

TEST_F(SheetShotsTest, RefusedShotsWriteNothing)
{
    // A valid shot stored first shows that a refused list does not clear the sheet before it
    // fails.
    CSheetShots::Write(30, {10, {SShot{1, false, 100, std::nullopt}}});
    // Several cases lie one step past a limit: 110 where 109 tenths is the most, 100001 where
    // 100000 hundredths of a millimetre make a metre.
    const struct
    {
        const char* what;
        SShots shots;
    } cases[] = {
        {"a thousand shots", {10, QList<SShot>(1000, SShot{})}},
        {"series of seven", {7, {SShot{}}}},
        {"no series", {10, {SShot{0, false, 100, std::nullopt}}}},
        {"a negative value", {10, {SShot{1, false, -1, std::nullopt}}}},
        {"more than 10.9", {10, {SShot{1, false, 110, std::nullopt}}}},
        {"beyond a metre", {10, {SShot{1, false, 0, QPoint(100001, 0)}}}},
        {"beyond a metre below", {10, {SShot{1, false, 0, QPoint(0, -100001)}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { CSheetShots::Write(30, c.shots); }).m_nErrorCode,
                  CDaoException::InvalidOperation)
            << c.what;
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    }
    EXPECT_EQ(CSheetShots::Read(30).shots.size(), 1) << "the shot kept before stays";

    // The limits themselves are kept.
    const SShots limits{5,
                        {SShot{1, false, 109, QPoint(100000, -100000)}, SShot{999, false, 0, std::nullopt}}};
    // Series 999 comes right after series 1, so gaps in the numbering are accepted, as are both
    // signs of the largest coordinate.
    CSheetShots::Write(30, limits);
    EXPECT_EQ(CSheetShots::Read(30), limits);
}

TEST_F(SheetShotsTest, AReadOnlyLogBookRefusesShotsAndStillReadsThem)
{
    CSheetShots::Write(40, AMorningOnTheRange());
    {
        CReadOnlyLogbook readOnly(log);
        // An empty list would delete the sheet's rows, so it counts as a write and has to raise
        // ReadOnly like any other.
        const CDaoException e = ErrorOf([&] { CSheetShots::Write(40, {}); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::ReadOnly) << e.what();
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
        EXPECT_EQ(CSheetShots::Read(40), AMorningOnTheRange());
    }
}

// The sheet procedures carry each sheet's shots with it: stored, loaded and deleted with the entry.
TEST_F(SheetShotsTest, TheSheetProceduresStoreLoadAndDeleteEachSheetsShots)
{
    CRSDisziplin sheets[3];
    for (int p = 0; p < 3; ++p)
        FillDistinct(sheets[p], p + 1);
    sheets[1].m_Schuesse = AMorningOnTheRange();
    sheets[2].m_Schuesse = {10, {SShot{1, false, 100, std::nullopt}}};
    const qint64 nEntry = log.AddEntry(QStringLiteral("Kreismeisterschaft"));
    CRSDisziplin rs;
    StoreSheets(rs, long(nEntry), sheets[0], sheets[1], sheets[2]);
    rs.Close();

    CRSDisziplin loaded[3];
    loaded[0].m_Schuesse = AMorningOnTheRange(); // stale shots of the holder must not survive the load
    LoadSheets(rs, long(nEntry), loaded[0], loaded[1], loaded[2]);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(loaded[p].m_Schuesse, sheets[p].m_Schuesse) << "position " << p;

    // Position 1 loses its shots while position 2 keeps them; the second store must clear the key
    // nEntry × 10 + 1 and leave its neighbour's shots as they are.
    sheets[1].m_Schuesse = {};
    StoreSheets(rs, long(nEntry), sheets[0], sheets[1], sheets[2]);
    EXPECT_TRUE(CSheetShots::Read(long(nEntry) * 10 + 1).IsEmpty());
    EXPECT_EQ(CSheetShots::Read(long(nEntry) * 10 + 2), sheets[2].m_Schuesse);

    DeleteSheets(rs, long(nEntry));
    rs.Close();
    EXPECT_EQ(RowCount(), 0);
}

// Neither table of what lies beside a sheet is made by an entry that has nothing for it.
TEST_F(SheetShotsTest, AnEntryWithoutSeriesOrShotsLeavesALogBookWithoutTheirTablesAsItWas)
{
    DropTable();
    log.Exec(QStringLiteral("DROP TABLE Serien"));
    CRSDisziplin sheets[3];
    const qint64 nEntry = log.AddEntry(QStringLiteral("Training"));
    CRSDisziplin rs;
    StoreSheets(rs, long(nEntry), sheets[0], sheets[1], sheets[2]);
    // Loading and deleting have to treat an absent table as empty instead of failing or creating
    // it.
    LoadSheets(rs, long(nEntry), sheets[0], sheets[1], sheets[2]);
    DeleteSheets(rs, long(nEntry));
    rs.Close();
    EXPECT_EQ(TableCount(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Serien'")), 0);
}

TEST_F(SheetShotsTest, TheStartCheckRefusesAShotTableWithoutAllItsColumns)
{
    DropTable();
    // Seven columns are there and just Serienlaenge is missing, so the message has to name exactly
    // that one.
    log.Exec(
        QStringLiteral("CREATE TABLE Schuesse (Blatt INTEGER, Nummer INTEGER, Serie INTEGER, Probe INTEGER, "
                       "Wert INTEGER, X INTEGER, Y INTEGER)"));
    QString missing;
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_NOTADB);
    EXPECT_EQ(missing, QStringLiteral("Die Spalte [Serienlaenge] der Tabelle [Schuesse] fehlt."));
}

// FromRow works on plain numbers, so these cases need neither a log book nor the fixture.
TEST(SheetShotsRowTest, RowsBeyondAnyTargetOrSheetReadAsUngueltig)
{
    using Place = std::optional<qint64>;
    // The low 32 bits of 2^32 are all zero, so a place cut to int would become 0, the centre, and
    // 2^32 + 1 a plausible series 1.
    const qint64 kHuge = qint64(1) << 32;
    const struct
    {
        const char* what;
        qint64 nSeries, nTenths;
        Place x, y;
        bool bValid;
    } cases[] = {
        {"a placed ten", 1, 104, 20, -30, true},
        {"the limits", CSheetShots::kMaxSeries, CSheetShots::kMaxTenths, 100000, -100000, true},
        {"a typed value", 3, 95, std::nullopt, std::nullopt, true},
        {"only x: no place at all", 1, 90, 500, std::nullopt, true},
        {"x a hundredth beyond a metre", 1, 100, 100001, 0, false},
        {"y beyond a metre below", 1, 100, 0, -100001, false},
        {"x of 2^30, whose square overflows", 1, 109, qint64(1) << 30, 0, false},
        {"x of 2^32, which wraps to 0 in 32 bits", 1, 109, kHuge, 0, false},
        {"the smallest integer", 1, 100, std::numeric_limits<qint64>::min(), 0, false},
        {"series 0", 0, 100, std::nullopt, std::nullopt, false},
        {"series 1001", CSheetShots::kMaxSeries + 1, 100, std::nullopt, std::nullopt, false},
        {"series near INT_MAX", 2147483000, 100, 0, 0, false},
        {"series of 2^32 + 1, which wraps to 1", kHuge + 1, 100, 0, 0, false},
        {"a value of 11.0", 1, 110, std::nullopt, std::nullopt, false},
        {"a negative value", 1, -1, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The arguments are 64 bits wide, so FromRow has to check the ranges before narrowing to
        // int. The second argument, 0, means that the shot is no sighter.
        const SShot shot = CSheetShots::FromRow(c.nSeries, 0, c.nTenths, c.x, c.y);
        EXPECT_EQ(shot.IsValid(), c.bValid) << c.what;
        EXPECT_EQ(shot.IsCounted(), c.bValid) << c.what;
        if (c.bValid) {
            EXPECT_EQ(shot.nSeries, c.nSeries) << c.what;
            EXPECT_EQ(shot.nTenths, c.nTenths) << c.what;
            // A place needs both coordinates: x = 500 with a NULL y gives a valid shot without
            // one.
            EXPECT_EQ(shot.position.has_value(), c.x && c.y) << c.what;
            if (c.x && c.y) {
                EXPECT_EQ(*shot.position, QPoint(int(*c.x), int(*c.y))) << c.what;
            }
        } else {
            // Nothing of it can be scored or drawn, and what was stored stays known.
            EXPECT_FALSE(shot.position.has_value()) << c.what;
            EXPECT_EQ(shot.nTenths, 0) << c.what;
            // invalid holds the numbers as stored, beside the nTenths of 0 that scoring sees, so
            // that Write can put them back later.
            EXPECT_EQ(shot.invalid->nSeries, c.nSeries) << c.what;
            EXPECT_EQ(shot.invalid->nTenths, c.nTenths) << c.what;
            EXPECT_EQ(shot.invalid->x, c.x && c.y ? c.x : std::nullopt) << c.what;
        }
    }
}

TEST_F(SheetShotsTest, AnUngueltigShotGoesBackExactlyAsItWasStored)
{
    // Two ordinary rows come first: Write refuses impossible numbers in a new shot, so SQL has to
    // put them in afterwards.
    CSheetShots::Write(40, {10, {SShot{1, false, 100, QPoint(10, 10)}, SShot{1, false, 90, std::nullopt}}});
    // Another program's rows: a place of 2^32 hundredths and a series far beyond any sheet.
    log.Exec(QStringLiteral("UPDATE Schuesse SET X = 4294967296, Y = -7 WHERE Blatt = 40 AND Nummer = 1"));
    log.Exec(QStringLiteral("UPDATE Schuesse SET Serie = 2147483000 WHERE Blatt = 40 AND Nummer = 2"));
    const QString before =
        log.Value(QStringLiteral("SELECT group_concat(Nummer || ':' || Serie || '/' || Wert || "
                                 "'/' || ifnull(X, '-') || '/' || ifnull(Y, '-'), ' ') FROM "
                                 "(SELECT * FROM Schuesse WHERE Blatt = 40 ORDER BY Nummer)"))
            .toString();

    SShots shots = CSheetShots::Read(40);
    // ASSERT instead of EXPECT, because the next lines index the first two shots and must not run
    // on a shorter list.
    ASSERT_EQ(shots.shots.size(), 2);
    EXPECT_FALSE(shots.shots[0].IsValid());
    EXPECT_FALSE(shots.shots[1].IsValid());
    // The sheet is confirmed with a new shot added: the two foreign rows stay as they were.
    shots.shots << SShot{1, false, 101, QPoint(0, 30)};
    // Write accepts the two shots that Read marked invalid and stores their original numbers,
    // although it would refuse the same numbers in a new shot; the added shot becomes number 3.
    CSheetShots::Write(40, shots);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT group_concat(Nummer || ':' || Serie || '/' || Wert || '/' || "
                                       "ifnull(X, '-') || '/' || ifnull(Y, '-'), ' ') FROM (SELECT * FROM "
                                       "Schuesse WHERE Blatt = 40 AND Nummer <= 2 ORDER BY Nummer)"))
                  .toString(),
              before);
    EXPECT_EQ(before, QStringLiteral("1:1/100/4294967296/-7 2:2147483000/90/-/-"));
    EXPECT_EQ(CSheetShots::Read(40), shots);
}
