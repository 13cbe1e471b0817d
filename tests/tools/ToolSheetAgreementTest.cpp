#include "ToolSupport.h"

#include "analysis/EvaluationStatistics.h"
#include "analysis/SheetScore.h"
#include "analysis/ShotEvaluation.h"
#include "entry/DisziplinDlg.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"
#include "logbook/Weapons.h"
#include "report/PdfText.h"
#include "res/DisziplinTemplate.h"
#include "support/ModalAnswer.h"
#include "support/TempLogbook.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr long kLuftgewehr = 1;
constexpr long kLuftpistole = 4;
constexpr double kDay15032023 = 45000.0;

// A number as a reader prints it, "544.0", "544,0" or "544", in tenths.
long Tenths(const QString& text)
{
    return std::lround(QString(text).replace(u',', u'.').toDouble() * 10);
}

// One reading of a sheet's result: what a reader gives for the Stehend sheet of entry 1, in tenths.
struct SReader
{
    const char* name;
    std::function<long()> read;
};

// An air-pistol league evening as the program keeps it: 60 shots placed on the Stehend sheet, 10 tens
// 4 mm out, 44 nines 12 mm out and 6 eights 20 mm out, spread round the clock. The whole rings add up to
// 544; their tenths (10.5, 9.5, 8.5) to 574.0.
class ToolSheetAgreementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const long nId = long(m_book.AddEntry(QStringLiteral("Kreisliga"), QStringLiteral("Schützenhaus"),
                                              QStringLiteral("LP 10m"), kDay15032023, 0));
        CRSDisziplin sheets[3];
        for (CRSDisziplin& sheet : sheets)
            sheet.SetInitialValues();
        CRSDisziplin& stehend = sheets[1];
        stehend.m_Scheibe = kLuftpistole;
        for (int i = 0; i < 60; ++i) {
            const double dRadius = i < 10 ? 400 : i < 54 ? 1200 : 2000;
            const double dAngle = 2 * std::numbers::pi * i / 60;
            stehend.m_Schuesse.shots << CSheetShots::SShot{
                i / 10 + 1, false, 0,
                QPoint(int(std::lround(dRadius * std::sin(dAngle))),
                       int(std::lround(dRadius * std::cos(dAngle))))};
        }
        // As the sheet dialog keeps it.
        const CTargetGeometry::STarget* pistol = CTargetGeometry::ForScheibe(kLuftpistole);
        CSheetScore::Revalue(stehend.m_Schuesse, pistol);
        const CSheetScore::STotals totals = CSheetScore::Totals(stehend.m_Schuesse, pistol);
        stehend.m_Ergebnis = totals.nErgebnis;
        stehend.m_Schusszahl = totals.nSchusszahl;
        stehend.m_Serien = totals.serien;
        CRSDisziplin table;
        StoreSheets(table, nId, sheets[0], sheets[1], sheets[2]);
        table.Close();
    }

    SToolRun Tool(const QStringList& arguments) const { return RunTool(arguments, m_book.Dir()); }

    // The entry export's field of the Stehend sheet, from CSV or JSON.
    QString EntryField(const char* format, const char* column) const
    {
        const SToolRun run = Tool({"export", "--format", format});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        if (QByteArray(format) == "json")
            return QString::number(
                QJsonDocument::fromJson(run.out).array().at(0).toObject().value(column).toDouble());
        const QList<QByteArray> lines = run.out.split('\n');
        const QStringList names =
            QString::fromUtf8(lines.value(0)).remove(QChar(0xFEFF)).trimmed().split(u';');
        const QStringList cells = QString::fromUtf8(lines.value(1)).trimmed().split(u';');
        return cells.value(names.indexOf(QString::fromUtf8(column)));
    }

    // The sum of the counted shots' "Wert" in the shot export; on a whole-ring target whole rings.
    long ShotSum(const char* format) const
    {
        const SToolRun run = Tool({"export", "--schuesse", "--format", format});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        double dSum = 0;
        if (QByteArray(format) == "json") {
            for (const auto& record : QJsonDocument::fromJson(run.out).array())
                dSum += record.toObject().value("Wert").toDouble();
        } else {
            for (const QByteArray& line : run.out.split('\n').mid(1))
                if (!line.trimmed().isEmpty())
                    dSum += QString::fromUtf8(line).split(u';').value(6).replace(u',', u'.').toDouble();
        }
        return std::lround(dSum * 10);
    }

    // Every reader of the sheet's result.
    std::vector<SReader> Readers() const
    {
        return {
            {"the printed sheet",
             [this] {
                 const QString pdf = QDir(m_book.Dir()).filePath(QStringLiteral("Eintrag.pdf"));
                 const SToolRun run = Tool({"drucken", "1", "--pdf", pdf});
                 EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                 static const QRegularExpression s_sheet(
                     QStringLiteral("Schußzahl: \\d+ +Ergebnis: ([\\d.,]+)"));
                 return Tenths(s_sheet.match(PdfText(pdf)).captured(1));
             }},
            {"the shot picture on paper",
             [this] {
                 const QString pdf = QDir(m_book.Dir()).filePath(QStringLiteral("Eintrag.pdf"));
                 Tool({"drucken", "1", "--pdf", pdf});
                 static const QRegularExpression s_figures(
                     QStringLiteral("Ergebnis: +([\\d.,]+)( Ringe|\\s)"));
                 QRegularExpressionMatchIterator it = s_figures.globalMatch(PdfText(pdf));
                 // The entry's line and the sheet's line come first; the figures of the picture last.
                 QString last;
                 while (it.hasNext())
                     last = it.next().captured(1);
                 return Tenths(last);
             }},
            {"the entry export (CSV)", [this] { return Tenths(EntryField("csv", "Stehend Ergebnis")); }},
            {"the entry export (JSON)", [this] { return Tenths(EntryField("json", "Stehend Ergebnis")); }},
            {"the shot export (CSV)", [this] { return ShotSum("csv"); }},
            {"the shot export (JSON)", [this] { return ShotSum("json"); }},
            {"the evaluation's results",
             [] { return CEvaluationStatistics::Compute({}, CEvaluationStatistics::Stehend).all.nBest; }},
            {"the evaluation's series",
             [] {
                 long nSum = 0;
                 for (const CShotEvaluation::SSeriesMean& m :
                      CShotEvaluation::Compute({}, CEvaluationStatistics::Stehend).seriesMeans)
                     nSum += std::lround(m.dMean);
                 return nSum;
             }},
            {"zielheft-tool auswertung",
             [this] {
                 const SToolRun run = Tool({"auswertung", "--position", "stehend"});
                 EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
                 static const QRegularExpression s_best(QStringLiteral("LP 10m +1 +0 +([\\d.,]+) \\("));
                 return Tenths(s_best.match(QString::fromUtf8(run.out)).captured(1));
             }},
        };
    }

    // What each reader gives, "reader: tenths" per line, and pruefen's verdict.
    QStringList Readings() const
    {
        QStringList readings;
        for (const SReader& reader : Readers())
            readings << QStringLiteral("%1: %2").arg(QLatin1String(reader.name)).arg(reader.read());
        const SToolRun check = Tool({"pruefen"});
        readings << QStringLiteral("pruefen: %1").arg(check.exitCode);
        return readings;
    }

    static QStringList Expected(long nTenths)
    {
        QStringList expected;
        for (const SReader& reader : std::vector<SReader>{
                 {"the printed sheet", {}},
                 {"the shot picture on paper", {}},
                 {"the entry export (CSV)", {}},
                 {"the entry export (JSON)", {}},
                 {"the shot export (CSV)", {}},
                 {"the shot export (JSON)", {}},
                 {"the evaluation's results", {}},
                 {"the evaluation's series", {}},
                 {"zielheft-tool auswertung", {}},
             })
            expected << QStringLiteral("%1: %2").arg(QLatin1String(reader.name)).arg(nTenths);
        expected << QStringLiteral("pruefen: 0");
        return expected;
    }

    CTempLogbook m_book;
};

} // namespace

TEST_F(ToolSheetAgreementTest, EveryReaderGivesTheSheetsResultBeforeAndAfterItsTargetChanges)
{
    EXPECT_EQ(Readings(), Expected(5440));

    // The shooter meant the air-rifle target: the sheet dialog is opened, the target chosen with the
    // arrow keys, and the sheet kept with OK.
    CRSDisziplin sheets[3];
    CRSDisziplin table;
    LoadSheets(table, 1, sheets[0], sheets[1], sheets[2]);
    {
        CDisziplinDlg dlg;
        dlg.SetTitle(QStringLiteral(" Kimmwerk Zielheft - Disziplin Stehend"));
        dlg.LoadSheet(sheets[1]);
        AnswerNextModal([](QWidget* w) {
            auto* sheet = static_cast<CDisziplinDlg*>(w);
            sheet->activateWindow();
            sheet->m_cbScheibe.setFocus();
            while (sheet->m_cbScheibe.currentData().toLongLong() != kLuftgewehr)
                QTest::keyClick(&sheet->m_cbScheibe, Qt::Key_Up);
            QTest::mouseClick(sheet->Button(IDOK), Qt::LeftButton);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        dlg.StoreSheet(sheets[1]);
    }
    StoreSheets(table, 1, sheets[0], sheets[1], sheets[2]);
    table.Close();

    // On the air-rifle target (D = 2.5 mm, w = 2.5 mm) 4 mm is 10 (10 - 1.5/2.5) = 94, 12 mm 62 and
    // 20 mm 30, as long as rounding the places to hundredths keeps them on their side of a tenth.
    long nExpected = 0;
    for (const CSheetShots::SShot& shot : sheets[1].m_Schuesse.shots)
        nExpected += shot.nTenths;
    EXPECT_NEAR(nExpected, 10 * 94 + 44 * 62 + 6 * 30, 60);
    EXPECT_EQ(sheets[1].m_Ergebnis, nExpected);
    EXPECT_EQ(Readings(), Expected(nExpected));
}

TEST_F(ToolSheetAgreementTest, PruefenNamesAValueThatNoLongerFollowsItsPlace)
{
    // Written by another program: the target changed, the values left as they were.
    m_book.Exec(QStringLiteral("UPDATE Disziplin SET Scheibe = ?1 WHERE ID = 11"), {qint64(kLuftgewehr)});
    const SToolRun run = Tool({"pruefen"});
    EXPECT_EQ(run.exitCode, 1);
    const QString out = QString::fromUtf8(run.out);
    EXPECT_TRUE(out.contains(QStringLiteral("Eintrag 1, Stehend: Schuss 1 hat den Wert 10,")))
        << out.toStdString();
    // On a target scored in tenths the kept values add up in tenths, 10.5 and 10.4, 9.5 and 9.4, ...
    const qint64 nTenths =
        m_book.Value(QStringLiteral("SELECT SUM(Wert) FROM Schuesse WHERE Blatt = 11")).toLongLong();
    EXPECT_GT(nTenths, 5440);
    EXPECT_TRUE(
        out.contains(QStringLiteral("Eintrag 1, Stehend: Das Ergebnis ist 544,0, die gezählten Schüsse "
                                    "ergeben %1,%2.")
                         .arg(nTenths / 10)
                         .arg(nTenths % 10)))
        << out.toStdString();
}

// The pistol shooter's two days: a .308 rifle lying on Monday, an air pistol standing on Tuesday. The
// Tuesday entry's Liegend sheet carries the rifle along, unshot: the export shows no rifle on Tuesday.
TEST_F(ToolSheetAgreementTest, AnUnshotSheetExportsNoWeaponOfTheDayBefore)
{
    CWeapons::SWeapon rifle;
    rifle.strName = QStringLiteral(".308 Repetierer");
    rifle.eArt = CWeapons::Langwaffe;
    rifle.bErlaubnispflichtig = true;
    rifle.strKaliber = QStringLiteral(".308 Win");
    const long nRifle = CWeapons::Add(rifle);
    // Entry 1 is Tuesday's pistol evening; its Liegend sheet carries the rifle and its ammunition.
    m_book.Exec(
        QStringLiteral("UPDATE Disziplin SET Waffe = ?1, Munition = 'Lapua Scenar 167gr' WHERE ID = 10"),
        {qint64(nRifle)});
    const qint64 monday = m_book.AddEntry(QStringLiteral("Training"), QStringLiteral("Schießstand 300m"),
                                          QStringLiteral("GK liegend"), kDay15032023 - 1, 1870);
    m_book.Exec(QStringLiteral(
                    "INSERT INTO Disziplin (ID, Waffe, Munition, Schusszahl, Ergebnis) VALUES "
                    "(?1, ?2, 'Lapua Scenar 167gr', 20, 1870), (?1 + 1, 0, '', 0, 0), (?1 + 2, 0, '', 0, 0)"),
                {monday * 10, qint64(nRifle)});

    const SToolRun run = Tool({"export", "--format", "json", "--sortierung", "[Datum]"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray entries = QJsonDocument::fromJson(run.out).array();
    ASSERT_EQ(entries.size(), 2);
    const QJsonObject mondayRow = entries.at(0).toObject();
    const QJsonObject tuesdayRow = entries.at(1).toObject();
    EXPECT_EQ(mondayRow.value("Liegend Waffe").toString(), QStringLiteral(".308 Repetierer"));
    EXPECT_EQ(mondayRow.value("Liegend Munition").toString(), QStringLiteral("Lapua Scenar 167gr"));
    EXPECT_EQ(mondayRow.value("Liegend Kaliber").toString(), QStringLiteral(".308 Win"));
    for (const char* column : {"Liegend Waffe", "Liegend Munition", "Liegend Waffenart", "Liegend Kaliber"})
        EXPECT_TRUE(tuesdayRow.value(column).isNull())
            << column << ": " << tuesdayRow.value(column).toVariant().toString().toStdString();
    EXPECT_EQ(tuesdayRow.value("Stehend Scheibe").toString(), QStringLiteral("Luftpistole 10m"));
    EXPECT_DOUBLE_EQ(tuesdayRow.value("Stehend Ergebnis").toDouble(), 544.0);
}
