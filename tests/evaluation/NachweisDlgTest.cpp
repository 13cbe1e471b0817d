/*
 * Drives the dialog for the training proof the way a user does, with key presses and mouse clicks,
 * and compares its verdict, its result, its stored settings and its PDF with the log book
 * underneath. The fixture's helpers write entries into that log book and work the dialog's
 * controls. A test fills the log book first, then creates the dialog and types a fixed day,
 * because the dialog opens with today's date and the expected months would otherwise move with the
 * calendar. Most tests end by checking that no message box came up, so an error that is reported
 * but harmless to the verdict still fails them.
 */
#include "evaluation/NachweisDlg.h"
#include "logbook/ItemNames.h"
#include "logbook/Weapons.h"
#include "report/PdfText.h"
#include "res/NachweisTemplate.h"
#include "support/LogbookTest.h"
#include "support/MenuAnswer.h"
#include "support/ModalAnswer.h"
#include "support/PistolAndRifle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QTest>
#include <sqlite3.h>

using namespace Nachweis;

namespace {

// These numbers are used twice: as the Waffe value stored with a sheet, and as the offset of the
// weapon's check box from IDC_WAFFE. Number 1 is unticked when the dialog first opens, 2 to 4 are
// ticked, so one click has the opposite effect on kLuftgewehr and on the other two.
constexpr long kLuftgewehr = 1;
constexpr long kKKFrei = 2;
constexpr long kZimmerstutzen = 4;

// The log book and the recorded messages come from the base class. The helpers that only work the
// dialog are static and take it as an argument, since some tests open two dialogs one after the
// other.
class NachweisDlgTest : public CLogbookTest
{
protected:
    // An entry on day with one sheet of weapon; the other two sheets empty.
    void Add(const QDate& day, const QString& veranstaltung, long nWaffe)
    {
        // A day is stored as the number of days since 30 December 1899, as a double: 1 January
        // 1900 becomes 2.0.
        const qint64 id = log.AddEntry(veranstaltung, QStringLiteral("Schützenhaus"),
                                       QStringLiteral("KK 3x20"), double(QDate(1899, 12, 30).daysTo(day)));
        // A sheet's ID is the entry's ID times ten plus its place from 0 to 2, so entry 7 owns the
        // sheets 70, 71 and 72. The weapon goes on the first one.
        log.Exec(
            "INSERT INTO Disziplin (ID, Waffe, Schusszahl, Ergebnis, Uhrzeit, Dauer) VALUES (?1, ?2, 30, "
            "2750, 0, 0)",
            {id * 10, qlonglong(nWaffe)});
        // These two sheets get neither a weapon nor a shot count, so the entry can count for
        // nWaffe alone.
        for (int p = 1; p < 3; ++p)
            log.Exec("INSERT INTO Disziplin (ID, Ergebnis, Uhrzeit, Dauer) VALUES (?1, 0, 0, 0)",
                     {id * 10 + p});
    }

    // Small-bore on the 10th of June 2023 to May 2024, but air rifle only in November.
    void FillElevenMonths()
    {
        // i = 0 gives 10 June 2023, i = 5 the air rifle's 10 November 2023 and i = 11 10 May 2024:
        // twelve entries, eleven of them small-bore. The month in each name lets the PDF test find
        // every entry by its text.
        for (int i = 0; i < 12; ++i) {
            const QDate day = QDate(2023, 6, 10).addMonths(i);
            if (day.month() == 11)
                Add(day, QStringLiteral("Luftgewehrtraining"), kLuftgewehr);
            else
                Add(day, QStringLiteral("Training %1").arg(day.toString(QStringLiteral("MM.yyyy"))), kKKFrei);
        }
    }

    static void TypeDay(CNachweisDlg& dlg, const char* day)
    {
        // The old day is removed first, or the new characters would be added to it. The characters
        // arrive one by one, so the dialog sees every unfinished day on the way to the whole one,
        // and callers read the verdict right afterwards without leaving the field.
        QLineEdit* edit = dlg.Edit(IDC_STICHTAG);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, day);
    }

    static QString Verdict(const CNachweisDlg& dlg) { return dlg.Static(IDC_URTEIL)->text(); }
    // Takes the weapon's number, from 1 to kWaffen. The result is null when the control is missing
    // or is no check box.
    static QCheckBox* Box(const CNachweisDlg& dlg, int n)
    {
        return qobject_cast<QCheckBox*>(dlg.GetDlgItem(IDC_WAFFE + n));
    }

    // Clicks "Drucken / PDF…" and chooses the menu's nth command; answer handles the modal it opens.
    static bool ChooseFromPrintMenu(CNachweisDlg& dlg, int nth, const std::function<void(QWidget*)>& answer)
    {
        // Both answers are prepared ahead of what triggers them: this one before the click that
        // opens the menu, and the one for the modal before Return chooses the command. The
        // caller's answer has to close the modal, or the test would not get on.
        const CMenuAnswer menu([&](QMenu& open) {
            EXPECT_EQ(open.actions().size(), 2);
            AnswerNextModal(answer);
            // A menu that has just opened has no current line, so the first Down lands on the
            // first command: nth = 0 takes one press, nth = 1 takes two.
            for (int i = 0; i <= nth; ++i)
                QTest::keyClick(&open, Qt::Key_Down);
            QTest::keyClick(&open, Qt::Key_Return);
        });
        QTest::mouseClick(dlg.Button(IDC_DRUCKEN), Qt::LeftButton);
        return menu.Answered();
    }

    QString In(const QString& name) const { return QDir(log.Dir()).filePath(name); }

    // The pistol and the rifle of the proof's tests; returns the pistol's number.
    long FillPistolAndRifle()
    {
        // The shared data is written through Add, so its entries get the same three sheets and the
        // same ID scheme as those of the other tests.
        return PistolAndRifle::Fill([this](const QDate& day, const QString& veranstaltung, long nWaffe) {
            Add(day, veranstaltung, nWaffe);
        });
    }

    // Opens the kind's list with a click and clicks its line n.
    static void ChooseKind(CNachweisDlg& dlg, int n)
    {
        QComboBox* art = dlg.Combo(IDC_ART);
        QTest::mouseClick(art, Qt::LeftButton);
        QAbstractItemView* view = art->view();
        // The ASSERTs in here leave this helper only, not the test that called it. After a failure
        // the test goes on with the old kind, so later failures may only follow from this one.
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 2000)) << "the list opens";
        // A freshly opened list takes no click for a double-click's time, as it does for a user.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect line = view->visualRect(view->model()->index(n, 0));
        // visualRect counts from the viewport's corner, so the click has to go to the viewport and
        // not to the view around it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, line.center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 2000)) << "the list closes";
        ASSERT_EQ(art->currentIndex(), n);
    }

    // ZIELHEFT_KEEP_PDF=1 keeps a picture of the dialog, to look at.
    static void KeepPicture(CNachweisDlg& dlg, const char* name)
    {
        // Any value that is not empty switches this on, even 0.
        if (!qEnvironmentVariableIsEmpty("ZIELHEFT_KEEP_PDF"))
            dlg.grab().save(QDir::temp().filePath(QString::fromLatin1(name)));
    }
};

// Covers the state before any input: nothing is stored yet, so the day, the rule and the ticks are
// the dialog's own defaults.
TEST_F(NachweisDlgTest, OpensWithTodayErwerbAndTheSmallBoreWeaponsTicked)
{
    CNachweisDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Schießnachweis"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STICHTAG), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(dlg.Combo(IDC_REGEL)->currentIndex(), 0);
    EXPECT_TRUE(dlg.Combo(IDC_REGEL)->currentText().startsWith(QStringLiteral("Erwerb (12/18)")));
    const QStringList names = CItemNames::Lines(CItemNames::Waffe);
    // Indexed by weapon number, so the entry at 0 is only a filler and 2, 3 and 4 are the ticked
    // ones. The loop below starts at 1 for the same reason.
    const bool ticked[kWaffen + 1] = {false, false, true, true, true, false, false};
    for (int n = 1; n <= kWaffen; ++n) {
        ASSERT_NE(Box(dlg, n), nullptr) << n;
        EXPECT_EQ(Box(dlg, n)->text(), names.at(n)) << "the boxes follow the numbers the sheets store";
        EXPECT_EQ(Box(dlg, n)->isChecked(), ticked[n]) << names.at(n).toStdString();
    }
    // An empty log book proves nothing, and says so at once.
    EXPECT_TRUE(Verdict(dlg).contains(QStringLiteral("nicht erfüllt"))) << Verdict(dlg).toStdString();
    EXPECT_EQ(dlg.Result().nTrainings, 0);
    EXPECT_TRUE(messages.Messages().empty());
}

// Changes one input at a time on one open dialog and reads the verdict after each, so every step
// builds on the state the step before has left.
TEST_F(NachweisDlgTest, VerdictFollowsDayWeaponsAndRuleAtOnce)
{
    FillElevenMonths();
    CNachweisDlg dlg;
    ASSERT_TRUE(dlg.Create());

    TypeDay(dlg, "15.06.2024");
    EXPECT_TRUE(Verdict(dlg).contains(QStringLiteral(": nicht erfüllt"))) << Verdict(dlg).toStdString();
    EXPECT_TRUE(Verdict(dlg).contains(QStringLiteral("Ohne Training: November 2023.")));
    EXPECT_TRUE(dlg.GetDlgItemText(IDC_ZEITRAEUME).contains(QStringLiteral("November 2023: 0 Trainings")));
    // The entry of 10 June 2023 is among the eleven although it lies more than twelve months
    // before 15 June 2024: the rule looks at whole calendar months, here June 2023 to May 2024.
    EXPECT_EQ(dlg.Result().nTrainings, 11);

    // Ticking the air rifle fills November.
    QTest::mouseClick(Box(dlg, kLuftgewehr), Qt::LeftButton);
    EXPECT_TRUE(Box(dlg, kLuftgewehr)->isChecked());
    EXPECT_TRUE(Verdict(dlg).contains(QStringLiteral(": erfüllt"))) << Verdict(dlg).toStdString();
    EXPECT_FALSE(Verdict(dlg).contains(QStringLiteral("Ohne Training")));
    // The eleven small-bore trainings plus the one in November. Twelve is short of the 18 the rule
    // accepts as its other way, so it is met by having a training in every month.
    EXPECT_EQ(dlg.Result().nTrainings, 12);

    // Without the small-bore free rifle nothing is left but November.
    QTest::mouseClick(Box(dlg, kKKFrei), Qt::LeftButton);
    EXPECT_EQ(dlg.Result().nTrainings, 1);
    // Ticks the box again, so that the next rule is judged with all twelve trainings.
    QTest::mouseClick(Box(dlg, kKKFrei), Qt::LeftButton);

    // Keeping looks at 24 months: the first 12 hold nothing.
    QComboBox* regel = dlg.Combo(IDC_REGEL);
    regel->setFocus();
    QTest::keyClick(regel, Qt::Key_Down);
    EXPECT_EQ(regel->currentIndex(), 1);
    EXPECT_EQ(dlg.Result().rule, CTrainingProof::Besitz);
    EXPECT_TRUE(Verdict(dlg).startsWith(QStringLiteral("Besitz"))) << Verdict(dlg).toStdString();
    // The 24 months run from June 2022 to May 2024 and the entries begin in June 2023, so all
    // twelve fall into the second half. The first quarter without a training is therefore June to
    // August 2022.
    EXPECT_TRUE(Verdict(dlg).contains(QStringLiteral("erste 12 Monate: 0, zweite 12 Monate: 12")));
    EXPECT_TRUE(Verdict(dlg).contains(QStringLiteral("Juni bis August 2022")));

    // A day that is none: no verdict, nothing to print.
    TypeDay(dlg, "31.06.2024");
    // The text has the right form, but June has 30 days. The dialog answers with the form it
    // expects instead of keeping the verdict of the day before.
    EXPECT_TRUE(Verdict(dlg).contains(QStringLiteral("TT.MM.JJJJ"))) << Verdict(dlg).toStdString();
    EXPECT_FALSE(dlg.Button(IDC_DRUCKEN)->isEnabled());
    TypeDay(dlg, "01.12.2024");
    EXPECT_TRUE(dlg.Button(IDC_DRUCKEN)->isEnabled());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(NachweisDlgTest, NameClubNumberAndWeaponsAreKeptForTheNextTime)
{
    {
        // The inner block makes sure the first dialog is closed and gone before the settings are
        // read and the second one opens.
        CNachweisDlg dlg;
        ASSERT_TRUE(dlg.Create());
        QTest::keyClicks(dlg.Edit(IDC_NAME), "Max Mustermann");
        QTest::keyClicks(dlg.Edit(IDC_VEREIN), "SV Tell 1887");
        QTest::keyClicks(dlg.Edit(IDC_MITGLIEDSNUMMER), "4711");
        // This box starts ticked and is cleared by the click, while the next click sets the air
        // rifle's. That leaves the weapons 1, 2 and 3.
        QTest::mouseClick(Box(dlg, kZimmerstutzen), Qt::LeftButton);
        QTest::mouseClick(Box(dlg, kLuftgewehr), Qt::LeftButton);
        QTest::mouseClick(dlg.Button(IDC_SCHLIESSEN), Qt::LeftButton);
        EXPECT_TRUE(dlg.IsWindowDestroyed());
    }
    // Reads the INI file itself, which shows that the values have reached the disk and are not
    // just remembered by the program.
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("Nachweis/Name")).toString(), QStringLiteral("Max Mustermann"));
    // Weapons are kept by name and not by number, in the order of their numbers.
    EXPECT_EQ(settings.value(QStringLiteral("Nachweis/Waffen")).toStringList(),
              (QStringList{QStringLiteral("Luftgewehr"), QStringLiteral("Kleinkaliber frei"),
                           QStringLiteral("Kleinkaliber standard")}));

    CNachweisDlg again;
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.GetDlgItemText(IDC_NAME), QStringLiteral("Max Mustermann"));
    EXPECT_EQ(again.GetDlgItemText(IDC_VEREIN), QStringLiteral("SV Tell 1887"));
    EXPECT_EQ(again.GetDlgItemText(IDC_MITGLIEDSNUMMER), QStringLiteral("4711"));
    EXPECT_TRUE(Box(again, kLuftgewehr)->isChecked());
    EXPECT_FALSE(Box(again, kZimmerstutzen)->isChecked());
    EXPECT_TRUE(Box(again, kKKFrei)->isChecked());
}

TEST_F(NachweisDlgTest, PdfHoldsTheTrainingsThatCountTheCountsAndTheVerdict)
{
    // The air rifle stays unticked here, so its November entry must be absent from the paper as
    // well as from the count.
    FillElevenMonths();
    CNachweisDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QTest::keyClicks(dlg.Edit(IDC_NAME), "Max Mustermann");
    TypeDay(dlg, "15.06.2024");

    QString proposed;
    EXPECT_TRUE(ChooseFromPrintMenu(dlg, 1, [&](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        // If something other than a file dialog opens, it is closed at once: the test then fails
        // here instead of waiting for a window nobody answers.
        if (!files) {
            ADD_FAILURE() << "no file dialog";
            w->close();
            return;
        }
        // Has to be read before selectFile replaces the proposal.
        proposed = files->selectedFiles().value(0);
        files->selectFile(In("Nachweis.pdf"));
        QTest::keyClick(files, Qt::Key_Return);
    }));
    // The proposal is made of the rule and the chosen day, year first, and lies in the log book's
    // folder.
    EXPECT_EQ(proposed, In("Schiessnachweis-Erwerb-2024-06-15.pdf"));
    ASSERT_TRUE(QFile::exists(In("Nachweis.pdf")));
    EXPECT_TRUE(messages.Messages().empty());

    // ZIELHEFT_KEEP_PDF=1 keeps the PDF and a picture of the dialog, to look at.
    if (!qEnvironmentVariableIsEmpty("ZIELHEFT_KEEP_PDF")) {
        dlg.grab().save(QDir::temp().filePath(QStringLiteral("zielheft-nachweis.png")));
        QFile::copy(In("Nachweis.pdf"), QDir::temp().filePath(QStringLiteral("zielheft-nachweis.pdf")));
    }
    const QString text = PdfText(In("Nachweis.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Max Mustermann")));
    for (int i = 0; i < 12; ++i) {
        const QDate day = QDate(2023, 6, 10).addMonths(i);
        const QString name = QStringLiteral("Training %1").arg(day.toString(QStringLiteral("MM.yyyy")));
        // Exactly one for the eleven small-bore months catches a row printed twice as well as one
        // left out.
        EXPECT_EQ(text.count(name), day.month() == 11 ? 0 : 1) << name.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("Luftgewehrtraining")));
    EXPECT_FALSE(text.contains(QStringLiteral("10.11.2023")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ergebnis: Regel Erwerb nicht erfüllt")));
    EXPECT_TRUE(text.contains(QStringLiteral("11 Trainings an 11 Tagen")));
}

// What the dialog should show and hold after one line of the kind's list has been chosen.
struct SKindChoice
{
    // The line's index in the list, which differs from the order in which the test goes through
    // the lines.
    int nLine;
    CTrainingProof::Kind kind;
    const char* ergebnis; // the line above the verdicts
    bool bErfuellt;
    // The months without a training, oldest first, as the result lists them; empty when the rule
    // is met.
    QStringList missing;
};

// Seven of the twelve months from June 2023 to May 2024, so the rifle was trained in five: June,
// August, October and December 2023 and February 2024.
const QStringList kRifleMissing{QStringLiteral("Juli 2023"),     QStringLiteral("September 2023"),
                                QStringLiteral("November 2023"), QStringLiteral("Januar 2024"),
                                QStringLiteral("März 2024"),     QStringLiteral("April 2024"),
                                QStringLiteral("Mai 2024")};

// The pistol meets the rule and the rifle does not, which makes a mix-up of the two kinds visible
// in every check below.
TEST_F(NachweisDlgTest, HandgunsAndLongGunsAreProvedApartAndShownSideBySide)
{
    FillPistolAndRifle();
    CNachweisDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    TypeDay(dlg, "15.06.2024");
    EXPECT_EQ(dlg.Combo(IDC_ART)->currentText(), QStringLiteral("Alle erlaubnispflichtigen Waffen"));
    KeepPicture(dlg, "zielheft-nachweis-arten.png");

    // Both kinds trained: the two verdicts stand side by side, handguns on the left.
    QWidget* kurz = dlg.GetDlgItem(IDC_URTEIL);
    QWidget* lang = dlg.GetDlgItem(IDC_URTEIL_LANG);
    ASSERT_TRUE(lang->isVisible());
    EXPECT_EQ(kurz->geometry().top(), lang->geometry().top());
    EXPECT_LT(kurz->geometry().right(), lang->geometry().left());
    // With two verdicts each gets the same width; with one kind only, the first takes the whole
    // width, as the test with two entries on one day checks.
    EXPECT_EQ(kurz->width(), lang->width());
    EXPECT_TRUE(Verdict(dlg).startsWith(QStringLiteral("Kurzwaffen: erfüllt\n")))
        << Verdict(dlg).toStdString();
    const QString langText = dlg.Static(IDC_URTEIL_LANG)->text();
    EXPECT_TRUE(langText.startsWith(QStringLiteral("Langwaffen: nicht erfüllt\n"))) << langText.toStdString();
    EXPECT_TRUE(
        langText.contains(QStringLiteral("Ohne Training: ") + kRifleMissing.join(QStringLiteral(", "))))
        << langText.toStdString();

    const SKindChoice choices[] = {
        {1, CTrainingProof::Kurzwaffen, "Ergebnis für Kurzwaffen: erfüllt", true, {}},
        {2, CTrainingProof::Langwaffen, "Ergebnis für Langwaffen: nicht erfüllt", false, kRifleMissing},
        {0, CTrainingProof::AlleWaffen, "Ergebnis für alle erlaubnispflichtigen Waffen: erfüllt", true, {}},
    };
    for (const SKindChoice& c : choices) {
        ChooseKind(dlg, c.nLine);
        const std::string what = c.ergebnis;
        EXPECT_EQ(dlg.Result().kind, c.kind) << what;
        EXPECT_EQ(dlg.Static(IDC_ERGEBNIS)->text(), QString::fromUtf8(c.ergebnis));
        EXPECT_EQ(dlg.Result().bErfuellt, c.bErfuellt) << what;
        QStringList missing;
        for (const auto& period : dlg.Result().Missing())
            missing << CTrainingProof::PeriodName(CTrainingProof::Erwerb, period);
        // Compares the whole list, so a month too many fails as well as one too few, and so does a
        // wrong order.
        EXPECT_EQ(missing, c.missing) << what;
        for (const QString& month : c.missing)
            EXPECT_TRUE(dlg.GetDlgItemText(IDC_ZEITRAEUME).contains(month + QStringLiteral(": 0 Trainings")))
                << what;
        // Whatever is chosen, both kinds stay in view.
        EXPECT_TRUE(lang->isVisible()) << what;
        EXPECT_TRUE(Verdict(dlg).startsWith(QStringLiteral("Kurzwaffen: erfüllt"))) << what;
    }

    // The handguns' proof on paper: the kind in the title, the pistol with its calibre on every row.
    ChooseKind(dlg, 1);
    ASSERT_TRUE(dlg.SavePdf(In("Kurzwaffen.pdf")));
    const QString text = PdfText(In("Kurzwaffen.pdf"));
    if (!qEnvironmentVariableIsEmpty("ZIELHEFT_KEEP_PDF"))
        QFile::copy(In("Kurzwaffen.pdf"), QDir::temp().filePath(QStringLiteral("zielheft-kurzwaffen.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("Waffen – Kurzwaffen"))) << text.toStdString();
    // One row for each of the pistol's twelve trainings.
    EXPECT_EQ(text.count(QStringLiteral("9 mm Luger")), 12) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Gewehr")), 0) << "no long-gun training on the handguns' proof";
    EXPECT_FALSE(text.contains(QStringLiteral("Kleinkaliber frei")));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(NachweisDlgTest, TwoEntriesOnOneDayCountOnceUntilEachIsToCount)
{
    // Three entries on two days: counted by days they make 2 trainings, counted one by one they
    // make 3.
    Add(QDate(2024, 3, 9), QStringLiteral("Vormittag"), kKKFrei);
    Add(QDate(2024, 3, 9), QStringLiteral("Nachmittag"), kKKFrei);
    Add(QDate(2024, 4, 2), QStringLiteral("Abend"), kKKFrei);
    {
        CNachweisDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        TypeDay(dlg, "15.06.2024");
        KeepPicture(dlg, "zielheft-nachweis-tage.png");
        // One kind only: one verdict across the whole width.
        EXPECT_FALSE(dlg.GetDlgItem(IDC_URTEIL_LANG)->isVisible());
        EXPECT_GT(dlg.GetDlgItem(IDC_URTEIL)->width(), dlg.GetDlgItem(IDC_URTEIL_LANG)->width());
        auto* einzeln = qobject_cast<QCheckBox*>(dlg.GetDlgItem(IDC_EINZELN));
        ASSERT_NE(einzeln, nullptr);
        EXPECT_FALSE(einzeln->isChecked());

        // The unticked reading comes first because the box starts that way, and the ticked one
        // last because that is the state the second dialog has to find again.
        const struct
        {
            bool bEinzeln;
            int nTrainings;
            const char* counts; // in the verdict and on paper
            const char* heading;
        } readings[] = {
            {false, 2, "2 Trainings an 2 Tagen", "Trainings (3 Einträge an 2 Tagen)"},
            {true, 3, "3 Trainings an 2 Tagen", "Trainings (3)"},
        };
        for (const auto& r : readings) {
            // Clicks only when the box is not yet as wanted, since a click always turns it over.
            if (einzeln->isChecked() != r.bEinzeln)
                QTest::mouseClick(einzeln, Qt::LeftButton);
            const std::string what = r.counts;
            EXPECT_EQ(dlg.Result().nTrainings, r.nTrainings) << what;
            // The way of counting changes the number only. The list keeps all three entries, so
            // the paper can show both of the same day.
            EXPECT_EQ(dlg.Result().trainings.size(), 3u) << what;
            EXPECT_TRUE(Verdict(dlg).contains(QString::fromUtf8(r.counts))) << Verdict(dlg).toStdString();
            EXPECT_TRUE(Verdict(dlg).contains(CTrainingProof::CountingText(r.bEinzeln))) << what;
            // April holds one training in either reading, so March has the rest: 2 - 1 = 1 or 3 -
            // 1 = 2. The text stops at "Training" to fit both the singular and the plural.
            EXPECT_TRUE(dlg.GetDlgItemText(IDC_ZEITRAEUME)
                            .contains(QStringLiteral("März 2024: %1 Training").arg(r.nTrainings - 1)))
                << dlg.GetDlgItemText(IDC_ZEITRAEUME).toStdString();
            ASSERT_TRUE(dlg.SavePdf(In("Tage.pdf")));
            const QString text = PdfText(In("Tage.pdf"));
            EXPECT_TRUE(text.contains(QString::fromUtf8(r.heading))) << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(r.counts))) << what;
            EXPECT_TRUE(text.contains(r.bEinzeln ? QStringLiteral("Gezählt wurde jeder Eintrag")
                                                 : QStringLiteral("Gezählt wurden Schießtage")))
                << text.toStdString();
            EXPECT_FALSE(text.contains(r.bEinzeln ? QStringLiteral("Gezählt wurden Schießtage")
                                                  : QStringLiteral("Gezählt wurde jeder Eintrag")))
                << what;
            EXPECT_EQ(text.count(QStringLiteral("09.03.2024")), 2) << "both entries are listed";
        }
        // The first dialog is closed through its button before the next one is opened to look for
        // the stored choice.
        QTest::mouseClick(dlg.Button(IDC_SCHLIESSEN), Qt::LeftButton);
    }
    // The choice is kept for the next time.
    CNachweisDlg again;
    ASSERT_TRUE(again.Create());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(again.GetDlgItem(IDC_EINZELN))->isChecked());
    TypeDay(again, "15.06.2024");
    EXPECT_EQ(again.Result().nTrainings, 3);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(NachweisDlgTest, PrintOpensThePreviewAcrossThePage)
{
    FillElevenMonths();
    CNachweisDlg dlg;
    ASSERT_TRUE(dlg.Create());
    TypeDay(dlg, "15.06.2024");
    // Both start values are ones the checks at the end refuse, so the test fails if no preview
    // opens or if it holds no preview widget.
    int nPages = -1;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    EXPECT_TRUE(ChooseFromPrintMenu(dlg, 0, [&](QWidget* w) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w)) {
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
                nPages = widget->pageCount();
            orientation = preview->printer()->pageLayout().orientation();
        }
        // Closes whatever has opened, preview or not, so that the click on the menu can return.
        w->close();
    }));
    EXPECT_GE(nPages, 1);
    EXPECT_EQ(orientation, QPageLayout::Landscape);
}

TEST_F(NachweisDlgTest, AnUnwritablePdfOrAnUnreadableLogBookIsReportedAndTheDialogGoesOn)
{
    FillElevenMonths();
    CNachweisDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Typed before anything goes wrong, so the failed saves have a verdict of 11 trainings they
    // must leave alone.
    TypeDay(dlg, "15.06.2024");
    // A file cannot lie below a file.
    EXPECT_FALSE(dlg.SavePdf(In("Zheft.mdb/Nachweis.pdf")));
    ASSERT_EQ(messages.Messages().size(), 1u);
    // Said in German alone, with the file and the reason.
    EXPECT_EQ(
        messages.Messages()[0].text,
        QStringLiteral("Das PDF \"%1\" kann nicht geschrieben werden: \"%2\" ist eine Datei und kein Ordner.")
            .arg(In("Zheft.mdb/Nachweis.pdf"), In("Zheft.mdb")));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
    // The target is the log book's own file. Writing the PDF there would destroy the entries, so
    // the dialog must refuse and say why.
    EXPECT_FALSE(dlg.SavePdf(In("Zheft.mdb")));
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_TRUE(messages.Messages()[1].text.contains(QStringLiteral("das Schießbuch selbst")));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Result().nTrainings, 11) << "the verdict stays";

    // The log book turns into something else while the dialog is open.
    messages.Clear();
    {
        // Overwrites the log book with 4096 bytes of the letter x, which is no database any more.
        // The dialog only notices when it reads again, which the next typed day makes it do.
        QFile file(log.Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    }
    TypeDay(dlg, "01.12.2024");
    // One message for the whole day, not one for each key: the unfinished days on the way must not
    // bring up a message of their own.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("JET Database Engine Error")))
        << messages.Messages()[0].text.toStdString();
    EXPECT_TRUE(Verdict(dlg).contains(QStringLiteral("kann nicht gelesen werden")));
    EXPECT_FALSE(dlg.Button(IDC_DRUCKEN)->isEnabled());
    EXPECT_TRUE(dlg.isVisible());
}

// 100,000 entries, all inside the 24 months: the verdict is there at once.
TEST_F(NachweisDlgTest, VerdictOverAHundredThousandEntriesIsQuick)
{
    // Writes through its own connection, with two prepared statements inside one transaction.
    // Committing each of the 400,000 rows by itself would take far longer than the verdict this
    // test is about.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(log.Path().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* entry = nullptr;
    sqlite3_stmt* sheet = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Formular (ID, Veranstaltung, Anlage, Disziplin, Datum, Ergebnis) VALUES (?1, "
        "'Training', 'Schützenhaus', 'KK 3x20', ?2, 2750)",
        -1, &entry, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO Disziplin (ID, Waffe, Schusszahl, Ergebnis, Uhrzeit, Dauer) VALUES (?1, ?2, "
        "?3, ?4, 0, 0)",
        -1, &sheet, nullptr);
    const double first = QDate(1899, 12, 30).daysTo(QDate(2022, 6, 1));
    for (int id = 1; id <= 100000; ++id) {
        sqlite3_bind_int(entry, 1, id);
        // id % 731 runs from 0 to 730, so the days go from 1 June 2022 to 31 May 2024, exactly the
        // 24 months before the day typed below, with about 137 entries on each.
        sqlite3_bind_double(entry, 2, first + id % 731);
        sqlite3_step(entry);
        // A statement has to be reset before it can take new values and run again.
        sqlite3_reset(entry);
        for (int p = 0; p < 3; ++p) {
            sqlite3_bind_int(sheet, 1, id * 10 + p);
            // The weapons 1 to 6 in turn, shifted by one from sheet to sheet. Entry 1 gets 2, 3
            // and 4, but only its first sheet has shots, so weapon 2 alone counts for it.
            sqlite3_bind_int(sheet, 2, int(1 + (id + p) % 6));
            sqlite3_bind_int(sheet, 3, p == 0 ? 10 : 0);
            sqlite3_bind_int(sheet, 4, p == 0 ? 950 : 0);
            sqlite3_step(sheet);
            sqlite3_reset(sheet);
        }
    }
    sqlite3_finalize(entry);
    sqlite3_finalize(sheet);
    // The rows have to be committed and this connection closed before the dialog reads the log
    // book.
    ASSERT_EQ(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    CNachweisDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Besitz is chosen before the clock starts. It looks at 24 months, so all the entries lie
    // within its reach.
    QComboBox* regel = dlg.Combo(IDC_REGEL);
    regel->setFocus();
    QTest::keyClick(regel, Qt::Key_Down);
    QElapsedTimer clock;
    clock.start();
    TypeDay(dlg, "01.06.2024");
    // Covers the typing of all ten characters, including whatever the dialog does for each. The
    // time is printed and not checked, so a slow machine does not fail the test.
    const qint64 ms = clock.elapsed();
    std::printf("verdict over 100,000 entries: %lld ms\n", static_cast<long long>(ms));
    // Counted by shooting days, every one of the 731 days holds a training.
    EXPECT_EQ(dlg.Result().nTrainings, 731);
    EXPECT_TRUE(dlg.Result().bErfuellt);
    // No day is without a small-bore entry: 731 and 6 have no common divisor, so over the IDs
    // every day meets every weapon.
    EXPECT_EQ(dlg.Result().nDays, 731);
    // Each entry for itself: the first sheet counts when its weapon (1 + id % 6) is one of the three
    // small-bore ones.
    QTest::mouseClick(dlg.GetDlgItem(IDC_EINZELN), Qt::LeftButton);
    // Weapons 2 to 4 belong to the remainders 1 to 3, three IDs in every six. 99,996 IDs give
    // 49,998, and of the last four 99,997 to 99,999 count as well: 50,001.
    qint64 nExpected = 0;
    for (int id = 1; id <= 100000; ++id)
        nExpected += (1 + id % 6) >= 2 && (1 + id % 6) <= 4 ? 1 : 0;
    EXPECT_EQ(dlg.Result().nTrainings, nExpected);
    EXPECT_EQ(int(dlg.Result().trainings.size()), nExpected);
    EXPECT_TRUE(messages.Messages().empty());
}

// The rule list names the rules short, and the line below it holds the chosen rule in full words,
// wrapped within its room: nothing of either is cut.
TEST_F(NachweisDlgTest, TheChosenRuleIsShownWhole)
{
    CNachweisDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    QComboBox* regel = dlg.Combo(IDC_REGEL);
    auto* text = qobject_cast<QLabel*>(dlg.GetDlgItem(IDC_REGELTEXT));
    ASSERT_NE(text, nullptr);
    // The order matters: the list starts at Erwerb, so Down moves to Besitz and Up moves back. The
    // other way round, Up would have nowhere to go.
    const struct
    {
        Qt::Key key;
        CTrainingProof::Rule rule;
        const char* whole;
    } cases[] = {
        {Qt::Key_Down, CTrainingProof::Besitz,
         "Besitz: 24 Monate, jedes Quartal ein Training oder 6 Trainings je 12 Monate"},
        {Qt::Key_Up, CTrainingProof::Erwerb,
         "Erwerb (12/18): 12 Monate, jeden Monat ein Training oder 18 Trainings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whole);
        regel->setFocus();
        QTest::keyClick(regel, c.key);
        EXPECT_EQ(dlg.Result().rule, c.rule);
        EXPECT_EQ(text->text(), QString::fromUtf8(c.whole));
        // Without wrapping, the long sentence would run out of the label on one line, and the
        // height checked next would say nothing about it.
        EXPECT_TRUE(text->wordWrap());
        // All its lines fit the label's height, and the label ends above the day's field.
        EXPECT_LE(text->heightForWidth(text->width()), text->height());
        EXPECT_LE(text->geometry().bottom(), dlg.GetDlgItem(IDC_STICHTAG)->geometry().top());
        // The list's own text fits beside its arrow.
        EXPECT_LT(regel->fontMetrics().horizontalAdvance(regel->currentText()), regel->width() - 30)
            << regel->currentText().toStdString();
    }
}

} // namespace
