/*
 * Runs the command-line tool as a separate process on a small SQLite log book and checks the
 * exported CSV and JSON, the choice and order of rows, and the refusal of bad dates and unwritable
 * outputs. Before each test the fixture fills a log book with three entries whose stored numbers
 * and texts are known. A test may then change the tables, calls RunTool in the log book's folder,
 * and compares exit code, standard output, standard error or the written file with literal values.
 * Because those literals follow from the rows in SetUp, a change to one of these rows has to be
 * carried through to the expectations of several tests.
 */
#include "ToolSupport.h"

#include "formats/EntryExport.h"
#include "support/TempLogbook.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Dates are stored as day numbers counted from 30.12.1899, so 45000 is 15.03.2023 and 45100, a
// hundred days later, is 23.06.2023.
constexpr double kDay15032023 = 45000.0;
constexpr double kDay23062023 = 45100.0;

// Gives a time of day or a duration as the fraction of a day the log book stores: 14:30 is 870 /
// 1440 = 0.604166…. Seventeen significant digits bring the same double back when SQLite parses the
// text, and QString::number writes a decimal point whatever the locale, so the result can be
// pasted into SQL.
QString Time(int hours, int minutes)
{
    return QString::number((hours * 60 + minutes) / 1440.0, 'g', 17);
}

// Google Test builds a new fixture object for each test, so a test may drop tables or delete rows
// without the next one noticing.
class ToolExportTest : public ::testing::Test
{
protected:
    // Three entries: one with every awkward text a spreadsheet meets and filled sheets, one without a
    // date, with a negative result and without sheets, and a plain one.
    void SetUp() override
    {
        // Results are stored in tenths and the priority counts from 0: 1957 is exported as 195,7
        // and priority 4 as 5. The texts carry quotes, semicolons, both kinds of line end, umlauts
        // and outer spaces, which all have to come back unchanged.
        m_book.Exec(
            "INSERT INTO Formular (ID, Veranstaltung, Anlage, Disziplin, Datum, Koerpergewicht, Bemerkung, "
            "Resultate, Schussrichtung, Distanz, Ergebnis, Prio) VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
            "?9, 1957, 4)",
            {QStringLiteral("Kreismeisterschaft \"Süd\"; Runde 1"), QStringLiteral("Schützenhaus Groß-Gerau"),
             QStringLiteral("KK liegend"), kDay15032023, QStringLiteral(" 72,5 "),
             QStringLiteral("Zeile 1\nZeile 2\r\nZeile 3 mit ÄÖÜäöüß"),
             QStringLiteral("Max;98,7\n\"Moritz\" 97,0"), QStringLiteral("Nord"), QStringLiteral("50 m")});
        // A sheet's key is the entry's ID times ten plus its position, 0 for Liegend, 1 for
        // Stehend and 2 for Kniend. Key 10 is therefore the Liegend sheet of entry 1, and 11 and
        // 12 below are its other two.
        m_book.Exec(
            "INSERT INTO Disziplin (ID, Uhrzeit, Dauer, Scheibe, Waffe, Schusszahl, Stand, Ergebnis, "
            "Munition, Bemerkung, Wetter, Bewoelkung, Wind, Beleuchtung, Temperatur, Befinden) VALUES (10, " +
                Time(14, 30) + ", " + Time(1, 15) + ", 2, 3, 40, '7', 987, 'RWS R50', ?1, 8, 5, 1, 2, 3, 6)",
            {QStringLiteral("Wind \"böig\"; später ruhig")});
        // Target -1 means that nothing was selected, while weapon 99 is a selection neither the
        // built-in list nor the table Waffen can name. The export has to tell the two apart: the
        // first stays empty, the second becomes "Waffe Nr. 99".
        m_book.Exec("INSERT INTO Disziplin (ID, Scheibe, Waffe, Ergebnis, Uhrzeit, Dauer) VALUES (11, -1, "
                    "99, 970, 0, 0)");
        // Numbers 7 and 8 lead to these two rows by their column Nummer; the Kniend sheet with key
        // 12 refers to both.
        m_book.Exec("INSERT INTO Waffen (Nummer, Name, Art, Erlaubnispflichtig, Kaliber) VALUES (7, 'Walther "
                    "GSP', 1, 1, '.22 lfB')");
        m_book.Exec("INSERT INTO Scheiben (Nummer, Name) VALUES (8, 'Präzision 25m')");
        // Shot 20 times with no result typed: a sheet that was shot, so its weapon is the day's.
        m_book.Exec(
            "INSERT INTO Disziplin (ID, Scheibe, Waffe, Schusszahl, Ergebnis, Uhrzeit, Dauer) VALUES (12, "
            "8, 7, 20, 0, 0, 0)");
        // A date of 0 and a priority of -1 stand for "not given". The result of -15 tenths must
        // come out as -1,5.
        m_book.Exec("INSERT INTO Formular (ID, Veranstaltung, Datum, Ergebnis, Prio) VALUES (2, 'Training', "
                    "0, -15, -1)");
        m_book.Exec("INSERT INTO Formular (ID, Veranstaltung, Anlage, Datum, Ergebnis, Prio) VALUES "
                    "(3, 'Kreisliga', 'Vereinsheim', ?1, 5, 1)",
                    {kDay23062023});
        // The three sheets of entry 3, filled with zeros, so that it differs from entry 2, which
        // has no sheet rows at all.
        for (int key : {30, 31, 32})
            m_book.Exec("INSERT INTO Disziplin (ID, Ergebnis, Uhrzeit, Dauer) VALUES (?1, 0, 0, 0)", {key});
    }

    // The tool runs with the log book's folder as its working directory, so a relative name given
    // to --ausgabe is found again under this path.
    QString In(const QString& name) const { return QDir(m_book.Dir()).filePath(name); }

    // The "Nr." of the exported entries, in the export's order, read from its JSON.
    QList<int> ExportedKeys(const QStringList& arguments)
    {
        // The caller's arguments follow the fixed ones, so a test passes only the options that
        // choose or sort rows.
        const SToolRun run = RunTool(QStringList{"export", "--format", "json"} + arguments, m_book.Dir());
        // A fatal ASSERT_ cannot be used here, because it returns without a value and this method
        // returns a list. After a failed run the method goes on and returns whatever keys the
        // output yields.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QList<int> keys;
        for (const auto& record : QJsonDocument::fromJson(run.out).array())
            keys << record.toObject().value("Nr.").toInt();
        return keys;
    }

    CTempLogbook m_book;
};

TEST_F(ToolExportTest, CsvReadByARealReaderGivesBackEveryField)
{
#ifndef PYTHON3
    GTEST_SKIP() << "python3 was not found when the build was configured";
#endif
    // With --ausgabe the records go to the file and standard output carries only the message with
    // the count. Without it, as at the end of this test, standard output is the CSV itself.
    const SToolRun run = RunTool({"export", "--ausgabe", "Schießbuch.csv"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains("3 Einträge")) << run.out.toStdString();

    const QJsonArray rows = ReadCsv(In("Schießbuch.csv"));
    // One header record and three entries. The line breaks inside entry 1 must not add records,
    // which is why a CSV reader does the counting and not a split at line ends.
    ASSERT_EQ(rows.size(), 4);
    const QStringList header = CEntryExport::ColumnNames();
    // 12 columns for the entry, 29 for each of the three sheets, then weapon kind and calibre for
    // each sheet: 12 + 87 + 6 = 105. A new column changes this sum and the offsets below.
    ASSERT_EQ(header.size(), 12 + 3 * 29 + 3 * 2);
    EXPECT_EQ(rows.at(0).toVariant().toStringList(), header);
    // The weapon's kind and calibre come after every older column, which keep their places.
    EXPECT_EQ(header.mid(12 + 3 * 29),
              (QStringList{"Liegend Waffenart", "Liegend Kaliber", "Stehend Waffenart", "Stehend Kaliber",
                           "Kniend Waffenart", "Kniend Kaliber"}));
    // The Stehend group starts at 12 + 29 = 41, and its fourth column, index 44, is the weapon.
    EXPECT_EQ(header.at(12 + 29 + 3), "Stehend Waffe");
    // The list's order: newest first, an entry without a date last.
    QList<QMap<QString, QString>> records;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList fields = rows.at(r).toVariant().toStringList();
        // Stops before fields.at(c) below could reach past the end of a short record.
        ASSERT_EQ(fields.size(), header.size()) << "record " << r;
        QMap<QString, QString> record;
        for (int c = 0; c < header.size(); ++c)
            record[header.at(c)] = fields.at(c);
        records << record;
    }
    EXPECT_EQ(records.at(0)["Nr."], "3");
    EXPECT_EQ(records.at(1)["Nr."], "1");
    EXPECT_EQ(records.at(2)["Nr."], "2");

    const QMap<QString, QString>& full = records.at(1);
    // Each value follows from a row in SetUp: 1957 gives "195,7", 987 gives "98,7", and the
    // numbers for weather, wind or light become the words of their lists. Columns can be named
    // differently from the database fields, as Distanz appears under "Entfernung".
    const struct
    {
        const char* column;
        QString value;
    } expected[] = {
        {"Datum", "15.03.2023"},
        {"Prio", "5"},
        {"Veranstaltung", "Kreismeisterschaft \"Süd\"; Runde 1"},
        {"Anlage", "Schützenhaus Groß-Gerau"},
        {"Disziplin", "KK liegend"},
        {"Ergebnis", "195,7"},
        {"Körpergewicht", " 72,5 "},
        {"Entfernung", "50 m"},
        {"Schussrichtung", "Nord"},
        {"Bemerkung", "Zeile 1\nZeile 2\r\nZeile 3 mit ÄÖÜäöüß"},
        {"Resultate", "Max;98,7\n\"Moritz\" 97,0"},
        {"Liegend Uhrzeit", "14:30"},
        {"Liegend Dauer", "01:15"},
        {"Liegend Scheibe", "Kleinkaliber 50m"},
        {"Liegend Waffe", "Kleinkaliber standard"},
        {"Liegend Schusszahl", "40"},
        {"Liegend Stand", "7"},
        {"Liegend Ergebnis", "98,7"},
        {"Liegend Munition", "RWS R50"},
        {"Liegend Bemerkung", "Wind \"böig\"; später ruhig"},
        {"Liegend Wetter", "ideal"},
        {"Liegend Bewölkung", "klarer Himmel"},
        {"Liegend Wind", "böig"},
        {"Liegend Beleuchtung", "Wechselbeleuchtung"},
        {"Liegend Temperatur", "heiß"},
        {"Liegend Befinden", "in Form"},
        {"Liegend Waffenart", "Langwaffe"},
        {"Liegend Kaliber", ""},
        // No selection stays empty; a number beyond the list keeps its digits, a weapon number the log
        // book does not know says what it is.
        {"Stehend Scheibe", ""},
        {"Stehend Waffe", "Waffe Nr. 99"},
        {"Stehend Waffenart", ""},
        {"Stehend Kaliber", ""},
        // An own weapon by its name, kind and calibre, and an own target by its name.
        {"Kniend Scheibe", "Präzision 25m"},
        {"Kniend Waffe", "Walther GSP"},
        {"Kniend Waffenart", "Kurzwaffe"},
        {"Kniend Kaliber", ".22 lfB"},
        {"Stehend Ergebnis", "97,0"},
        {"Kniend Ergebnis", "0,0"},
        {"Kniend Uhrzeit", "00:00"},
    };
    // Reading a key that a const QMap lacks gives an empty text instead of an error. A column
    // whose expected value is "" must therefore be spelled exactly as in the header, or its line
    // checks nothing.
    for (const auto& e : expected)
        EXPECT_EQ(full[QString::fromUtf8(e.column)], e.value) << e.column;

    // No date, a negative result and no sheets: nothing invented.
    const QMap<QString, QString>& bare = records.at(2);
    EXPECT_EQ(bare["Datum"], "");
    EXPECT_EQ(bare["Ergebnis"], "-1,5");
    EXPECT_EQ(bare["Prio"], "") << "no priority chosen";
    // A missing sheet still gives a result of 0,0, because the result is a number, while its text
    // and choice columns stay empty.
    EXPECT_EQ(bare["Liegend Ergebnis"], "0,0");
    EXPECT_EQ(bare["Kniend Befinden"], "");
    EXPECT_EQ(records.at(0)["Ergebnis"], "0,5");

    // Standard output gets the same bytes as the file.
    const SToolRun toStdout = RunTool({"export"}, m_book.Dir());
    EXPECT_EQ(toStdout.exitCode, 0);
    QFile file(In("Schießbuch.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so line ends are compared byte for byte too. It
    // also shows that no count message is mixed into the CSV on standard output.
    EXPECT_EQ(toStdout.out, file.readAll());
}

TEST_F(ToolExportTest, JsonKeepsNumbersAsNumbersAndTextsWhole)
{
    // Sorting by ID fixes the order as 1, 2, 3, so index 0 is the full entry and index 1 the bare
    // one. In the default order they would be at 1 and 2.
    const SToolRun run = RunTool({"export", "--format", "json", "--sortierung", "[ID]"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray records = doc.array();
    ASSERT_EQ(records.size(), 3);
    const QJsonObject full = records.at(0).toObject();
    // An object holds each key once, so equal sizes also prove that no two columns share a name.
    EXPECT_EQ(full.keys().size(), CEntryExport::ColumnNames().size());
    EXPECT_TRUE(full["Nr."].isDouble());
    EXPECT_EQ(full["Nr."].toInt(), 1);
    EXPECT_TRUE(full["Ergebnis"].isDouble());
    EXPECT_DOUBLE_EQ(full["Ergebnis"].toDouble(), 195.7);
    EXPECT_DOUBLE_EQ(full["Liegend Ergebnis"].toDouble(), 98.7);
    EXPECT_EQ(full["Liegend Schusszahl"].toInt(), 40);
    // JSON carries the date in ISO form, unlike the CSV's 15.03.2023.
    EXPECT_EQ(full["Datum"].toString(), "2023-03-15");
    EXPECT_EQ(full["Liegend Uhrzeit"].toString(), "14:30");
    EXPECT_EQ(full["Bemerkung"].toString(), "Zeile 1\nZeile 2\r\nZeile 3 mit ÄÖÜäöüß");
    EXPECT_EQ(full["Veranstaltung"].toString(), "Kreismeisterschaft \"Süd\"; Runde 1");
    EXPECT_EQ(full["Liegend Wind"].toString(), "böig");
    EXPECT_EQ(full["Kniend Waffe"].toString(), "Walther GSP");
    EXPECT_EQ(full["Kniend Waffenart"].toString(), "Kurzwaffe");
    EXPECT_EQ(full["Kniend Kaliber"].toString(), ".22 lfB");
    const QJsonObject bare = records.at(1).toObject();
    // isNull() is false for a key that is absent, so this demands the key with an explicit null
    // where the CSV has an empty field.
    EXPECT_TRUE(bare["Datum"].isNull());
    EXPECT_TRUE(bare["Prio"].isNull());
    EXPECT_DOUBLE_EQ(bare["Ergebnis"].toDouble(), -1.5);
}

// A log book made before own weapons and targets existed has no tables of them: its export runs as
// before and names every number it cannot resolve.
TEST_F(ToolExportTest, ALogBookWithoutOwnWeaponsOrTargetsExportsAsBefore)
{
    m_book.Exec("DROP TABLE Waffen");
    m_book.Exec("DROP TABLE Scheiben");
    const SToolRun run = RunTool({"export", "--format", "json", "--sortierung", "[ID]"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject full = QJsonDocument::fromJson(run.out).array().at(0).toObject();
    // Weapon 3 and target 2 come from the built-in lists and keep their names and kind without the
    // tables. Numbers 7 and 8 had their names only in the dropped rows and fall back to the bare
    // number.
    EXPECT_EQ(full["Liegend Waffe"].toString(), "Kleinkaliber standard");
    EXPECT_EQ(full["Liegend Waffenart"].toString(), "Langwaffe");
    EXPECT_EQ(full["Kniend Waffe"].toString(), "Waffe Nr. 7");
    EXPECT_EQ(full["Kniend Scheibe"].toString(), "Scheibe Nr. 8");
    EXPECT_EQ(full["Liegend Scheibe"].toString(), "Kleinkaliber 50m");
    EXPECT_EQ(full["Kniend Waffenart"].toString(), "");
    EXPECT_EQ(full["Kniend Kaliber"].toString(), "");
    EXPECT_EQ(m_book.Count("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('Waffen', 'Scheiben')"), 0)
        << "exporting makes no table";
}

TEST_F(ToolExportTest, SearchSortAndDateRangeChooseTheRows)
{
    // The expected keys are in output order. Patterns use * and ignore case, so 'kreis*' finds
    // both Kreis entries and the second condition leaves 1. Sorting by result gives -15, 5, 1957,
    // hence 2, 3, 1. Both ends of a date range belong to it, and entry 2, having no date, is in
    // none. The last case shows the --name=value spelling and that search and date range must both
    // hold.
    const struct
    {
        QStringList arguments;
        QList<int> keys;
    } cases[] = {
        {{}, {3, 1, 2}},
        {{"--suche", "[Veranstaltung] Like 'Kreis*'"}, {3, 1}},
        {{"--suche", "[Veranstaltung] Like 'kreis*' AND [Anlage] Like '*Gerau'"}, {1}},
        {{"--suche", "[Bemerkung] Like '*ÄÖÜ*'"}, {1}},
        {{"--suche", "[Veranstaltung] Like 'Niemand*'"}, {}},
        {{"--sortierung", "[Ergebnis]"}, {2, 3, 1}},
        {{"--sortierung", "[Veranstaltung] DESC"}, {2, 1, 3}},
        {{"--datum", "2023"}, {3, 1}},
        {{"--datum", "03.2023"}, {1}},
        {{"--datum", "23.06.2023"}, {3}},
        {{"--datum", "ab 01.04.2023"}, {3}},
        {{"--datum", "bis 31.03.2023"}, {1}},
        {{"--datum", "15.03.2023-23.06.2023"}, {3, 1}},
        {{"--datum", "2024"}, {}},
        {{"--datum=2023", "--suche=[Anlage] Like 'Verein*'"}, {3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportedKeys(c.arguments), c.keys) << c.arguments.join(u' ').toStdString();
}

// A text a spreadsheet would take for a formula reaches it as text, with an apostrophe in front, read
// back by a real CSV reader; --roh writes every text as stored. Numbers and dates are the same in both,
// and JSON, which programs read, never changes.
TEST_F(ToolExportTest, FormulaTextsGetAnApostropheAndRohWritesThemAsStored)
{
#ifndef PYTHON3
    GTEST_SKIP() << "python3 was not found when the build was configured";
#endif
    // Entry 4 has one text for each start that needs the apostrophe: =, +, -, @, tab and carriage
    // return. 'Groß-Gerau' has its hyphen inside and must stay as it is. The date is 45101, that
    // is 24.06.2023.
    m_book.Exec("INSERT INTO Formular (ID, Veranstaltung, Anlage, Disziplin, Koerpergewicht, Bemerkung, "
                "Resultate, Schussrichtung, Distanz, Datum, Ergebnis, Prio) VALUES (4, '=SUMME(A1)', "
                "'+49 171 2345678', '-', '@Verein', ?1, ?2, 'Groß-Gerau', '10 m', ?3, -25, 0)",
                {QStringLiteral("\tEingerückt"), QStringLiteral("\r=1"), kDay23062023 + 1});
    // Key 40 is the Liegend sheet of entry 4. Its result of -3 tenths must read -0,3: the whole
    // part is 0, so the sign has to be kept separately from it.
    m_book.Exec("INSERT INTO Disziplin (ID, Stand, Munition, Ergebnis, Uhrzeit, Dauer) VALUES (40, '=1+1', "
                "'-RWS', -3, 0, 0)");
    const struct
    {
        const char* column;
        const char* guarded;
        const char* raw;
    } cases[] = {
        {"Veranstaltung", "'=SUMME(A1)", "=SUMME(A1)"},
        {"Anlage", "'+49 171 2345678", "+49 171 2345678"},
        {"Disziplin", "'-", "-"},
        {"Körpergewicht", "'@Verein", "@Verein"},
        {"Bemerkung", "'\tEingerückt", "\tEingerückt"},
        {"Resultate", "'\r=1", "\r=1"},
        {"Liegend Stand", "'=1+1", "=1+1"},
        {"Liegend Munition", "'-RWS", "-RWS"},
        // Not at the start: untouched.
        {"Schussrichtung", "Groß-Gerau", "Groß-Gerau"},
        {"Entfernung", "10 m", "10 m"},
        // Numbers and dates are no texts.
        {"Nr.", "4", "4"},
        {"Ergebnis", "-2,5", "-2,5"},
        {"Liegend Ergebnis", "-0,3", "-0,3"},
        {"Datum", "24.06.2023", "24.06.2023"},
        {"Prio", "1", "1"},
    };
    const QStringList header = CEntryExport::ColumnNames();
    for (const bool bRoh : {false, true}) {
        // Both rounds write the same file. The check for two records in the second round thus also
        // shows that an existing output is replaced and not appended to.
        QStringList arguments{"export", "--suche", "[ID] = 4", "--ausgabe", "Formeln.csv"};
        if (bRoh)
            arguments << "--roh";
        const SToolRun run = RunTool(arguments, m_book.Dir());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QJsonArray rows = ReadCsv(In("Formeln.csv"));
        ASSERT_EQ(rows.size(), 2) << "header and the one entry";
        const QStringList fields = rows.at(1).toVariant().toStringList();
        ASSERT_EQ(fields.size(), header.size());
        // indexOf gives -1 for a name the header lacks, which at() does not accept, so each column
        // in the table must match the header exactly.
        for (const auto& c : cases)
            EXPECT_EQ(fields.at(header.indexOf(QString::fromUtf8(c.column))),
                      QString::fromUtf8(bRoh ? c.raw : c.guarded))
                << c.column << (bRoh ? " with --roh" : "");
    }

    const SToolRun json = RunTool({"export", "--format", "json", "--suche", "[ID] = 4"}, m_book.Dir());
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject record = QJsonDocument::fromJson(json.out).array().at(0).toObject();
    EXPECT_EQ(record["Veranstaltung"].toString(), "=SUMME(A1)");
    EXPECT_EQ(record["Resultate"].toString(), "\r=1");
    // Without a search the whole log book is compared, entry 4 with its formula texts included.
    EXPECT_EQ(RunTool({"export", "--format", "json", "--roh"}, m_book.Dir()).out,
              RunTool({"export", "--format", "json"}, m_book.Dir()).out);
}

// A day before 1900 or after 9999 is a typing error, not a range: every date option refuses it with the
// German message of the date forms and exit code 2, and writes nothing.
TEST_F(ToolExportTest, DatesOutsideTheYears1900To9999AreRefused)
{
    // Covers a single day, a month, a year, an open range and a range with only one end outside,
    // which is refused as a whole. Most rows hold just the start of the message, because the check
    // below looks for a part of it.
    const struct
    {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"export", "--datum", "15.01.0001"},
         "\"15.01.0001\" liegt außerhalb der Jahre 1900 bis 9999, die das Programm als Datum annimmt. "
         "Möglich sind: ein Tag"},
        {{"export", "--datum", "bis 31.12.1899", "--ausgabe", "alt.csv"},
         "\"bis 31.12.1899\" liegt außerhalb"},
        {{"export", "--datum", "1899-2024"}, "\"1899-2024\" liegt außerhalb"},
        {{"export", "--schuesse", "--datum", "0100"}, "\"0100\" liegt außerhalb"},
        {{"auswertung", "--datum", "12.1899"}, "\"12.1899\" liegt außerhalb"},
        {{"nachweis", "--regel", "erwerb", "--stichtag", "15.01.0001"},
         "Der Stichtag \"15.01.0001\" ist kein Tag der Form TT.MM.JJJJ in den Jahren 1900 bis 9999"},
        {{"nachweis", "--regel", "besitz", "--stichtag", "31.12.1899"},
         "Der Stichtag \"31.12.1899\" ist kein Tag"},
    };
    for (const auto& c : cases) {
        const SToolRun run = RunTool(c.arguments, m_book.Dir());
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        // The message has to quote the date as typed, not a year that came out of converting it.
        EXPECT_FALSE(run.err.contains(QStringLiteral("-0001"))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // The second case names this file as its output, so the date must be checked before the output
    // is created.
    EXPECT_FALSE(QFile::exists(In("alt.csv")));
    // The first and the last year the program takes still work.
    for (const char* range : {"01.01.1900", "1900-9999", "31.12.9999", "ab 1900"})
        EXPECT_EQ(RunTool({"export", "--datum", range}, m_book.Dir()).exitCode, 0) << range;
}

// A file the export cannot write is named with a German reason, never with the system's English one.
TEST_F(ToolExportTest, AnOutputThatCannotBeWrittenIsExplainedInGerman)
{
    // An empty plain file that the second case uses as if it were a folder; the folder "fehlt" of
    // the first case is deliberately not created.
    QFile note(In("Notiz.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    // The targets are relative, but the messages name full paths, hence In(). The two-argument
    // arg() fills both places in one pass, so a percent sign in the first path cannot be taken for
    // a placeholder.
    const struct
    {
        const char* target;
        QString says;
    } cases[] = {
        {"fehlt/export.csv",
         QStringLiteral("Die Ausgabe \"%1\" kann nicht geschrieben werden: Der Ordner \"%2\" "
                        "ist nicht vorhanden.")
             .arg(In("fehlt/export.csv"), In("fehlt"))},
        {"Notiz.txt/export.csv",
         QStringLiteral(
             "Die Ausgabe \"%1\" kann nicht geschrieben werden: \"%2\" ist eine Datei und kein Ordner.")
             .arg(In("Notiz.txt/export.csv"), In("Notiz.txt"))},
    };
    for (const auto& c : cases) {
        const SToolRun run = RunTool({"export", "--ausgabe", c.target}, m_book.Dir());
        EXPECT_EQ(run.exitCode, 2) << c.target;
        // Compares all of standard error apart from outer white space, so a second line or an
        // added system message fails as well.
        EXPECT_EQ(run.err.trimmed(), QStringLiteral("zielheft-tool: ") + c.says);
        for (const char* english : {"No such file", "Not a directory", "directory", "file or"})
            EXPECT_FALSE(run.err.contains(QString::fromLatin1(english))) << run.err.toStdString();
    }
}

TEST_F(ToolExportTest, AHundredThousandEntriesEndInAHundredThousandRecords)
{
#ifndef PYTHON3
    GTEST_SKIP() << "python3 was not found when the build was configured";
#endif
    // The rows from SetUp have to go first, since their keys fall in the range filled below and
    // would disturb the count.
    m_book.Exec("DELETE FROM Formular");
    m_book.Exec("DELETE FROM Disziplin");
    // The recursive query counts i from 1 to 100000. Every seventh entry, 14285 in all, gets a
    // remark with a line break, a semicolon and quotes, so the file has more lines than records.
    // Dates run from 36000 to 44999 and all count as given.
    m_book.Exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO Formular (ID, Veranstaltung, Anlage, Datum, Bemerkung, Ergebnis, Prio) "
        "SELECT i, 'Rundenwettkampf ' || i, 'Schützenhaus', 36000 + i % 9000, "
        "CASE WHEN i % 7 = 0 THEN 'Zeile 1' || char(10) || 'Zeile; \"2\"' ELSE '' END, i % 3000, i % 5 "
        "FROM n");
    // Joining each entry with p = 0, 1, 2 makes 300000 sheets under the usual keys, up to 1000002
    // for the last entry.
    m_book.Exec("INSERT INTO Disziplin (ID, Uhrzeit, Dauer, Scheibe, Waffe, Ergebnis, Stand) "
                "SELECT ID * 10 + p, 0.5, 0.05, p, p, 950 + p, 'Stand ' || p FROM Formular, "
                "(SELECT 0 AS p UNION ALL SELECT 1 UNION ALL SELECT 2)");
    const SToolRun run = RunTool({"export", "--ausgabe", "alle.csv"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains("100000 Einträge")) << run.out.toStdString();
#ifdef PYTHON3
    QProcess python;
    python.start(QStringLiteral(PYTHON3), {QStringLiteral(READ_CSV_SCRIPT), In("alle.csv"), "--count"});
    // The limit is five minutes, since the default of 30 seconds could be too short for reading
    // this file on a busy machine.
    ASSERT_TRUE(python.waitForFinished(300000));
    EXPECT_EQ(python.exitCode(), 0) << "every record has as many fields as the header";
    // The 100000 entries and the header.
    EXPECT_EQ(python.readAllStandardOutput().trimmed(), "100001");
#endif
}

} // namespace
