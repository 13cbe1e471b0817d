#include "ToolSupport.h"

#include "support/TempLogbook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

double OleDate(const QDate& day)
{
    return double(QDate(1899, 12, 30).daysTo(day));
}

// Five entries of two Disziplinen (tenths; sheets liegend/stehend/kniend):
//   1 Liga     LG  01.03.24  3900  (0/3900/0)
//   2 Liga     LG  01.04.24  3850  (0/3850/0)
//   3 Training lg  01.06.23  3700  (0/3700/0), typed " lg": the same Disziplin, as the window takes it
//   4 Liga     KK  15.03.24  5800  (1950/1900/1950)
//   5 Liga     KK  no date   5700  (1900/1850/1950)
class ToolAuswertungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Add(1, "Liga", "LG", QDate(2024, 3, 1), {0, 3900, 0});
        Add(2, "Liga", "LG", QDate(2024, 4, 1), {0, 3850, 0});
        Add(3, "Training", " lg", QDate(2023, 6, 1), {0, 3700, 0});
        Add(4, "Liga", "KK", QDate(2024, 3, 15), {1950, 1900, 1950});
        Add(5, "Liga", "KK", {}, {1900, 1850, 1950});
    }

    void Add(int nID, const char* veranstaltung, const char* disziplin, const QDate& day,
             std::array<int, 3> sheets, std::array<int, 3> shots = {})
    {
        m_book.Exec("INSERT INTO Formular (ID, Veranstaltung, Disziplin, Datum, Ergebnis) VALUES (?1, ?2, "
                    "?3, ?4, ?5)",
                    {nID, QString::fromUtf8(veranstaltung), QString::fromUtf8(disziplin),
                     day.isValid() ? OleDate(day) : 0.0, sheets[0] + sheets[1] + sheets[2]});
        for (int p = 0; p < 3; ++p)
            m_book.Exec("INSERT INTO Disziplin (ID, Ergebnis, Schusszahl) VALUES (?1, ?2, ?3)",
                        {nID * 10 + p, sheets[std::size_t(p)], shots[std::size_t(p)]});
    }

    CTempLogbook m_book;
};

} // namespace

TEST_F(ToolAuswertungTest, OptionsSelectAsTheWindowDoesAndMistakesEndWithTwo)
{
    struct SRow
    {
        const char* name;
        int nCount;
        double best; // rings; 0 for null
    };
    struct SCase
    {
        QStringList args;
        int nExit;
        std::vector<SRow> rows; // with exit 0
        const char* error;      // with exit 2: a part of the sentence on standard error
    };
    const QString path = QDir(m_book.Dir()).filePath("fehlt.mdb");
    const SCase cases[] = {
        // Every Disziplin apart, the undated KK result counted but not the best.
        {{}, 0, {{"KK", 2, 580.0}, {"LG", 3, 390.0}}, nullptr},
        {{"--disziplin", "LG"}, 0, {{"LG", 3, 390.0}}, nullptr},
        // A range of days holds no entry without a date.
        {{"--datum", "2024"}, 0, {{"KK", 1, 580.0}, {"LG", 2, 390.0}}, nullptr},
        // A selection names the Disziplin as first typed within it.
        {{"--datum", "bis 31.12.2023"}, 0, {{"lg", 1, 370.0}}, nullptr},
        {{"--suche", "[Veranstaltung] Like 'Training'"}, 0, {{"lg", 1, 370.0}}, nullptr},
        {{"--suche", "[Veranstaltung] Like 'Liga' AND [Ergebnis] > 3860", "--disziplin", "LG"},
         0,
         {{"LG", 1, 390.0}},
         nullptr},
        // Kneeling: KK 195.0 on both entries, the undated one counted only; LG has no kneeling result.
        {{"--position", "kniend"}, 0, {{"KK", 2, 195.0}, {"LG", 0, 0}}, nullptr},
        {{"--position", "liegend", "--disziplin", "KK", "--datum", "03.2024"},
         0,
         {{"KK", 1, 195.0}},
         nullptr},
        // Any spelling the window takes as one Disziplin: letter case and blanks around do not count.
        {{"--disziplin", "lg"}, 0, {{"LG", 3, 390.0}}, nullptr},
        {{"--disziplin", "  Lg "}, 0, {{"LG", 3, 390.0}}, nullptr},
        {{"--disziplin", "kk", "--datum", "2024"}, 0, {{"KK", 1, 580.0}}, nullptr},
        {{"--disziplin", "LG", "--datum", "bis 31.12.2023"}, 0, {{"lg", 1, 370.0}}, nullptr},
        // Blanks inside are part of the name.
        {{"--disziplin", "L G"}, 2, {}, "Die Disziplin \"L G\" kommt in der Auswahl"},
        {{"--disziplin", "KK", "--datum", "2023"}, 2, {}, "Vorhanden: \"lg\""},
        {{"--datum", "32.13.2024"}, 2, {}, "32.13.2024"},
        {{"--datei", path}, 2, {}, "fehlt.mdb"},
        {{"--position", "sitzend"}, 2, {}, "Die Stellung \"sitzend\" gibt es nicht"},
        {{"--format", "xml"}, 2, {}, "Das Format \"xml\" gibt es nicht"},
        {{"--suche", "[Gewicht] Like '7*'"}, 2, {}, "Die Suche wird nicht verstanden"},
        {{"--suche", "Veranstaltung = Liga"}, 2, {}, "Die Suche wird nicht verstanden"},
        {{"--schuesse"}, 2, {}, "kennt die Option --schuesse nicht"},
        {{"Liga"}, 2, {}, "nimmt kein \"Liga\""},
    };
    for (const SCase& c : cases) {
        const QString context = c.args.join(u' ');
        const QStringList args = QStringList{"auswertung"} + c.args +
                                 (c.nExit == 0 ? QStringList{"--format", "json"} : QStringList{});
        const SToolRun run = RunTool(args, m_book.Dir());
        ASSERT_EQ(run.exitCode, c.nExit) << context.toStdString() << ": " << run.err.toStdString();
        if (c.nExit != 0) {
            EXPECT_TRUE(run.err.startsWith("zielheft-tool: ")) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.error)))
                << context.toStdString() << ": " << run.err.toStdString();
            EXPECT_TRUE(run.out.isEmpty()) << context.toStdString();
            continue;
        }
        const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
        ASSERT_EQ(rows.size(), qsizetype(c.rows.size()))
            << context.toStdString() << ": " << run.out.toStdString();
        for (size_t r = 0; r < c.rows.size(); ++r) {
            const QJsonObject row = rows.at(qsizetype(r)).toObject();
            EXPECT_EQ(row["Auswahl"].toString(), c.rows[r].name) << context.toStdString();
            EXPECT_EQ(row["Ergebnisse"].toInt(-1), c.rows[r].nCount) << context.toStdString();
            if (c.rows[r].best == 0)
                EXPECT_TRUE(row["Bestes"].isNull()) << context.toStdString();
            else
                EXPECT_EQ(row["Bestes"].toDouble(), c.rows[r].best) << context.toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ToolAuswertungTest, TextIsATableInColumns)
{
    const SToolRun run = RunTool({"auswertung"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    // KK: one dated result 5800 beside the undated one, so no spread and no trend.
    // LG: 3700 (01.06.23), 3900 (01.03.24), 3850 (01.04.24). Mean 11450 / 3 = 3816.67; median 3850;
    // spread √((116.67² + 83.33² + 33.33²) / 2) = √10833.3 = 104.08; trend: days 0, 274, 305 from
    // 01.06.23, Sxy = 33000, Sxx = 56354, 33000 / 56354 × 30.44 = 17.83 tenths a month.
    const std::vector<QStringList> expected = {
        {"Auswahl", "Ergebnisse", "ohne Ergebnis", "Bestes", "Schlechtestes", "Mittel", "Median", "Streuung",
         "letzte 5", "5 davor", "Trend je Monat", "je Schuss"},
        {"KK", "2 (1 ohne Datum)", "0", "580.0 (15.03.24)", "580.0 (15.03.24)", "580.00", "580.00", "–", "–",
         "–", "–"},
        {"LG", "3", "0", "390.0 (01.03.24)", "370.0 (01.06.23)", "381.67", "385.00", "10.41", "–", "–",
         "+1.78"},
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].split(gap), expected[size_t(i)]) << lines[i].toStdString();
    // The figures stand right-aligned under their headings; "je Schuss" stays empty for one shot count.
    for (int c = 1; c < int(expected[1].size()); ++c) {
        const auto end = [&](int nLine) {
            const QString& line = lines[nLine];
            qsizetype from = 0;
            for (int k = 0; k < c; ++k)
                from = line.indexOf(expected[size_t(nLine)][k], from) + expected[size_t(nLine)][k].size();
            return line.indexOf(expected[size_t(nLine)][c], from) + expected[size_t(nLine)][c].size();
        };
        EXPECT_EQ(end(1), end(0)) << "column " << c;
        EXPECT_EQ(end(2), end(0)) << "column " << c;
    }
}

TEST_F(ToolAuswertungTest, AnEmptySelectionSaysSoUnderTheHeadings)
{
    const SToolRun run = RunTool({"auswertung", "--datum", "1990"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("Auswahl")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "Die Auswahl enthält keine Einträge.");
    const SToolRun json = RunTool({"auswertung", "--datum", "1990", "--format", "json"}, m_book.Dir());
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_TRUE(QJsonDocument::fromJson(json.out).isArray()) << json.out.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(json.out).array().isEmpty()) << json.out.toStdString();
}

TEST_F(ToolAuswertungTest, CsvHasDecimalCommasAndEmptyFieldsForMissingFigures)
{
    const SToolRun run =
        RunTool({"auswertung", "--format", "csv", "--ausgabe", "Kennzahlen.csv"}, m_book.Dir());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains("Kennzahlen.csv")) << run.out.toStdString();
    QFile file(QDir(m_book.Dir()).filePath("Kennzahlen.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The figures as in the text table, with the undated count and the days of their own.
    // Bytes, so that the byte-order mark a spreadsheet looks for is checked too.
    EXPECT_EQ(
        file.readAll().toStdString(),
        std::string("\xEF\xBB\xBF"
                    "Auswahl;Ergebnisse;ohne Datum;ohne Ergebnis;Bestes;Bestes am;Schlechtestes;"
                    "Schlechtestes am;Mittel;Median;Streuung;letzte 5;5 davor;Trend je Monat;je Schuss\r\n"
                    "KK;2;1;0;580,0;15.03.2024;580,0;15.03.2024;580,00;580,00;;;;;\r\n"
                    "LG;3;0;0;390,0;01.03.2024;370,0;01.06.2023;381,67;385,00;10,41;;;1,78;\r\n"));
}

// LP 10m, standing (tenths/shots): 01.02.24 3700/40, 01.03.24 5580/60, 01.04.24 3800/40, 01.05.24 3600
// without a shot count, undated 5900/60. Per shot: (3700 + 5580 + 3800) / 140 = 93.4286 tenths, 9.343
// rings. LG 40: 01.02.24 3900/40, undated 5800/60, which has no part in anything but the number, so LG 40
// has one shot count.
TEST_F(ToolAuswertungTest, MixedShotCountsFillJeSchussInEveryFormat)
{
    Add(10, "Liga", "LP 10m", QDate(2024, 2, 1), {0, 3700, 0}, {0, 40, 0});
    Add(11, "Liga", "LP 10m", QDate(2024, 3, 1), {0, 5580, 0}, {0, 60, 0});
    Add(12, "Liga", "lp 10m", QDate(2024, 4, 1), {0, 3800, 0}, {0, 40, 0});
    Add(13, "Liga", "LP 10m", QDate(2024, 5, 1), {0, 3600, 0}, {0, 0, 0});
    Add(14, "Liga", "LP 10m", {}, {0, 5900, 0}, {0, 60, 0});
    Add(20, "Liga", "LG 40", QDate(2024, 2, 1), {0, 3900, 0}, {0, 40, 0});
    Add(21, "Liga", "LG 40", {}, {0, 5800, 0}, {0, 60, 0});

    const SToolRun text = RunTool({"auswertung", "--disziplin", "lp 10M"}, m_book.Dir());
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QStringList lines = QString::fromUtf8(text.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << text.out.toStdString();
    const QStringList cells = lines[1].split(QRegularExpression(QStringLiteral("\\s{2,}")));
    ASSERT_EQ(cells.size(), 12) << lines[1].toStdString();
    EXPECT_EQ(cells.front(), "LP 10m (40 und 60 Schuss gemischt)");
    EXPECT_EQ(cells[1], "5 (1 ohne Datum)");
    // The totals stay as they are, the undated 590.0 in none of them.
    EXPECT_EQ(cells[3], "558.0 (01.03.24)");
    EXPECT_EQ(cells.back(), "9,343 (1 ohne Schusszahl)");

    const SToolRun json = RunTool({"auswertung", "--format", "json"}, m_book.Dir());
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
    const struct
    {
        const char* name;
        double perShot; // 0 for null
    } expected[] = {{"KK", 0}, {"LG", 0}, {"LG 40", 0}, {"LP 10m", 9.343}};
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected))) << json.out.toStdString();
    for (size_t r = 0; r < std::size(expected); ++r) {
        const QJsonObject row = rows.at(qsizetype(r)).toObject();
        // A program keys by the name; that the counts are mixed, "je Schuss" tells.
        EXPECT_EQ(row["Auswahl"].toString(), expected[r].name);
        if (expected[r].perShot == 0)
            EXPECT_TRUE(row["je Schuss"].isNull()) << expected[r].name << ": " << json.out.toStdString();
        else
            EXPECT_EQ(row["je Schuss"].toDouble(), expected[r].perShot) << expected[r].name;
    }

    const SToolRun csv = RunTool({"auswertung", "--format", "csv", "--disziplin", "LP 10m"}, m_book.Dir());
    ASSERT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    const QStringList records = QString::fromUtf8(csv.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 2) << csv.out.toStdString();
    EXPECT_TRUE(records[0].endsWith(";Trend je Monat;je Schuss")) << records[0].toStdString();
    EXPECT_TRUE(records[1].startsWith("LP 10m;5;1;0;558,0;01.03.2024;")) << records[1].toStdString();
    EXPECT_TRUE(records[1].endsWith(";9,343")) << records[1].toStdString();
}

TEST_F(ToolAuswertungTest, HelpNamesTheCommandAndItsOptions)
{
    const SToolRun general = RunTool({"--help"}, m_book.Dir());
    EXPECT_EQ(general.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(general.out).contains("  auswertung ")) << general.out.toStdString();
    const SToolRun own = RunTool({"auswertung", "--help"}, m_book.Dir());
    EXPECT_EQ(own.exitCode, 0);
    for (const char* option : {"--disziplin", "--datum", "--suche", "--position", "--format", "--ausgabe"})
        EXPECT_TRUE(QString::fromUtf8(own.out).contains(QString::fromUtf8(option))) << option;
}
