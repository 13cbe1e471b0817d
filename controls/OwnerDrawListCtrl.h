#pragma once

#include "platform/OwnerDraw.h"
#include "platform/TemplateControl.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QTreeView>
#include <functional>
#include <optional>
#include <vector>

// Column alignments of InsertColumn (header only: the rows are always drawn left-aligned).
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

// SetColumnWidth: the column as wide as its heading; the last column takes the rest of the list's
// width, now and whenever the list or another column changes its width, and never less than a few
// letters and "..." need.
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// GetNextItem flags.
constexpr int LVNI_ALL = 0x0000;
constexpr int LVNI_FOCUSED = 0x0001;
constexpr int LVNI_SELECTED = 0x0002;

// Item states of SetItemState / GetItemState.
constexpr unsigned LVIS_FOCUSED = 0x0001;
constexpr unsigned LVIS_SELECTED = 0x0002;

// Image list kinds of SetImageList.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

// List styles that change the behaviour; the others are kept only to be read back.
constexpr unsigned LVS_REPORT = 0x0001;
constexpr unsigned LVS_SINGLESEL = 0x0004;
constexpr unsigned LVS_SHOWSELALWAYS = 0x0008;
constexpr unsigned LVS_NOLABELWRAP = 0x0080;
constexpr unsigned LVS_AUTOARRANGE = 0x0100;
constexpr unsigned LVS_OWNERDRAWFIXED = 0x0400;

// The report list of the entry lists. Rows live in a light model of plain texts; the owner inserts the
// columns and fills the rows, and every row is painted by DrawItem: the small image list's first icon,
// every cell left-aligned and cut with "..." when it does not fit, a selected row highlighted across all
// its cells. Sorting belongs to the owner: a header click is only reported.
class COwnerDrawListCtrl : public QTreeView, public CTemplateControl
{
    Q_OBJECT

public:
    explicit COwnerDrawListCtrl(QWidget* parent = nullptr);
    ~COwnerDrawListCtrl() override;

    // Style bits (LVS_*); LVS_SINGLESEL chooses single selection, without it several rows can be
    // selected with Ctrl and Shift.
    unsigned GetStyle() const { return m_nStyle; }
    void ModifyStyle(unsigned nRemove, unsigned nAdd);
    // A dialog's template gives the selection style and the edge.
    void ApplyTemplate(const ControlTemplate& control) override;

    // Columns. nFormat is one of LVCFMT_*; a width of -1 keeps the header's default.
    int InsertColumn(int nCol, const QString& heading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    int GetColumnCount() const;
    int GetColumnWidth(int nCol) const;    // 0 for a column that does not exist
    bool SetColumnWidth(int nCol, int cx); // cx may be LVSCW_AUTOSIZE_USEHEADER

    // Gives the texts of the rows nFirst .. nFirst + nCount - 1 of a virtual list, one vector of column
    // texts per row, in order. Called while the list paints or answers GetItemText: it must not throw
    // and must not change the list.
    using RowSource = std::function<void(int nFirst, int nCount, std::vector<std::vector<QString>>& rows)>;

    // Makes the list a virtual one of nCount rows whose texts come from source when a row is first
    // painted or asked for, a page of rows at a time; the list keeps only the pages in use. Nothing is
    // selected afterwards. InsertItem, SetItemText and DeleteItem do nothing on such a list;
    // DeleteAllItems ends it.
    void SetItemCountEx(int nCount, RowSource source);

    // Rows. Rows appended at the end are handed to the view in one batch, so a list of 100,000 rows
    // fills without the view following each row.
    int InsertItem(int nItem, const QString& text, int nImage = 0);
    bool SetItemText(int nItem, int nSubItem, const QString& text);
    QString GetItemText(int nItem, int nSubItem) const;
    bool DeleteItem(int nItem);
    bool DeleteAllItems();
    int GetItemCount() const;

    // Selection and focus.
    int GetNextItem(int nItem, int nFlags) const;
    int GetSelectedCount() const;
    unsigned GetItemState(int nItem, unsigned nMask) const;
    bool SetItemState(int nItem, unsigned nState, unsigned nMask);
    bool EnsureVisible(int nItem, bool bPartialOK);
    // The row's rectangle in the list's viewport, empty for a row that does not exist.
    QRect GetItemRect(int nItem) const;

    // Image lists. Only the small list (16 × 16) is drawn, and only its image 0; nullptr removes it.
    void SetImageList(const QList<QPixmap>* pImageList, int nImageListType);
    const QList<QPixmap>* GetImageList(int nImageListType) const;

    // Paints row nItem into rcItem (the row across all columns) with the painter's font; nState is a
    // combination of ODS_SELECTED and ODS_FOCUS.
    void DrawItem(QPainter& painter, int nItem, const QRect& rcItem, unsigned nState) const;

    // A text shown in the middle of the list while it has no rows (empty: none), for example why a
    // search found nothing.
    void SetEmptyText(const QString& text);
    QString GetEmptyText() const { return m_strEmptyText; }

    // Shows in the header by which column and in which direction the owner sorted; -1 shows none.
    // The style draws the arrow, so it follows the palette.
    void SetSortIndicator(int nCol, bool bDescending);

    // Hands the rows inserted since the last batch to the view now; the view also takes them by
    // itself before it paints or answers the user.
    void CommitRows() const;
    void doItemsLayout() override;

signals:
    // A click on the header of column nColumn.
    void ColumnClick(int nColumn);
    // A click or double click with the left button anywhere in the rows' area; nItem is -1 off a row.
    void Click(int nItem);
    void DblClick(int nItem);

protected:
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    class CRowModel;

    QPixmap SelectedIcon(const QPixmap& icon, const QColor& highlight) const;
    // The width a column's heading needs.
    int HeadingWidth(int nCol) const;
    // Gives the last column the rest of the list's width when it was asked to take it.
    void FitLastColumn();

    CRowModel* m_pModel = nullptr;
    unsigned m_nStyle = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED;
    std::optional<QList<QPixmap>> m_normalImages;
    std::optional<QList<QPixmap>> m_smallImages;
    // The icon blended with the highlight colour, made once per colour.
    mutable QPixmap m_selectedIcon;
    mutable QRgb m_selectedIconColour = 0;
    bool m_bLastTakesRest = false;
    bool m_bFitting = false;
    QString m_strEmptyText;
    // The sort the owner set; a header click must not move the arrow by itself.
    int m_nSortColumn = -1;
    bool m_bSortDescending = false;
};
