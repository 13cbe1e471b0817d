/*
 * Runs the tool's shot export as a real process on a temporary logbook and checks the CSV and JSON
 * it writes, the entries it chooses and the calls it refuses. Each test starts from the three
 * entries and five shots that SetUp inserts, and the expected rows and counts follow from those,
 * so a changed row there changes several tests. RunTool works in the logbook's own folder, which
 * is why relative output names are found there again. CSV comes back through ReadCsv, which needs
 * Python, and JSON through Qt.
 */
#include "ToolSupport.h"

#include "formats/ShotExport.h"
#include "support/TempLogbook.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Dates are day numbers counted from 30.12.1899: 45000 is 15.03.2023, and 100 days later is
// 23.06.2023.
constexpr double kDay15032023 = 45000.0;
constexpr double kDay23062023 = 45100.0;

class ToolShotExportTest : public ::testing::Test
{
protected:
    // Entry 1 (15.03.2023) with shots on its Liegend and Kniend sheets, written Kniend first; entry 2
    // without a date with one miss far out on its Stehend sheet; entry 3 (23.06.2023) without shots.
    void SetUp() override
    {
        // The IDs are fixed because the sheet keys below are built from them. A Datum of 0 means
        // no date: the export leaves it empty in CSV and null in JSON.
        m_book.Exec(
            "INSERT INTO Formular (ID, Veranstaltung, Anlage, Datum, Ergebnis) VALUES "
            "(1, 'Kreismeisterschaft', 'Schützenhaus', ?1, 3000), (2, 'Training', 'Vereinsheim', 0, 100), "
            "(3, 'Kreisliga', 'Vereinsheim', ?2, 2000)",
            {kDay15032023, kDay23062023});
        // A sheet's key is ten times its entry's ID plus 0 for Liegend, 1 for Stehend or 2 for
        // Kniend, so 12 is the Kniend sheet of entry 1.
        for (int key : {10, 11, 12, 20, 21, 22, 30, 31, 32})
            m_book.Exec("INSERT INTO Disziplin (ID, Ergebnis, Uhrzeit, Dauer) VALUES (?1, 0, 0, 0)", {key});
        // Wert is in tenths of a ring, X and Y in hundredths of a millimetre: 95 is 9.5 rings and
        // -125 is 1.25 mm to the left. The NULL place of shot 3 has to stay distinct from the 0, 0
        // of a shot in the very centre. Sheet 10 is written in the order 1, 3, 2 so that sorting
        // by number shows.
        m_book.Exec("INSERT INTO Schuesse (Blatt, Nummer, Serie, Probe, Wert, X, Y) VALUES "
                    "(12, 1, 1, 0, 100, 0, 0), "
                    "(10, 1, 1, 1, 95, -125, 300), (10, 3, 2, 0, 98, NULL, NULL), (10, 2, 1, 0, 104, 5, -7), "
                    "(21, 1, 1, 0, 0, -30000, 41000)");
    }

    QString In(const QString& name) const { return QDir(m_book.Dir()).filePath(name); }

    // "Nr./Schuss" of the exported shots in the export's order, read from its JSON.
    QStringList ExportedShots(const QStringList& arguments)
    {
        // The caller's arguments come after the fixed ones, so a case only adds its filter, range
        // or sorting.
        const SToolRun run =
            RunTool(QStringList{"export", "--schuesse", "--format", "json"} + arguments, m_book.Dir());
        // An ASSERT cannot be used in a function that returns a value. This check reports a failed
        // run even where the case expects no shots, since unreadable output also gives an empty
        // list.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QStringList shots;
        for (const auto& record : QJsonDocument::fromJson(run.out).array()) {
            const QJsonObject shot = record.toObject();
            // The position belongs in the key because shot numbers start again on each sheet:
            // entry 1 has a shot 1 on both Liegend and Kniend.
            shots << QStringLiteral("%1/%2/%3")
                         .arg(shot.value("Nr.").toInt())
                         .arg(shot.value("Stellung").toString())
                         .arg(shot.value("Schuss").toInt());
        }
        return shots;
    }

    // gtest builds a new fixture for each test, so a test may drop tables without touching the
    // others.
    CTempLogbook m_book;
};

TEST_F(ToolShotExportTest, CsvHasOneRecordPerShotInMillimetres)
{
#ifndef PYTHON3
    // Skipping leaves the test here. Without PYTHON3, ReadCsv gives an empty array, which would
    // look like an empty export.
    GTEST_SKIP() << "python3 was not found when the build was configured";
#endif
    const SToolRun run = RunTool({"export", "--schuesse", "--ausgabe", "Schüsse.csv"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains("5 Schüsse")) << run.out.toStdString();

    const QJsonArray rows = ReadCsv(In("Schüsse.csv"));
    // ReadCsv returns the header as a record too, so five shots make six rows.
    const QStringList expected[] = {
        {"Nr.", "Datum", "Stellung", "Serie", "Schuss", "Probeschuss", "Wert", "X (mm)", "Y (mm)", "Zehntel"},
        // The newest entry first as in the list; entry 3 has no shots. Within entry 1 its sheets in
        // their order and the shots by their number, whatever order they were written in. No sheet has
        // a target that counts whole rings, so "Wert" has the tenths and "Zehntel" stays empty.
        {"1", "15.03.2023", "Liegend", "1", "1", "ja", "9,5", "-1,25", "3,00", ""},
        {"1", "15.03.2023", "Liegend", "1", "2", "nein", "10,4", "0,05", "-0,07", ""},
        // A value typed without a place.
        {"1", "15.03.2023", "Liegend", "2", "3", "nein", "9,8", "", "", ""},
        {"1", "15.03.2023", "Kniend", "1", "1", "nein", "10,0", "0,00", "0,00", ""},
        // No date, and a miss 300 mm left and 410 mm up.
        {"2", "", "Stehend", "1", "1", "nein", "0,0", "-300,00", "410,00", ""},
    };
    // This must stop the test on a mismatch, because the loop below indexes expected by the number
    // of rows read.
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows.at(r).toVariant().toStringList(), expected[r]) << "row " << r;
    EXPECT_EQ(rows.at(0).toVariant().toStringList(), CShotExport::ColumnNames());

    // Standard output gets the same bytes as the file.
    const SToolRun toStdout = RunTool({"export", "--schuesse"}, m_book.Dir());
    EXPECT_EQ(toStdout.exitCode, 0);
    // Comparing raw bytes also covers the byte-order mark and the line ends, which the parsed rows
    // no longer show.
    QFile file(In("Schüsse.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(toStdout.out, file.readAll());
}

TEST_F(ToolShotExportTest, JsonGivesNumbersFlagsAndNullsForAMissingPlace)
{
    const SToolRun run = RunTool({"export", "--schuesse", "--format", "json"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonArray records = QJsonDocument::fromJson(run.out, &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    // The records below are picked by index: 0 is the sighter, 2 the shot without a place and 4
    // the undated miss.
    ASSERT_EQ(records.size(), 5);

    const QJsonObject sighter = records.at(0).toObject();
    // A column without a value still has its key, so the number of keys equals the number of
    // columns.
    EXPECT_EQ(sighter.keys().size(), CShotExport::ColumnNames().size());
    EXPECT_EQ(sighter["Nr."].toInt(), 1);
    // JSON has the date in ISO form, where the CSV has 15.03.2023.
    EXPECT_EQ(sighter["Datum"].toString(), "2023-03-15");
    EXPECT_TRUE(sighter["Probeschuss"].isBool());
    EXPECT_TRUE(sighter["Probeschuss"].toBool());
    EXPECT_DOUBLE_EQ(sighter["Wert"].toDouble(), 9.5);
    EXPECT_DOUBLE_EQ(sighter["X (mm)"].toDouble(), -1.25);
    EXPECT_DOUBLE_EQ(sighter["Y (mm)"].toDouble(), 3.0);

    const QJsonObject typed = records.at(2).toObject();
    EXPECT_FALSE(typed["Probeschuss"].toBool());
    EXPECT_EQ(typed["Serie"].toInt(), 2);
    EXPECT_TRUE(typed["X (mm)"].isNull());
    EXPECT_TRUE(typed["Y (mm)"].isNull());

    const QJsonObject undated = records.at(4).toObject();
    EXPECT_TRUE(undated["Datum"].isNull());
    EXPECT_DOUBLE_EQ(undated["X (mm)"].toDouble(), -300.0);
    EXPECT_DOUBLE_EQ(undated["Wert"].toDouble(), 0.0);
}

TEST_F(ToolShotExportTest, SearchSortAndDateRangeChooseTheEntriesOfTheShots)
{
    const QStringList entryOne = {"1/Liegend/1", "1/Liegend/2", "1/Liegend/3", "1/Kniend/1"};
    const struct
    {
        // Entry 3 has no shots and so never shows, even when chosen: "Kreis*" finds entries 1 and
        // 3 but gives only the shots of entry 1, and "ab 01.04.2023" finds entry 3 alone and gives
        // an empty list. The undated entry 2 falls outside each of the date ranges.
        QStringList arguments;
        // Sorting moves whole entries: with "[ID] DESC" entry 2 comes first, while the shots
        // within entry 1 keep their order by sheet and number.
        QStringList shots;
    } cases[] = {
        {{}, entryOne + QStringList{"2/Stehend/1"}},
        {{"--sortierung", "[ID] DESC"}, QStringList{"2/Stehend/1"} + entryOne},
        {{"--suche", "[Veranstaltung] Like 'Kreis*'"}, entryOne},
        {{"--suche", "[Anlage] Like 'Verein*'"}, {"2/Stehend/1"}},
        {{"--datum", "2023"}, entryOne},
        {{"--datum", "ab 01.04.2023"}, {}},
        {{"--datum=03.2023", "--suche=[Anlage] Like 'Schützen*'"}, entryOne},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportedShots(c.arguments), c.shots) << c.arguments.join(u' ').toStdString();
}

TEST_F(ToolShotExportTest, ALogBookWithoutShotsGivesTheHeaderAloneAndStaysAsItWas)
{
    m_book.Exec("DROP TABLE Schuesse");
    const SToolRun csv = RunTool({"export", "--schuesse"}, m_book.Dir());
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    // The hex escape ends at the "N" because that is no hex digit. A first column name starting
    // with A to F would be drawn into the escape and need a split literal.
    EXPECT_EQ(csv.out,
              "\xEF\xBB\xBFNr.;Datum;Stellung;Serie;Schuss;Probeschuss;Wert;X (mm);Y (mm);Zehntel\r\n");
    const SToolRun json = RunTool({"export", "--schuesse", "--format", "json"}, m_book.Dir());
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    EXPECT_EQ(json.out, "[]\n");
    // The export only reads: it must not create the table it did not find.
    EXPECT_EQ(m_book.Count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Schuesse'"), 0);
}

TEST_F(ToolShotExportTest, AFailedExportLeavesNoFileAndTheHelpNamesTheOption)
{
    const struct
    {
        QStringList arguments;
        const char* message;
    } failures[] = {
        {{"--suche", "[Veranstaltung] Gleich 'x'"}, "Die Suche oder Sortierung wird nicht verstanden"},
        {{"--format", "xml"}, "Das Format \"xml\" gibt es nicht"},
        {{"--datum", "gestern"}, "gestern"},
        {{"--schuesse=ja"}, "Die Option --schuesse nimmt keinen Wert."},
    };
    for (const auto& f : failures) {
        const SToolRun run =
            RunTool(QStringList{"export", "--schuesse", "--ausgabe", "aus.csv"} + f.arguments, m_book.Dir());
        EXPECT_EQ(run.exitCode, 2) << f.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(f.message))) << run.err.toStdString();
        // All cases write to the same name, so a file left behind by one would also fail those
        // after it.
        EXPECT_FALSE(QFile::exists(In("aus.csv"))) << f.message;
    }

    const SToolRun help = RunTool({"export", "--help"}, m_book.Dir());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(help.out).contains("--schuesse")) << help.out.toStdString();
    const SToolRun general = RunTool({"--help"}, m_book.Dir());
    EXPECT_TRUE(QString::fromUtf8(general.out).contains("--schuesse")) << general.out.toStdString();
}

} // namespace
