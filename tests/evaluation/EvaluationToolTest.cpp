// The window "Auswertung" and "zielheft-tool auswertung" on the same log book and the same selection:
// whatever the window's table shows, the tool's JSON says, figure for figure.
#include "evaluation/EvaluationWnd.h"

#include "evaluation/FiguresTable.h"
#include "evaluation/ResultChart.h"
#include "support/LogbookTest.h"
#include "tools/ToolSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineSeries>
#include <QRegularExpression>
#include <QTest>

static void PrintTo(const QString& text, std::ostream* pOut)
{
    *pOut << '"' << text.toStdString() << '"';
}

namespace {

double OleDate(const QDate& day)
{
    return double(QDate(1899, 12, 30).daysTo(day));
}

// Two Disziplinen of the league, with what must stay out of their figures: an entry without a date
// (counted, nothing else), one without a result, a training day and a day of the year before.
//
// LG 40, every result on the standing sheet, by date (tenths): 15.12.23 3700; 2024 every second Friday
// from 05.01.: 3800, 3850, 3820, 3900, 3880, 3910, 3870, 3930, 3950, 3905, 3960 (24.05.); undated 3990;
// 01.03.24 no result. KK 3x20 (liegend/stehend/kniend): 01.02.24 1950/1750/1800, 01.03.24 1960/1800/1840,
// 01.04.24 1940/1790/1820. Not "Liga": a training of LG 40 on 10.02.24 with 4000.
//
// LP 10m mixes shot counts, standing (tenths/shots): 12.01.24 3700/40, 09.02.24 5600/60, 08.03.24 3750/40,
// undated 5900/60. Per shot (3700 + 5600 + 3750) / 140 = 93.214 tenths, 9.321 rings.
class EvaluationToolTest : public CLogbookTest
{
protected:
    EvaluationToolTest()
    {
        Add("Liga", "LG 40", QDate(2023, 12, 15), {0, 3700, 0});
        const long lg[] = {3800, 3850, 3820, 3900, 3880, 3910, 3870, 3930, 3950, 3905, 3960};
        QDate day(2024, 1, 5);
        for (long result : lg) {
            Add("Liga", "LG 40", day, {0, result, 0});
            day = day.addDays(14);
        }
        Add("Liga", "LG 40", {}, {0, 3990, 0});
        Add("Liga", "LG 40", QDate(2024, 3, 1), {0, 0, 0});
        Add("Liga", "KK 3x20", QDate(2024, 2, 1), {1950, 1750, 1800});
        Add("Liga", "KK 3x20", QDate(2024, 3, 1), {1960, 1800, 1840});
        Add("Liga", "KK 3x20", QDate(2024, 4, 1), {1940, 1790, 1820});
        Add("Training", "LG 40", QDate(2024, 2, 10), {0, 4000, 0});
        Add("Liga", "LP 10m", QDate(2024, 1, 12), {0, 3700, 0}, {0, 40, 0});
        Add("Liga", "LP 10m", QDate(2024, 2, 9), {0, 5600, 0}, {0, 60, 0});
        Add("Liga", "LP 10m", QDate(2024, 3, 8), {0, 3750, 0}, {0, 40, 0});
        Add("Liga", "LP 10m", {}, {0, 5900, 0}, {0, 60, 0});
    }

    void Add(const char* veranstaltung, const char* disziplin, const QDate& day, std::array<long, 3> sheets,
             std::array<long, 3> shots = {})
    {
        const qint64 id = log.AddEntry(QString::fromUtf8(veranstaltung), QStringLiteral("Halle"),
                                       QString::fromUtf8(disziplin), day.isValid() ? OleDate(day) : 0.0,
                                       int(sheets[0] + sheets[1] + sheets[2]));
        for (int p = 0; p < 3; ++p)
            log.Exec(QStringLiteral("INSERT INTO Disziplin (ID, Ergebnis, Schusszahl) VALUES (?1, ?2, ?3)"),
                     {id * 10 + p, qlonglong(sheets[std::size_t(p)]), qlonglong(shots[std::size_t(p)])});
    }

    static void Retype(QLineEdit& edit, const QString& text)
    {
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, text);
    }

    // Moves a list to its line nIndex by the keyboard, as a user picks it.
    static void Pick(QComboBox& box, int nIndex)
    {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Home);
        for (int i = 0; i < nIndex; ++i)
            QTest::keyClick(&box, Qt::Key_Down);
    }

    static QStringList Row(CEvaluationWnd& wnd, int nRow)
    {
        QStringList cells;
        for (int c = 0; c < CFiguresText::ColumnCount; ++c)
            cells << wnd.Figures().Text(nRow, CFiguresText::Column(c));
        return cells;
    }
};

// A result as the table shows it, "95.2 (01.03.24)" or "95.2", against a number and a day of the JSON.
void ExpectDated(const QString& cell, const QJsonValue& value, const QJsonValue& day, const char* what)
{
    if (value.isNull()) {
        EXPECT_EQ(cell, "–") << what;
        EXPECT_TRUE(day.isNull()) << what;
        return;
    }
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+\\.\\d)(?: \\((\\d\\d\\.\\d\\d\\.\\d\\d)\\))?$"))
            .match(cell);
    ASSERT_TRUE(match.hasMatch()) << what << ": " << cell.toStdString();
    EXPECT_EQ(match.captured(1).toDouble(), value.toDouble()) << what;
    const QString shownDay = day.isNull() ? QString()
                                          : QDate::fromString(day.toString(), QStringLiteral("yyyy-MM-dd"))
                                                .toString(QStringLiteral("dd.MM.yy"));
    EXPECT_EQ(match.captured(2), shownDay) << what;
}

// A figure with two decimals ("387.29", "+1.25", "–") against the JSON's number or null.
void ExpectDecimal(const QString& cell, const QJsonValue& value, const char* what)
{
    if (value.isNull()) {
        EXPECT_EQ(cell, "–") << what;
        return;
    }
    ASSERT_TRUE(value.isDouble()) << what;
    bool bOk = false;
    const double shown = QString(cell).remove(u'+').toDouble(&bOk);
    ASSERT_TRUE(bOk) << what << ": " << cell.toStdString();
    EXPECT_EQ(shown, value.toDouble()) << what;
    EXPECT_EQ(cell.startsWith(u'+'), value.toDouble() > 0 && QStringLiteral("Trend je Monat") == what)
        << what;
}

// The rings per shot as the table shows them ("9,321", "9,321 (1 ohne Schusszahl)", empty) against the
// JSON's number or null; the name then says that the counts are mixed.
void ExpectSamePerShot(const QStringList& row, const QJsonObject& json)
{
    const QJsonValue value = json["je Schuss"];
    const QString name = json["Auswahl"].toString();
    if (value.isNull()) {
        EXPECT_EQ(row[CFiguresText::JeSchuss], "");
        EXPECT_EQ(row[CFiguresText::Auswahl], name);
        return;
    }
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^(\\d+),(\\d{3})(?: \\(\\d+ ohne Schusszahl\\))?$"))
            .match(row[CFiguresText::JeSchuss]);
    ASSERT_TRUE(match.hasMatch()) << row[CFiguresText::JeSchuss].toStdString();
    EXPECT_EQ((match.captured(1) + u'.' + match.captured(2)).toDouble(), value.toDouble());
    EXPECT_TRUE(row[CFiguresText::Auswahl].startsWith(name + QStringLiteral(" ("))) << name.toStdString();
    EXPECT_TRUE(row[CFiguresText::Auswahl].endsWith(QStringLiteral(" Schuss gemischt)")))
        << name.toStdString();
}

void ExpectSameFigures(const QStringList& row, const QJsonObject& json)
{
    ExpectSamePerShot(row, json);
    const int nUndated = json["ohne Datum"].toInt(-1);
    EXPECT_EQ(row[CFiguresText::Anzahl],
              nUndated > 0
                  ? QStringLiteral("%1 (%2 ohne Datum)").arg(json["Ergebnisse"].toInt(-1)).arg(nUndated)
                  : QString::number(json["Ergebnisse"].toInt(-1)));
    EXPECT_EQ(row[CFiguresText::OhneErgebnis], QString::number(json["ohne Ergebnis"].toInt(-1)));
    ExpectDated(row[CFiguresText::Bestes], json["Bestes"], json["Bestes am"], "Bestes");
    ExpectDated(row[CFiguresText::Schlechtestes], json["Schlechtestes"], json["Schlechtestes am"],
                "Schlechtestes");
    ExpectDecimal(row[CFiguresText::Mittel], json["Mittel"], "Mittel");
    ExpectDecimal(row[CFiguresText::Median], json["Median"], "Median");
    ExpectDecimal(row[CFiguresText::Streuung], json["Streuung"], "Streuung");
    ExpectDecimal(row[CFiguresText::Letzte5], json["letzte 5"], "letzte 5");
    ExpectDecimal(row[CFiguresText::Davor5], json["5 davor"], "5 davor");
    ExpectDecimal(row[CFiguresText::Trend], json["Trend je Monat"], "Trend je Monat");
}

} // namespace

TEST_F(EvaluationToolTest, ToolJsonEqualsTheWindowsTableFigureForFigure)
{
    struct SCase
    {
        const char* veranstaltung; // typed into the window; the tool's --suche says the same
        const char* datum;
        int nStellung;         // the line of "Stellung"; the tool's --position says the same
        const char* position;  // nullptr: no --position
        const char* disziplin; // the line of "Auswerten für" and --disziplin; nullptr: "Alle Disziplinen"
        int nRows;
    };
    const SCase cases[] = {
        {"Liga", "", 0, nullptr, "LG 40", 1},
        {"Liga", "", 0, nullptr, nullptr, 3},
        {"Liga", "2024", 2, "stehend", nullptr, 3},
        {"Liga", "", 0, nullptr, "LP 10m", 1},
        {"Liga", "", 2, "stehend", "LP 10m", 1},
        {"Liga", "01.02.2024-31.03.2024", 1, "liegend", "KK 3x20", 1},
        {"", "ab 01.01.2024", 0, nullptr, "LG 40", 1},
    };
    CEvaluationWnd wnd;
    wnd.show();
    for (const SCase& c : cases) {
        const std::string context = std::string(c.veranstaltung) + " | " + c.datum + " | " +
                                    (c.position ? c.position : "-") + " | " +
                                    (c.disziplin ? c.disziplin : "alle");
        Retype(wnd.Veranstaltung(), QString::fromUtf8(c.veranstaltung));
        Retype(wnd.Datum(), QString::fromUtf8(c.datum));
        Pick(wnd.Stellung(), c.nStellung);
        QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);
        const int nLine = c.disziplin ? wnd.Auswerten().findData(QString::fromUtf8(c.disziplin))
                                      : wnd.Auswerten().count() - 1;
        ASSERT_GE(nLine, 0) << context;
        Pick(wnd.Auswerten(), nLine);
        ASSERT_EQ(wnd.Figures().rowCount(), c.nRows) << context;

        QStringList args = {QStringLiteral("auswertung"), QStringLiteral("--format"), QStringLiteral("json")};
        if (*c.veranstaltung)
            args << QStringLiteral("--suche")
                 << QStringLiteral("[Veranstaltung] Like '%1'").arg(c.veranstaltung);
        if (*c.datum)
            args << QStringLiteral("--datum") << QString::fromUtf8(c.datum);
        if (c.position)
            args << QStringLiteral("--position") << QString::fromUtf8(c.position);
        if (c.disziplin)
            args << QStringLiteral("--disziplin") << QString::fromUtf8(c.disziplin);
        const SToolRun run = RunTool(args, log.Dir());
        ASSERT_EQ(run.exitCode, 0) << context << ": " << run.err.toStdString();
        const QJsonArray rows = QJsonDocument::fromJson(run.out).array();
        ASSERT_EQ(rows.size(), c.nRows) << context << ": " << run.out.toStdString();
        for (int r = 0; r < c.nRows; ++r) {
            SCOPED_TRACE(context + ", row " + std::to_string(r));
            ExpectSameFigures(Row(wnd, r), rows.at(r).toObject());
        }

        if (c.disziplin && QByteArray(c.disziplin) == "LG 40" && !*c.datum) {
            // By hand, the twelve dated league results of LG 40, the undated 399.0 in none of them: mean
            // 46475 / 12 = 3872.92; median of 3880 and 3900 = 3890; the latest five 3870, 3930, 3950,
            // 3905, 3960 → 3923; the five before 3850, 3820, 3900, 3880, 3910 → 3872.
            const QJsonObject lg = rows.at(0).toObject();
            EXPECT_EQ(lg["Ergebnisse"].toInt(), 13);
            EXPECT_EQ(lg["ohne Datum"].toInt(), 1);
            EXPECT_EQ(lg["ohne Ergebnis"].toInt(), 1);
            EXPECT_EQ(lg["Bestes"].toDouble(), 396.0);
            EXPECT_EQ(lg["Schlechtestes am"].toString(), "2023-12-15");
            EXPECT_EQ(lg["Mittel"].toDouble(), 387.29);
            EXPECT_EQ(lg["Median"].toDouble(), 389.0);
            EXPECT_EQ(lg["letzte 5"].toDouble(), 392.3);
            EXPECT_EQ(lg["5 davor"].toDouble(), 387.2);
            EXPECT_EQ(Row(wnd, 0)[CFiguresText::Anzahl], "13 (1 ohne Datum)");
            EXPECT_TRUE(lg["je Schuss"].isNull());
        }
        if (c.disziplin && QByteArray(c.disziplin) == "LP 10m") {
            const QJsonObject lp = rows.at(0).toObject();
            EXPECT_EQ(lp["je Schuss"].toDouble(), 9.321);
            EXPECT_EQ(Row(wnd, 0)[CFiguresText::Auswahl], "LP 10m (40 und 60 Schuss gemischt)");
            EXPECT_EQ(Row(wnd, 0)[CFiguresText::JeSchuss], "9,321");
            EXPECT_FALSE(wnd.Figures().isColumnHidden(CFiguresText::JeSchuss));
            // The chart's level of the mean per shot is the table's figure.
            ASSERT_NE(wnd.TimeChart().PerShotMean(), nullptr);
            EXPECT_NEAR(wnd.TimeChart().PerShotMean()->at(0).y(), 9.321, 0.0005);
        }
    }
    EXPECT_TRUE(messages.Messages().empty());
}
