#include "logbook/SheetDefaults.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "logbook/CompleteSet.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"
#include "support/ReadOnlyLogbook.h"
#include "support/TempLogbook.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// A sheet whose 30 values all differ from each other and from the initial values; seed keeps two
// such sheets apart.
void Fill(CRSDisziplin& sheet, int seed)
{
    const QString tag = QString::number(seed);
    sheet.m_ID = 100 * seed + 1;
    sheet.m_Uhrzeit = COleDateTime(0.25 + seed / 1000.0);
    sheet.m_Dauer = COleDateTime(0.05 + seed / 1000.0);
    sheet.m_Scheibe = seed + 1;
    sheet.m_Waffe = seed + 2;
    sheet.m_Schusszahl = seed + 40;
    sheet.m_Stand = QStringLiteral("Stand ") + tag;
    sheet.m_Ergebnis = 900 + seed;
    sheet.m_Munition = QStringLiteral("RWS R10 ") + tag;
    sheet.m_Ringkorn = QStringLiteral("3,8 ") + tag;
    sheet.m_Diopter = QStringLiteral("Diopter ") + tag;
    sheet.m_Iris = QStringLiteral("1,1 ") + tag;
    sheet.m_Filter = QStringLiteral("gelb ") + tag;
    sheet.m_Visiererhoehung = QStringLiteral("Erhöhung ") + tag;
    sheet.m_Brillenglas = QStringLiteral("+0,75 ") + tag;
    sheet.m_Handstop = QStringLiteral("Raste ") + tag;
    sheet.m_Riemen = QStringLiteral("Loch ") + tag;
    sheet.m_Backen = QStringLiteral("Backe ") + tag;
    sheet.m_Schaft = QStringLiteral("Schaft ") + tag;
    sheet.m_Laufgewicht = QStringLiteral("Gewicht ") + tag;
    sheet.m_Hackenkappe = QStringLiteral("Kappe ") + tag;
    sheet.m_Abzugsgewicht = QStringLiteral("Abzug ") + tag;
    sheet.m_Drehmoment = QStringLiteral("Nm ") + tag;
    sheet.m_Bemerkung = QStringLiteral("Bemerkung ") + tag;
    sheet.m_Wetter = seed + 3;
    sheet.m_Bewoelkung = seed + 4;
    sheet.m_Wind = seed + 5;
    sheet.m_Beleuchtung = seed + 6;
    sheet.m_Temperatur = seed + 7;
    sheet.m_Befinden = seed + 8;
}

// The 19 equipment values, written out here on purpose rather than taken from the list under test.
void CopyEquipmentByHand(const CRSDisziplin& from, CRSDisziplin& to)
{
    to.m_Scheibe = from.m_Scheibe;
    to.m_Waffe = from.m_Waffe;
    to.m_Schusszahl = from.m_Schusszahl;
    to.m_Stand = from.m_Stand;
    to.m_Munition = from.m_Munition;
    to.m_Ringkorn = from.m_Ringkorn;
    to.m_Diopter = from.m_Diopter;
    to.m_Iris = from.m_Iris;
    to.m_Filter = from.m_Filter;
    to.m_Visiererhoehung = from.m_Visiererhoehung;
    to.m_Brillenglas = from.m_Brillenglas;
    to.m_Handstop = from.m_Handstop;
    to.m_Riemen = from.m_Riemen;
    to.m_Backen = from.m_Backen;
    to.m_Schaft = from.m_Schaft;
    to.m_Laufgewicht = from.m_Laufgewicht;
    to.m_Hackenkappe = from.m_Hackenkappe;
    to.m_Abzugsgewicht = from.m_Abzugsgewicht;
    to.m_Drehmoment = from.m_Drehmoment;
}

// Compares all 30 values, naming the first column that differs.
void ExpectSameSheet(const CRSDisziplin& actual, const CRSDisziplin& expected)
{
    EXPECT_EQ(actual.m_ID, expected.m_ID) << "[ID]";
    EXPECT_EQ(actual.m_Uhrzeit.m_dt, expected.m_Uhrzeit.m_dt) << "[Uhrzeit]";
    EXPECT_EQ(actual.m_Dauer.m_dt, expected.m_Dauer.m_dt) << "[Dauer]";
    EXPECT_EQ(actual.m_Scheibe, expected.m_Scheibe) << "[Scheibe]";
    EXPECT_EQ(actual.m_Waffe, expected.m_Waffe) << "[Waffe]";
    EXPECT_EQ(actual.m_Schusszahl, expected.m_Schusszahl) << "[Schusszahl]";
    EXPECT_EQ(actual.m_Stand, expected.m_Stand) << "[Stand]";
    EXPECT_EQ(actual.m_Ergebnis, expected.m_Ergebnis) << "[Ergebnis]";
    EXPECT_EQ(actual.m_Munition, expected.m_Munition) << "[Munition]";
    EXPECT_EQ(actual.m_Ringkorn, expected.m_Ringkorn) << "[Ringkorn]";
    EXPECT_EQ(actual.m_Diopter, expected.m_Diopter) << "[Diopter]";
    EXPECT_EQ(actual.m_Iris, expected.m_Iris) << "[Iris]";
    EXPECT_EQ(actual.m_Filter, expected.m_Filter) << "[Filter]";
    EXPECT_EQ(actual.m_Visiererhoehung, expected.m_Visiererhoehung) << "[Visiererhoehung]";
    EXPECT_EQ(actual.m_Brillenglas, expected.m_Brillenglas) << "[Brillenglas]";
    EXPECT_EQ(actual.m_Handstop, expected.m_Handstop) << "[Handstop]";
    EXPECT_EQ(actual.m_Riemen, expected.m_Riemen) << "[Riemen]";
    EXPECT_EQ(actual.m_Backen, expected.m_Backen) << "[Backen]";
    EXPECT_EQ(actual.m_Schaft, expected.m_Schaft) << "[Schaft]";
    EXPECT_EQ(actual.m_Laufgewicht, expected.m_Laufgewicht) << "[Laufgewicht]";
    EXPECT_EQ(actual.m_Hackenkappe, expected.m_Hackenkappe) << "[Hackenkappe]";
    EXPECT_EQ(actual.m_Abzugsgewicht, expected.m_Abzugsgewicht) << "[Abzugsgewicht]";
    EXPECT_EQ(actual.m_Drehmoment, expected.m_Drehmoment) << "[Drehmoment]";
    EXPECT_EQ(actual.m_Bemerkung, expected.m_Bemerkung) << "[Bemerkung]";
    EXPECT_EQ(actual.m_Wetter, expected.m_Wetter) << "[Wetter]";
    EXPECT_EQ(actual.m_Bewoelkung, expected.m_Bewoelkung) << "[Bewoelkung]";
    EXPECT_EQ(actual.m_Wind, expected.m_Wind) << "[Wind]";
    EXPECT_EQ(actual.m_Beleuchtung, expected.m_Beleuchtung) << "[Beleuchtung]";
    EXPECT_EQ(actual.m_Temperatur, expected.m_Temperatur) << "[Temperatur]";
    EXPECT_EQ(actual.m_Befinden, expected.m_Befinden) << "[Befinden]";
}

CDaoException ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CDaoException& e) {
        return e;
    }
    ADD_FAILURE() << "no database error";
    return CDaoException(0, {});
}

int CheckFile(const QString& path, QString& missing)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = CLogbookSchema::CheckLogbook(db, missing);
    sqlite3_close(db);
    return rc;
}

class SheetDefaultsTest : public ::testing::Test
{
protected:
    qint64 TableCount() const
    {
        return log.Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Standard'"));
    }
    qint64 RowCount() const { return log.Count(QStringLiteral("SELECT COUNT(*) FROM Standard")); }
    // The log book as it was before defaults existed.
    void DropTable() const { log.Exec(QStringLiteral("DROP TABLE Standard")); }

    CTempLogbook log;
};

} // namespace

TEST_F(SheetDefaultsTest, TheEquipmentIsTargetWeaponShotCountFiringPointAndTheFifteenTexts)
{
    QStringList columns;
    for (const CSheetDefaults::SField& field : CSheetDefaults::EquipmentFields())
        columns << QString::fromLatin1(field.column);
    EXPECT_EQ(columns,
              (QStringList{"Scheibe", "Waffe", "Schusszahl", "Stand", "Munition", "Ringkorn", "Diopter",
                           "Iris", "Filter", "Visiererhoehung", "Brillenglas", "Handstop", "Riemen", "Backen",
                           "Schaft", "Laufgewicht", "Hackenkappe", "Abzugsgewicht", "Drehmoment"}));

    CRSDisziplin from;
    CRSDisziplin to;
    Fill(from, 1);
    Fill(to, 2);
    CRSDisziplin expected;
    expected.CopyValues(to);
    CopyEquipmentByHand(from, expected);
    CSheetDefaults::CopyEquipment(from, to);
    ExpectSameSheet(to, expected);
}

TEST_F(SheetDefaultsTest, LoadGivesBackTheSavedEquipmentAndLeavesTheTrainingAlone)
{
    CRSDisziplin saved;
    Fill(saved, 1);
    CSheetDefaults::Save(0, saved);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Visiererhoehung FROM Standard WHERE Position = 0")).toString(),
              QStringLiteral("Erhöhung 1"));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT Schusszahl FROM Standard WHERE Position = 0")), 41);

    CRSDisziplin sheet;
    Fill(sheet, 2);
    CRSDisziplin expected;
    expected.CopyValues(sheet);
    CopyEquipmentByHand(saved, expected);
    EXPECT_TRUE(CSheetDefaults::Load(0, sheet));
    ExpectSameSheet(sheet, expected);
}

TEST_F(SheetDefaultsTest, EachPositionHasItsOwnDefaultAndANewDefinitionReplacesTheOld)
{
    CRSDisziplin first;
    CRSDisziplin second;
    CRSDisziplin kniend;
    Fill(first, 1);
    Fill(second, 2);
    Fill(kniend, 3);
    CSheetDefaults::Save(0, first);

    CRSDisziplin stehend;
    Fill(stehend, 7);
    CRSDisziplin untouched;
    untouched.CopyValues(stehend);
    EXPECT_FALSE(CSheetDefaults::Load(1, stehend)) << "Stehend has no default after Liegend was defined";
    ExpectSameSheet(stehend, untouched);

    CSheetDefaults::Save(2, kniend);
    CSheetDefaults::Save(0, second);
    EXPECT_EQ(RowCount(), 2);

    CRSDisziplin liegend;
    CRSDisziplin expected;
    CopyEquipmentByHand(second, expected);
    EXPECT_TRUE(CSheetDefaults::Load(0, liegend));
    ExpectSameSheet(liegend, expected);

    CRSDisziplin kniendLoaded;
    CRSDisziplin expectedKniend;
    CopyEquipmentByHand(kniend, expectedKniend);
    EXPECT_TRUE(CSheetDefaults::Load(2, kniendLoaded)) << "replacing Liegend left Kniend alone";
    ExpectSameSheet(kniendLoaded, expectedKniend);
    EXPECT_FALSE(CSheetDefaults::Load(1, stehend));
}

TEST_F(SheetDefaultsTest, TheDefaultOutlivesTheConnection)
{
    {
        CRSDisziplin sheet;
        Fill(sheet, 4);
        CRSDisziplin set;
        set.Open();
        CSheetDefaults::Save(1, sheet);
        set.Close();
    }
    EXPECT_FALSE(CDaoWorkspace::IsOpen()) << "the last record object took the connection with it";
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Drehmoment FROM Standard WHERE Position = 1")).toString(),
              QStringLiteral("Nm 4"));
    {
        CRSDisziplin sheet;
        EXPECT_TRUE(CSheetDefaults::Load(1, sheet));
        EXPECT_EQ(sheet.m_Drehmoment, QStringLiteral("Nm 4"));
        EXPECT_EQ(sheet.m_Schusszahl, 44);
    }
    EXPECT_FALSE(CDaoWorkspace::IsOpen());
}

TEST_F(SheetDefaultsTest, ALogBookFromBeforeTheDefaultsGainsTheTableOnlyWithTheFirstDefault)
{
    DropTable();
    QString missing;
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_OK) << missing.toStdString();

    CRSDisziplin sheet;
    Fill(sheet, 5);
    CRSDisziplin untouched;
    untouched.CopyValues(sheet);
    for (int position : {0, 1, 2})
        EXPECT_FALSE(CSheetDefaults::Load(position, sheet)) << "position " << position;
    ExpectSameSheet(sheet, untouched);
    EXPECT_EQ(TableCount(), 0) << "reading made the table";

    {
        CCompleteSet set;
        set.Open();
        EXPECT_TRUE(set.IsEOF()) << "the program opens it as before";
    }

    CSheetDefaults::Save(2, sheet);
    EXPECT_EQ(TableCount(), 1);
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_OK) << missing.toStdString();
    CRSDisziplin loaded;
    EXPECT_TRUE(CSheetDefaults::Load(2, loaded));
    EXPECT_EQ(loaded.m_Munition, QStringLiteral("RWS R10 5"));
}

TEST_F(SheetDefaultsTest, TheTableAndItsFirstRowBelongToTheCallersTransaction)
{
    DropTable();
    CRSDisziplin sheet;
    Fill(sheet, 6);
    {
        CDaoTransaction trans;
        CSheetDefaults::Save(0, sheet);
        // Left without Commit: the new table goes with the row.
    }
    EXPECT_EQ(TableCount(), 0);
    EXPECT_FALSE(CSheetDefaults::Load(0, sheet));
}

TEST_F(SheetDefaultsTest, AReadOnlyLogBookRefusesTheDefaultAndKeepsWhatItHad)
{
    CRSDisziplin old;
    CRSDisziplin sheet;
    Fill(old, 1);
    Fill(sheet, 2);
    CSheetDefaults::Save(0, old);
    {
        CReadOnlyLogbook readOnly(log);
        const CDaoException e = ErrorOf([&] { CSheetDefaults::Save(0, sheet); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::ReadOnly) << e.what();
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("schreibgeschützt"))) << e.what();
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);

        CRSDisziplin loaded;
        EXPECT_TRUE(CSheetDefaults::Load(0, loaded)) << "reading still works";
        EXPECT_EQ(loaded.m_Stand, QStringLiteral("Stand 1"));
    }
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Stand FROM Standard WHERE Position = 0")).toString(),
              QStringLiteral("Stand 1"));
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(SheetDefaultsTest, AReadOnlyLogBookWithoutTheTableStaysWithoutIt)
{
    DropTable();
    CRSDisziplin sheet;
    Fill(sheet, 3);
    {
        CReadOnlyLogbook readOnly(log);
        const CDaoException e = ErrorOf([&] { CSheetDefaults::Save(1, sheet); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::ReadOnly) << e.what();
        EXPECT_FALSE(CSheetDefaults::Load(1, sheet));
    }
    EXPECT_EQ(TableCount(), 0);
}

TEST_F(SheetDefaultsTest, OnlyTheThreePositionsHaveDefaults)
{
    CRSDisziplin sheet;
    Fill(sheet, 1);
    for (int position : {-1, 3, 10}) {
        EXPECT_EQ(ErrorOf([&] { CSheetDefaults::Save(position, sheet); }).m_nErrorCode,
                  CDaoException::InvalidOperation)
            << "position " << position;
        EXPECT_EQ(ErrorOf([&] { CSheetDefaults::Load(position, sheet); }).m_nErrorCode,
                  CDaoException::InvalidOperation)
            << "position " << position;
    }
    EXPECT_EQ(RowCount(), 0);
}

TEST_F(SheetDefaultsTest, TheStartCheckRefusesADefaultsTableWithoutAllItsColumns)
{
    DropTable();
    log.Exec(QStringLiteral("CREATE TABLE Standard (Position INTEGER PRIMARY KEY, Scheibe INTEGER)"));
    QString missing;
    EXPECT_EQ(CheckFile(log.Path(), missing), SQLITE_NOTADB);
    EXPECT_EQ(missing, QStringLiteral("Die Spalte [Waffe] der Tabelle [Standard] fehlt."));
    EXPECT_EQ(ErrorOf([&] {
                  CRSDisziplin sheet;
                  CSheetDefaults::Load(0, sheet);
              }).m_nErrorCode,
              CDaoException::NotALogbook);
}
