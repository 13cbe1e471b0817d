/*
 * Checks an owner-drawn list control in two ways: by the pixels it paints and by its behaviour as
 * a widget. The drawing tests let DrawItem paint one row into an image, paint the expected cell
 * separately with plain QPainter calls, and compare the two column by column. The widget tests
 * fill a list, show it where geometry or mouse input matters, send real clicks and keys, and read
 * the result back through the list's own calls, its model or its signals. Both fixtures build
 * widgets, so a QApplication must exist before they run.
 */
#include "controls/OwnerDrawListCtrl.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Differs from the palette and icon colours used below, so a pixel that was never painted cannot
// pass for a painted one.
const QColor kSentinel(255, 0, 255); // what the image held before the row was drawn
const QColor kIconColour(0, 160, 0);

// The palette of a light desktop and one of a dark one; the rows must follow either.
QPalette LightPalette()
{
    // setColor without a colour group sets the role for the active, inactive and disabled groups
    // alike, so the expected colours do not depend on whether the list's window is active.
    QPalette pal;
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Highlight, QColor(0, 0, 128));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    return pal;
}

QPalette DarkPalette()
{
    QPalette pal;
    pal.setColor(QPalette::Base, QColor(30, 30, 30));
    pal.setColor(QPalette::Text, QColor(220, 220, 220));
    pal.setColor(QPalette::Highlight, QColor(200, 120, 0));
    pal.setColor(QPalette::HighlightedText, QColor(10, 10, 10));
    return pal;
}

QFont TestFont()
{
    // The size is given in pixels, not points, so text widths do not change with the screen's
    // resolution. If the family is not installed Qt substitutes another, and the comparisons still
    // hold because the drawn and the expected side both use this font.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

// Draws rows of a list into an image through DrawItem itself, and draws what one cell should look like
// on its own, so the two can be compared pixel by pixel.
class OwnerDrawTest : public ::testing::Test
{
protected:
    // Used both as the height of the test images and as the row height handed to DrawItem, so an
    // image holds exactly one row.
    static constexpr int kRowHeight = 18;

    OwnerDrawTest()
    {
        m_list.setPalette(LightPalette());
        m_list.setFont(TestFont());
        m_icon = QPixmap(16, 16);
        // The fill has to come before the pixmap goes into m_images: QPixmap is implicitly shared,
        // and filling m_icon later would detach it and leave the copy in the list unfilled.
        m_icon.fill(kIconColour);
        m_images = {m_icon};
    }

    // Appends one column per width. Cell positions in the tests are the running sums of these
    // widths: {45, 80, 60} puts the cells at 0, 45 and 125 and ends the row at 185.
    void AddColumns(std::initializer_list<int> widths, int nFormat = LVCFMT_LEFT)
    {
        for (int cx : widths)
            m_list.InsertColumn(m_list.GetColumnCount(), QStringLiteral("Spalte"), nFormat, cx);
    }

    // Call this after the columns exist, because InsertItem returns -1 on a list without columns.
    // The row goes in with an empty first text, and then each cell is set from column 0 on.
    void AddRow(std::initializer_list<QString> texts)
    {
        const int nItem = m_list.InsertItem(m_list.GetItemCount(), QString());
        int nSub = 0;
        for (const QString& text : texts)
            m_list.SetItemText(nItem, nSub++, text);
    }

    void UseIcon() { m_list.SetImageList(&m_images, LVSIL_SMALL); }

    // Whatever nItem is, the row is drawn at the top of a fresh image, so results for different
    // rows can be compared at the same coordinates. Pixels DrawItem does not touch keep the
    // sentinel colour.
    QImage Draw(int nItem, unsigned nState, int width = 600) const
    {
        QImage image(width, kRowHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(kSentinel);
        QPainter painter(&image);
        painter.setFont(TestFont());
        m_list.DrawItem(painter, nItem, QRect(0, 0, width, kRowHeight), nState);
        return image;
    }

    // One cell as it must look: filled with back, text with its left edge 2 pixels in, one pixel down,
    // cut at the cell's edges.
    static QImage ExpectedCell(const QString& text, int left, int width, const QColor& back,
                               const QColor& fore, int imageWidth = 600)
    {
        QImage image(imageWidth, kRowHeight, QImage::Format_ARGB32_Premultiplied);
        image.fill(kSentinel);
        QPainter painter(&image);
        painter.setFont(TestFont());
        const QRect cell(left, 0, width, kRowHeight);
        painter.fillRect(cell, back);
        painter.setClipRect(cell);
        painter.setPen(fore);
        // drawText takes the baseline, not the top, so the font's ascent is added to the one pixel
        // of space above. A cell at 45 therefore has its text start at x = 47.
        painter.drawText(left + 2, 1 + QFontMetrics(TestFont()).ascent(), text);
        return image;
    }

    // Compares only the columns from left up to, but not including, left + width, over the full
    // row height. That range must lie inside both images.
    static bool SameIn(const QImage& a, const QImage& b, int left, int width)
    {
        for (int y = 0; y < kRowHeight; ++y)
            for (int x = left; x < left + width; ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return false;
        return true;
    }

    // QColor::rgb() reports full opacity, so this can only match for opaque colours, which all the
    // colours passed here are.
    static bool AllIn(const QImage& image, int left, int width, const QColor& colour)
    {
        for (int y = 0; y < kRowHeight; ++y)
            for (int x = left; x < left + width; ++x)
                if (image.pixel(x, y) != colour.rgb())
                    return false;
        return true;
    }

    static int TextWidth(const QString& text) { return QFontMetrics(TestFont()).horizontalAdvance(text); }

    COwnerDrawListCtrl m_list;
    QPixmap m_icon;
    QList<QPixmap> m_images;
};

TEST_F(OwnerDrawTest, FittingTextsStartTwoPixelsIntoTheirCellsWhateverTheHeaderAlignment)
{
    m_list.InsertColumn(0, QStringLiteral("Nr."), LVCFMT_CENTER, 45);
    m_list.InsertColumn(1, QStringLiteral("Veranstaltung"), LVCFMT_LEFT, 120);
    m_list.InsertColumn(2, QStringLiteral("Ergebnis"), LVCFMT_RIGHT, 90);
    // The leading blanks are part of the text: the expected cell draws them too, so a row that
    // trimmed them would put the digits too far left and fail.
    AddRow({QStringLiteral("7"), QStringLiteral("Kreis"), QStringLiteral("    104.7")});

    const QImage drawn = Draw(0, 0);
    struct Cell
    {
        int left, width;
        QString text;
    };
    // Each cell starts where the one before it ends: 0, then 0 + 45 = 45, then 45 + 120 = 165. The
    // last ends at 165 + 90 = 255, where the untouched area begins.
    const Cell cells[] = {{0, 45, QStringLiteral("7")},
                          {45, 120, QStringLiteral("Kreis")},
                          {165, 90, QStringLiteral("    104.7")}};
    for (const Cell& c : cells) {
        const QImage expected = ExpectedCell(c.text, c.left, c.width, Qt::white, Qt::black);
        EXPECT_TRUE(SameIn(drawn, expected, c.left, c.width)) << "cell " << c.text.toStdString();
    }
    EXPECT_TRUE(AllIn(drawn, 255, 600 - 255, kSentinel)) << "the area right of the last column is left alone";
}

TEST_F(OwnerDrawTest, TheIconTakesSixteenPixelsOutOfColumnZero)
{
    AddColumns({60, 50});
    AddRow({QStringLiteral("12"), QStringLiteral("x")});

    // Drawn before UseIcon, since the fixture has no call that takes the image list away again.
    const QImage plain = Draw(0, 0);
    EXPECT_TRUE(SameIn(plain, ExpectedCell(QStringLiteral("12"), 0, 60, Qt::white, Qt::black), 0, 60))
        << "without an image list column 0 starts at the row's left";

    UseIcon();
    const QImage withIcon = Draw(0, 0);
    for (const QPoint& corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
        EXPECT_EQ(QColor(withIcon.pixel(corner)), kIconColour)
            << "icon corner " << corner.x() << "," << corner.y();
    // With the icon, the cell left for the text is 16 to 60, that is 60 - 16 = 44 wide, and its
    // text starts at 16 + 2 = 18.
    EXPECT_TRUE(SameIn(withIcon, ExpectedCell(QStringLiteral("12"), 16, 44, Qt::white, Qt::black), 16, 44));
    EXPECT_TRUE(SameIn(withIcon, ExpectedCell(QStringLiteral("x"), 60, 50, Qt::white, Qt::black), 60, 50))
        << "column 1 still starts at column 0's full width";
}

TEST_F(OwnerDrawTest, ATextIsShortenedFromFourPixelsOfSpareRoomDown)
{
    const QString text = QStringLiteral("Kreismeisterschaft");
    const int w = TextWidth(text);
    struct Case
    {
        int cellWidth;
        bool shortened;
    };
    // The cell's text room is its width less 4; a text as wide as that room is already cut.
    const Case cases[] = {{w + 4, true}, {w + 5, false}, {w + 40, false}, {w, true}, {w / 2, true}};
    // Each case has a list of its own with the text in column 1, which starts at 20. If the text
    // is 100 wide, a cell of 104 leaves room for 100 and is cut, while a cell of 105 leaves 101
    // and shows the text whole.
    for (const Case& c : cases) {
        COwnerDrawListCtrl list;
        list.setPalette(LightPalette());
        list.InsertColumn(0, QStringLiteral("A"), LVCFMT_LEFT, 20);
        list.InsertColumn(1, QStringLiteral("B"), LVCFMT_LEFT, c.cellWidth);
        list.InsertItem(0, QString());
        list.SetItemText(0, 1, text);
        QImage drawn(600, kRowHeight, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(kSentinel);
        {
            // The inner block ends the painter before the image is read. The list is not given the
            // test font, only the painter is, so the cut must be measured with the painter's font
            // to match the widths computed here.
            QPainter painter(&drawn);
            painter.setFont(TestFont());
            list.DrawItem(painter, 0, QRect(0, 0, 600, kRowHeight), 0);
        }
        const bool full =
            SameIn(drawn, ExpectedCell(text, 20, c.cellWidth, Qt::white, Qt::black), 20, c.cellWidth);
        EXPECT_EQ(full, !c.shortened) << "cell width " << c.cellWidth << ", text width " << w;
        if (c.shortened) {
            int nKept = 0;
            // Finds how much text was kept by drawing each possible beginning with dots until one
            // matches the cell. The whole text is left out of the search, and nKept stays 0 when
            // nothing matches.
            for (int n = 1; n < text.size() && nKept == 0; ++n) {
                if (SameIn(drawn,
                           ExpectedCell(text.left(n) + QStringLiteral("..."), 20, c.cellWidth, Qt::white,
                                        Qt::black),
                           20, c.cellWidth))
                    nKept = n;
            }
            EXPECT_GT(nKept, 0) << "cell width " << c.cellWidth
                                << " shows no beginning of the text with \"...\"";
            // The longest beginning that fits with the dots, measured apart as the row measures them.
            const int d = TextWidth(QStringLiteral("..."));
            EXPECT_LE(TextWidth(text.left(nKept)) + d, c.cellWidth - 4) << "cell width " << c.cellWidth;
            // One more character must no longer fit; together with the check above this pins the
            // cut to a single place. With a cell of 55 and dots 12 wide, the beginning may take at
            // most 55 - 4 - 12 = 39 pixels.
            EXPECT_GT(TextWidth(text.left(nKept + 1)) + d, c.cellWidth - 4) << "cell width " << c.cellWidth;
        }
    }
}

TEST_F(OwnerDrawTest, ATenPixelColumnShowsTheFirstCharacterAndDotsCutAtItsEdge)
{
    AddColumns({30, 10, 40});
    AddRow({QStringLiteral("1"), QStringLiteral("Kreismeisterschaft"), QStringLiteral("z")});

    // QHeaderView can enforce a minimum section size. If it widened this column, the cell
    // positions 30 and 40 used below would be wrong, so the test stops here.
    ASSERT_EQ(m_list.GetColumnWidth(1), 10);
    const QImage drawn = Draw(0, 0);
    // A width of 10 leaves 6 pixels for text, too little for a letter with its dots. The first
    // character is kept all the same, and the clip at x = 40 cuts what sticks out.
    EXPECT_TRUE(SameIn(drawn, ExpectedCell(QStringLiteral("K..."), 30, 10, Qt::white, Qt::black), 30, 10));
    EXPECT_TRUE(SameIn(drawn, ExpectedCell(QStringLiteral("z"), 40, 40, Qt::white, Qt::black), 40, 40))
        << "nothing of the cut text reaches into the next cell";
}

// A letter outside the basic plane is two code units; the narrow cell keeps it whole as its one character.
TEST_F(OwnerDrawTest, ANarrowCellKeepsALetterOfTwoCodeUnitsWhole)
{
    const QString letter = QString::fromUtf8("\U0001D400"); // mathematical bold capital A
    // Makes sure the literal really arrived as one surrogate pair; otherwise left(1) below would
    // not split a letter.
    ASSERT_EQ(letter.size(), 2);
    AddColumns({30, 10});
    AddRow({QStringLiteral("1"), letter + QStringLiteral("bc Meisterschaft")});

    const QImage drawn = Draw(0, 0);
    const QImage whole = ExpectedCell(letter + QStringLiteral("..."), 30, 10, Qt::white, Qt::black);
    const QImage half = ExpectedCell(letter.left(1) + QStringLiteral("..."), 30, 10, Qt::white, Qt::black);
    // Without a visible difference between the pair and its lone first unit, the last check would
    // pass for either and prove nothing.
    ASSERT_FALSE(SameIn(whole, half, 30, 10)) << "the font draws the letter and half of it alike";
    EXPECT_TRUE(SameIn(drawn, whole, 30, 10));
}

TEST_F(OwnerDrawTest, AnEmptyCellIsOnlyItsBackground)
{
    AddColumns({40, 70, 50});
    AddRow({QStringLiteral("3"), QString(), QStringLiteral("y")});
    UseIcon();
    struct Case
    {
        unsigned state;
        QColor back;
    };
    const Case cases[] = {{0, Qt::white}, {ODS_SELECTED, QColor(0, 0, 128)}};
    // Column 1 covers 40 to 110. An image list is set, so this also shows that the icon stays in
    // column 0 and that no dots are drawn for an empty text.
    for (const Case& c : cases)
        EXPECT_TRUE(AllIn(Draw(0, c.state), 40, 70, c.back)) << "state " << c.state;
}

TEST_F(OwnerDrawTest, ASelectedRowIsHighlightedAcrossAllCellsAndTheNextRowIsNot)
{
    AddColumns({45, 80, 60});
    AddRow({QStringLiteral("1"), QStringLiteral("Kreis"), QStringLiteral("95.0")});
    AddRow({QStringLiteral("2"), QStringLiteral("Gau"), QStringLiteral("88.5")});
    UseIcon();
    const QColor highlight(0, 0, 128);

    const QImage selected = Draw(0, ODS_SELECTED);
    // Column 0 is 45 wide and the icon takes 16, which leaves 29 for the text cell.
    EXPECT_TRUE(SameIn(selected, ExpectedCell(QStringLiteral("1"), 16, 29, highlight, Qt::white), 16, 29));
    EXPECT_TRUE(
        SameIn(selected, ExpectedCell(QStringLiteral("Kreis"), 45, 80, highlight, Qt::white), 45, 80));
    EXPECT_TRUE(
        SameIn(selected, ExpectedCell(QStringLiteral("95.0"), 125, 60, highlight, Qt::white), 125, 60));
    EXPECT_TRUE(AllIn(selected, 185, 600 - 185, kSentinel)) << "the highlight ends with the last column";
    const QColor icon(selected.pixel(8, 8));
    EXPECT_NE(icon, kIconColour) << "the selected row's icon is blended with the highlight";
    EXPECT_NE(icon, highlight);
    // An even mix of the icon (0, 160, 0) and the highlight (0, 0, 128) is (0, 80, 64). The margin
    // of 2 allows for rounding in the blend.
    EXPECT_NEAR(icon.blue(), 64, 2);
    EXPECT_NEAR(icon.green(), 80, 2);

    const QImage next = Draw(1, 0);
    EXPECT_TRUE(SameIn(next, ExpectedCell(QStringLiteral("Gau"), 45, 80, Qt::white, Qt::black), 45, 80));
    EXPECT_EQ(QColor(next.pixel(8, 8)), kIconColour);
}

TEST_F(OwnerDrawTest, ColoursComeFromThePalette)
{
    // Replaces the light palette set by the fixture's constructor. The four dark colours all
    // differ from the light ones, so a colour that was fixed in the code or kept from before would
    // show.
    m_list.setPalette(DarkPalette());
    AddColumns({45, 80});
    AddRow({QStringLiteral("1"), QStringLiteral("Kreis")});
    const QPalette dark = DarkPalette();
    EXPECT_TRUE(SameIn(
        Draw(0, 0),
        ExpectedCell(QStringLiteral("Kreis"), 45, 80, dark.color(QPalette::Base), dark.color(QPalette::Text)),
        45, 80));
    EXPECT_TRUE(SameIn(Draw(0, ODS_SELECTED),
                       ExpectedCell(QStringLiteral("Kreis"), 45, 80, dark.color(QPalette::Highlight),
                                    dark.color(QPalette::HighlightedText)),
                       45, 80));
}

TEST_F(OwnerDrawTest, AtMost255CharactersOfACellAreDrawn)
{
    // Character 255 is the M and character 256 the W, both wide letters, so a limit that is off by
    // one changes many pixels. The column is wide enough that the text is not shortened for lack
    // of room.
    const QString text = QString(254, QLatin1Char('i')) + QStringLiteral("MWMW");
    AddColumns({20, 3000});
    AddRow({QString(), text});
    const QImage drawn = Draw(0, 0, 3100);
    EXPECT_TRUE(SameIn(drawn, ExpectedCell(text.left(255), 20, 3000, Qt::white, Qt::black, 3100), 20, 3000));
}

TEST_F(OwnerDrawTest, TheFocusFrameLeavesTheIconAlone)
{
    AddColumns({45, 80});
    AddRow({QStringLiteral("1"), QString()});
    struct Case
    {
        bool icon;
        int frameLeft;
    };
    // The order matters: UseIcon changes the shared list for good, so the case without an icon has
    // to come first.
    const Case cases[] = {{false, 0}, {true, 16}};
    for (const Case& c : cases) {
        if (c.icon)
            UseIcon();
        const QImage plain = Draw(0, 0);
        const QImage focused = Draw(0, ODS_FOCUS);
        int nChangedTop = 0;
        // The columns end at 45 + 80 = 125. Comparing the row with and without focus isolates the
        // frame, and with an icon no pixel of the top line left of 16 may change.
        for (int x = 0; x < 125; ++x) {
            if (plain.pixel(x, 0) != focused.pixel(x, 0)) {
                EXPECT_GE(x, c.frameLeft) << "icon " << c.icon;
                ++nChangedTop;
            }
        }
        EXPECT_GT(nChangedTop, 20) << "icon " << c.icon << ": a dotted frame along the row's top";
        int nChangedLeft = 0;
        // Only some pixels of the side need to change, because the frame is dotted.
        for (int y = 0; y < kRowHeight; ++y)
            nChangedLeft += plain.pixel(c.frameLeft, y) != focused.pixel(c.frameLeft, y) ? 1 : 0;
        EXPECT_GT(nChangedLeft, 4) << "icon " << c.icon << ": the frame's left side";
    }
}

// The list as a widget: columns, rows, selection and the notifications the owner gets.
class OwnerDrawListTest : public ::testing::Test
{
protected:
    // Row i gets the number i + 1 but the text "Event i", so row 2 reads "3" and "Event 2". The
    // columns are inserted first because rows need them, and they start at 0, 45 and 165.
    void Fill(COwnerDrawListCtrl& list, int nRows)
    {
        list.InsertColumn(0, QStringLiteral("Nr."), LVCFMT_CENTER, 45);
        list.InsertColumn(1, QStringLiteral("Veranstaltung"), LVCFMT_LEFT, 120);
        list.InsertColumn(2, QStringLiteral("Ergebnis"), LVCFMT_RIGHT, 60);
        for (int i = 0; i < nRows; ++i) {
            const int nItem = list.InsertItem(i, QString::number(i + 1));
            list.SetItemText(nItem, 1, QStringLiteral("Event %1").arg(i));
            list.SetItemText(nItem, 2, QStringLiteral("%1.0").arg(i % 100));
        }
    }

    static void Show(COwnerDrawListCtrl& list)
    {
        list.resize(400, 300);
        list.show();
        // A failed ASSERT leaves only this helper, not the test that called it. The wait matters
        // because clicks and row rectangles need a window that is laid out and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    static void ClickRow(COwnerDrawListCtrl& list, int nItem, Qt::KeyboardModifiers modifiers = {})
    {
        const QRect rc = list.GetItemRect(nItem);
        // x = 60 falls into column 1, which covers 45 to 165 after Fill. The row must be scrolled
        // into view, since the click goes to the viewport position of its centre.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, QPoint(60, rc.center().y()));
    }

    static std::vector<int> Selected(const COwnerDrawListCtrl& list)
    {
        std::vector<int> rows;
        // The walk starts before the first row with -1, looks after the row it is given each time,
        // and ends when -1 comes back.
        for (int n = list.GetNextItem(-1, LVNI_SELECTED); n >= 0; n = list.GetNextItem(n, LVNI_SELECTED))
            rows.push_back(n);
        return rows;
    }
};

TEST_F(OwnerDrawListTest, ColumnsKeepHeadingAlignmentAndWidth)
{
    COwnerDrawListCtrl list;
    Fill(list, 0);
    struct Expected
    {
        QString heading;
        Qt::Alignment align;
        int width;
    };
    const Expected columns[] = {{QStringLiteral("Nr."), Qt::AlignHCenter, 45},
                                {QStringLiteral("Veranstaltung"), Qt::AlignLeft, 120},
                                {QStringLiteral("Ergebnis"), Qt::AlignRight, 60}};
    ASSERT_EQ(list.GetColumnCount(), 3);
    for (int n = 0; n < 3; ++n) {
        const auto* model = list.model();
        EXPECT_EQ(model->headerData(n, Qt::Horizontal, Qt::DisplayRole).toString(), columns[n].heading);
        const auto align = model->headerData(n, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The mask drops any vertical alignment flags, so only the horizontal part is compared.
        EXPECT_EQ(align & Qt::AlignHorizontal_Mask, columns[n].align) << "column " << n;
        EXPECT_EQ(list.GetColumnWidth(n), columns[n].width) << "column " << n;
    }
    EXPECT_EQ(list.GetColumnWidth(3), 0) << "a column that does not exist";
    EXPECT_TRUE(list.SetColumnWidth(1, 200));
    EXPECT_EQ(list.GetColumnWidth(1), 200);
    EXPECT_FALSE(list.SetColumnWidth(7, 10));
}

TEST_F(OwnerDrawListTest, RowsHoldTheirTextsAndRefuseCellsOutsideTheList)
{
    COwnerDrawListCtrl list;
    Fill(list, 3);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("2"));
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("Event 2"));

    struct Bad
    {
        int item, sub;
    };
    // One row and one column past the end, and -1 for each. A refused write returns false, and a
    // read there gives an empty text.
    for (const Bad& b : {Bad{3, 0}, Bad{-1, 0}, Bad{0, 3}, Bad{0, -1}}) {
        EXPECT_FALSE(list.SetItemText(b.item, b.sub, QStringLiteral("x"))) << b.item << "/" << b.sub;
        EXPECT_EQ(list.GetItemText(b.item, b.sub), QString()) << b.item << "/" << b.sub;
    }

    EXPECT_EQ(list.InsertItem(1, QStringLiteral("neu")), 1) << "a row inserted in the middle";
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("neu"));
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("2"));
    EXPECT_EQ(list.InsertItem(99, QStringLiteral("ende")), 4) << "a row past the end is appended";
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("2"));
    EXPECT_FALSE(list.DeleteItem(10));
    // The first column goes from 1, 2, 3 to 1, neu, 2, 3, then gets ende at index 4, and loses neu
    // again, which leaves 1, 2, 3, ende. The refused DeleteItem(10) must not change the count.
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.model()->rowCount(), 4);

    COwnerDrawListCtrl noColumns;
    EXPECT_EQ(noColumns.InsertItem(0, QStringLiteral("x")), -1) << "a row needs a column";
}

TEST_F(OwnerDrawListTest, HundredThousandRowsReachTheViewInOneBatch)
{
    COwnerDrawListCtrl list;
    // The spy has to be connected before the fill, or it would miss the signal. One signal per
    // inserted row would make the count 100000 instead of 1.
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    Fill(list, 100000);
    // Count and texts must be right at once, before the event loop has had a turn.
    EXPECT_EQ(list.GetItemCount(), 100000);
    EXPECT_EQ(list.GetItemText(99999, 1), QStringLiteral("Event 99999"));
    QCoreApplication::processEvents();
    EXPECT_EQ(list.model()->rowCount(), 100000);
    EXPECT_EQ(inserted.count(), 1);
}

// Counts the rows the view asks to be painted.
class CCountingList : public COwnerDrawListCtrl
{
public:
    // mutable because drawRow is a const override and still has to count.
    mutable int m_nDrawn = 0;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override
    {
        ++m_nDrawn;
        COwnerDrawListCtrl::drawRow(painter, option, index);
    }
};

TEST_F(OwnerDrawListTest, OnlyVisibleRowsArePaintedAndAllRowsHaveOneHeight)
{
    CCountingList list;
    Fill(list, 100000);
    Show(list);
    const int nRowHeight = list.GetItemRect(0).height();
    EXPECT_GE(nRowHeight, QFontMetrics(list.font()).height() + 1);
    EXPECT_EQ(list.GetItemRect(99999).height(), nRowHeight);
    // Showing the list has already painted rows, so the count starts again here. repaint() paints
    // before it returns, whereas update() would only schedule it.
    list.m_nDrawn = 0;
    list.viewport()->repaint();
    // The extra row allows for one that is only partly visible at the bottom: a viewport 280 high
    // with rows of 18 has 15 whole rows and at most 16 painted.
    const int nVisible = list.viewport()->height() / nRowHeight + 1;
    EXPECT_GT(list.m_nDrawn, 0);
    EXPECT_LE(list.m_nDrawn, nVisible);
}

TEST_F(OwnerDrawListTest, SelectionFollowsTheStyle)
{
    struct Case
    {
        unsigned style;
        std::vector<int> selected;
    };
    const Case cases[] = {{LVS_SINGLESEL, {3}}, {0, {1, 3}}};
    for (const Case& c : cases) {
        COwnerDrawListCtrl list;
        // The first argument removes style bits and the second adds them. For the first case the
        // bit is in both and must end up set; for the second it is only removed, which allows
        // several rows.
        list.ModifyStyle(LVS_SINGLESEL, c.style);
        Fill(list, 6);
        Show(list);
        ClickRow(list, 1);
        // With single selection the Ctrl click moves the selection from row 1 to row 3; otherwise
        // it adds row 3. The focus is on row 3 either way.
        ClickRow(list, 3, Qt::ControlModifier);
        EXPECT_EQ(Selected(list), c.selected) << "style " << c.style;
        EXPECT_EQ(list.GetSelectedCount(), int(c.selected.size()));
        EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    }
}

// The delete dialog walks its selection with GetNextItem; with every row of a large log book selected
// the walk must stay as quick as the fill, not take a moment per row.
TEST_F(OwnerDrawListTest, WalkingAHundredThousandSelectedRowsStaysQuick)
{
    COwnerDrawListCtrl list;
    Fill(list, 100000);
    Show(list);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    ClickRow(list, 2, Qt::ControlModifier); // one row taken out again
    ASSERT_EQ(list.GetSelectedCount(), 99999);

    QElapsedTimer timer;
    timer.start();
    std::vector<int> walked;
    // The time limit ends a slow walk after about five seconds, so the size check below fails with
    // a message instead of the test running on.
    for (int n = list.GetNextItem(-1, LVNI_SELECTED); n >= 0 && timer.elapsed() < 5000;
         n = list.GetNextItem(n, LVNI_SELECTED))
        walked.push_back(n);
    ASSERT_EQ(walked.size(), 99999u) << "walked only so far in " << timer.elapsed() << " ms";
    // Row 2 was taken out, so the walk has to step from 1 to 3. The size check above guarantees
    // the four elements read here.
    EXPECT_EQ((std::vector<int>(walked.begin(), walked.begin() + 4)), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(walked.back(), 99999);
    // With both flags a row must be selected and focused at once. The click that deselected row 2
    // left the focus on it, so no row qualifies until the next click selects it again.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED | LVNI_FOCUSED), -1) << "the focused row 2 is not selected";
    ClickRow(list, 2, Qt::ControlModifier);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED | LVNI_FOCUSED), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED | LVNI_FOCUSED), -1);
}

TEST_F(OwnerDrawListTest, DeleteAllItemsLeavesNothingSelected)
{
    COwnerDrawListCtrl list;
    list.ModifyStyle(0, LVS_SINGLESEL);
    Fill(list, 5);
    Show(list);
    ClickRow(list, 2);
    ASSERT_EQ(Selected(list), std::vector<int>{2});
    list.DeleteAllItems();
    // Filling again brings back a row 2, so a selection that was remembered by row number and not
    // cleared would show up.
    Fill(list, 5);
    EXPECT_TRUE(Selected(list).empty());
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), 0u);
}

TEST_F(OwnerDrawListTest, HeaderClicksAndDoubleClicksReachTheOwner)
{
    COwnerDrawListCtrl list;
    list.ModifyStyle(0, LVS_SINGLESEL);
    Fill(list, 4);
    Show(list);
    QSignalSpy columns(&list, &COwnerDrawListCtrl::ColumnClick);
    QHeaderView* header = list.header();
    // Clicked out of order, so that a signal carrying a running count instead of the column would
    // be noticed. The middle of a section is used because a press near its edge would start a
    // resize.
    for (int n : {2, 0, 1}) {
        const QPoint mid(header->sectionViewportPosition(n) + header->sectionSize(n) / 2,
                         header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, mid);
    }
    ASSERT_EQ(columns.count(), 3);
    EXPECT_EQ(columns.at(0).at(0).toInt(), 2);
    EXPECT_EQ(columns.at(1).at(0).toInt(), 0);
    EXPECT_EQ(columns.at(2).at(0).toInt(), 1);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("1")) << "the list itself never sorts";

    QSignalSpy clicks(&list, &COwnerDrawListCtrl::Click);
    QSignalSpy doubles(&list, &COwnerDrawListCtrl::DblClick);
    ClickRow(list, 2);
    const QPoint row1(60, list.GetItemRect(1).center().y());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row1);
    // A simulated double click also sends ordinary presses and releases, which may add further
    // clicks. So only a minimum is required, and the first click recorded is the one on row 2.
    ASSERT_GE(clicks.count(), 1);
    EXPECT_EQ(clicks.first().at(0).toInt(), 2);
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles.first().at(0).toInt(), 1);

    // Below the last row: the click still reaches the owner, and nothing stays selected.
    clicks.clear();
    // Four rows do not fill a list 300 high, so a point 5 pixels above the viewport's bottom edge
    // is on no row, and the click is reported with -1.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(60, list.viewport()->height() - 5));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.first().at(0).toInt(), -1);
    EXPECT_TRUE(Selected(list).empty());
}

// A virtual list asks its source for a page of rows only when a row of that page is painted or asked
// for, keeps the pages in use, and takes no rows of the ordinary kind.
TEST_F(OwnerDrawListTest, AVirtualListAsksForThePagesItShowsOnly)
{
    COwnerDrawListCtrl list;
    Fill(list, 0);
    std::vector<std::pair<int, int>> asked;
    // The source gets the first row and the number of rows wanted, and appends one vector of texts
    // per row. Each request is recorded, so the test can count the pages read.
    list.SetItemCountEx(100000, [&](int nFirst, int nCount, std::vector<std::vector<QString>>& rows) {
        asked.emplace_back(nFirst, nCount);
        for (int i = nFirst; i < nFirst + nCount; ++i)
            rows.push_back({QString::number(i + 1), QStringLiteral("Event %1").arg(i + 1)}); // one short
    });
    EXPECT_EQ(list.GetItemCount(), 100000);
    EXPECT_EQ(list.model()->rowCount(), 100000);
    EXPECT_TRUE(asked.empty()) << "nothing read before it is needed";

    EXPECT_EQ(list.GetItemText(99999, 0), QStringLiteral("100000"));
    EXPECT_EQ(list.GetItemText(99998, 1), QStringLiteral("Event 99999"));
    EXPECT_EQ(list.GetItemText(99998, 2), QString()) << "a text the source left out is empty";
    // Three reads from two neighbouring rows led to a single request, so the page was kept between
    // the calls.
    ASSERT_EQ(asked.size(), 1u) << "one page for both rows";
    EXPECT_EQ(asked[0].first + asked[0].second, 100000) << "the last page ends with the list";
    EXPECT_LE(asked[0].second, 256);

    list.resize(400, 200);
    list.show();
    // grab() renders the viewport itself, so the test need not wait for the window to be exposed.
    // The few rows that fit into 200 pixels all lie in the first page, which makes one more
    // request.
    EXPECT_FALSE(list.viewport()->grab().isNull());
    ASSERT_EQ(asked.size(), 2u) << "painting the top asks for the first page once";
    EXPECT_EQ(asked[1].first, 0);
    EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Event 1"));
    EXPECT_EQ(asked.size(), 2u) << "a page in use is kept";

    // Selection and its walk need no texts.
    list.SetItemState(70000, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 70000);
    EXPECT_EQ(list.GetItemState(70000, LVIS_SELECTED), LVIS_SELECTED);

    // Rows of the ordinary kind do not mix in; DeleteAllItems ends the virtual list.
    EXPECT_EQ(list.InsertItem(5, QStringLiteral("x")), -1);
    EXPECT_FALSE(list.SetItemText(0, 1, QStringLiteral("x")));
    EXPECT_FALSE(list.DeleteItem(0));
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    // An ordinary insert works again because the columns outlive DeleteAllItems.
    EXPECT_EQ(list.InsertItem(0, QStringLiteral("7")), 0);
    EXPECT_EQ(list.GetItemText(0, 0), QStringLiteral("7"));
}

TEST_F(OwnerDrawListTest, TheLastColumnTakesTheRestOfTheWidth)
{
    COwnerDrawListCtrl list;
    Fill(list, 3);
    list.resize(400, 200);
    list.show();
    // Read after the list is shown, when the layout has settled; the sums below are measured
    // against this width.
    const int nWidth = list.viewport()->width();
    ASSERT_TRUE(list.SetColumnWidth(2, LVSCW_AUTOSIZE_USEHEADER));
    EXPECT_EQ(list.GetColumnWidth(0) + list.GetColumnWidth(1) + list.GetColumnWidth(2), nWidth);
    // Another column grows: the last one gives up the room, down to a few letters; then the list
    // scrolls.
    list.SetColumnWidth(1, 200);
    // With a viewport 398 wide, for example, the last column first gets 398 - 45 - 120 = 233 and
    // now shrinks to 398 - 45 - 200 = 153.
    EXPECT_EQ(list.GetColumnWidth(2), nWidth - list.GetColumnWidth(0) - 200);
    list.SetColumnWidth(1, 1000);
    // At 1000 nothing is left over, so the last column stops at a minimum that still shows the
    // first letter of its heading with dots.
    EXPECT_GE(list.GetColumnWidth(2), QFontMetrics(list.font()).horizontalAdvance(QStringLiteral("E...")));
    // A width given outright holds again.
    list.SetColumnWidth(1, 100);
    ASSERT_TRUE(list.SetColumnWidth(2, 77));
    list.SetColumnWidth(1, 120);
    // Setting 77 ended the filling, so growing column 1 from 100 to 120 no longer changes the last
    // column.
    EXPECT_EQ(list.GetColumnWidth(2), 77);
}

} // namespace
