/*
 * Runs the entry list of CMainDlg against a real SQLite log book and checks its columns, sorting,
 * refills, late-read rows and database errors. A test writes entries through log, creates the
 * dialog, which fills dlg.m_List, then clicks headers or rows and compares the cells with the
 * entries. Entries written after Create() reach the list through FillList() or through a header
 * click that refills it. Message boxes end up in messages, which a test expects to be empty or to
 * hold one error. The fixtures build on one another: five hand-made entries, three hundred
 * generated ones, and a file that is missing, damaged or locked.
 */
#include "dao/OleDateTime.h"
#include "index/MainDlg.h"
#include "logbook/Score.h"
#include "res/MainTemplate.h"
#include "support/ListClicks.h"
#include "support/LogbookTest.h"

#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <sqlite3.h>

namespace {

// The values are the column indexes of the list, so their order must match the order in which the
// dialog creates its columns. Bemerkung has to stay last: loops running to n < Bemerkung use it as
// the count of the six columns before it.
enum Column { Nr, Datum, Veranstaltung, Anlage, Disziplin, Ergebnis, Bemerkung };

// The log and messages members come from CLogbookTest. The tests name entries by their key, and
// the keys count up from 1 in the order of the AddEntry calls, so reordering those calls changes
// the expected lists.
class MainDlgListTest : public CLogbookTest
{
protected:
    // Five entries whose every sortable column has its own order.
    void AddFive()
    {
        // The dates 45002, 45000, 45003, 45001 and 40000 belong to the keys 1 to 5, so newest
        // first reads 3, 1, 4, 2, 5. No value repeats within Datum, Veranstaltung, Anlage,
        // Disziplin or Ergebnis, which leaves one possible order for a sort by any of them.
        log.AddEntry(QStringLiteral("Kreismeisterschaft"), QStringLiteral("Halle"), QStringLiteral("LG"),
                     45002, 950, QStringLiteral("gut"));
        log.AddEntry(QStringLiteral("Training"), QStringLiteral("Altheim"), QStringLiteral("KK"), 45000, 1047,
                     QStringLiteral("Wind"));
        log.AddEntry(QStringLiteral("Gauliga"), QStringLiteral("Zell"), QStringLiteral("ZF"), 45003, 880);
        log.AddEntry(QStringLiteral("Bezirk"), QStringLiteral("Moos"), QStringLiteral("AB"), 45001, 1002);
        log.AddEntry(QStringLiteral("Pokal"), QStringLiteral("Berg"), QStringLiteral("LP"), 40000, 990);
    }
};

// Covers the state straight after Create(), before any click: headings, alignment, widths, icon,
// cell texts, order and the absence of a selection.
TEST_F(MainDlgListTest, OpensWithSevenColumnsNewestFirst)
{
    AddFive();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());

    struct Expected
    {
        const char* heading;
        Qt::Alignment align;
        int width;
    };
    const Expected columns[] = {{"Nr.", Qt::AlignHCenter, 45},         {"Datum", Qt::AlignLeft, 65},
                                {"Veranstaltung", Qt::AlignLeft, 120}, {"Anlage", Qt::AlignLeft, 120},
                                {"Disziplin", Qt::AlignLeft, 85},      {"Ergebnis", Qt::AlignRight, 60},
                                {"Bemerkung", Qt::AlignLeft, 105}};
    ASSERT_EQ(dlg.m_List.GetColumnCount(), 7);
    for (int n = 0; n < 7; ++n) {
        const QAbstractItemModel* model = dlg.m_List.model();
        EXPECT_EQ(model->headerData(n, Qt::Horizontal).toString(), QString::fromUtf8(columns[n].heading));
        // The alignment role may carry a vertical flag as well; the mask drops it so that the
        // comparison sees the horizontal part alone.
        EXPECT_EQ(model->headerData(n, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                      Qt::AlignHorizontal_Mask,
                  columns[n].align)
            << columns[n].heading;
        // The widths hold for a font of six pixels to an average character and grow with the dialog's;
        // "Bemerkung" takes what the others leave of the list's width.
        if (n < Bemerkung) {
            // Adding 3 before dividing by 6 rounds to the nearest pixel. With a BaseX of 7, the 45
            // of "Nr." becomes (315 + 3) / 6 = 53, where a plain division would give 52.
            EXPECT_EQ(dlg.m_List.GetColumnWidth(n), (columns[n].width * dlg.Units().BaseX() + 3) / 6)
                << columns[n].heading;
        }
    }
    // Summed from the real widths rather than from the table above, so the check on the last
    // column holds for whatever font the dialog uses.
    int nOthers = 0;
    for (int n = 0; n < Bemerkung; ++n)
        nOthers += dlg.m_List.GetColumnWidth(n);
    EXPECT_EQ(dlg.m_List.GetColumnWidth(Bemerkung), dlg.m_List.viewport()->width() - nOthers);
    EXPECT_FALSE(dlg.m_List.horizontalScrollBar()->isVisible()) << "the columns fit the list";
    EXPECT_EQ(dlg.GetDlgItem(IDC_LISTE), &dlg.m_List);
    // LVS_SINGLESEL is what lets the other tests treat the first selected row as the selection.
    EXPECT_EQ(dlg.m_List.GetStyle() & LVS_SINGLESEL, LVS_SINGLESEL);
    const QList<QPixmap>* small = dlg.m_List.GetImageList(LVSIL_SMALL);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->size(), 1);
    EXPECT_EQ(small->first().size(), QSize(16, 16));
    EXPECT_EQ(small->first().toImage(), QPixmap(QString::fromLatin1(IDR_ICON_LIST_SMALL)).toImage())
        << "the 16-pixel drawing itself, not the 32-pixel one shrunk";

    EXPECT_EQ(ColumnTexts(dlg.m_List, Nr), Ids({3, 1, 4, 2, 5}));
    // Entry 3 has the latest date, 45003, which is 18.03.2023. Its result 880 is stored in tenths
    // and shown as 88.0, padded on the left to nine characters. It was added without a remark, so
    // the last cell is empty.
    const QStringList first = {QStringLiteral("3"),
                               QStringLiteral("18.03.2023"),
                               QStringLiteral("Gauliga"),
                               QStringLiteral("Zell"),
                               QStringLiteral("ZF"),
                               QStringLiteral("     88.0"),
                               QString()};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(dlg.m_List.GetItemText(0, n), first[n]) << "column " << n;
    EXPECT_EQ(dlg.m_List.GetItemText(3, Bemerkung), QStringLiteral("Wind"));
    EXPECT_LT(QFontMetrics(dlg.m_List.font()).horizontalAdvance(QStringLiteral("18.03.2023")),
              dlg.m_List.GetColumnWidth(Datum) - 4)
        << "a date fits its column uncut";
    // A search from -1 starts before the first row, and a result of -1 means that no row is
    // selected.
    EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_TRUE(messages.Messages().empty());
}

// Checks the text forms of Datum and Ergebnis, including a date of zero, a time of day, a negative
// result and one too wide for the padding.
TEST_F(MainDlgListTest, DatesAndResultsTakeTheListForms)
{
    struct Case
    {
        double datum;
        int ergebnis;
        const char* date;
        const char* result;
    };
    // A date of 0 is listed as 01.01.1998, and 45000.5 shows its day without the noon. Results are
    // tenths: 5 becomes 0.5 and -15 becomes -1.5, both padded to nine characters. 123456789 gives
    // the ten characters of 12345678.9, so a wide result grows past the padding instead of being
    // cut.
    const Case cases[] = {
        {36955, 1047, "05.03.2001", "    104.7"},  {0, 0, "01.01.1998", "      0.0"},
        {45000.5, 950, "15.03.2023", "     95.0"}, {40000, 5, "06.07.2009", "      0.5"},
        {35000, -15, "28.10.1995", "     -1.5"},   {36000, 123456789, "24.07.1998", "12345678.9"},
    };
    for (const Case& c : cases)
        log.AddEntry(QStringLiteral("E"), {}, {}, c.datum, c.ergebnis);
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickHeader(dlg.m_List, Nr);
    ClickHeader(dlg.m_List, Nr); // ascending by key: the order the cases were added
    // Must be an ASSERT: the loop below pairs row i with case i, which makes sense only when every
    // case has its row.
    ASSERT_EQ(dlg.m_List.GetItemCount(), int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(dlg.m_List.GetItemText(i, Datum), QString::fromLatin1(cases[i].date)) << "row " << i;
        EXPECT_EQ(dlg.m_List.GetItemText(i, Ergebnis), QString::fromLatin1(cases[i].result)) << "row " << i;
    }
}

// The header's arrow shows the sort after every click: the column sorted by and its direction.
TEST_F(MainDlgListTest, HeaderClicksSortDescendingFirstThenToggle)
{
    AddFive();
    constexpr bool Down = true;
    constexpr bool Up = false;
    struct Case
    {
        const char* what;
        std::vector<int> clicks;
        QStringList ids;
        int nArrow;
        bool bDescending;
    };
    // The list opens sorted by Datum descending, so a first click on Datum toggles to ascending,
    // while a first click on another sortable column starts descending. After {Ergebnis, Anlage}
    // the order is Zell, Moos, Halle, Berg, Altheim, which are the keys 3, 4, 1, 5, 2. Bemerkung
    // does not sort and leaves both column and direction as they were.
    const Case cases[] = {
        {"the start: newest first", {}, Ids({3, 1, 4, 2, 5}), Datum, Down},
        {"Datum right after opening: ascending", {Datum}, Ids({5, 2, 4, 1, 3}), Datum, Up},
        {"Datum twice: descending again", {Datum, Datum}, Ids({3, 1, 4, 2, 5}), Datum, Down},
        {"Datum three times: ascending again", {Datum, Datum, Datum}, Ids({5, 2, 4, 1, 3}), Datum, Up},
        {"Nr.: descending", {Nr}, Ids({5, 4, 3, 2, 1}), Nr, Down},
        {"Nr. twice: ascending", {Nr, Nr}, Ids({1, 2, 3, 4, 5}), Nr, Up},
        {"Ergebnis: descending", {Ergebnis}, Ids({2, 4, 5, 1, 3}), Ergebnis, Down},
        {"Ergebnis, then Anlage: descending by Anlage",
         {Ergebnis, Anlage},
         Ids({3, 4, 1, 5, 2}),
         Anlage,
         Down},
        {"Veranstaltung: descending", {Veranstaltung}, Ids({2, 5, 1, 3, 4}), Veranstaltung, Down},
        {"Disziplin twice: ascending", {Disziplin, Disziplin}, Ids({4, 2, 1, 5, 3}), Disziplin, Up},
        {"Bemerkung: nothing changes", {Bemerkung}, Ids({3, 1, 4, 2, 5}), Datum, Down},
        {"Bemerkung keeps the last sort: Datum still toggles to ascending",
         {Bemerkung, Datum},
         Ids({5, 2, 4, 1, 3}),
         Datum,
         Up},
        {"Bemerkung after an ascending sort keeps its arrow",
         {Nr, Nr, Bemerkung},
         Ids({1, 2, 3, 4, 5}),
         Nr,
         Up},
    };
    for (const Case& c : cases) {
        // A new dialog for each case puts the sort back to its start; with a shared one the clicks
        // of one case would carry over into the next.
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        for (int nCol : c.clicks)
            ClickHeader(dlg.m_List, nCol);
        EXPECT_EQ(ColumnTexts(dlg.m_List, Nr), c.ids) << c.what;
        const QHeaderView* header = dlg.m_List.header();
        EXPECT_TRUE(header->isSortIndicatorShown()) << c.what;
        EXPECT_EQ(header->sortIndicatorSection(), c.nArrow) << c.what;
        EXPECT_EQ(header->sortIndicatorOrder(), c.bDescending ? Qt::DescendingOrder : Qt::AscendingOrder)
            << c.what;
    }
}

// A refill clears the selection, so a selection that survives the click shows that the list was
// not filled again, which the unchanged order alone could not show.
TEST_F(MainDlgListTest, BemerkungLeavesRowsAndSelectionAlone)
{
    AddFive();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickRow(dlg.m_List, 2);
    ASSERT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), 2);
    ClickHeader(dlg.m_List, Bemerkung);
    EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), 2) << "no refill happened";
    EXPECT_EQ(ColumnTexts(dlg.m_List, Nr), Ids({3, 1, 4, 2, 5}));
}

// Sorting must use the stored number. The value 0 is the smallest and comes last when descending,
// although its text 01.01.1998 names a later day than the 28.10.1995 of value 35000.
TEST_F(MainDlgListTest, TheDateZeroSortsByItsValueNotByItsText)
{
    log.AddEntry(QStringLiteral("ohne Datum"), {}, {}, 0);
    log.AddEntry(QStringLiteral("1995"), {}, {}, 35000);
    log.AddEntry(QStringLiteral("1998"), {}, {}, 36000);
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(ColumnTexts(dlg.m_List, Datum),
              (QStringList{QStringLiteral("24.07.1998"), QStringLiteral("28.10.1995"),
                           QStringLiteral("01.01.1998")}));
    // The first click on Datum turns the opening order round. The events are compared this time,
    // because they tell the undated entry from one really dated 01.01.1998.
    ClickHeader(dlg.m_List, Datum);
    EXPECT_EQ(ColumnTexts(dlg.m_List, Veranstaltung),
              (QStringList{QStringLiteral("ohne Datum"), QStringLiteral("1995"), QStringLiteral("1998")}));
}

// A refill keeps the column and direction of the last sort but drops the selection, since the row
// numbers may stand for other entries afterwards.
TEST_F(MainDlgListTest, ARefillShowsNewRowsKeepsTheOrderAndSelectsNothing)
{
    AddFive();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickHeader(dlg.m_List, Anlage);
    ClickHeader(dlg.m_List, Anlage); // ascending by range
    ClickRow(dlg.m_List, 1);
    ASSERT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), 1);

    // "Dorf" belongs between "Berg" and "Halle", so the new row has to be sorted in; appending it
    // at the end would fail. It also lands right behind the row selected before, whose selection
    // must be gone as well.
    log.AddEntry(QStringLiteral("Neu"), QStringLiteral("Dorf"), QStringLiteral("LG"), 45100);
    dlg.FillList();
    EXPECT_EQ(ColumnTexts(dlg.m_List, Anlage),
              (QStringList{QStringLiteral("Altheim"), QStringLiteral("Berg"), QStringLiteral("Dorf"),
                           QStringLiteral("Halle"), QStringLiteral("Moos"), QStringLiteral("Zell")}));
    EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_EQ(dlg.m_List.GetSelectedCount(), 0);
}

// A table without rows is a successful read, unlike a log book that is missing. Opening and
// sorting must both come through without rows and without an error.
TEST_F(MainDlgListTest, AnEmptyLogBookGivesAnEmptyListAndNoMessage)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.m_List.GetItemCount(), 0);
    ClickHeader(dlg.m_List, Veranstaltung);
    EXPECT_EQ(dlg.m_List.GetItemCount(), 0);
    EXPECT_TRUE(messages.Messages().empty());
}

// Rows whose texts the list reads only when it shows them or is asked for them: the rows far below the
// visible ones, the selection walk, a refill while scrolled to the end and a row that another program
// deleted after the refill.
class MainDlgLazyRowsTest : public MainDlgListTest
{
protected:
    static constexpr int kEntries = 300;

    // kEntries entries, entry n (1-based) on day 40000 + n with the event "E<n>", so newest first means
    // row i holds entry kEntries - i.
    void AddMany()
    {
        // The recursive query counts i from 1 up to the bound kEntries and inserts all rows in one
        // statement. Entry 50, for example, gets the date 40050 and the result 503, shown as 50.3,
        // and stands in row 250. Disziplin is left out, so its cell has to be empty.
        log.Exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                           "INSERT INTO Formular (Veranstaltung, Anlage, Datum, Ergebnis, Bemerkung) "
                           "SELECT 'E' || i, 'A' || i, 40000 + i, i * 10 + 3, 'B' || i FROM n"),
            {kEntries});
    }

    // Asks for all seven cells of a row through GetItemText, which has to deliver them whether or
    // not the row has been painted.
    static QStringList Row(const CMainDlg& dlg, int nItem)
    {
        QStringList texts;
        for (int nCol = 0; nCol < 7; ++nCol)
            texts << dlg.m_List.GetItemText(nItem, nCol);
        return texts;
    }
};

// The texts must belong to the row asked for, whatever the order of asking; a mix-up while rows
// are read late would show as the values of another entry.
TEST_F(MainDlgLazyRowsTest, RowsFarBelowTheVisibleOnesHaveTheirTexts)
{
    AddMany();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.m_List.GetItemCount(), kEntries);
    // Asked out of order, across pages, the last row first.
    for (int nItem : {kEntries - 1, 250, 64, 63, 0, 1}) {
        // Row 299 holds entry 1, row 250 entry 50 and row 0 entry 300. The other expected texts
        // are all derived from this number.
        const int nEntry = kEntries - nItem;
        EXPECT_EQ(
            Row(dlg, nItem),
            (QStringList{QString::number(nEntry), FormatListDate(COleDateTime(40000.0 + nEntry)),
                         QStringLiteral("E%1").arg(nEntry), QStringLiteral("A%1").arg(nEntry), QString(),
                         FormatScoreColumn(nEntry * 10 + 3), QStringLiteral("B%1").arg(nEntry)}))
            << "row " << nItem;
    }
    // Indexes just outside 0 to kEntries - 1 give an empty text and, as the check below shows, no
    // message.
    EXPECT_EQ(dlg.m_List.GetItemText(kEntries, 0), QString()) << "past the last row";
    EXPECT_EQ(dlg.m_List.GetItemText(-1, 0), QString());
    EXPECT_TRUE(messages.Messages().empty());
}

// Moves the selection by keyboard into rows that have not been on screen and checks that their
// keys can be read.
TEST_F(MainDlgLazyRowsTest, TheSelectionWalksToRowsNeverPainted)
{
    AddMany();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickRow(dlg.m_List, 0);
    ASSERT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), 0);
    // Down with the keyboard, a page at a time, then to the end: rows the list has not painted on the
    // way; the selected row's key is what the entry commands read.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&dlg.m_List, Qt::Key_PageDown);
    // How far three pages reach depends on the height of the list, so the row is read back and its
    // key checked by the rule row + key = kEntries.
    const int nPaged = dlg.m_List.GetNextItem(-1, LVNI_SELECTED);
    EXPECT_GT(nPaged, 0);
    EXPECT_EQ(dlg.m_List.GetItemText(nPaged, 0), QString::number(kEntries - nPaged));
    QTest::keyClick(&dlg.m_List, Qt::Key_End);
    EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), kEntries - 1);
    // The search starts after the given row, so nothing can follow the last one; a walk over the
    // selected rows ends here.
    EXPECT_EQ(dlg.m_List.GetNextItem(kEntries - 1, LVNI_SELECTED), -1);
    EXPECT_EQ(dlg.m_List.GetItemText(kEntries - 1, 0), QStringLiteral("1"));
    EXPECT_EQ(dlg.m_List.GetItemText(kEntries - 1, Veranstaltung), QStringLiteral("E1"));
}

// A refill must not leave rows or a scroll position that belong to the earlier, longer list.
TEST_F(MainDlgLazyRowsTest, ARefillWhileScrolledToTheEndShowsTheNewRows)
{
    AddMany();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickRow(dlg.m_List, 0);
    QTest::keyClick(&dlg.m_List, Qt::Key_End);
    ASSERT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), kEntries - 1);
    ASSERT_GT(dlg.m_List.verticalScrollBar()->value(), 0);

    // Fewer rows than before, then more: the list shows the new ones wherever it stood.
    log.Exec(QStringLiteral("DELETE FROM Formular WHERE ID > 100"));
    // Entries 1 to 100 are left, so row 0 now holds entry 100 and row 99 entry 1. The last row
    // selected before, 299, no longer exists.
    dlg.FillList();
    EXPECT_EQ(dlg.m_List.GetItemCount(), 100);
    EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), -1);
    EXPECT_EQ(dlg.m_List.GetItemText(99, Veranstaltung), QStringLiteral("E1"));
    // Grabbing the viewport makes it paint, which sends the visible rows through the painting code
    // and not just through GetItemText.
    EXPECT_FALSE(dlg.m_List.viewport()->grab().isNull());
    // The point lies near the top of the viewport. Whichever row is found there after the refill,
    // its key must be 100 minus its row number.
    const QModelIndex shown = dlg.m_List.indexAt(QPoint(80, 5));
    ASSERT_TRUE(shown.isValid());
    EXPECT_EQ(dlg.m_List.GetItemText(shown.row(), 0), QString::number(100 - shown.row()));

    // The date 50000 is later than all the others, which puts the new entry in row 0 and moves
    // entry 1 from row 99 to row 100.
    log.AddEntry(QStringLiteral("Neu"), {}, {}, 50000);
    dlg.FillList();
    EXPECT_EQ(dlg.m_List.GetItemCount(), 101);
    EXPECT_EQ(Row(dlg, 0).at(Veranstaltung), QStringLiteral("Neu"));
    EXPECT_EQ(Row(dlg, 100).at(Veranstaltung), QStringLiteral("E1"));
}

// Between two refills the list keeps its rows even when the table has lost one. The key is known
// from the fill, the other cells are read later and stay empty when the entry is gone.
TEST_F(MainDlgLazyRowsTest, ARowDeletedByAnotherProgramShowsItsKeyAndNothingElse)
{
    AddMany();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Rows 200 to 202 have not been painted or asked for yet; another program deletes the middle one.
    const int nGone = kEntries - 201;
    log.Exec(QStringLiteral("DELETE FROM Formular WHERE ID = ?1"), {nGone});

    // Row 201 stood for entry 300 - 201 = 99. Its neighbours, entries 100 and 98, must keep their
    // own texts, so the gap may not shift the rows around it.
    EXPECT_EQ(Row(dlg, 201), (QStringList{QString::number(nGone), {}, {}, {}, {}, {}, {}}));
    EXPECT_EQ(Row(dlg, 200).at(Veranstaltung), QStringLiteral("E%1").arg(nGone + 1));
    EXPECT_EQ(Row(dlg, 202).at(Veranstaltung), QStringLiteral("E%1").arg(nGone - 1));
    // Painted where it stands, it is a row like any other.
    dlg.m_List.EnsureVisible(201, false);
    EXPECT_FALSE(dlg.m_List.viewport()->grab().isNull());
    EXPECT_TRUE(messages.Messages().empty()) << "painting shows no message";

    // The next refill leaves it out.
    dlg.FillList();
    // With entry 99 left out, 299 rows remain and entry 98 moves up from row 202 to row 201.
    EXPECT_EQ(dlg.m_List.GetItemCount(), kEntries - 1);
    EXPECT_EQ(Row(dlg, 201).at(Nr), QString::number(nGone - 1));
}

// The Nr. column has to widen with the keys, both at the first fill and at a later one, and
// Bemerkung has to shrink by the same amount.
TEST_F(MainDlgLazyRowsTest, NrFitsTheLongestKey)
{
    // Keys of five digits, as a log book kept for long has them, and later one of seven.
    for (qint64 nKey : {99999LL, 10000LL})
        log.Exec(QStringLiteral("INSERT INTO Formular (ID, Veranstaltung, Datum) VALUES (?1, 'E', 40000)"),
                 {nKey});
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QFontMetrics metrics(dlg.m_List.font());
    // The text starts 2 pixels after the 16-pixel icon and is cut unless 4 pixels stay free after it.
    const auto fits = [&](const char* key) {
        // A key 30 pixels wide, for example, needs 16 + 2 + 30 = 48 pixels, which must be less
        // than the column width minus 4, so the column has to be at least 53 wide.
        return 16 + 2 + metrics.horizontalAdvance(QString::fromLatin1(key)) <
               dlg.m_List.GetColumnWidth(Nr) - 4;
    };
    EXPECT_TRUE(fits("99999"));
    int nOthers = 0;
    for (int n = 0; n < Bemerkung; ++n)
        nOthers += dlg.m_List.GetColumnWidth(n);
    EXPECT_EQ(dlg.m_List.GetColumnWidth(Bemerkung), dlg.m_List.viewport()->width() - nOthers)
        << "Bemerkung gives up what Nr. took";

    // The later date 40001 puts this entry in row 0, where its key is read below. The dialog is
    // already open, so the width has to follow during FillList().
    log.Exec(QStringLiteral("INSERT INTO Formular (ID, Veranstaltung, Datum) VALUES (1234567, 'E', 40001)"));
    dlg.FillList();
    EXPECT_TRUE(fits("1234567"));
    EXPECT_EQ(dlg.m_List.GetItemText(0, Nr), QStringLiteral("1234567"));
}

// A log book that cannot be read: each way shows the database error once, and the next refill tries
// again.
class MainDlgListFailureTest : public MainDlgListTest
{
protected:
    // Clears the messages at the end, so a following call counts from zero again. Without that,
    // the second error in a test would be seen as two.
    void ExpectOneDatabaseError(const char* what)
    {
        // An ASSERT in a helper leaves just the helper, which is enough here: front() is not
        // reached on an empty list, and the test itself goes on.
        ASSERT_EQ(messages.Messages().size(), 1u) << what;
        const auto& m = messages.Messages().front();
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("JET Database Engine Error:\n\n Error Code: "))) << what;
        EXPECT_EQ(m.icon, MB_ICONEXCLAMATION) << what;
        messages.Clear();
    }
};

TEST_F(MainDlgListFailureTest, AMissingLogBookLeavesAnEmptyUsableList)
{
    AddFive();
    const QString moved = log.Path() + QStringLiteral(".weg");
    ASSERT_TRUE(QFile::rename(log.Path(), moved));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ExpectOneDatabaseError("missing at start");
    EXPECT_EQ(dlg.m_List.GetItemCount(), 0);

    // The click refills the list, and that attempt has to report the missing file anew; the dialog
    // must neither stay silent nor give up after the first error.
    ClickHeader(dlg.m_List, Datum);
    ExpectOneDatabaseError("missing on the next refill");

    // QFile::rename does not overwrite an existing file. The move back therefore also proves that
    // the dialog's attempts did not create a new, empty log book at the old path.
    ASSERT_TRUE(QFile::rename(moved, log.Path()));
    ClickHeader(dlg.m_List, Datum);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(dlg.m_List.GetItemCount(), 5);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(MainDlgListFailureTest, ADamagedLogBookShowsTheMessageOnce)
{
    AddFive();
    QFile file(log.Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Truncating alone would not do: SQLite takes a file of zero bytes for a new, empty database.
    // The written bytes lack its header, so the file is not recognised as a database.
    file.write(QByteArray(8192, 'x'));
    file.close();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ExpectOneDatabaseError("damaged");
    EXPECT_EQ(dlg.m_List.GetItemCount(), 0);
}

TEST_F(MainDlgListFailureTest, ALockedLogBookShowsTheMessageAndTheNextRefillSucceeds)
{
    AddFive();
    // Created before the lock is taken, so the first fill succeeds with five rows and the later
    // count of 0 shows that a failed refill empties the list.
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.m_List.GetItemCount(), 5);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(log.Path().toUtf8().constData(), &other), SQLITE_OK);
    // A second connection holds an exclusive transaction, so the dialog's read is refused until
    // the rollback below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ClickHeader(dlg.m_List, Nr);
    ExpectOneDatabaseError("locked");
    EXPECT_EQ(dlg.m_List.GetItemCount(), 0);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The refused click had already switched the sort to Nr. descending, so this second click
    // toggles it to ascending. Hence 1 to 5 and not 5 to 1.
    ClickHeader(dlg.m_List, Nr);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(ColumnTexts(dlg.m_List, Nr), Ids({1, 2, 3, 4, 5}));
}

// An error in the middle of a fill must keep the rows read so far and still show its message.
TEST_F(MainDlgListFailureTest, RowsReadBeforeAFailureStayInTheList)
{
    // Rows large enough to spread the table over many pages; the back half of the file is then
    // overwritten, so the walk fails somewhere after its first rows.
    const QString remark(1500, QLatin1Char('r'));
    log.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399) "
                            "INSERT INTO Formular (Veranstaltung, Datum, Ergebnis, Bemerkung) "
                            "SELECT 'E' || i, 40000 + i, i, ?1 FROM n"),
             {remark});
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Walking in key order reads the front of the table first, so some rows come out before the
    // damaged half is reached. Another order could require reading the whole table before the
    // first row.
    ClickHeader(dlg.m_List, Nr);
    ClickHeader(dlg.m_List, Nr); // ascending by key: the table's own order
    ASSERT_EQ(dlg.m_List.GetItemCount(), 400);

    QFile file(log.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    file.seek(size / 2);
    // Fills exactly the bytes from the middle to the old end, so the file keeps its length and
    // only its content is damaged.
    file.write(QByteArray(int(size - size / 2), '\x5a'));
    // A new change counter in the header, so no connection trusts the pages it read before.
    file.seek(24);
    // The explicit length of 4 is needed because the data holds zero bytes; without it QByteArray
    // would stop at the first of them.
    file.write(QByteArray("\x7f\x00\x00\x01", 4));
    file.close();

    dlg.FillList();
    ExpectOneDatabaseError("damaged in the middle");
    // The exact number depends on how the rows are spread over the pages, so the test asks for
    // some but not all of them. Row 0 must be the first one inserted, E0.
    EXPECT_GT(dlg.m_List.GetItemCount(), 0);
    EXPECT_LT(dlg.m_List.GetItemCount(), 400);
    EXPECT_EQ(dlg.m_List.GetItemText(0, Veranstaltung), QStringLiteral("E0"));
}

} // namespace
