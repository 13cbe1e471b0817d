#include "evaluation/EvaluationWnd.h"
#include "evaluation/GroupChart.h"
#include "evaluation/SeriesChart.h"
#include "evaluation/SeriesTab.h"

#include "evaluation/FiguresTable.h"
#include "evaluation/ItemChart.h"
#include "evaluation/NachweisDlg.h"
#include "evaluation/ResultChart.h"
#include "platform/Help.h"
#include "platform/Profile.h"
#include "platform/SystemMetrics.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QScatterSeries>
#include <QScrollBar>
#include <QTest>
#include <QValueAxis>
#include <algorithm>

static void PrintTo(const QString& text, std::ostream* pOut)
{
    *pOut << '"' << text.toStdString() << '"';
}

namespace {

double OleDate(const QDate& day)
{
    return double(QDate(1899, 12, 30).daysTo(day));
}

// Five entries with known figures: four with results in three Disziplinen and one without any.
class EvaluationWndTest : public CLogbookTest
{
protected:
    EvaluationWndTest()
    {
        Add("Kreisliga", "Halle", "LG", QDate(2024, 1, 10), {1000, 900, 950}, 5);
        Add("Kreisliga", "Halle", "LG", QDate(2024, 2, 10), {1010, 910, 960}, 5);
        Add("Training", "Heim", "KK", QDate(2024, 3, 10), {980, 0, 940}, 7);
        Add("Kreisliga", "Altheim", "LG", QDate(2024, 4, 10), {1020, 920, 0}, 6);
        log.AddEntry(QStringLiteral("Training"), QStringLiteral("Heim"), QStringLiteral("KK"),
                     OleDate(QDate(2024, 5, 10)), 0);
    }

    // An entry with its three sheets; nWetter is the weather of every sheet.
    void Add(const char* veranstaltung, const char* anlage, const char* disziplin, const QDate& day,
             std::array<int, 3> sheets, int nWetter)
    {
        const qint64 id =
            log.AddEntry(QString::fromUtf8(veranstaltung), QString::fromUtf8(anlage),
                         QString::fromUtf8(disziplin), OleDate(day), sheets[0] + sheets[1] + sheets[2]);
        for (int p = 0; p < 3; ++p)
            log.Exec(
                QStringLiteral("INSERT INTO Disziplin (ID, Ergebnis, Waffe, Wetter) VALUES (?1, ?2, 1, ?3)"),
                {id * 10 + p, sheets[std::size_t(p)], nWetter});
    }

    // Replaces the text of a filter field as a user does: select all, delete, type.
    static void Retype(QLineEdit& edit, const QString& text)
    {
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, text);
    }

    static void ChoosePosition(CEvaluationWnd& wnd, int nIndex)
    {
        wnd.Stellung().setFocus();
        QTest::keyClick(&wnd.Stellung(), Qt::Key_Home);
        for (int i = 0; i < nIndex; ++i)
            QTest::keyClick(&wnd.Stellung(), Qt::Key_Down);
    }

    static QStringList Row(CEvaluationWnd& wnd, int nRow)
    {
        QStringList cells;
        for (int c = 0; c < CFiguresText::ColumnCount; ++c)
            cells << wnd.Figures().Text(nRow, CFiguresText::Column(c));
        return cells;
    }

    // The points of the results chart, over all its series.
    static int Points(CEvaluationWnd& wnd)
    {
        int nPoints = 0;
        for (const QScatterSeries* series : wnd.TimeChart().DisziplinResults())
            nPoints += series->count();
        return nPoints;
    }

    // Answers the file dialog of "Diagramm speichern…" with name and the kind of file chosen.
    static void SaveThroughDialog(CEvaluationWnd& wnd, const QString& name, const QString& filter,
                                  QString* pProposed = nullptr)
    {
        bool bAsked = false;
        AnswerNextModal([&](QWidget* w) {
            auto* files = qobject_cast<QFileDialog*>(w);
            if (!files) {
                w->close();
                return;
            }
            bAsked = true;
            if (pProposed)
                *pProposed = QFileInfo(files->selectedFiles().value(0)).fileName();
            files->selectNameFilter(filter);
            files->selectFile(name);
            QTest::keyClick(files, Qt::Key_Return);
        });
        QTest::mouseClick(&wnd.SaveButton(), Qt::LeftButton);
        EXPECT_TRUE(bAsked) << "no file dialog";
    }

    QString In(const QString& name) const { return log.Dir() + u'/' + name; }
};

} // namespace

TEST_F(EvaluationWndTest, ChangedFiltersShowTheirFiguresAfterAktualisieren)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    EXPECT_EQ(wnd.windowTitle(), " Kimmwerk Zielheft - Auswertung");
    // The window opens on LG, the Disziplin with the most entries: 285.0, 288.0 and 194.0 on 10.01., 10.02.
    // and 10.04.2024. Mean 767.0 / 3 = 255.67; median 285.0; spread sqrt((29.33² + 32.33² + 61.67²) / 2)
    // = 53.43; trend: days 0, 31, 91, slope (3 × 265820 − 122 × 7670) / (3 × 9242 − 122²) = −10.768
    // tenths a day, × 30.4375 / 10 = −32.77 rings a month.
    EXPECT_EQ(wnd.Auswerten().currentText(), "LG (3)");
    EXPECT_EQ(Row(wnd, 0), (QStringList{"LG", "3", "0", "288.0 (10.02.24)", "194.0 (10.04.24)", "255.67",
                                        "285.00", "53.43", "–", "–", "-32.77", ""}));
    EXPECT_EQ(wnd.Figures().rowCount(), 1);
    // Of one shot count (none typed here), the table has no column per shot.
    EXPECT_TRUE(wnd.Figures().isColumnHidden(CFiguresText::JeSchuss));

    struct Case
    {
        const char* veranstaltung;
        const char* anlage;
        const char* disziplin;
        const char* datum;
        int nPosition;      // the line of "Stellung"
        QStringList shown;  // Auswahl, Ergebnisse, ohne Ergebnis, Bestes, Mittel; empty for no row
        const char* chosen; // the line of "Auswerten für"
    };
    // Until a line of "Auswerten für" is picked, each selection opens on its largest Disziplin.
    const Case cases[] = {
        {"Kreis*", "", "", "", 1, {"LG", "3", "0", "102.0 (10.04.24)", "101.00"}, "LG (3)"},
        {"", "Halle", "", "", 0, {"LG", "2", "0", "288.0 (10.02.24)", "286.50"}, "LG (2)"},
        // KK has two entries from March on, LG one; neither KK entry has a standing result.
        {"", "", "", "ab 01.03.2024", 2, {"KK", "0", "2", "–", "–"}, "KK (2)"},
        {"", "", "KK", "", 0, {"KK", "1", "1", "192.0 (10.03.24)", "192.00"}, "KK (2)"},
        {"*", "?eim", "K?", "2024", 3, {"KK", "1", "1", "94.0 (10.03.24)", "94.00"}, "KK (2)"},
        {"Gauliga", "", "", "", 0, {}, "Alle Disziplinen (0)"},
    };
    for (const Case& c : cases) {
        Retype(wnd.Veranstaltung(), QString::fromUtf8(c.veranstaltung));
        Retype(wnd.Anlage(), QString::fromUtf8(c.anlage));
        Retype(wnd.Disziplin(), QString::fromUtf8(c.disziplin));
        Retype(wnd.Datum(), QString::fromUtf8(c.datum));
        ChoosePosition(wnd, c.nPosition);
        QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);

        EXPECT_EQ(wnd.Auswerten().currentText(), c.chosen) << c.veranstaltung;
        ASSERT_EQ(wnd.Figures().rowCount(), c.shown.isEmpty() ? 0 : 1) << c.veranstaltung;
        if (!c.shown.isEmpty()) {
            const QStringList row = Row(wnd, 0);
            EXPECT_EQ((QStringList{row[CFiguresText::Auswahl], row[CFiguresText::Anzahl],
                                   row[CFiguresText::OhneErgebnis], row[CFiguresText::Bestes],
                                   row[CFiguresText::Mittel]}),
                      c.shown)
                << c.veranstaltung << " / " << c.anlage << " / " << c.disziplin << " / " << c.datum << " / "
                << c.nPosition;
        }
        // The chart shows the same entries: one point per result.
        const int nCount = c.shown.value(1).toInt();
        EXPECT_EQ(wnd.TimeChart().IsEmpty(), nCount == 0) << c.veranstaltung;
        EXPECT_EQ(Points(wnd), nCount) << c.veranstaltung;
        EXPECT_EQ(wnd.TimeChart().axes(Qt::Vertical).size(), nCount > 0 ? 1 : 0) << c.veranstaltung;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EvaluationWndTest, AuswertenFuerListsTheDisziplinenAndAllShowsEachApart)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    const QStringList lines = {"KK (2)", "LG (3)", "Alle Disziplinen (5)"};
    ASSERT_EQ(wnd.Auswerten().count(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(wnd.Auswerten().itemText(i), lines[i]) << i;
    EXPECT_EQ(wnd.TimeChart().title(), "Ergebnisse im Verlauf – LG, 10.01.2024 bis 10.04.2024");
    EXPECT_EQ(wnd.ItemChart().title(), "Mittleres Ergebnis je Bedingung und Ausrüstung – LG, 10.01.2024 bis "
                                       "10.04.2024");
    EXPECT_FALSE(wnd.ItemChart().ShowsDeviations());

    // "Alle Disziplinen" by the keyboard: each Disziplin its own row and series, no row across them. The
    // choice shows what the refresh read; the log book is not read again.
    log.Exec(QStringLiteral("DELETE FROM Formular"));
    wnd.Auswerten().setFocus();
    QTest::keyClick(&wnd.Auswerten(), Qt::Key_End);
    EXPECT_EQ(wnd.Auswerten().currentText(), "Alle Disziplinen (5)");
    ASSERT_EQ(wnd.Figures().rowCount(), 2);
    EXPECT_EQ(Row(wnd, 0).mid(0, 3), (QStringList{"KK", "1", "1"}));
    EXPECT_EQ(Row(wnd, 1).mid(0, 3), (QStringList{"LG", "3", "0"}));
    ASSERT_EQ(wnd.TimeChart().DisziplinResults().size(), 2u);
    EXPECT_EQ(wnd.TimeChart().DisziplinResults()[0]->name(), "KK");
    EXPECT_EQ(wnd.TimeChart().DisziplinResults()[1]->name(), "LG");
    EXPECT_EQ(wnd.TimeChart().MovingMean(), nullptr);
    EXPECT_TRUE(wnd.ItemChart().ShowsDeviations());
    EXPECT_EQ(wnd.TimeChart().title(), "Ergebnisse im Verlauf – alle Disziplinen, 10.01.2024 bis 10.04.2024");
    // Each sheet against its Disziplin's sheet mean: LG (1000+900+950+1010+910+960+1020+920) / 8 = 958.75,
    // KK (980+940) / 2 = 960. sonnig, the six LG sheets of January and February: (5730 − 6 × 958.75) / 6
    // = −3.75 tenths; leicht bedeckt, LG in April: (1940 − 2 × 958.75) / 2 = +11.25; leichter Regen, the
    // KK sheets: 0; the air rifle on all ten sheets: 0.
    EXPECT_EQ(wnd.ItemChart().Rows(),
              (QStringList{"Wetter: sonnig  \u22120,4 (6)", "Wetter: leicht bedeckt  +1,1 (2)",
                           "Wetter: leichter Regen  0,0 (2)", "Waffe: Luftgewehr  0,0 (10)"}));

    // Another line by the keyboard shows that one.
    wnd.Auswerten().setFocus();
    QTest::keyClick(&wnd.Auswerten(), Qt::Key_Home);
    EXPECT_EQ(wnd.Auswerten().currentText(), "KK (2)");
    ASSERT_EQ(wnd.Figures().rowCount(), 1);
    EXPECT_EQ(Row(wnd, 0).mid(0, 4), (QStringList{"KK", "1", "1", "192.0 (10.03.24)"}));
    EXPECT_EQ(wnd.TimeChart().title(), "Ergebnisse im Verlauf – KK, 10.03.2024");
    EXPECT_FALSE(wnd.ItemChart().ShowsDeviations());
    // "Aktualisieren" reads again: the emptied log book has no Disziplin left.
    QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(wnd.Auswerten().currentText(), "Alle Disziplinen (0)");
    EXPECT_EQ(wnd.Figures().rowCount(), 0);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EvaluationWndTest, APickedDisziplinStaysWhileTheSelectionHoldsIt)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    ASSERT_EQ(wnd.Auswerten().currentText(), "LG (3)");
    wnd.Auswerten().setFocus();
    QTest::keyClick(&wnd.Auswerten(), Qt::Key_Home);
    ASSERT_EQ(wnd.Auswerten().currentText(), "KK (2)");

    // LG is larger, but KK was picked.
    Retype(wnd.Datum(), QStringLiteral("2024"));
    QTest::keyClick(&wnd.Datum(), Qt::Key_Return);
    EXPECT_EQ(wnd.Auswerten().currentText(), "KK (2)");
    EXPECT_EQ(wnd.Figures().Text(0, CFiguresText::Auswahl), "KK");
    // In Halle no KK was shot: the largest Disziplin there is shown.
    Retype(wnd.Anlage(), QStringLiteral("Halle"));
    QTest::keyClick(&wnd.Anlage(), Qt::Key_Return);
    EXPECT_EQ(wnd.Auswerten().currentText(), "LG (2)");
    EXPECT_EQ(wnd.Figures().Text(0, CFiguresText::Auswahl), "LG");
}

TEST_F(EvaluationWndTest, TheResultsChartShowsTheChosenPositionOnItsOneAxis)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    const struct
    {
        int nPosition; // the line of "Stellung"
        QList<qreal> shown;
        const char* title;
    } cases[] = {
        // The standing sheets of LG, the Disziplin the window opens on: 90.0, 91.0, 92.0.
        {2, {90.0, 91.0, 92.0}, "Ringe Stehend"},
        // The LG totals: 285.0, 288.0, 194.0 (without kneeling); the KK entry is another Disziplin.
        {0, {285.0, 288.0, 194.0}, "Ringe"},
        {1, {100.0, 101.0, 102.0}, "Ringe Liegend"},
    };
    for (const auto& c : cases) {
        ChoosePosition(wnd, c.nPosition);
        QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);
        QList<qreal> shown;
        for (const QScatterSeries* series : wnd.TimeChart().DisziplinResults())
            for (const QPointF& p : series->points())
                shown.append(p.y());
        std::sort(shown.begin(), shown.end());
        QList<qreal> expected = c.shown;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << c.title;
        ASSERT_EQ(wnd.TimeChart().axes(Qt::Vertical).size(), 1) << c.title;
        const QValueAxis* axis = wnd.TimeChart().ValueAxis();
        EXPECT_EQ(axis->titleText(), c.title);
        EXPECT_GE(axis->min(), 0.0) << c.title;
        EXPECT_LE(axis->min(), expected.front()) << c.title;
        EXPECT_GE(axis->max(), expected.back()) << c.title;
    }
}

TEST_F(EvaluationWndTest, OnSmallScreensTheWindowFitsAndNothingIsCut)
{
    // 960 x 540 is what a 1920 x 1080 screen at scale 2 gives a window.
    for (const QSize screen : {QSize(960, 540), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()).toStdString());
        SetScreenSizeOverride(screen);
        CEvaluationWnd wnd;
        wnd.show();
        wnd.SetSearch({}, {}, {}, {});
        wnd.Auswerten().setFocus();
        QTest::keyClick(&wnd.Auswerten(), Qt::Key_End);
        ASSERT_TRUE(wnd.Auswerten().currentText().startsWith("Alle Disziplinen"));
        QApplication::processEvents();

        EXPECT_LE(wnd.frameGeometry().width(), screen.width());
        EXPECT_LE(wnd.frameGeometry().height(), screen.height());

        // Every column of the table shows its heading whole, or the table scrolls sideways to it; "je
        // Schuss" has nothing to show here and is hidden.
        CFiguresTable& table = wnd.Figures();
        const QFontMetrics header(table.horizontalHeader()->font());
        int nWidth = 0;
        for (int c = 0; c < table.columnCount(); ++c) {
            if (table.isColumnHidden(c))
                continue;
            const QString heading = table.horizontalHeaderItem(c)->text();
            EXPECT_GE(table.columnWidth(c), header.horizontalAdvance(heading)) << heading.toStdString();
            nWidth += table.columnWidth(c);
        }
        if (nWidth > table.viewport()->width()) {
            EXPECT_GT(table.horizontalScrollBar()->maximum(), 0);
        }
        // Both Disziplinen's rows can be seen, or the table scrolls to them.
        const int nRows =
            table.rowViewportPosition(table.rowCount() - 1) + table.rowHeight(table.rowCount() - 1);
        if (nRows > table.viewport()->height()) {
            EXPECT_GT(table.verticalScrollBar()->maximum(), 0);
        }

        // The chart keeps room to read, and its axis titles are whole along their axes.
        const QRectF plot = wnd.TimeChart().plotArea();
        EXPECT_GE(plot.height(), 120.0);
        EXPECT_GE(plot.width(), 500.0);
        for (QAbstractAxis* axis : wnd.TimeChart().axes()) {
            const QFontMetrics title(axis->titleFont());
            const double dRoom = axis->orientation() == Qt::Vertical ? plot.height() : plot.width();
            EXPECT_LE(title.horizontalAdvance(axis->titleText()), dRoom) << axis->titleText().toStdString();
        }
    }
}

// The bars stand on the sheets of dated entries that were shot: an entry without a date and a sheet left
// unshot with the crossbow of the day before carried over add nothing to them.
TEST_F(EvaluationWndTest, TheBarsLeaveOutUndatedEntriesAndUnshotSheets)
{
    const char* const kSheet =
        "INSERT INTO Disziplin (ID, Ergebnis, Waffe, Wetter, Schusszahl) VALUES (?1, ?2, "
        "?3, ?4, ?5)";
    const qint64 undated =
        log.AddEntry(QStringLiteral("Kreisliga"), QStringLiteral("Halle"), QStringLiteral("LG"), 0.0, 1000);
    log.Exec(QString::fromLatin1(kSheet), {undated * 10, 1000, 6, 7, 10});
    const qint64 day = log.AddEntry(QStringLiteral("Kreisliga"), QStringLiteral("Halle"),
                                    QStringLiteral("LG"), OleDate(QDate(2024, 6, 10)), 990);
    log.Exec(QString::fromLatin1(kSheet), {day * 10, 990, 1, 5, 10});
    log.Exec(QString::fromLatin1(kSheet), {day * 10 + 2, 0, 6, 7, 0});

    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    ASSERT_EQ(wnd.Auswerten().currentText(), "LG (5)");
    // sonnig: 1000, 900, 950, 1010, 910, 960 and 990 → 96.0; leicht bedeckt: 1020, 920; the rifle all nine.
    EXPECT_EQ(wnd.ItemChart().Rows(),
              (QStringList{"Wetter: sonnig  96.0 (7)", "Wetter: leicht bedeckt  97.0 (2)",
                           "Waffe: Luftgewehr  96.2 (9)"}));
    // The undated entry is still one of the results.
    EXPECT_EQ(wnd.Figures().Text(0, CFiguresText::Anzahl), "5 (1 ohne Datum)");
}

// LP 10m shot over 40 and over 60 shots: the table says so and gives the rings per shot, the chart draws
// them on their own axis beside the totals.
TEST_F(EvaluationWndTest, AMixedDisziplinShowsItsRingsPerShotBesideTheTotals)
{
    const char* const kSheet =
        "INSERT INTO Disziplin (ID, Ergebnis, Waffe, Schusszahl) VALUES (?1, ?2, 5, ?3)";
    const struct
    {
        QDate day;
        int nResult;
        int nShots;
    } entries[] = {
        {QDate(2024, 5, 3), 3700, 40}, {QDate(2024, 5, 17), 5580, 60}, {QDate(2024, 5, 31), 3800, 40}};
    for (const auto& e : entries) {
        const qint64 id = log.AddEntry(QStringLiteral("Training"), QStringLiteral("Heim"),
                                       QStringLiteral("LP 10m"), OleDate(e.day), e.nResult);
        log.Exec(QString::fromLatin1(kSheet), {id * 10 + 1, e.nResult, e.nShots});
    }
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    const int nLine = wnd.Auswerten().findData(QStringLiteral("LP 10m"));
    ASSERT_GE(nLine, 0);
    wnd.Auswerten().setFocus();
    QTest::keyClick(&wnd.Auswerten(), Qt::Key_Home);
    for (int i = 0; i < nLine; ++i)
        QTest::keyClick(&wnd.Auswerten(), Qt::Key_Down);
    ASSERT_EQ(wnd.Auswerten().currentText(), "LP 10m (3)");

    // (3700 + 5580 + 3800) / 140 shots = 9.343 rings a shot.
    EXPECT_EQ(wnd.Figures().Text(0, CFiguresText::Auswahl), "LP 10m (40 und 60 Schuss gemischt)");
    EXPECT_EQ(wnd.Figures().Text(0, CFiguresText::JeSchuss), "9,343");
    EXPECT_EQ(wnd.Figures().Text(0, CFiguresText::Bestes), "558.0 (17.05.24)");
    EXPECT_FALSE(wnd.Figures().isColumnHidden(CFiguresText::JeSchuss));
    ASSERT_NE(wnd.TimeChart().PerShot(), nullptr);
    EXPECT_EQ(wnd.TimeChart().PerShot()->count(), 3);
    EXPECT_DOUBLE_EQ(wnd.TimeChart().PerShot()->at(1).y(), 9.3);
    EXPECT_EQ(wnd.TimeChart().Results()->count(), 3);

    // LG, of no shot count at all, reads as it always did.
    QTest::keyClick(&wnd.Auswerten(), Qt::Key_Home);
    QTest::keyClick(&wnd.Auswerten(), Qt::Key_Down);
    ASSERT_EQ(wnd.Auswerten().currentText(), "LG (3)");
    EXPECT_EQ(wnd.Figures().Text(0, CFiguresText::Auswahl), "LG");
    EXPECT_TRUE(wnd.Figures().isColumnHidden(CFiguresText::JeSchuss));
    EXPECT_EQ(wnd.TimeChart().PerShot(), nullptr);
    EXPECT_NE(wnd.TimeChart().Best(), nullptr);
}

TEST_F(EvaluationWndTest, ReturnInAFilterFieldRefreshesAndTheBarsFollow)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    // Weather "sonnig" (5) on the six sheets of the first two entries, "leicht bedeckt" (6) on the
    // two sheets with a result of the fourth.
    EXPECT_EQ(wnd.ItemChart().Rows().value(0), "Wetter: sonnig  95.5 (6)");
    Retype(wnd.Anlage(), QStringLiteral("Altheim"));
    QTest::keyClick(&wnd.Anlage(), Qt::Key_Return);
    EXPECT_EQ(wnd.Figures().Text(0, CFiguresText::Anzahl), "1");
    EXPECT_EQ(wnd.ItemChart().Rows(),
              (QStringList{"Wetter: leicht bedeckt  97.0 (2)", "Waffe: Luftgewehr  97.0 (2)"}));
    EXPECT_TRUE(wnd.isVisible()) << "Return refreshes, it does not close the window";
}

TEST_F(EvaluationWndTest, AnUnreadableRangeOfDaysIsRefusedAndChangesNothing)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    const QStringList before = Row(wnd, 0);
    const int nPoints = Points(wnd);

    const struct
    {
        const char* typed;
        const char* said; // how the message begins
    } cases[] = {
        {"gestern", "\"gestern\" ist als Datum nicht zu lesen. Möglich sind:"},
        {"31.02.2024", "\"31.02.2024\" ist als Datum nicht zu lesen."},
        {"2024-2023", "Der Zeitraum \"2024-2023\" endet vor seinem Anfang."},
    };
    for (const auto& c : cases) {
        const char* text = c.typed;
        messages.Clear();
        Retype(wnd.Datum(), QString::fromUtf8(text));
        Retype(wnd.Veranstaltung(), QStringLiteral("Kreis*"));
        QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);
        ASSERT_EQ(messages.Messages().size(), 1u) << text;
        EXPECT_TRUE(messages.Messages()[0].text.startsWith(QString::fromUtf8(c.said)))
            << messages.Messages()[0].text.toStdString();
        EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
        EXPECT_EQ(Row(wnd, 0), before) << text;
        EXPECT_EQ(Points(wnd), nPoints) << text;
        EXPECT_EQ(wnd.focusWidget(), &wnd.Datum()) << text << ": the field to correct has the focus";
    }
}

TEST_F(EvaluationWndTest, ADatabaseErrorLeavesTheWindowOpenAndEmpty)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    ASSERT_FALSE(wnd.TimeChart().IsEmpty());
    log.Exec(QStringLiteral("DROP TABLE Disziplin"));
    QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.startsWith(QStringLiteral("JET Database Engine Error:")))
        << messages.Messages()[0].text.toStdString();
    EXPECT_TRUE(wnd.isVisible());
    EXPECT_TRUE(wnd.TimeChart().IsEmpty());
    EXPECT_TRUE(wnd.ItemChart().IsEmpty());
    EXPECT_EQ(wnd.Figures().rowCount(), 0);
    EXPECT_EQ(wnd.Auswerten().count(), 0) << "no Disziplin of a log book that could not be read";
}

TEST_F(EvaluationWndTest, TheChartOfTheCurrentTabIsSavedAsPngOrPdf)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    // The name proposed says what the picture shows.
    QString proposed;
    SaveThroughDialog(wnd, In("Verlauf.png"), QStringLiteral("PNG-Bild (*.png)"), &proposed);
    EXPECT_EQ(proposed, "Auswertung Verlauf LG, 10.01.2024 bis 10.04.2024.png");
    QImage image(In("Verlauf.png"));
    ASSERT_FALSE(image.isNull()) << "no PNG written";
    EXPECT_EQ(image.size(), wnd.TimeView().size());

    // A name without an ending takes that of the chosen kind of file.
    wnd.Tabs().setCurrentIndex(CEvaluationWnd::BedingungenTab);
    SaveThroughDialog(wnd, In("Bedingungen"), QStringLiteral("PDF-Dokument (*.pdf)"));
    QFile pdf(In("Bedingungen.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "no PDF written";
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_GT(pdf.size(), 1000);

    SaveThroughDialog(wnd, In("Bedingungen.png"), QStringLiteral("PDF-Dokument (*.pdf)"));
    image = QImage(In("Bedingungen.png"));
    ASSERT_FALSE(image.isNull());
    // The bars keep their full height, even where the window shows only part of them.
    EXPECT_EQ(image.height(), wnd.ItemView().height());
    EXPECT_GE(image.height(), wnd.ItemChart().PreferredHeight());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EvaluationWndTest, TheChartsFollowADarkPaletteAndASavedChartKeepsTheLook)
{
    // The application's palette is the process's; it is put back whatever happens below.
    struct SPaletteBack
    {
        QPalette saved = QApplication::palette();
        ~SPaletteBack() { QApplication::setPalette(saved); }
    } back;
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QApplication::setPalette(dark);

    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    EXPECT_EQ(wnd.TimeChart().theme(), QChart::ChartThemeDark);
    EXPECT_EQ(wnd.ItemChart().theme(), QChart::ChartThemeDark);
    // The program's colours stay on the series: a point still says what it is.
    ASSERT_NE(wnd.TimeChart().Results(), nullptr);
    EXPECT_EQ(wnd.TimeChart().Results()->color(), CResultChart::kResultColour);
    // The charts of "Serien und Treffer" too, once the tab is in front.
    wnd.Tabs().setCurrentWidget(&wnd.SeriesTab());
    EXPECT_EQ(wnd.SeriesTab().SeriesChart().theme(), QChart::ChartThemeDark);
    EXPECT_EQ(wnd.SeriesTab().GroupChart().theme(), QChart::ChartThemeDark);
    wnd.Tabs().setCurrentIndex(CEvaluationWnd::VerlaufTab);

    const auto darkness = [](const QImage& image) {
        // The chart's own background, inside its rounded frame, beside the title.
        return image.pixelColor(image.width() / 10, 20).lightness();
    };
    SaveThroughDialog(wnd, In("dunkel.png"), QStringLiteral("PNG-Bild (*.png)"));
    const QImage saved(In("dunkel.png"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_LT(darkness(saved), 100) << "a dark window saves a white chart";

    // Back to a light palette while the window is open: the charts follow, the series keep their colour.
    QApplication::setPalette(back.saved);
    QApplication::processEvents();
    EXPECT_EQ(wnd.TimeChart().theme(), QChart::ChartThemeLight);
    EXPECT_EQ(wnd.ItemChart().theme(), QChart::ChartThemeLight);
    ASSERT_NE(wnd.TimeChart().Results(), nullptr);
    EXPECT_EQ(wnd.TimeChart().Results()->color(), CResultChart::kResultColour);
    EXPECT_GT(darkness(wnd.TimeView().grab().toImage()), 200);
    EXPECT_EQ(wnd.SeriesTab().SeriesChart().theme(), QChart::ChartThemeLight);
    EXPECT_EQ(wnd.SeriesTab().GroupChart().theme(), QChart::ChartThemeLight);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EvaluationWndTest, AFileThatCannotBeWrittenIsReported)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    for (const char* name : {"fehlt/Verlauf.png", "fehlt/Verlauf.pdf"}) {
        messages.Clear();
        EXPECT_FALSE(wnd.SaveChart(In(QString::fromUtf8(name)))) << name;
        ASSERT_EQ(messages.Messages().size(), 1u) << name;
        EXPECT_EQ(
            messages.Messages()[0].text,
            QStringLiteral("Das Diagramm kann nicht in die Datei \"%1\" geschrieben werden. Bitte wählen Sie "
                           "einen Ordner, in dem Sie Dateien anlegen dürfen.")
                .arg(In(QString::fromUtf8(name))));
        EXPECT_FALSE(QFile::exists(In(QString::fromUtf8(name))));
    }
    EXPECT_TRUE(wnd.isVisible());
}

TEST_F(EvaluationWndTest, EscapeAndSchliessenCloseAndTheWindowReopensWhereItWasLeft)
{
    const std::function<void(CEvaluationWnd&)> closers[] = {
        [](CEvaluationWnd& wnd) { QTest::keyClick(&wnd.Veranstaltung(), Qt::Key_Escape); },
        [](CEvaluationWnd& wnd) { QTest::mouseClick(&wnd.CloseButton(), Qt::LeftButton); },
    };
    int nX = 130;
    for (const auto& close : closers) {
        {
            CEvaluationWnd wnd;
            wnd.show();
            wnd.move(nX, 95);
            close(wnd);
            EXPECT_FALSE(wnd.isVisible());
        }
        CEvaluationWnd again;
        again.show();
        EXPECT_EQ(again.frameGeometry().topLeft(), QPoint(nX, 95));
        EXPECT_EQ(CProfile::GetProfileInt(QStringLiteral("AuswertungWnd"), QStringLiteral("x"), -1), nX);
        nX += 70;
    }
}

TEST_F(EvaluationWndTest, F1AsksForTheWindowsHelpPage)
{
    int nAsked = 0;
    const HelpHandler previous = SetHelpHandler([&](int nTemplateId, QWidget*) { nAsked = nTemplateId; });
    CEvaluationWnd wnd;
    wnd.show();
    QTest::keyClick(&wnd.Disziplin(), Qt::Key_F1);
    SetHelpHandler(previous);
    EXPECT_EQ(nAsked, 160);
}

TEST_F(EvaluationWndTest, SchiessnachweisOpensTheProofModallyAndTheWindowStays)
{
    CEvaluationWnd wnd;
    wnd.show();
    QString title;
    bool bModal = false;
    AnswerNextModal([&](QWidget* w) {
        if (auto* proof = qobject_cast<CNachweisDlg*>(w)) {
            title = proof->windowTitle();
            bModal = proof->isModal();
        }
        w->close();
    });
    QTest::mouseClick(&wnd.ProofButton(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral(" Kimmwerk Zielheft - Schießnachweis"));
    EXPECT_TRUE(bModal);
    EXPECT_TRUE(wnd.isVisible());
    EXPECT_TRUE(messages.Messages().empty());
}
