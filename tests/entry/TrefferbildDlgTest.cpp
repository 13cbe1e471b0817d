#include "entry/TrefferbildDlg.h"
#include "entry/DisziplinDlgFixture.h"
#include "entry/EditEntryDlg.h"
#include "entry/NewEntryDlg.h"
#include "entry/WaffenDlg.h"
#include "logbook/SheetProcedures.h"
#include "logbook/TargetCatalog.h"
#include "res/EditEntryTemplate.h"
#include "res/NewEntryTemplate.h"
#include "res/SerienrechnerTemplate.h"
#include "res/TrefferbildTemplate.h"
#include "res/WaffenTemplate.h"
#include "support/ListClicks.h"
#include "support/Typing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QTabBar>
#include <QTest>

using namespace Trefferbild;

namespace {

using SShot = CSheetShots::SShot;
using SShots = CSheetShots::SShots;

const CTargetGeometry::STarget& Luftgewehr()
{
    return CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m);
}

SShot Typed(long nTenths, int nSeries = 1, bool bSighter = false)
{
    SShot shot;
    shot.nTenths = nTenths;
    shot.nSeries = nSeries;
    shot.bSighter = bSighter;
    return shot;
}

SShot Placed(long nTenths, int x, int y, int nSeries = 1, bool bSighter = false)
{
    SShot shot = Typed(nTenths, nSeries, bSighter);
    shot.position = QPoint(x, y);
    return shot;
}

class TrefferbildDlgTest : public CDisziplinDlgFixture
{
protected:
    // Types a value into the field "Wert" and presses Enter.
    static void Enter(CTrefferbildDlg& dlg, const QString& text)
    {
        QLineEdit* edit = dlg.Edit(IDC_WERT);
        edit->setFocus();
        edit->clear();
        TypeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    static void Paste(CTrefferbildDlg& dlg, const QString& clipboard)
    {
        QGuiApplication::clipboard()->setText(clipboard);
        QTest::mouseClick(dlg.Button(IDC_EINFUEGEN), Qt::LeftButton);
    }

    // The list as the shooter reads it: "number|series|value" per row.
    static QStringList Rows(const CTrefferbildDlg& dlg)
    {
        QStringList rows;
        const QStringList numbers = ColumnTexts(dlg.m_List, 0);
        const QStringList series = ColumnTexts(dlg.m_List, 1);
        const QStringList values = ColumnTexts(dlg.m_List, 2);
        for (int i = 0; i < numbers.size(); ++i)
            rows << numbers[i] + u'|' + series[i] + u'|' + values[i];
        return rows;
    }

    static void SetSighter(CTrefferbildDlg& dlg, bool bSighter)
    {
        auto* box = qobject_cast<QCheckBox*>(dlg.GetDlgItem(IDC_PROBE));
        if (box->isChecked() != bSighter)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        ASSERT_EQ(box->isChecked(), bSighter);
    }

    // Chooses a series length in the list as the shooter does: open it, pick the line.
    static void ChooseSeriesLength(CTrefferbildDlg& dlg, int nLength)
    {
        QComboBox* combo = dlg.Combo(IDC_SERIENLAENGE);
        combo->setFocus();
        QTest::keyClick(combo, nLength == 5 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(combo->currentText(),
                  nLength == 5 ? QStringLiteral("5 Schuss") : QStringLiteral("10 Schuss"));
    }

    static QString Figures(const CTrefferbildDlg& dlg) { return dlg.GetDlgItemText(IDC_ZAHLEN); }

    static QString Message(const CRecordingMessages& messages)
    {
        return messages.Messages().empty() ? QString() : messages.Messages().back().text;
    }
};

} // namespace

TEST_F(TrefferbildDlgTest, OpensWithThePictureBesideTheListAndCanBeMadeLarger)
{
    CTrefferbildDlg dlg;
    dlg.SetTarget(Luftgewehr());
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Trefferbild"));
    EXPECT_TRUE(dlg.m_View.isVisible());
    EXPECT_EQ(dlg.GetDlgItem(IDC_BILD), &dlg.m_View);
    EXPECT_EQ(dlg.Combo(IDC_SERIENLAENGE)->currentText(), QStringLiteral("10 Schuss"));
    EXPECT_LT(dlg.m_View.geometry().right(), dlg.m_List.geometry().left());
    EXPECT_EQ(dlg.m_List.GetItemCount(), 0);
    EXPECT_TRUE(dlg.GetDlgItemText(IDC_HINWEIS).contains(QStringLiteral("Klick auf die Scheibe")));

    // Larger: the picture takes the room, the list keeps its width beside it, OK stays in the corner.
    const QSize before = dlg.size();
    const QRect view = dlg.m_View.geometry();
    const QRect list = dlg.m_List.geometry();
    const QRect ok = dlg.Button(IDOK)->geometry();
    dlg.resize(before + QSize(200, 100));
    EXPECT_EQ(dlg.m_View.size(), view.size() + QSize(200, 100));
    EXPECT_EQ(dlg.m_List.geometry(), list.translated(200, 0).adjusted(0, 0, 0, 100));
    EXPECT_EQ(dlg.Button(IDOK)->geometry(), ok.translated(200, 100));
    // Smaller than its design it does not go.
    dlg.resize(before - QSize(100, 100));
    EXPECT_EQ(dlg.size(), before);
}

TEST_F(TrefferbildDlgTest, KeepsItsPlaceAndSizeForTheNextOpening)
{
    QSize larger;
    {
        CTrefferbildDlg dlg;
        dlg.SetTarget(Luftgewehr());
        ASSERT_TRUE(dlg.Create());
        larger = dlg.size() + QSize(120, 60);
        dlg.resize(larger);
        dlg.move(30, 40);
        QTest::mouseClick(dlg.Button(IDCANCEL), Qt::LeftButton);
    }
    CTrefferbildDlg dlg;
    dlg.SetTarget(Luftgewehr());
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.size(), larger);
    EXPECT_EQ(dlg.frameGeometry().topLeft(), QPoint(30, 40));
    EXPECT_EQ(dlg.m_View.size(),
              larger - dlg.minimumSize() + dlg.Units().ToPixels(QRect(7, 7, 240, 224)).size());
}

// Values typed one by one: a good one becomes a shot and empties the field, a bad one is refused with
// a message and stays for mending.
TEST_F(TrefferbildDlgTest, ATypedValueBecomesAShotOrIsRefusedAndKept)
{
    struct Case
    {
        const char* typed;
        const char* shown; // nullptr: refused
    };
    const Case cases[] = {
        {"10,4", "10,4"}, {"10.4", "10,4"}, {"9", "9,0"},      {" 8,7 ", "8,7"},   {"0", "0,0"},
        {"10,9", "10,9"}, {"0,1", "0,1"},   {"11", nullptr},   {"10,95", nullptr}, {"-1", nullptr},
        {"9,", nullptr},  {",5", nullptr},  {"neun", nullptr}, {"9 5", nullptr},   {"110", nullptr},
    };
    CTrefferbildDlg dlg;
    dlg.SetTarget(Luftgewehr());
    ASSERT_TRUE(dlg.Create());
    QStringList expected;
    for (const Case& c : cases) {
        messages.Clear();
        Enter(dlg, QString::fromUtf8(c.typed));
        EXPECT_TRUE(dlg.isVisible()) << c.typed << ": Enter must not close the dialog";
        if (c.shown) {
            expected << QStringLiteral("%1|1|%2").arg(expected.size() + 1).arg(QLatin1String(c.shown));
            EXPECT_TRUE(messages.Messages().empty()) << c.typed;
            EXPECT_EQ(dlg.GetDlgItemText(IDC_WERT), QString()) << c.typed;
        } else {
            ASSERT_EQ(messages.Messages().size(), 1u) << c.typed;
            EXPECT_EQ(
                Message(messages),
                QStringLiteral("„%1“ ist kein gültiger Wert.\n\nEin Wert ist eine Ringzahl von 0 bis 10,9 "
                               "mit höchstens einer Stelle nach dem Komma, zum Beispiel 9 oder 10,4.")
                    .arg(QString::fromUtf8(c.typed).trimmed()));
            EXPECT_EQ(dlg.GetDlgItemText(IDC_WERT), QString::fromUtf8(c.typed)) << "the text stays";
        }
        EXPECT_EQ(Rows(dlg), expected) << c.typed;
    }
    EXPECT_EQ(dlg.result(), 0) << "still open";
}

// A pasted list lands whole or not at all; the message names the first bad value.
TEST_F(TrefferbildDlgTest, PastedValuesLandWholeOrTheFirstBadOneIsNamed)
{
    struct Case
    {
        const char* clipboard;
        const char* values;  // the values the list shows afterwards, or nullptr: refused
        const char* message; // the beginning of the message when refused
    };
    const Case cases[] = {
        {"10,4 9,8 10.1", "10,4 9,8 10,1", nullptr},
        {"10,4;9,8;\n10,1\r\n8", "10,4 9,8 10,1 8,0", nullptr},
        {"  7\t 6;;5  ", "7,0 6,0 5,0", nullptr},
        {"10,4; 9,8; 11,0; zehn", nullptr, "Der 3. Wert der Zwischenablage, „11,0“, ist kein gültiger Wert."},
        {"zehn 9", nullptr, "Der 1. Wert der Zwischenablage, „zehn“, ist kein gültiger Wert."},
        {"10,4,9,8", nullptr, "Der 1. Wert der Zwischenablage, „10,4,9,8“, ist kein gültiger Wert."},
        {"", nullptr, "Die Zwischenablage enthält keine Werte."},
        {" ;\n ", nullptr, "Die Zwischenablage enthält keine Werte."},
    };
    for (const Case& c : cases) {
        messages.Clear();
        CTrefferbildDlg dlg;
        dlg.SetTarget(Luftgewehr());
        dlg.SetShots({10, {Typed(95)}});
        ASSERT_TRUE(dlg.Create());
        Paste(dlg, QString::fromUtf8(c.clipboard));
        QStringList expected{QStringLiteral("9,5")};
        if (c.values) {
            expected << QString::fromUtf8(c.values).split(u' ');
            EXPECT_TRUE(messages.Messages().empty()) << c.clipboard;
        } else {
            ASSERT_EQ(messages.Messages().size(), 1u) << c.clipboard;
            EXPECT_TRUE(Message(messages).startsWith(QString::fromUtf8(c.message)))
                << Message(messages).toStdString();
            EXPECT_TRUE(Message(messages).contains(QStringLiteral("nichts eingefügt")) ||
                        QString::fromUtf8(c.message).startsWith(QStringLiteral("Die Zwischenablage")));
        }
        EXPECT_EQ(ColumnTexts(dlg.m_List, 2), expected) << c.clipboard;
        // The last one pasted is selected, ready to be mended.
        EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), c.values ? expected.size() - 1 : -1)
            << c.clipboard;
    }
}

TEST_F(TrefferbildDlgTest, APasteBeyondTheLargestSheetAddsNothing)
{
    CTrefferbildDlg dlg;
    dlg.SetShots({10, QList<SShot>(CSheetShots::kMaxShots - 2, Typed(100))});
    ASSERT_TRUE(dlg.Create());
    Paste(dlg, QStringLiteral("9 9 9"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Message(messages),
              QStringLiteral("Ein Blatt fasst höchstens 999 Schüsse; es sind schon 997. Es "
                             "wurde nichts hinzugefügt."));
    EXPECT_EQ(dlg.m_List.GetItemCount(), 997);
    Paste(dlg, QStringLiteral("9 9"));
    EXPECT_EQ(dlg.m_List.GetItemCount(), 999);
}

// The series of a shot follows from the counted shots before it; sighters count for nothing and belong
// to the series of the next counted shot. Changing the length numbers every shot again.
TEST_F(TrefferbildDlgTest, SeriesFollowTheCountedShotsAndSightersStandApart)
{
    CTrefferbildDlg dlg;
    ASSERT_TRUE(dlg.Create());
    SetSighter(dlg, true);
    Paste(dlg, QStringLiteral("8,1 9,2"));
    SetSighter(dlg, false);
    Paste(dlg, QStringLiteral("10 10 10 10 10 10 10 10 10 10 9,5"));
    SetSighter(dlg, true);
    Enter(dlg, QStringLiteral("7"));
    SetSighter(dlg, false);
    Enter(dlg, QStringLiteral("9,9"));
    const QStringList byTen = Rows(dlg);
    EXPECT_EQ(byTen.mid(0, 3), (QStringList{"1|Probe|8,1", "2|Probe|9,2", "3|1|10,0"}));
    EXPECT_EQ(byTen.mid(11), (QStringList{"12|1|10,0", "13|2|9,5", "14|Probe|7,0", "15|2|9,9"}));
    // Series 1: ten tens = 100.0; series 2: 9.5 + 9.9 = 19.4. Sighters add nothing.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SERIEN), QStringLiteral("Serien: 1:\u00A0100,0  2:\u00A019,4"));
    EXPECT_TRUE(
        Figures(dlg).startsWith(QStringLiteral("Ergebnis: 119,4 (118 Ringe)\nSchüsse: 12\nZehner: 10")))
        << Figures(dlg).toStdString();

    ChooseSeriesLength(dlg, 5);
    EXPECT_EQ(dlg.GetShots().nSeriesLength, 5);
    const QStringList byFive = Rows(dlg);
    EXPECT_EQ(byFive[7], QStringLiteral("8|2|10,0")) << "the sixth counted shot opens series 2";
    EXPECT_EQ(byFive.mid(12), (QStringList{"13|3|9,5", "14|Probe|7,0", "15|3|9,9"}));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SERIEN),
              QStringLiteral("Serien: 1:\u00A050,0  2:\u00A050,0  3:\u00A019,4"));

    QTest::mouseClick(dlg.Button(IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.GetErgebnis(), 1194);
    EXPECT_EQ(dlg.GetSchusszahl(), 12);
    EXPECT_EQ(dlg.GetSerien(), (QList<long>{500, 500, 194}));
    EXPECT_EQ(dlg.GetShots().shots.size(), 15);
    EXPECT_TRUE(dlg.GetShots().shots[13].bSighter);
    EXPECT_EQ(dlg.GetShots().shots[13].nSeries, 3);
}

TEST_F(TrefferbildDlgTest, MoreThanTwelveSeriesLeaveTheSheetWithoutSeries)
{
    CTrefferbildDlg dlg;
    dlg.SetShots({5, {}});
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.Combo(IDC_SERIENLAENGE)->currentText(), QStringLiteral("5 Schuss"));
    // 60 shots of 10.0 are twelve series of five: the sheet keeps them.
    Paste(dlg, QStringList(60, QStringLiteral("10")).join(u' '));
    QTest::mouseClick(dlg.Button(IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.GetSerien(), QList<long>(12, 500));
    EXPECT_EQ(dlg.GetErgebnis(), 6000);

    CTrefferbildDlg more;
    more.SetShots({5, {}});
    ASSERT_TRUE(more.Create());
    Paste(more, QStringList(61, QStringLiteral("10")).join(u' '));
    // The line beside the picture names the first twelve; its tip names all thirteen.
    EXPECT_TRUE(more.GetDlgItemText(IDC_SERIEN).endsWith(QStringLiteral("12:\u00A050,0  …")))
        << more.GetDlgItemText(IDC_SERIEN).toStdString();
    EXPECT_EQ(more.GetDlgItem(IDC_SERIEN)->toolTip().split(u'\n').size(), 13);
    EXPECT_EQ(more.GetDlgItem(IDC_SERIEN)->toolTip().split(u'\n').back(), QStringLiteral("13:\u00A010,0"));
    QTest::mouseClick(more.Button(IDOK), Qt::LeftButton);
    EXPECT_EQ(more.GetSerien(), QList<long>());
    EXPECT_EQ(more.GetErgebnis(), 6100);
    EXPECT_EQ(more.GetSchusszahl(), 61);
}

// Three shots at known places on the air-rifle target (10 ring 0.5 mm, ring width 2.5 mm, pellet
// 4.5 mm: a shot touches the 10 up to D = 0.25 + 2.25 = 2.5 mm from the centre):
//   (0, 0):    d = 0,       10 + 2.5/2.5 = 11.0, at most 10.9; ring 10; the dot lies inside the hole
//              (d + 0.25 <= 2.25): an inner ten
//   (6.2, 0):  d = 6.2 mm,  10 + (2.5 - 6.2)/2.5 = 8.52 -> 8.5; ring 10 - ceil(3.7/2.5) = 8
//   (0, 8.2):  d = 8.2 mm,  10 + (2.5 - 8.2)/2.5 = 7.72 -> 7.7; ring 10 - ceil(5.7/2.5) = 7
// Total 27.1, 25 rings. Mean point (6.2/3, 8.2/3) = (2.07, 2.73) mm, 3.43 mm from the centre, at
// atan2(2.07, 2.73) = 37 degrees past 12, 1.2 hours: 1 o'clock. Group: (6.2, 0) to (0, 8.2) =
// sqrt(38.44 + 67.24) = 10.28 mm. Radii from the mean point: 3.427, sqrt(4.133² + 2.733²) = 4.955,
// sqrt(2.067² + 5.467²) = 5.844; mean 4.742 mm. A sighter far off (42 mm out, beyond ring 1 at
// 22.75 mm: a miss) changes none of it.
TEST_F(TrefferbildDlgTest, TheFiguresOfTheShotsShowBesideThem)
{
    CTrefferbildDlg dlg;
    dlg.SetTarget(Luftgewehr());
    dlg.SetShots(
        {10, {Placed(109, 0, 0), Placed(85, 620, 0), Placed(77, 0, 820), Placed(50, 3000, 3000, 1, true)}});
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(Rows(dlg), (QStringList{"1|1|10,9", "2|1|8,5", "3|1|7,7", "4|Probe|0,0"}));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SERIEN), QStringLiteral("Serien: 1:\u00A027,1"));
    EXPECT_EQ(Figures(dlg),
              QStringLiteral("Ergebnis: 27,1 (25 Ringe)\n"
                             "Schüsse: 3\n"
                             "Zehner: 1\n"
                             "Innenzehner: 1\n"
                             "Mittlerer Treffpunkt: 2,1 mm rechts, 2,7 mm hoch (3,4 mm bei 1 Uhr)\n"
                             "Streuung (größter Abstand): 10,3 mm\n"
                             "Mittlerer Radius: 4,7 mm"));

    // Typed values have no place: they add to the total, not to the figures of place.
    Enter(dlg, QStringLiteral("10,2"));
    EXPECT_TRUE(
        Figures(dlg).startsWith(QStringLiteral("Ergebnis: 37,3 (35 Ringe)\nSchüsse: 4\nZehner: 2\n")));
    EXPECT_TRUE(Figures(dlg).endsWith(
        QStringLiteral("Streuung (größter Abstand): 10,3 mm\nMittlerer Radius: 4,7 mm")));

    // Deleting the first shot from the list: the others move up, and the figures follow at once.
    ClickRow(dlg.m_List, 0);
    EXPECT_EQ(dlg.m_View.Selected(), 0) << "the list's selection shows on the picture";
    QTest::keyClick(&dlg.m_List, Qt::Key_Delete);
    EXPECT_EQ(Rows(dlg), (QStringList{"1|1|8,5", "2|1|7,7", "3|Probe|0,0", "4|1|10,2"}));
    EXPECT_EQ(dlg.m_View.Shots().size(), 4);
    // Two placed shots left: (6.2, 0) and (0, 8.2), 10.28 mm apart, each 5.14 mm from their middle
    // (3.1, 4.1), which is 5.14 mm from the centre at atan2(3.1, 4.1) = 37 degrees: 1 o'clock.
    // 8.5 + 7.7 + 10.2 = 26.4, rings 8 + 7 + 10.
    EXPECT_EQ(Figures(dlg),
              QStringLiteral("Ergebnis: 26,4 (25 Ringe)\n"
                             "Schüsse: 3\n"
                             "Zehner: 1\n"
                             "Innenzehner: 0\n"
                             "Mittlerer Treffpunkt: 3,1 mm rechts, 4,1 mm hoch (5,1 mm bei 1 Uhr)\n"
                             "Streuung (größter Abstand): 10,3 mm\n"
                             "Mittlerer Radius: 5,1 mm"));
}

TEST_F(TrefferbildDlgTest, WithoutShotsTheFiguresShowNothingToCount)
{
    CTrefferbildDlg dlg;
    dlg.SetTarget(Luftgewehr());
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SERIEN), QStringLiteral("Serien: –"));
    EXPECT_EQ(Figures(dlg), QStringLiteral("Ergebnis: 0,0 (0 Ringe)\nSchüsse: 0\nZehner: 0\nInnenzehner: 0"));
}

// A target whose dimensions are not known (Kleinkaliber 12m): no picture, a note in its place, and
// typed values do all the work.
TEST_F(TrefferbildDlgTest, ATargetWithoutDimensionsWorksWithTypedValues)
{
    CTrefferbildDlg dlg;
    dlg.SetTarget(CTargetGeometry::ForSheet(5, CTargetCatalog()));
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.m_View.isVisible());
    QLabel* note = dlg.Static(IDC_HINWEIS);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Für diese Scheibe sind keine Maße bekannt")));
    EXPECT_EQ(note->geometry().topLeft(), dlg.Units().ToPixels(QRect(7, 7, 240, 224)).topLeft());
    Enter(dlg, QStringLiteral("9,7"));
    Paste(dlg, QStringLiteral("10,1\n8"));
    EXPECT_EQ(Rows(dlg), (QStringList{"1|1|9,7", "2|1|10,1", "3|1|8,0"}));
    // Without a target's dimensions there are no inner tens and no places: 9.7 + 10.1 + 8.0 = 27.8.
    EXPECT_EQ(Figures(dlg), QStringLiteral("Ergebnis: 27,8 (27 Ringe)\nSchüsse: 3\nZehner: 1"));
    ClickRow(dlg.m_List, 1);
    QTest::mouseClick(dlg.Button(IDC_LOESCHEN), Qt::LeftButton);
    EXPECT_EQ(Rows(dlg), (QStringList{"1|1|9,7", "2|1|8,0"}));
    QTest::mouseClick(dlg.Button(IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.GetErgebnis(), 177);
    EXPECT_EQ(dlg.GetSchusszahl(), 2);
    EXPECT_EQ(dlg.GetSerien(), QList<long>{177});
    EXPECT_TRUE(messages.Messages().empty());
}

// Through the sheet: OK puts result, shot count and series into its fields, which then only show what
// the shots give, and the series calculator has nothing to add up; Abbrechen in the picture changes
// nothing of the sheet, whose calculator still shows its series.
TEST_F(TrefferbildDlgTest, TheSheetTakesResultShotCountAndSeriesOnOkAndNothingOnCancel)
{
    for (const bool bOk : {true, false}) {
        CRSDisziplin sheet;
        FillSheet(sheet); // Kleinkaliber 50m, 60 shots, 102.3
        sheet.m_Serien = {1023};
        CRSDisziplin before;
        before.CopyValues(sheet);
        QString strCalculatorSum;
        const int result = RunSheet(sheet, [&](CDisziplinDlg* pSheet) {
            AnswerNextModal([bOk](QWidget* w) {
                auto* dlg = qobject_cast<CTrefferbildDlg*>(w);
                ASSERT_NE(dlg, nullptr);
                EXPECT_TRUE(dlg->m_View.isVisible()) << "Kleinkaliber 50m has its picture";
                EXPECT_EQ(dlg->m_View.Target().nRingWidth, 800);
                Paste(*dlg, QStringLiteral("10,1 9,9 10,5 9 8,8 10 10 10 10 10 9,4"));
                QTest::mouseClick(dlg->Button(bOk ? IDOK : IDCANCEL), Qt::LeftButton);
            });
            QTest::mouseClick(pSheet->Button(Disziplin::IDC_TREFFERBILD), Qt::LeftButton);
            // 10.1 + 9.9 + 10.5 + 9.0 + 8.8 + 5 × 10.0 = 98.3; then 9.4 in series 2: 107.7 in all.
            EXPECT_EQ(pSheet->GetDlgItemText(Disziplin::IDC_ERGEBNIS),
                      bOk ? QStringLiteral("107.7") : QStringLiteral("102.3"));
            EXPECT_EQ(pSheet->GetDlgItemText(Disziplin::IDC_SCHUSSZAHL),
                      bOk ? QStringLiteral("11") : QStringLiteral("60"));
            EXPECT_EQ(pSheet->Button(Disziplin::IDC_SERIENRECHNER)->isEnabled(), !bOk);
            EXPECT_EQ(pSheet->Edit(Disziplin::IDC_ERGEBNIS)->isReadOnly(), bOk);
            if (!bOk) {
                AnswerNextModal([&strCalculatorSum](QWidget* w) {
                    auto* calculator = static_cast<CDialog*>(w);
                    strCalculatorSum = calculator->GetDlgItemText(Serienrechner::IDC_SUMME) + u'|' +
                                       calculator->GetDlgItemText(Serienrechner::IDC_SERIE_1) + u'|' +
                                       calculator->GetDlgItemText(Serienrechner::IDC_SERIE_1 + 1);
                    QTest::mouseClick(calculator->Button(IDCANCEL), Qt::LeftButton);
                });
                QTest::mouseClick(pSheet->Button(Disziplin::IDC_SERIENRECHNER), Qt::LeftButton);
            }
            QTest::mouseClick(pSheet->Button(IDOK), Qt::LeftButton);
        });
        ASSERT_EQ(result, IDOK);
        if (bOk) {
            EXPECT_EQ(sheet.m_Ergebnis, 1077);
            EXPECT_EQ(sheet.m_Schusszahl, 11);
            EXPECT_EQ(sheet.m_Serien, (QList<long>{983, 94}));
            ASSERT_EQ(sheet.m_Schuesse.shots.size(), 11);
            EXPECT_EQ(sheet.m_Schuesse.shots[2], Typed(105));
            EXPECT_EQ(sheet.m_Schuesse.shots[10], Typed(94, 2));
        } else {
            EXPECT_EQ(strCalculatorSum, QStringLiteral("102.3|102.3|"));
            EXPECT_EQ(sheet.m_Ergebnis, before.m_Ergebnis);
            EXPECT_EQ(sheet.m_Schusszahl, before.m_Schusszahl);
            EXPECT_EQ(sheet.m_Serien, before.m_Serien);
            EXPECT_EQ(sheet.m_Schuesse, before.m_Schuesse);
        }
    }
}

// The button opens the picture of the target the list shows now, not yet confirmed with OK.
TEST_F(TrefferbildDlgTest, TheButtonOpensThePictureOfTheTargetChosenInTheSheet)
{
    CTargets::STarget own;
    own.strName = QStringLiteral("Übung");
    own.nZehnerring = 1000;
    own.nRingbreite = 500;
    own.nGeschoss = 450;
    own.nRingEins = 10000;
    const long nOwn = CTargets::Add(own);
    struct Case
    {
        long nChosen;
        int nRingWidth; // 0: no picture
    };
    const Case cases[] = {{1, 250}, {4, 800}, {3, 450}, {5, 0}, {0, 0}, {nOwn, 500}};
    for (const Case& c : cases) {
        CRSDisziplin sheet;
        RunSheet(sheet, [&c](CDisziplinDlg* pSheet) {
            pSheet->m_cbScheibe.setCurrentIndex(pSheet->m_cbScheibe.findData(qlonglong(c.nChosen)));
            AnswerNextModal([&c](QWidget* w) {
                auto* dlg = qobject_cast<CTrefferbildDlg*>(w);
                ASSERT_NE(dlg, nullptr);
                EXPECT_EQ(dlg->m_View.isVisible(), c.nRingWidth != 0) << c.nChosen;
                if (c.nRingWidth) {
                    EXPECT_EQ(dlg->m_View.Target().nRingWidth, c.nRingWidth) << c.nChosen;
                }
                QTest::mouseClick(dlg->Button(IDCANCEL), Qt::LeftButton);
            });
            QTest::mouseClick(pSheet->Button(Disziplin::IDC_TREFFERBILD), Qt::LeftButton);
            QTest::mouseClick(pSheet->Button(IDCANCEL), Qt::LeftButton);
        });
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// Without a counted shot there is nothing to add up: the result typed on the sheet stays, and sighters
// alone are kept as shots.
TEST_F(TrefferbildDlgTest, SightersAloneLeaveTheSheetsResultAsItWas)
{
    CRSDisziplin sheet;
    FillSheet(sheet);
    RunSheet(sheet, [](CDisziplinDlg* pSheet) {
        AnswerNextModal([](QWidget* w) {
            auto* dlg = qobject_cast<CTrefferbildDlg*>(w);
            SetSighter(*dlg, true);
            Paste(*dlg, QStringLiteral("9 9,5"));
            QTest::mouseClick(dlg->Button(IDOK), Qt::LeftButton);
        });
        QTest::mouseClick(pSheet->Button(Disziplin::IDC_TREFFERBILD), Qt::LeftButton);
        QTest::mouseClick(pSheet->Button(IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(sheet.m_Ergebnis, 1023);
    EXPECT_EQ(sheet.m_Schusszahl, 60);
    EXPECT_EQ(sheet.m_Schuesse.shots, (QList<SShot>{Typed(90, 1, true), Typed(95, 1, true)}));
}

// The whole way: shots placed and typed on a new entry's sheet are saved with the entry, and the edit
// dialog, loaded as the index loads it, shows the same shots in the same places.
TEST_F(TrefferbildDlgTest, ASavedEntryShowsTheSameShotsWhenOpenedForEditing)
{
    QStringList placedRows;
    SShots placedShots;
    {
        CNewEntryDlg dlg;
        dlg.SetToday();
        ASSERT_TRUE(dlg.Create());
        AnswerNextModal([&](QWidget* w) {
            auto* pSheet = qobject_cast<CDisziplinDlg*>(w);
            ASSERT_NE(pSheet, nullptr);
            pSheet->m_cbScheibe.setCurrentIndex(pSheet->m_cbScheibe.findData(qlonglong(1)));
            AnswerNextModal([&](QWidget* w2) {
                auto* tb = qobject_cast<CTrefferbildDlg*>(w2);
                ASSERT_NE(tb, nullptr);
                const QPoint centre = tb->m_View.rect().center();
                for (const QPoint offset : {QPoint(0, 0), QPoint(40, -30), QPoint(-60, 50)})
                    QTest::mouseClick(&tb->m_View, Qt::LeftButton, {}, centre + offset);
                SetSighter(*tb, true);
                QTest::mouseClick(&tb->m_View, Qt::LeftButton, {}, centre + QPoint(80, 80));
                SetSighter(*tb, false);
                Enter(*tb, QStringLiteral("9,6"));
                ChooseSeriesLength(*tb, 5);
                placedRows = Rows(*tb);
                placedShots = tb->GetShots();
                QTest::mouseClick(tb->Button(IDOK), Qt::LeftButton);
            });
            QTest::mouseClick(pSheet->Button(Disziplin::IDC_TREFFERBILD), Qt::LeftButton);
            QTest::mouseClick(pSheet->Button(IDOK), Qt::LeftButton);
        });
        QTest::mouseClick(dlg.Button(NewEntry::IDC_LIEGEND), Qt::LeftButton);
        for (const auto& [id, text] :
             {std::pair{NewEntry::IDC_VERANSTALTUNG, "Training"}, std::pair{NewEntry::IDC_ANLAGE, "Halle"},
              std::pair{NewEntry::IDC_DISZIPLIN, "LG"}}) {
            dlg.GetDlgItem(id)->setFocus();
            TypeText(dlg.GetDlgItem(id), QString::fromUtf8(text));
        }
        QTest::mouseClick(dlg.Button(NewEntry::IDC_SPEICHERN), Qt::LeftButton);
        ASSERT_TRUE(dlg.m_bSaved);
    }
    ASSERT_EQ(placedShots.shots.size(), 5);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Schuesse")), 5);

    CEditEntryDlg edit;
    CRSDisziplin table;
    CRSDisziplin stehend, kniend;
    LoadSheets(table, long(log.LastEntryId()), edit.m_rsLiegend, stehend, kniend);
    table.Close();
    EXPECT_EQ(edit.m_rsLiegend.m_Schuesse, placedShots);
    ASSERT_TRUE(edit.Create());
    QStringList reopenedRows;
    QList<SShot> shown;
    AnswerNextModal([&](QWidget* w) {
        auto* pSheet = qobject_cast<CDisziplinDlg*>(w);
        ASSERT_NE(pSheet, nullptr);
        AnswerNextModal([&](QWidget* w2) {
            auto* tb = qobject_cast<CTrefferbildDlg*>(w2);
            ASSERT_NE(tb, nullptr);
            reopenedRows = Rows(*tb);
            shown = tb->m_View.Shots();
            EXPECT_EQ(tb->Combo(IDC_SERIENLAENGE)->currentText(), QStringLiteral("5 Schuss"));
            QTest::mouseClick(tb->Button(IDCANCEL), Qt::LeftButton);
        });
        QTest::mouseClick(pSheet->Button(Disziplin::IDC_TREFFERBILD), Qt::LeftButton);
        QTest::mouseClick(pSheet->Button(IDCANCEL), Qt::LeftButton);
    });
    QTest::mouseClick(edit.Button(EditEntry::IDC_LIEGEND), Qt::LeftButton);
    EXPECT_EQ(reopenedRows, placedRows);
    EXPECT_EQ(shown, placedShots.shots);
    EXPECT_TRUE(messages.Messages().empty());
}

namespace {

// Makes the picture nSide × nSide pixels by making the window larger, so that its scale is known: at
// zoom 1 ring 1 and a margin of 12 % of its diameter fill the shorter side, and the target's centre lies
// in the middle of the picture, at (nSide / 2, nSide / 2).
void SizePictureTo(CTrefferbildDlg& dlg, int nSide)
{
    const QSize view = dlg.m_View.size();
    ASSERT_LE(view.width(), nSide);
    ASSERT_LE(view.height(), nSide);
    dlg.resize(dlg.size() + QSize(nSide - view.width(), nSide - view.height()));
    ASSERT_EQ(dlg.m_View.size(), QSize(nSide, nSide));
}

} // namespace

// Air rifle: ring 1 measures 0.5 + 18 × 2.5 = 45.5 mm, with the margin 50.96 mm on 500 pixels, so a
// pixel is 10.192 hundredths of a millimetre; up on the screen is up on the target. A shot touches the
// 10 up to D = 2.5 mm and each ring width of 2.5 mm is one ring:
//   (250, 250):         (0, 0),       10.9 (at most)
//   (300, 250):  50 px  (509.6 -> 510, 0): 10 + (250 - 510)/250 = 8.96 -> 8.9
//   (250, 180):  70 px  (0, 713.44 -> 713): 10 + (250 - 713)/250 = 8.148 -> 8.1
// Dragging the second shot from (300, 250) to (260, 250) takes it 40 px left, to 10.04 px from the
// centre (it was grabbed 0.04 px left of its own centre at 250 + 510/10.192 = 300.04):
// 102.3 -> 102: 10 + (250 - 102)/250 = 10.592 -> 10.5.
TEST_F(TrefferbildDlgTest, ClicksOnTheAirRifleTargetScoreWhereTheyHitAndDraggingChangesTheValue)
{
    CTrefferbildDlg dlg;
    dlg.SetTarget(Luftgewehr());
    ASSERT_TRUE(dlg.Create());
    SizePictureTo(dlg, 500);
    for (const QPoint at : {QPoint(250, 250), QPoint(300, 250), QPoint(250, 180)})
        QTest::mouseClick(&dlg.m_View, Qt::LeftButton, {}, at);
    EXPECT_EQ(Rows(dlg), (QStringList{"1|1|10,9", "2|1|8,9", "3|1|8,1"}));
    ASSERT_EQ(dlg.GetShots().shots.size(), 3);
    EXPECT_EQ(dlg.GetShots().shots[1].position, QPoint(510, 0));
    EXPECT_EQ(dlg.GetShots().shots[2].position, QPoint(0, 713));
    EXPECT_EQ(dlg.GetShots().shots[2].nTenths, 81);
    EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), 2) << "the shot just placed is selected";

    QTest::mousePress(&dlg.m_View, Qt::LeftButton, {}, QPoint(300, 250));
    EXPECT_EQ(dlg.m_View.Selected(), 1);
    EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), 1) << "the picture's selection shows in the list";
    QTest::mouseMove(&dlg.m_View, QPoint(280, 250));
    QTest::mouseMove(&dlg.m_View, QPoint(260, 250));
    QTest::mouseRelease(&dlg.m_View, Qt::LeftButton, {}, QPoint(260, 250));
    EXPECT_EQ(Rows(dlg), (QStringList{"1|1|10,9", "2|1|10,5", "3|1|8,1"}));
    EXPECT_EQ(dlg.GetShots().shots[1].position, QPoint(102, 0));
    EXPECT_EQ(dlg.GetShots().shots.size(), 3) << "a drag places no shot";

    // Delete on the picture removes the selected shot.
    QTest::keyClick(&dlg.m_View, Qt::Key_Delete);
    EXPECT_EQ(Rows(dlg), (QStringList{"1|1|10,9", "2|1|8,1"}));
    QTest::mouseClick(dlg.Button(IDOK), Qt::LeftButton);
    EXPECT_EQ(dlg.GetErgebnis(), 190);
    EXPECT_EQ(dlg.GetSchusszahl(), 2);
    EXPECT_EQ(dlg.GetSerien(), QList<long>{190});
}

// Air pistol, scored in whole rings: ring 1 measures 11.5 + 18 × 8 = 155.5 mm, with the margin
// 174.16 mm on 500 pixels, 34.832 hundredths of a millimetre to the pixel. The 4.5 mm pellet touches
// the 10 up to D = 5.75 + 2.25 = 8 mm:
//   (270, 250):  20 px  (696.64 -> 697, 0):   d = 6.97 mm <= 8: a 10 (10.1 in tenths, not shown)
//   (250, 210):  40 px  (0, 1393.28 -> 1393):  10 - ceil(5.93/8) = 9 (9.2 in tenths)
//   (300, 300):  50 px  (1741.6 -> 1742, -1742): d = 24.64 mm, 10 - ceil(16.64/8) = 7 (7.9 in tenths)
// The sheet counts 10 + 9 + 7 = 26 rings, not the 27.2 of the tenths.
TEST_F(TrefferbildDlgTest, TheAirPistolTargetCountsWholeRings)
{
    CTrefferbildDlg dlg;
    dlg.SetTarget(CTargetGeometry::ForSheet(4, CTargetCatalog()));
    ASSERT_TRUE(dlg.Create());
    SizePictureTo(dlg, 500);
    for (const QPoint at : {QPoint(270, 250), QPoint(250, 210), QPoint(300, 300)})
        QTest::mouseClick(&dlg.m_View, Qt::LeftButton, {}, at);
    EXPECT_EQ(Rows(dlg), (QStringList{"1|1|10", "2|1|9", "3|1|7"}));
    EXPECT_EQ(dlg.GetShots().shots[0].nTenths, 101) << "the tenths are kept all the same";
    EXPECT_EQ(dlg.GetShots().shots[2].position, QPoint(1742, -1742));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SERIEN), QStringLiteral("Serien: 1:\u00A026"));
    EXPECT_TRUE(
        Figures(dlg).startsWith(QStringLiteral("Ergebnis: 26 Ringe\nSchüsse: 3\nZehner: 1\nInnenzehner: 0")))
        << Figures(dlg).toStdString();

    // Only whole rings can be typed here.
    struct Case
    {
        const char* typed;
        const char* shown; // nullptr: refused
    };
    const Case cases[] = {{"9", "9"},       {"10", "10"},      {"8,0", "8"},
                          {"9,5", nullptr}, {"10,9", nullptr}, {"11", nullptr}};
    QStringList expected = Rows(dlg);
    for (const Case& c : cases) {
        messages.Clear();
        Enter(dlg, QString::fromUtf8(c.typed));
        if (c.shown) {
            expected << QStringLiteral("%1|1|%2").arg(expected.size() + 1).arg(QLatin1String(c.shown));
            EXPECT_TRUE(messages.Messages().empty()) << c.typed;
        } else {
            EXPECT_EQ(Message(messages),
                      QStringLiteral("„%1“ ist kein gültiger Wert.\n\nAuf dieser Scheibe zählen "
                                     "ganze Ringe: ein Wert ist eine Ringzahl von 0 bis 10 ohne "
                                     "Stelle nach dem Komma, zum Beispiel 9.")
                          .arg(QLatin1String(c.typed)));
        }
        EXPECT_EQ(Rows(dlg), expected) << c.typed;
    }
    QTest::mouseClick(dlg.Button(IDOK), Qt::LeftButton);
    // 26 placed, 9 + 10 + 8 typed.
    EXPECT_EQ(dlg.GetErgebnis(), 530);
    EXPECT_EQ(dlg.GetSchusszahl(), 6);
}

// The ready-made pistol target, made with one press from the sheet's "…" and chosen there. Ring 1 is
// 500 mm across, with the margin 560 mm on 560 pixels: a pixel is a millimetre, the centre at (280, 280).
// The 5.6 mm bullet touches the 10 up to D = 25 + 2.8 = 27.8 mm, a ring is 25 mm wide, and the inner ten
// is touched up to 12.5 + 2.8 = 15.3 mm:
//   (280, 280)  d = 0:          10 (10.9 at most), an inner ten
//   (307, 280)  d = 27 right:   10, just inside (10 + 0.8 / 25 = 10.03 -> 10.0)
//   (280, 308)  d = 28 down:     9, just beyond (10 - 0.2 / 25 = 9.99 -> 9.9)
//   (230, 280)  d = 50 left:     9, on the line between 9 and 8 (10 - 22.2 / 25 = 9.11 -> 9.1)
//   (280, 227)  d = 53 up:       8 (10 - 25.2 / 25 = 8.99 -> 8.9)
//   (530, 280)  d = 250 right:   1, on the outer line of ring 1 (10 - 222.2 / 25 = 1.11 -> 1.1)
//   (28, 280)   d = 252 left:    1, the hole still touches ring 1 (up to 252.8 mm; 1.03 -> 1.0)
//   (280, 533)  d = 253 down:    a miss
// The list shows whole rings, the shots keep their tenths, and the sheet counts 48 rings.
TEST_F(TrefferbildDlgTest, ThePistolTargetMadeWithOnePressScoresWholeRingsWhereTheShotsHit)
{
    CRSDisziplin sheet;
    const int nResult = RunSheet(sheet, [](CDisziplinDlg* pSheet) {
        AnswerNextModal([](QWidget* w) {
            auto* lists = qobject_cast<CWaffenDlg*>(w);
            ASSERT_NE(lists, nullptr);
            QTest::mouseClick(lists->Tabs(), Qt::LeftButton, {},
                              lists->Tabs()->tabRect(CWaffenDlg::ScheibenTab).center());
            QTest::mouseClick(lists->Button(Waffen::IDC_PISTOLE), Qt::LeftButton);
            QTest::mouseClick(lists->Button(Waffen::IDC_SCHLIESSEN), Qt::LeftButton);
        });
        QTest::mouseClick(pSheet->Button(Disziplin::IDC_WAFFEN), Qt::LeftButton);
        const int nItem = pSheet->m_cbScheibe.findText(QStringLiteral("Pistole 25m/50m"));
        ASSERT_GE(nItem, 0) << "the new target is offered on the sheet";
        pSheet->m_cbScheibe.setCurrentIndex(nItem);

        AnswerNextModal([](QWidget* w) {
            auto* dlg = qobject_cast<CTrefferbildDlg*>(w);
            ASSERT_NE(dlg, nullptr);
            ASSERT_TRUE(dlg->m_View.isVisible()) << "the own target has its picture";
            SizePictureTo(*dlg, 560);
            for (const QPoint at : {QPoint(280, 280), QPoint(307, 280), QPoint(280, 308), QPoint(230, 280),
                                    QPoint(280, 227), QPoint(530, 280), QPoint(28, 280), QPoint(280, 533)})
                QTest::mouseClick(&dlg->m_View, Qt::LeftButton, {}, at);
            EXPECT_EQ(Rows(*dlg), (QStringList{"1|1|10", "2|1|10", "3|1|9", "4|1|9", "5|1|8", "6|1|1",
                                               "7|1|1", "8|1|0"}));
            QList<long> tenths;
            for (const SShot& shot : dlg->GetShots().shots)
                tenths << shot.nTenths;
            EXPECT_EQ(tenths, (QList<long>{109, 100, 99, 91, 89, 11, 10, 0}));
            EXPECT_EQ(dlg->GetShots().shots[2].position, QPoint(0, -2800)) << "down on the screen is down";
            EXPECT_TRUE(Figures(*dlg).startsWith(
                QStringLiteral("Ergebnis: 48 Ringe\nSchüsse: 8\nZehner: 2\nInnenzehner: 1")))
                << Figures(*dlg).toStdString();

            // The picture has the target's black of 200 mm: dark at 85 mm from the centre, between the
            // lines of rings 8 and 7, and paper at 106 mm, between those of rings 7 and 6.
            const QImage picture = dlg->m_View.grab().toImage();
            const QRgb black = picture.pixel(340, 340);
            const QRgb paper = picture.pixel(355, 355);
            EXPECT_LT(qGray(black), 60) << std::hex << black;
            EXPECT_GT(qGray(paper), 200) << std::hex << paper;
            QTest::mouseClick(dlg->Button(IDOK), Qt::LeftButton);
        });
        QTest::mouseClick(pSheet->Button(Disziplin::IDC_TREFFERBILD), Qt::LeftButton);
        QTest::mouseClick(pSheet->Button(IDOK), Qt::LeftButton);
    });
    ASSERT_EQ(nResult, IDOK);
    EXPECT_EQ(sheet.m_Scheibe, CTargets::List().back().nNummer);
    EXPECT_EQ(sheet.m_Ergebnis, 480);
    EXPECT_EQ(sheet.m_Schusszahl, 8);
    EXPECT_EQ(sheet.m_Serien, QList<long>{480});
    EXPECT_TRUE(messages.Messages().empty());
}
