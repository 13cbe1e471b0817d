#include "entry/DeleteDlg.h"
#include "dao/DaoWorkspace.h"
#include "res/DeleteTemplate.h"
#include "res/MainTemplate.h"
#include "support/ListClicks.h"
#include "support/LogbookTest.h"

#include <QHeaderView>
#include <QTest>

using namespace Delete;

namespace {

enum Column { Nr, Datum, Veranstaltung, Amlage, Disziplin, Bemerkung };

const QString s_strDeleted = QStringLiteral("Eintrag aus der Datenbank gelöscht");

class DeleteDlgTest : public CLogbookTest
{
protected:
    // An entry with its three sheet rows, as the entry dialogs leave it.
    qint64 AddWithSheets(const QString& veranstaltung, const QString& anlage, const QString& disziplin,
                         double datum, const QString& bemerkung)
    {
        const qint64 id = log.AddEntry(veranstaltung, anlage, disziplin, datum, 0, bemerkung);
        for (int p = 0; p < 3; ++p)
            log.Exec(QStringLiteral("INSERT INTO Disziplin (ID) VALUES (?1)"), {id * 10 + p});
        return id;
    }

    // Five entries, each sortable column in an order of its own, each with three sheets.
    void AddFive()
    {
        AddWithSheets(QStringLiteral("Kreismeisterschaft"), QStringLiteral("Halle"), QStringLiteral("LG"),
                      45002, QStringLiteral("gut"));
        AddWithSheets(QStringLiteral("Training"), QStringLiteral("Altheim"), QStringLiteral("KK"), 45000,
                      QStringLiteral("Wind"));
        AddWithSheets(QStringLiteral("Gauliga"), QStringLiteral("Zell"), QStringLiteral("ZF"), 45003,
                      QStringLiteral("Abbruch"));
        AddWithSheets(QStringLiteral("Bezirk"), QStringLiteral("Moos"), QStringLiteral("AB"), 45001,
                      QStringLiteral("zäh"));
        AddWithSheets(QStringLiteral("Pokal"), QStringLiteral("Berg"), QStringLiteral("LP"), 40000,
                      QStringLiteral("Regen"));
    }

    qint64 Entries() const { return log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")); }
    qint64 Sheets() const { return log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin")); }
    qint64 SheetsOf(qint64 id) const
    {
        return log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin WHERE ID / 10 = ?1"), {id});
    }
    bool EntryThere(qint64 id) const
    {
        return log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular WHERE ID = ?1"), {id}) == 1;
    }

    static QStringList Keys(const CDeleteDlg& dlg) { return ColumnTexts(dlg.m_List, Nr); }

    // Selects the rows showing these keys, with the mouse, as the user does.
    static void SelectKeys(CDeleteDlg& dlg, const std::vector<int>& ids)
    {
        bool bFirst = true;
        for (int id : ids) {
            const int nItem = int(Keys(dlg).indexOf(QString::number(id)));
            ASSERT_GE(nItem, 0) << "no row for entry " << id;
            ClickRow(dlg.m_List, nItem, bFirst ? Qt::NoModifier : Qt::ControlModifier);
            bFirst = false;
        }
        ASSERT_EQ(dlg.m_List.GetSelectedCount(), int(ids.size()));
    }

    // Presses the delete button and answers the question before it with "Löschen" (or "Abbrechen").
    void PressDelete(CDeleteDlg& dlg, bool bConfirm = true)
    {
        messages.AnswerQuestions({bConfirm});
        QTest::mouseClick(dlg.Button(IDC_LOESCHEN), Qt::LeftButton);
    }

    // What the dialog told the user, its questions left aside.
    std::vector<CRecordingMessages::Message> Told() const
    {
        std::vector<CRecordingMessages::Message> told;
        for (const CRecordingMessages::Message& message : messages.Messages()) {
            if (message.strDo.isEmpty())
                told.push_back(message);
        }
        return told;
    }

    static QString Status(const CDeleteDlg& dlg) { return dlg.Static(IDC_STATUS)->text(); }
};

TEST_F(DeleteDlgTest, OpensWithSixColumnsAllEntriesNewestFirstAndSeveralRowsSelectable)
{
    AddFive();
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Eintrage löschen"));
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint) << "the dialog has no close box";

    struct Expected
    {
        const char* heading;
        Qt::Alignment align;
        int width;
    };
    const Expected columns[] = {{"Nr.", Qt::AlignHCenter, 45},         {"Datum", Qt::AlignLeft, 65},
                                {"Veranstaltung", Qt::AlignLeft, 120}, {"Amlage", Qt::AlignLeft, 120},
                                {"Disziplin", Qt::AlignLeft, 85},      {"Bemerkung", Qt::AlignLeft, 85}};
    ASSERT_EQ(dlg.m_List.GetColumnCount(), 6);
    const QAbstractItemModel* model = dlg.m_List.model();
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(model->headerData(n, Qt::Horizontal).toString(), QString::fromUtf8(columns[n].heading));
        EXPECT_EQ(model->headerData(n, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                      Qt::AlignHorizontal_Mask,
                  columns[n].align)
            << columns[n].heading;
        EXPECT_EQ(dlg.m_List.GetColumnWidth(n), (columns[n].width * dlg.Units().BaseX() + 3) / 6)
            << columns[n].heading;
    }
    EXPECT_EQ(dlg.GetDlgItem(IDC_LIST), &dlg.m_List);
    EXPECT_EQ(dlg.m_List.GetStyle() & LVS_SINGLESEL, 0u);
    ASSERT_NE(dlg.m_List.GetImageList(LVSIL_SMALL), nullptr);
    EXPECT_EQ(dlg.m_List.GetImageList(LVSIL_SMALL)->first().size(), QSize(16, 16));
    // The 16-pixel drawing itself, not the 32-pixel one scaled down.
    EXPECT_EQ(dlg.m_List.GetImageList(LVSIL_SMALL)->first().toImage(),
              QPixmap(QString::fromLatin1(IDR_ICON_LIST_SMALL)).toImage());
    ASSERT_NE(dlg.m_List.GetImageList(LVSIL_NORMAL), nullptr);
    EXPECT_EQ(dlg.m_List.GetImageList(LVSIL_NORMAL)->first().toImage(),
              QPixmap(QString::fromLatin1(IDR_ICON_LIST)).toImage());
    EXPECT_TRUE(dlg.Button(IDC_LOESCHEN)->isDefault());
    EXPECT_EQ(dlg.Button(IDC_LOESCHEN)->text(), QStringLiteral("&Ausgewählte Einträge löschen "));
    EXPECT_EQ(Status(dlg), QString());

    EXPECT_EQ(Keys(dlg), Ids({3, 1, 4, 2, 5}));
    const QStringList first = {QStringLiteral("3"),       QStringLiteral("18.03.2023"),
                               QStringLiteral("Gauliga"), QStringLiteral("Zell"),
                               QStringLiteral("ZF"),      QStringLiteral("Abbruch")};
    for (int n = 0; n < 6; ++n)
        EXPECT_EQ(dlg.m_List.GetItemText(0, n), first[n]) << "column " << n;

    ClickRow(dlg.m_List, 0);
    ClickRow(dlg.m_List, 2, Qt::ControlModifier);
    ClickRow(dlg.m_List, 4, Qt::ShiftModifier);
    EXPECT_EQ(dlg.m_List.GetSelectedCount(), 4) << "Ctrl adds a row, Shift the range from it";
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(DeleteDlgTest, ThreeSelectedEntriesGoWithTheirNineSheets)
{
    AddFive();
    log.Exec(QStringLiteral("INSERT INTO Serien (Blatt, Nummer, Wert) VALUES (10, 1, 990), (12, 1, 1000), "
                            "(12, 2, 980), (21, 1, 970), (42, 1, 960)"));
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    SelectKeys(dlg, {1, 4, 5});
    PressDelete(dlg);

    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(Entries(), 2);
    EXPECT_EQ(Sheets(), 6);
    for (int id : {1, 4, 5}) {
        EXPECT_FALSE(EntryThere(id)) << id;
        EXPECT_EQ(SheetsOf(id), 0) << id;
    }
    EXPECT_EQ(SheetsOf(2), 3);
    EXPECT_EQ(SheetsOf(3), 3);
    EXPECT_EQ(
        log.Value(QStringLiteral("SELECT group_concat(Blatt||':'||Nummer, ' ') FROM Serien")).toString(),
        QStringLiteral("21:1"))
        << "the series of the sheets go with them";
    EXPECT_EQ(Status(dlg), s_strDeleted);
    EXPECT_EQ(Keys(dlg), Ids({3, 2})) << "refilled in the same order";
    EXPECT_EQ(dlg.m_List.GetSelectedCount(), 0);
    EXPECT_TRUE(dlg.m_bDeleted);
    EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open for more";
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
}

// A log book from before the series deletes its entries as it always did, and stays without the table.
TEST_F(DeleteDlgTest, ALogBookWithoutSeriesDeletesAsBeforeAndGainsNoTable)
{
    log.Exec(QStringLiteral("DROP TABLE Serien"));
    AddFive();
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    SelectKeys(dlg, {2});
    PressDelete(dlg);

    EXPECT_TRUE(Told().empty());
    EXPECT_FALSE(EntryThere(2));
    EXPECT_EQ(Sheets(), 12);
    EXPECT_EQ(Status(dlg), s_strDeleted);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Serien'")), 0);
}

// Deleting cannot be taken back, so every press asks first; "Abbrechen", the default, keeps the
// entries, the list and the selection.
TEST_F(DeleteDlgTest, EveryPressAsksFirstAndAbbrechenKeepsEverything)
{
    struct Case
    {
        const char* what;
        std::vector<int> selected;
        bool bEnter;
        QString question;
    };
    const Case cases[] = {
        {"one entry names its date and Veranstaltung",
         {2},
         false,
         QStringLiteral("Den Eintrag vom 15.03.2023 \"Training\" endgültig löschen?")},
        {"several give their number", {1, 4, 5}, false, QStringLiteral("3 Einträge endgültig löschen?")},
        {"Enter on the list asks as well", {3, 1}, true, QStringLiteral("2 Einträge endgültig löschen?")},
    };
    for (const Case& c : cases) {
        log.Exec(QStringLiteral("DELETE FROM Formular"));
        log.Exec(QStringLiteral("DELETE FROM Disziplin"));
        log.Exec(QStringLiteral("DELETE FROM sqlite_sequence"));
        AddFive();
        CDeleteDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        SelectKeys(dlg, c.selected);
        const QStringList before = Keys(dlg);
        const auto press = [&](bool bConfirm) {
            messages.Clear();
            messages.AnswerQuestions({bConfirm});
            if (c.bEnter)
                QTest::keyClick(&dlg.m_List, Qt::Key_Return);
            else
                QTest::mouseClick(dlg.Button(IDC_LOESCHEN), Qt::LeftButton);
            ASSERT_EQ(messages.Messages().size(), 1u) << c.what;
            const CRecordingMessages::Message& asked = messages.Messages().front();
            EXPECT_EQ(asked.text, c.question) << c.what;
            EXPECT_EQ(asked.caption, QCoreApplication::applicationName()) << c.what;
            EXPECT_EQ(asked.strDo, QStringLiteral("Löschen")) << c.what;
            EXPECT_EQ(asked.strKeep, QStringLiteral("Abbrechen")) << c.what;
        };

        press(false);
        EXPECT_EQ(Entries(), 5) << c.what;
        EXPECT_EQ(Sheets(), 15) << c.what;
        EXPECT_EQ(Keys(dlg), before) << c.what;
        EXPECT_EQ(dlg.m_List.GetSelectedCount(), int(c.selected.size())) << c.what;
        EXPECT_EQ(Status(dlg), QString()) << c.what;
        EXPECT_FALSE(dlg.m_bDeleted) << c.what;

        press(true);
        EXPECT_EQ(Entries(), 5 - qint64(c.selected.size())) << c.what;
        for (int id : c.selected)
            EXPECT_FALSE(EntryThere(id)) << c.what << ": " << id;
        EXPECT_EQ(Status(dlg), s_strDeleted) << c.what;
        EXPECT_EQ(dlg.m_List.GetItemCount(), 5 - int(c.selected.size())) << c.what;
        EXPECT_TRUE(dlg.m_bDeleted) << c.what;
    }
}

TEST_F(DeleteDlgTest, DeleteWithoutSelectionOnlyWarns)
{
    AddFive();
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    PressDelete(dlg);

    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told().front().text, QStringLiteral("No repeaters selected"));
    EXPECT_EQ(Told().front().icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(Entries(), 5);
    EXPECT_EQ(Sheets(), 15);
    EXPECT_EQ(Keys(dlg), Ids({3, 1, 4, 2, 5}));
    EXPECT_EQ(Status(dlg), QString());
    EXPECT_FALSE(dlg.m_bDeleted);
}

TEST_F(DeleteDlgTest, AnEntryWithoutSheetsOrWithSomeIsDeletedWithoutAMessageAboutThem)
{
    const qint64 bare = log.AddEntry(QStringLiteral("ohne Blätter"), {}, {}, 45000);
    const qint64 partial = log.AddEntry(QStringLiteral("nur Stehend"), {}, {}, 45001);
    log.Exec(QStringLiteral("INSERT INTO Disziplin (ID) VALUES (?1)"), {partial * 10 + 1});
    const qint64 other = AddWithSheets(QStringLiteral("bleibt"), {}, {}, 45002, {});
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    SelectKeys(dlg, {int(bare), int(partial)});
    PressDelete(dlg);

    EXPECT_TRUE(Told().empty());
    EXPECT_FALSE(EntryThere(bare));
    EXPECT_FALSE(EntryThere(partial));
    EXPECT_EQ(SheetsOf(partial), 0);
    EXPECT_EQ(SheetsOf(other), 3);
    EXPECT_EQ(Status(dlg), s_strDeleted);
    EXPECT_EQ(Keys(dlg), Ids({int(other)}));
}

TEST_F(DeleteDlgTest, DeletingTheLastEntryLeavesAnEmptyListAndNoError)
{
    const qint64 id = AddWithSheets(QStringLiteral("einzig"), {}, {}, 45000, {});
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    SelectKeys(dlg, {int(id)});
    PressDelete(dlg);

    EXPECT_TRUE(Told().empty());
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(Sheets(), 0);
    EXPECT_EQ(dlg.m_List.GetItemCount(), 0);
    EXPECT_EQ(Status(dlg), s_strDeleted);
    EXPECT_TRUE(dlg.m_bDeleted);
}

TEST_F(DeleteDlgTest, EveryHeaderSortsDescendingFirstThenToggles)
{
    AddFive();
    struct Case
    {
        const char* what;
        std::vector<int> clicks;
        QStringList ids;
    };
    const Case cases[] = {
        {"Datum right after opening: ascending", {Datum}, Ids({5, 2, 4, 1, 3})},
        {"Datum twice: descending again", {Datum, Datum}, Ids({3, 1, 4, 2, 5})},
        {"Bemerkung: descending", {Bemerkung}, Ids({4, 2, 5, 1, 3})},
        {"Bemerkung twice: ascending", {Bemerkung, Bemerkung}, Ids({3, 1, 5, 2, 4})},
        {"Nr.: descending", {Nr}, Ids({5, 4, 3, 2, 1})},
        {"Veranstaltung: descending", {Veranstaltung}, Ids({2, 5, 1, 3, 4})},
        {"Amlage sorts by [Anlage]: descending", {Amlage}, Ids({3, 4, 1, 5, 2})},
        {"Disziplin twice: ascending", {Disziplin, Disziplin}, Ids({4, 2, 1, 5, 3})},
        {"Bemerkung, then Datum: descending by date", {Bemerkung, Datum}, Ids({3, 1, 4, 2, 5})},
    };
    for (const Case& c : cases) {
        CDeleteDlg dlg;
        ASSERT_TRUE(dlg.Create());
        for (int nCol : c.clicks)
            ClickHeader(dlg.m_List, nCol);
        EXPECT_EQ(Keys(dlg), c.ids) << c.what;
    }
}

TEST_F(DeleteDlgTest, TheStatusStaysUntilAClickIntoTheListOrASort)
{
    AddFive();
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());

    SelectKeys(dlg, {1});
    PressDelete(dlg);
    ASSERT_EQ(Status(dlg), s_strDeleted);
    dlg.m_List.setFocus();
    QTest::keyClick(&dlg.m_List, Qt::Key_Down);
    QTest::keyClick(&dlg.m_List, Qt::Key_Down);
    EXPECT_EQ(Status(dlg), s_strDeleted) << "moving with the keys keeps it";
    ClickRow(dlg.m_List, 1);
    EXPECT_EQ(Status(dlg), QString()) << "a click into the list empties it";

    SelectKeys(dlg, {2});
    PressDelete(dlg);
    ASSERT_EQ(Status(dlg), s_strDeleted);
    ClickHeader(dlg.m_List, Veranstaltung);
    EXPECT_EQ(Status(dlg), QString()) << "a sort empties it";

    SelectKeys(dlg, {3});
    PressDelete(dlg);
    ASSERT_EQ(Status(dlg), s_strDeleted);
    const QRect below = dlg.m_List.GetItemRect(dlg.m_List.GetItemCount() - 1);
    QTest::mouseClick(dlg.m_List.viewport(), Qt::LeftButton, {}, QPoint(80, below.bottom() + 20));
    EXPECT_EQ(Status(dlg), QString()) << "also a click below the last row";
    EXPECT_TRUE(Told().empty());
}

// An entry that someone else deleted after the list was filled: the stop message for it, its sheets
// still go, and the other selected entries are deleted as usual.
TEST_F(DeleteDlgTest, AVanishedEntryGivesTheStopMessageAndItsSheetsStillGo)
{
    AddFive();
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    log.Exec(QStringLiteral("DELETE FROM Formular WHERE ID = 4"));
    SelectKeys(dlg, {1, 4, 2});
    PressDelete(dlg);

    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told().front().text,
              QStringLiteral("Interner Fehler\n\nGewählter Eintrag nicht in der Datenbank gefunden\noder die "
                             "Datenbank ist beschädigt"));
    EXPECT_EQ(Told().front().icon, MB_ICONSTOP);
    for (int id : {1, 2, 4}) {
        EXPECT_FALSE(EntryThere(id)) << id;
        EXPECT_EQ(SheetsOf(id), 0) << id;
    }
    EXPECT_EQ(Sheets(), 6);
    EXPECT_EQ(Status(dlg), s_strDeleted);
    EXPECT_EQ(Keys(dlg), Ids({3, 5})) << "the vanished row leaves the list too";
    EXPECT_TRUE(dlg.m_bDeleted);
}

TEST_F(DeleteDlgTest, OnlyVanishedEntriesDeleteNothingAndKeepListAndSelection)
{
    AddFive();
    CDeleteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    log.Exec(QStringLiteral("DELETE FROM Formular WHERE ID = 4"));
    SelectKeys(dlg, {4});
    PressDelete(dlg);

    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told().front().icon, MB_ICONSTOP);
    EXPECT_EQ(SheetsOf(4), 0);
    EXPECT_EQ(Status(dlg), QString());
    EXPECT_FALSE(dlg.m_bDeleted) << "no entry row was deleted here";
    EXPECT_EQ(Keys(dlg), Ids({3, 1, 4, 2, 5})) << "a press that deleted nothing keeps the list";
    EXPECT_EQ(dlg.m_List.GetSelectedCount(), 1) << "and the selection";
    ClickHeader(dlg.m_List, Nr);
    EXPECT_EQ(Keys(dlg), Ids({5, 3, 2, 1})) << "the next refill leaves the vanished entry out";
}

// A fault while one entry is deleted: the entries before it are gone whole, it and the ones after it
// stay whole, the database error shows, and the list stays as it was with its selection, so the
// shooter sees what he chose; the next refill shows what is left.
TEST_F(DeleteDlgTest, AFailureInTheMiddleLeavesEveryEntryWholeOrGone)
{
    struct Case
    {
        const char* what;
        const char* trigger;
        std::vector<int> gone;
        std::vector<int> whole;
        QStringList refilled; // by the next sort, ascending by date
        bool bDeleted;
    };
    // The list is newest first: 3, 1, 4, 2, 5; all five are selected.
    const Case cases[] = {
        {"the third entry's second sheet refuses",
         "CREATE TRIGGER Fehler BEFORE DELETE ON Disziplin WHEN OLD.ID = 41 "
         "BEGIN SELECT RAISE(ABORT, 'Blatt gesperrt'); END",
         {3, 1},
         {4, 2, 5},
         Ids({5, 2, 4}),
         true},
        {"the third entry's row refuses",
         "CREATE TRIGGER Fehler BEFORE DELETE ON Formular WHEN OLD.ID = 4 "
         "BEGIN SELECT RAISE(ABORT, 'Eintrag gesperrt'); END",
         {3, 1},
         {4, 2, 5},
         Ids({5, 2, 4}),
         true},
        {"the first entry's last sheet refuses",
         "CREATE TRIGGER Fehler BEFORE DELETE ON Disziplin WHEN OLD.ID = 32 "
         "BEGIN SELECT RAISE(ABORT, 'Blatt gesperrt'); END",
         {},
         {3, 1, 4, 2, 5},
         Ids({5, 2, 4, 1, 3}),
         false},
    };
    for (const Case& c : cases) {
        // Each case starts from the same five entries, numbered 1 to 5 again.
        log.Exec(QStringLiteral("DELETE FROM sqlite_sequence"));
        AddFive();
        messages.Clear();
        {
            CDeleteDlg dlg;
            ASSERT_TRUE(dlg.Create());
            // A rule of the file cannot refuse a delete, so a trigger does, put in once the dialog holds
            // the log book open: the program refuses to open a file that holds one.
            log.Exec(QString::fromLatin1(c.trigger));
            dlg.m_List.setFocus();
            QTest::keyClick(&dlg.m_List, Qt::Key_A, Qt::ControlModifier);
            ASSERT_EQ(dlg.m_List.GetSelectedCount(), 5) << c.what;
            PressDelete(dlg);

            ASSERT_EQ(Told().size(), 1u) << c.what;
            EXPECT_TRUE(Told().front().text.startsWith(QStringLiteral("JET Database Engine Error:")))
                << c.what;
            EXPECT_EQ(Told().front().icon, MB_ICONEXCLAMATION) << c.what;
            for (int id : c.gone) {
                EXPECT_FALSE(EntryThere(id)) << c.what << ": " << id;
                EXPECT_EQ(SheetsOf(id), 0) << c.what << ": " << id;
            }
            for (int id : c.whole) {
                EXPECT_TRUE(EntryThere(id)) << c.what << ": " << id;
                EXPECT_EQ(SheetsOf(id), 3) << c.what << ": " << id;
            }
            EXPECT_EQ(Keys(dlg), Ids({3, 1, 4, 2, 5})) << c.what;
            EXPECT_EQ(dlg.m_List.GetSelectedCount(), 5) << c.what;
            EXPECT_EQ(dlg.m_bDeleted, c.bDeleted) << c.what;
            EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0) << c.what;
            ClickHeader(dlg.m_List, Datum);
            EXPECT_EQ(Keys(dlg), c.refilled) << c.what;

            // Once the fault is gone, the same dialog deletes what is left.
            log.Exec(QStringLiteral("DROP TRIGGER Fehler"));
            messages.Clear();
            dlg.m_List.setFocus();
            QTest::keyClick(&dlg.m_List, Qt::Key_A, Qt::ControlModifier);
            PressDelete(dlg);
            EXPECT_TRUE(Told().empty()) << c.what;
            EXPECT_EQ(Entries(), 0) << c.what;
            EXPECT_EQ(Sheets(), 0) << c.what;
        }
    }
}

} // namespace
