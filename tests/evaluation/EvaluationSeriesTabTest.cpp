#include "analysis/ShotScoring.h"
#include "analysis/TargetGeometry.h"
#include "evaluation/EvaluationWnd.h"

#include "evaluation/GroupChart.h"
#include "evaluation/ResultChart.h"
#include "evaluation/SeriesChart.h"
#include "evaluation/SeriesTab.h"
#include "evaluation/ShotPicture.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"

#include <QBarSet>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTabBar>
#include <QTest>
#include <QValueAxis>

static void PrintTo(const QString& text, std::ostream* pOut)
{
    *pOut << '"' << text.toStdString() << '"';
}

namespace {

double OleDate(const QDate& day)
{
    return double(QDate(1899, 12, 30).daysTo(day));
}

// Four entries. The air-rifle target (item 1) scores a shot at the centre 10.9, one 2.5 mm out 10.0 and
// one 5 mm out 9.0; the 50 m target (item 2) scores a shot at (1, 1) mm 10.8.
//   1 (10.01.2024, LG): series 1 10.9 + 10.0 = 20.9, series 2 9.0 + 9.0 = 18.0, and a sighter;
//   2 (10.02.2024, LG): series 1 10.0 + 10.0 = 20.0, series 2 9.0;
//   3 (10.03.2024, KK): no shots, kept series 95.0 and 96.0;
//   4 (10.04.2024, KK): one shot of 10.8 on the 50 m target.
class EvaluationSeriesTabTest : public CLogbookTest
{
protected:
    EvaluationSeriesTabTest()
    {
        Sheet(Entry("LG", QDate(2024, 1, 10)), 1,
              {{1, 1, 0, 1500, 1500},
               {1, 0, 0, 0, 0},
               {1, 0, 0, 250, 0},
               {2, 0, 0, 0, 500},
               {2, 0, 0, 0, 500}});
        Sheet(Entry("LG", QDate(2024, 2, 10)), 1,
              {{1, 0, 0, 250, 0}, {1, 0, 0, -250, 0}, {2, 0, 0, 0, -500}});
        const qint64 kept = Entry("KK", QDate(2024, 3, 10));
        Sheet(kept, 2, {});
        log.Exec(QStringLiteral("INSERT INTO Serien (Blatt, Nummer, Wert) VALUES (?1, 1, 950), (?1, 2, 960)"),
                 {kept * 10});
        Sheet(Entry("KK", QDate(2024, 4, 10)), 2, {{1, 0, 0, 100, 100}});
    }

    qint64 Entry(const char* disziplin, const QDate& day)
    {
        return log.AddEntry(QStringLiteral("Training"), QStringLiteral("Heim"), QString::fromUtf8(disziplin),
                            OleDate(day), 0);
    }

    // The Liegend sheet of nEntry on target nScheibe with shots {series, sighter, value, x, y}; on a
    // target whose rings are known a shot has the value of its place, as the sheet keeps it.
    void Sheet(qint64 nEntry, int nScheibe, const std::vector<std::array<int, 5>>& shots)
    {
        log.Exec(QStringLiteral("INSERT INTO Disziplin (ID, Scheibe, Ergebnis) VALUES (?1, ?2, 0)"),
                 {nEntry * 10, nScheibe});
        const CTargetGeometry::STarget* target = CTargetGeometry::ForScheibe(nScheibe);
        for (size_t i = 0; i < shots.size(); ++i)
            log.Exec(QStringLiteral("INSERT INTO Schuesse (Blatt, Nummer, Serie, Probe, Wert, X, Y) "
                                    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                     {nEntry * 10, qint64(i + 1), shots[i][0], shots[i][1],
                      target ? qint64(CShotScoring::Score(*target, shots[i][3], shots[i][4]).nTenths)
                             : qint64(shots[i][2]),
                      shots[i][3], shots[i][4]});
    }

    static void OpenSeriesTab(CEvaluationWnd& wnd)
    {
        QTabBar* bar = wnd.Tabs().tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(CEvaluationWnd::SerienTab).center());
        ASSERT_EQ(wnd.Tabs().currentIndex(), CEvaluationWnd::SerienTab);
    }

    static QList<double> Bars(CEvaluationWnd& wnd)
    {
        QList<double> values;
        if (QBarSet* set = wnd.SeriesTab().SeriesChart().Means())
            for (int i = 0; i < set->count(); ++i)
                values << set->at(i);
        return values;
    }

    // Picks line nIndex of a list as the user does, with the keyboard.
    static void Pick(QComboBox& box, int nIndex)
    {
        ASSERT_GE(nIndex, 0);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_Home);
        for (int i = 0; i < nIndex; ++i)
            QTest::keyClick(&box, Qt::Key_Down);
    }

    static QStringList Targets(CEvaluationWnd& wnd)
    {
        QStringList items;
        for (int i = 0; i < wnd.SeriesTab().Scheibe().count(); ++i)
            items << wnd.SeriesTab().Scheibe().itemText(i);
        return items;
    }

    static void Retype(QLineEdit& edit, const QString& text)
    {
        edit.setFocus();
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, text);
    }
};

} // namespace

TEST_F(EvaluationSeriesTabTest, TheTabShowsTheSeriesTheBestAndWorstAndWhereTheShotsGather)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    OpenSeriesTab(wnd);
    CSeriesTab& tab = wnd.SeriesTab();

    // "Auswerten für" LG: its two entries alone. Series 1: (20.9 + 20.0) / 2 = 20.45; series 2: (18.0 +
    // 9.0) / 2 = 13.5.
    Pick(wnd.Auswerten(), wnd.Auswerten().findData(QStringLiteral("LG")));
    ASSERT_EQ(wnd.Auswerten().currentText(), "LG (2)");
    // No entry has a result typed, so there is no period to name.
    EXPECT_EQ(tab.Subject().text(), "Serien und Treffer – LG");
    EXPECT_EQ(tab.SeriesChart().Categories(), (QStringList{"1. (2)", "2. (2)"}));
    ASSERT_EQ(Bars(wnd).size(), 2);
    EXPECT_NEAR(Bars(wnd)[0], 20.45, 0.051);
    EXPECT_EQ(Bars(wnd)[1], 13.5);
    EXPECT_EQ(tab.BestWorst().text(), "Beste Serie: 20.9 Ringe am 10.01.2024 (Nr. 1, Liegend, 1. Serie)\n"
                                      "Schwächste Serie: 9.0 Ringe am 10.02.2024 (Nr. 2, Liegend, 2. Serie)");
    EXPECT_EQ(Targets(wnd), (QStringList{"Luftgewehr 10m (2 Blätter)"}));

    // "Alle Disziplinen": every sheet of the selection, but each Disziplin's series apart. KK: series 1
    // (95.0 + 10.8) / 2 = 52.9, series 2 96.0; LG as above.
    Pick(wnd.Auswerten(), wnd.Auswerten().count() - 1);
    ASSERT_TRUE(wnd.Auswerten().currentText().startsWith("Alle Disziplinen"));
    EXPECT_FALSE(tab.ShowsEmptyNote());
    EXPECT_EQ(tab.SeriesChart().Categories(), (QStringList{"1.", "2."}));
    EXPECT_EQ(tab.SeriesChart().Means(), nullptr) << "no bars over both";
    const QList<QBarSet*>& sets = tab.SeriesChart().Sets();
    ASSERT_EQ(sets.size(), 2);
    EXPECT_EQ(sets[0]->label(), "KK (2)");
    EXPECT_EQ(sets[0]->at(0), 52.9);
    EXPECT_EQ(sets[0]->at(1), 96.0);
    EXPECT_EQ(sets[1]->label(), "LG (2)");
    EXPECT_EQ(sets[1]->at(1), 13.5);
    EXPECT_EQ(tab.BestWorst().text(),
              "KK: Beste Serie: 96.0 Ringe am 10.03.2024 (Nr. 3, Liegend, 2. Serie)\n"
              "KK: Schwächste Serie: 10.8 Ringe am 10.04.2024 (Nr. 4, Liegend, 1. Serie)\n"
              "LG: Beste Serie: 20.9 Ringe am 10.01.2024 (Nr. 1, Liegend, 1. Serie)\n"
              "LG: Schwächste Serie: 9.0 Ringe am 10.02.2024 (Nr. 2, Liegend, 2. Serie)");

    // Group sizes of the two air-rifle sheets (one shot on the 50 m target is no group): both widest
    // pairs sqrt(2.5^2 + 5^2) = 5.59 mm apart. The mean points: (0.625, 2.5), (0, -1.667), (1, 1).
    CGroupChart& group = tab.GroupChart();
    ASSERT_NE(group.GroupSizes(), nullptr);
    ASSERT_EQ(group.GroupSizes()->count(), 2);
    EXPECT_NEAR(group.GroupSizes()->at(0).y(), 5.5901699, 1e-6);
    ASSERT_EQ(group.MeanX()->count(), 3);
    EXPECT_NEAR(group.MeanX()->at(0).y(), 0.625, 1e-9);
    EXPECT_NEAR(group.MeanY()->at(1).y(), -5.0 / 3, 1e-9);
    EXPECT_EQ(group.MeanX()->at(2).x(), CResultChart::X(QDate(2024, 4, 10)));

    // Two sheets with shots on the air-rifle target, one on the 50 m target: the air rifle first.
    EXPECT_EQ(Targets(wnd), (QStringList{"Luftgewehr 10m (2 Blätter)", "Kleinkaliber 50m (1 Blatt)"}));
    EXPECT_EQ(tab.Scheibe().currentIndex(), 0);
    // Its seven counted shots: mean (250 / 7, 500 / 7) hundredths = (0.36, 0.71) mm, 0.8 mm away at
    // atan2(0.36, 0.71) = 26.6 degrees: 1 o'clock. The widest pair is 5 mm above and below: 10 mm.
    EXPECT_EQ(tab.Picture().DrawnShots(), 7);
    EXPECT_EQ(tab.Picture().MeanText(), "0,8 mm bei 1 Uhr");
    EXPECT_TRUE(tab.Picture().Note().isEmpty());
    EXPECT_GT(tab.Picture().Zoom(), 1.0) << "the shots lie close to the centre";
    EXPECT_TRUE(tab.Caption().text().startsWith("7 Schüsse mit Trefferlage. Mittelpunkt: 0,8 mm bei 1 Uhr, "
                                                "Streukreis 10,0 mm"))
        << tab.Caption().text().toStdString();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EvaluationSeriesTabTest, AnotherTargetChosenShowsItsShotsAndStaysChosenOnAktualisieren)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    OpenSeriesTab(wnd);
    CSeriesTab& tab = wnd.SeriesTab();
    tab.Scheibe().setFocus();
    QTest::keyClick(&tab.Scheibe(), Qt::Key_Down);

    // The one shot at (1, 1) mm: 1.4 mm, half way between 1 and 2 o'clock, which goes to the later.
    EXPECT_EQ(tab.Scheibe().currentText(), "Kleinkaliber 50m (1 Blatt)");
    EXPECT_EQ(tab.Picture().DrawnShots(), 1);
    EXPECT_EQ(tab.Picture().MeanText(), "1,4 mm bei 2 Uhr");

    QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);
    EXPECT_EQ(tab.Scheibe().currentText(), "Kleinkaliber 50m (1 Blatt)");
    EXPECT_EQ(tab.Picture().DrawnShots(), 1);
}

TEST_F(EvaluationSeriesTabTest, FiltersAndPositionChooseTheSheetsAlsoWhenTheTabComesLater)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    ASSERT_EQ(wnd.Tabs().currentIndex(), CEvaluationWnd::VerlaufTab);

    // Changed while another tab is in front; the series tab reads the new selection when it comes.
    Retype(wnd.Disziplin(), QStringLiteral("KK"));
    QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);
    OpenSeriesTab(wnd);
    CSeriesTab& tab = wnd.SeriesTab();
    // Series 1: (95.0 + 10.8) / 2 = 52.9; series 2: 96.0 alone.
    EXPECT_EQ(tab.SeriesChart().Categories(), (QStringList{"1. (2)", "2. (1)"}));
    EXPECT_EQ(Bars(wnd), (QList<double>{52.9, 96.0}));
    EXPECT_EQ(Targets(wnd), (QStringList{"Kleinkaliber 50m (1 Blatt)"}));
    EXPECT_FALSE(tab.Scheibe().isEnabled()) << "nothing to choose from";

    // No Stehend sheet anywhere: one sentence in place of every chart.
    wnd.Stellung().setFocus();
    QTest::keyClick(&wnd.Stellung(), Qt::Key_Home);
    QTest::keyClick(&wnd.Stellung(), Qt::Key_Down);
    QTest::keyClick(&wnd.Stellung(), Qt::Key_Down);
    ASSERT_EQ(wnd.Stellung().currentText(), "Stehend");
    QTest::mouseClick(&wnd.RefreshButton(), Qt::LeftButton);
    EXPECT_TRUE(tab.ShowsEmptyNote());
    EXPECT_TRUE(tab.EmptyNote().isVisible());
    EXPECT_EQ(tab.EmptyNote().text(), CSeriesTab::EmptyText());
    EXPECT_FALSE(tab.SeriesView().isVisible());
    EXPECT_FALSE(tab.GroupView().isVisible());
}

TEST_F(EvaluationSeriesTabTest, KeptSeriesWithoutShotsShowTheirMeansAndSaySoWhereShotsWouldBe)
{
    log.Exec(QStringLiteral("DELETE FROM Schuesse"));
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    OpenSeriesTab(wnd);
    CSeriesTab& tab = wnd.SeriesTab();
    EXPECT_FALSE(tab.ShowsEmptyNote());
    EXPECT_EQ(Bars(wnd), (QList<double>{95.0, 96.0}));
    EXPECT_TRUE(tab.GroupChart().IsEmpty());
    EXPECT_EQ(tab.GroupChart().EmptyNote()->text(), CGroupChart::EmptyText());
    EXPECT_EQ(tab.Picture().Note(), "Für diese Auswahl gibt es keine Schüsse auf einer gewählten Scheibe.");
    EXPECT_EQ(tab.Picture().DrawnShots(), 0);
    EXPECT_FALSE(tab.Caption().isVisible());
    EXPECT_EQ(tab.Scheibe().count(), 0);
}

TEST_F(EvaluationSeriesTabTest, TheWholeTabIsSavedAsPngOrPdf)
{
    CEvaluationWnd wnd;
    wnd.resize(1000, 700);
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    OpenSeriesTab(wnd);
    const QString png = log.Dir() + QStringLiteral("/Serien.png");
    ASSERT_TRUE(wnd.SaveChart(png));
    const QImage image(png);
    EXPECT_EQ(image.size(), wnd.SeriesTab().size() * wnd.devicePixelRatio());
    // What the tab shows, charts, text and target together.
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
              wnd.SeriesTab().grab().toImage().convertToFormat(QImage::Format_RGB32));

    // Through the button: the dialog proposes the tab's name with the Disziplin shown (KK and LG have two
    // entries each; the first in the list opens), and a name without ending gets the ending of the kind
    // of file chosen.
    QString proposed;
    AnswerNextModal([&](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        if (!files) {
            w->close();
            return;
        }
        proposed = files->selectedFiles().value(0);
        files->selectNameFilter(QStringLiteral("PDF-Dokument (*.pdf)"));
        files->selectFile(QStringLiteral("Serien"));
        QTest::keyClick(files, Qt::Key_Return);
    });
    QTest::mouseClick(&wnd.SaveButton(), Qt::LeftButton);
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/Auswertung Serien und Treffer KK.png")))
        << proposed.toStdString();
    const QString pdf = log.Dir() + QStringLiteral("/Serien.pdf");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 2000);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(EvaluationSeriesTabTest, ATargetWithoutKnownRingsGivesItsFiguresButNoPicture)
{
    // Item 5 has no known rings; its placed shots still have a mean point.
    log.Exec(QStringLiteral("DELETE FROM Schuesse"));
    const qint64 entry = Entry("KK", QDate(2024, 5, 10));
    Sheet(entry, 5, {{1, 0, 0, 300, 400}, {1, 0, 0, 300, 400}});
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    OpenSeriesTab(wnd);
    CSeriesTab& tab = wnd.SeriesTab();
    EXPECT_EQ(tab.Scheibe().count(), 1);
    EXPECT_EQ(tab.Picture().Note(),
              "Die Ringe dieser Scheibe sind nicht bekannt; ihre Schüsse lassen sich nicht "
              "maßstabsgetreu zeigen.");
    EXPECT_EQ(tab.Picture().DrawnShots(), 0);
    // Two shots at (3, 4) mm: 5 mm at atan2(3, 4) = 36.9 degrees, 1 o'clock; no spread.
    EXPECT_TRUE(tab.Caption().text().startsWith("2 Schüsse mit Trefferlage. Mittelpunkt: 5,0 mm bei 1 Uhr, "
                                                "Streukreis 0,0 mm"))
        << tab.Caption().text().toStdString();
}

TEST_F(EvaluationSeriesTabTest, MoreShotsThanThePictureDrawsAreThinnedButAllCounted)
{
    log.Exec(QStringLiteral("DELETE FROM Schuesse"));
    const qint64 entry = Entry("LG", QDate(2024, 5, 10));
    Sheet(entry, 1, {});
    // 20,002 shots in 201 series on a grid of hundredths of a millimetre: every second one is drawn.
    log.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 20001) "
                            "INSERT INTO Schuesse (Blatt, Nummer, Serie, Probe, Wert, X, Y) "
                            "SELECT ?1, i + 1, i / 100 + 1, 0, 100, i % 100, i / 100 FROM n"),
             {entry * 10});
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    OpenSeriesTab(wnd);
    CSeriesTab& tab = wnd.SeriesTab();
    EXPECT_EQ(tab.Picture().DrawnShots(), 10001);
    EXPECT_TRUE(tab.Caption().text().startsWith("20.002 Schüsse mit Trefferlage (jeder 2. gezeigt). "))
        << tab.Caption().text().toStdString();
}

TEST_F(EvaluationSeriesTabTest, ADatabaseErrorWhenTheTabComesLeavesItEmptyWithAMessage)
{
    CEvaluationWnd wnd;
    wnd.show();
    wnd.SetSearch({}, {}, {}, {});
    log.Exec(QStringLiteral("DROP TABLE Disziplin"));
    OpenSeriesTab(wnd);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.startsWith(QStringLiteral("JET Database Engine Error:")))
        << messages.Messages()[0].text.toStdString();
    EXPECT_TRUE(wnd.isVisible());
    EXPECT_TRUE(wnd.SeriesTab().ShowsEmptyNote());
}
