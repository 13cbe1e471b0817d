#include "controls/OwnerDrawListCtrl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <list>
#include <unordered_map>
#include <vector>

namespace {

// A cell shows at most this many characters, however long its text is.
constexpr int kMaxCellText = 255;
// Width the icon takes out of column 0.
constexpr int kIconWidth = 16;
// Rows of a virtual list are asked for in pages of this many, and this many pages are kept: a page is
// a screen or two, the pages kept cover scrolling back and forth without asking again.
constexpr int kPageRows = 64;
constexpr std::size_t kKeptPages = 64;

// A letter outside the basic plane is a pair of code units; the shortening never splits one.
bool EndsWithPair(const QString& text)
{
    return text.size() >= 2 && text.back().isLowSurrogate() && text[text.size() - 2].isHighSurrogate();
}

bool IsOneCharacter(const QString& text)
{
    return text.size() <= 1 || (text.size() == 2 && EndsWithPair(text));
}

} // namespace

// The rows as plain texts, one vector per row. Rows appended at the end stay unknown to the view until
// Commit, so filling 100,000 rows costs the view one insertion instead of 100,000.
class COwnerDrawListCtrl::CRowModel : public QAbstractTableModel
{
public:
    struct Column
    {
        QString heading;
        int nFormat;
    };

    explicit CRowModel(COwnerDrawListCtrl* pList) : QAbstractTableModel(pList), m_pList(pList) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_source ? m_nVirtualRows : m_nShown;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return Text(index.row(), index.column());
        if (role == Qt::SizeHintRole)
            return QSize(index.column() < ColumnCount() ? m_pList->GetColumnWidth(index.column()) : 0,
                         RowHeight());
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
            return {};
        const Column& column = m_columns[size_t(section)];
        if (role == Qt::DisplayRole)
            return column.heading;
        if (role == Qt::TextAlignmentRole) {
            const Qt::Alignment horizontal = column.nFormat == LVCFMT_RIGHT    ? Qt::AlignRight
                                             : column.nFormat == LVCFMT_CENTER ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
            return QVariant::fromValue(horizontal | Qt::AlignVCenter);
        }
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    }

    int ColumnCount() const { return int(m_columns.size()); }
    int RowCount() const { return m_source ? m_nVirtualRows : int(m_rows.size()); }
    bool HasPendingRows() const { return !m_source && int(m_rows.size()) > m_nShown; }
    bool IsVirtual() const { return bool(m_source); }

    int RowHeight() const
    {
        // Room for the text one pixel below the row's top, and never less than the icon.
        return qMax(kIconWidth + 1, m_pList->fontMetrics().height() + 2);
    }

    QString Text(int nRow, int nCol) const
    {
        if (nRow < 0 || nRow >= RowCount() || nCol < 0 || nCol >= ColumnCount())
            return {};
        if (m_source) {
            const std::vector<QString>& row = VirtualRow(nRow);
            return size_t(nCol) < row.size() ? row[size_t(nCol)] : QString();
        }
        return m_rows[size_t(nRow)][size_t(nCol)];
    }

    // A virtual list: nCount rows whose texts the source gives a page at a time when they are first
    // needed, painted or asked for.
    void SetVirtualRows(int nCount, RowSource source)
    {
        beginResetModel();
        m_rows.clear();
        m_nShown = 0;
        ClearPages();
        m_source = std::move(source);
        m_nVirtualRows = m_source ? qMax(nCount, 0) : 0;
        endResetModel();
    }

    int InsertColumn(int nCol, const QString& heading, int nFormat)
    {
        Commit();
        nCol = qBound(0, nCol, ColumnCount());
        beginInsertColumns({}, nCol, nCol);
        m_columns.insert(m_columns.begin() + nCol, Column{heading, nFormat});
        for (auto& row : m_rows)
            row.insert(row.begin() + nCol, QString());
        endInsertColumns();
        return nCol;
    }

    // Returns the new row's index; appended rows wait for Commit.
    int InsertRow(int nRow, const QString& text)
    {
        std::vector<QString> row(m_columns.size());
        if (!row.empty())
            row[0] = text;
        if (nRow >= RowCount()) {
            m_rows.push_back(std::move(row));
            return RowCount() - 1;
        }
        Commit();
        beginInsertRows({}, nRow, nRow);
        m_rows.insert(m_rows.begin() + nRow, std::move(row));
        ++m_nShown;
        endInsertRows();
        return nRow;
    }

    bool SetText(int nRow, int nCol, const QString& text)
    {
        if (m_source || nRow < 0 || nRow >= RowCount() || nCol < 0 || nCol >= ColumnCount())
            return false;
        m_rows[size_t(nRow)][size_t(nCol)] = text;
        if (nRow < m_nShown) {
            const QModelIndex changed = index(nRow, nCol);
            emit dataChanged(changed, changed, {Qt::DisplayRole});
        }
        return true;
    }

    bool RemoveRow(int nRow)
    {
        if (m_source || nRow < 0 || nRow >= RowCount())
            return false;
        Commit();
        beginRemoveRows({}, nRow, nRow);
        m_rows.erase(m_rows.begin() + nRow);
        --m_nShown;
        endRemoveRows();
        return true;
    }

    void RemoveAllRows()
    {
        beginResetModel();
        m_rows.clear();
        m_nShown = 0;
        ClearPages();
        m_source = nullptr;
        m_nVirtualRows = 0;
        endResetModel();
    }

    void Commit()
    {
        if (!HasPendingRows())
            return;
        beginInsertRows({}, m_nShown, RowCount() - 1);
        m_nShown = RowCount();
        endInsertRows();
    }

    bool m_bCommitQueued = false;

private:
    using Page = std::vector<std::vector<QString>>;

    void ClearPages()
    {
        m_pages.clear();
        m_pageOrder.clear();
    }

    // The page that holds row nRow, asked of the source when it is not kept; the page used longest ago
    // makes room.
    const std::vector<QString>& VirtualRow(int nRow) const
    {
        const int nPage = nRow / kPageRows;
        auto found = m_pages.find(nPage);
        if (found == m_pages.end()) {
            const int nFirst = nPage * kPageRows;
            const int nCount = qMin(kPageRows, m_nVirtualRows - nFirst);
            Page page;
            page.reserve(size_t(nCount));
            m_source(nFirst, nCount, page);
            // Whatever the source gave, the page has its rows and every row its columns.
            page.resize(size_t(nCount));
            for (auto& row : page)
                row.resize(m_columns.size());
            if (m_pages.size() >= kKeptPages) {
                m_pages.erase(m_pageOrder.back().first);
                m_pageOrder.pop_back();
            }
            m_pageOrder.emplace_front(nPage, 0);
            found = m_pages.emplace(nPage, PageEntry{std::move(page), m_pageOrder.begin()}).first;
        } else if (found->second.order != m_pageOrder.begin()) {
            m_pageOrder.splice(m_pageOrder.begin(), m_pageOrder, found->second.order);
        }
        return found->second.rows[size_t(nRow - nPage * kPageRows)];
    }

    struct PageEntry
    {
        Page rows;
        std::list<std::pair<int, int>>::iterator order;
    };

    COwnerDrawListCtrl* m_pList;
    std::vector<Column> m_columns;
    std::vector<std::vector<QString>> m_rows;
    int m_nShown = 0;
    RowSource m_source;
    int m_nVirtualRows = 0;
    // The pages kept, and their numbers from the one used last to the one used longest ago.
    mutable std::unordered_map<int, PageEntry> m_pages;
    mutable std::list<std::pair<int, int>> m_pageOrder;
};

COwnerDrawListCtrl::COwnerDrawListCtrl(QWidget* parent) : QTreeView(parent)
{
    // Assigned here, not in the initialiser list: creating the child sends an event to this list,
    // whose handler must find no model yet.
    m_pModel = new CRowModel(this);
    setModel(m_pModel);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSortingEnabled(false);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    // The owner's widths hold as given, down to a column too narrow for a single letter.
    header()->setMinimumSectionSize(0);
    ModifyStyle(0, 0);
    connect(header(), &QHeaderView::sectionClicked, this, &COwnerDrawListCtrl::ColumnClick);
    // A header click flips Qt's own arrow before the owner hears of it; the owner's sort is what
    // shows, also after a click on a column it does not sort by.
    connect(header(), &QHeaderView::sortIndicatorChanged, this, [this](int nSection, Qt::SortOrder order) {
        if (m_nSortColumn >= 0 &&
            (nSection != m_nSortColumn || (order == Qt::DescendingOrder) != m_bSortDescending))
            header()->setSortIndicator(m_nSortColumn,
                                       m_bSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    connect(header(), &QHeaderView::sectionResized, this, [this](int nCol) {
        if (nCol != m_pModel->ColumnCount() - 1)
            FitLastColumn();
    });
}

COwnerDrawListCtrl::~COwnerDrawListCtrl() = default;

void COwnerDrawListCtrl::ModifyStyle(unsigned nRemove, unsigned nAdd)
{
    m_nStyle = (m_nStyle & ~nRemove) | nAdd;
    setSelectionMode((m_nStyle & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                : QAbstractItemView::ExtendedSelection);
}

void COwnerDrawListCtrl::ApplyTemplate(const ControlTemplate& control)
{
    if (control.style & CS_SINGLESEL)
        ModifyStyle(0, LVS_SINGLESEL);
    else
        ModifyStyle(LVS_SINGLESEL, 0);
    if (control.style & (CS_CLIENTEDGE | CS_BORDER))
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    else
        setFrameStyle(QFrame::NoFrame);
}

int COwnerDrawListCtrl::InsertColumn(int nCol, const QString& heading, int nFormat, int nWidth)
{
    if (nCol < 0)
        return -1;
    // Another column may now be the last one; it takes the rest only when asked again.
    m_bLastTakesRest = false;
    const int nInserted = m_pModel->InsertColumn(nCol, heading, nFormat);
    if (nWidth >= 0)
        header()->resizeSection(nInserted, nWidth);
    return nInserted;
}

int COwnerDrawListCtrl::GetColumnCount() const
{
    return m_pModel->ColumnCount();
}

int COwnerDrawListCtrl::GetColumnWidth(int nCol) const
{
    if (nCol < 0 || nCol >= m_pModel->ColumnCount())
        return 0;
    return header()->sectionSize(nCol);
}

bool COwnerDrawListCtrl::SetColumnWidth(int nCol, int cx)
{
    if (nCol < 0 || nCol >= m_pModel->ColumnCount())
        return false;
    if (cx == LVSCW_AUTOSIZE_USEHEADER) {
        if (nCol == m_pModel->ColumnCount() - 1) {
            m_bLastTakesRest = true;
            FitLastColumn();
        } else {
            header()->resizeSection(nCol, HeadingWidth(nCol));
        }
        return true;
    }
    if (cx < 0)
        return false;
    // A width the owner gives the last column itself holds until it asks for the rest again.
    if (nCol == m_pModel->ColumnCount() - 1)
        m_bLastTakesRest = false;
    header()->resizeSection(nCol, cx);
    return true;
}

int COwnerDrawListCtrl::HeadingWidth(int nCol) const
{
    const QString heading = m_pModel->headerData(nCol, Qt::Horizontal, Qt::DisplayRole).toString();
    // The header's own margins on both sides of the text.
    const int nMargin = 2 * (style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header()) + 2);
    return header()->fontMetrics().horizontalAdvance(heading) + nMargin;
}

void COwnerDrawListCtrl::FitLastColumn()
{
    const int nLast = m_pModel->ColumnCount() - 1;
    if (!m_bLastTakesRest || m_bFitting || nLast < 0)
        return;
    m_bFitting = true;
    int nOthers = 0;
    for (int nCol = 0; nCol < nLast; ++nCol)
        nOthers += header()->sectionSize(nCol);
    // Never narrower than a few letters and the "..." of a cut text: below that the list scrolls.
    const int nMinimum =
        4 * fontMetrics().averageCharWidth() + fontMetrics().horizontalAdvance(QStringLiteral("...")) + 6;
    header()->resizeSection(nLast, qMax(viewport()->width() - nOthers, nMinimum));
    m_bFitting = false;
}

int COwnerDrawListCtrl::InsertItem(int nItem, const QString& text, int /*nImage: every row draws image 0*/)
{
    if (nItem < 0 || m_pModel->ColumnCount() == 0 || m_pModel->IsVirtual())
        return -1;
    const int nInserted = m_pModel->InsertRow(nItem, text);
    if (m_pModel->HasPendingRows() && !m_pModel->m_bCommitQueued) {
        // Whatever comes first, this call or any event the view handles, shows the batch.
        m_pModel->m_bCommitQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { CommitRows(); }, Qt::QueuedConnection);
    }
    return nInserted;
}

bool COwnerDrawListCtrl::SetItemText(int nItem, int nSubItem, const QString& text)
{
    return m_pModel->SetText(nItem, nSubItem, text);
}

QString COwnerDrawListCtrl::GetItemText(int nItem, int nSubItem) const
{
    return m_pModel->Text(nItem, nSubItem);
}

bool COwnerDrawListCtrl::DeleteItem(int nItem)
{
    return m_pModel->RemoveRow(nItem);
}

void COwnerDrawListCtrl::SetItemCountEx(int nCount, RowSource source)
{
    m_pModel->m_bCommitQueued = false;
    m_pModel->SetVirtualRows(nCount, std::move(source));
}

bool COwnerDrawListCtrl::DeleteAllItems()
{
    m_pModel->RemoveAllRows();
    return true;
}

int COwnerDrawListCtrl::GetItemCount() const
{
    return m_pModel->RowCount();
}

int COwnerDrawListCtrl::GetNextItem(int nItem, int nFlags) const
{
    CommitRows();
    const int nCount = GetItemCount();
    const int nFocused = currentIndex().isValid() ? currentIndex().row() : -1;
    if (nFlags & LVNI_SELECTED) {
        if (nFlags & LVNI_FOCUSED)
            return nFocused > nItem && selectionModel()->isRowSelected(nFocused, QModelIndex()) ? nFocused
                                                                                                : -1;
        // Through the selection's ranges, not a list of all its rows: an owner walking 100,000 selected
        // rows one call at a time would otherwise wait for minutes.
        int nNext = -1;
        for (const QItemSelectionRange& range : selectionModel()->selection()) {
            for (int nRow = qMax(range.top(), nItem + 1);
                 nRow <= range.bottom() && (nNext < 0 || nRow < nNext); ++nRow) {
                if (selectionModel()->isRowSelected(nRow, QModelIndex())) {
                    nNext = nRow;
                    break;
                }
            }
        }
        return nNext;
    }
    if (nFlags & LVNI_FOCUSED)
        return nFocused > nItem ? nFocused : -1;
    return nItem + 1 < nCount ? qMax(nItem + 1, 0) : -1;
}

int COwnerDrawListCtrl::GetSelectedCount() const
{
    CommitRows();
    return int(selectionModel()->selectedRows().size());
}

unsigned COwnerDrawListCtrl::GetItemState(int nItem, unsigned nMask) const
{
    CommitRows();
    if (nItem < 0 || nItem >= GetItemCount())
        return 0;
    unsigned nState = 0;
    if (selectionModel()->isRowSelected(nItem, QModelIndex()))
        nState |= LVIS_SELECTED;
    if (currentIndex().isValid() && currentIndex().row() == nItem)
        nState |= LVIS_FOCUSED;
    return nState & nMask;
}

bool COwnerDrawListCtrl::SetItemState(int nItem, unsigned nState, unsigned nMask)
{
    CommitRows();
    if (nItem < -1 || nItem >= GetItemCount())
        return false;
    if (nMask & LVIS_SELECTED) {
        const auto flags =
            (nState & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
        if (nItem == -1) {
            if (flags == QItemSelectionModel::Deselect)
                selectionModel()->clearSelection();
            else if (selectionMode() != QAbstractItemView::SingleSelection)
                selectAll();
        } else {
            if (flags == QItemSelectionModel::Select && selectionMode() == QAbstractItemView::SingleSelection)
                selectionModel()->select(m_pModel->index(nItem, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                selectionModel()->select(m_pModel->index(nItem, 0), flags | QItemSelectionModel::Rows);
        }
    }
    if ((nMask & LVIS_FOCUSED) && nItem >= 0) {
        if (nState & LVIS_FOCUSED)
            selectionModel()->setCurrentIndex(m_pModel->index(nItem, 0), QItemSelectionModel::NoUpdate);
        else if (currentIndex().row() == nItem)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return true;
}

bool COwnerDrawListCtrl::EnsureVisible(int nItem, bool bPartialOK)
{
    CommitRows();
    if (nItem < 0 || nItem >= GetItemCount())
        return false;
    const QModelIndex index = m_pModel->index(nItem, 0);
    if (bPartialOK && viewport()->rect().intersects(visualRect(index)))
        return true;
    scrollTo(index, QAbstractItemView::EnsureVisible);
    return true;
}

QRect COwnerDrawListCtrl::GetItemRect(int nItem) const
{
    CommitRows();
    if (nItem < 0 || nItem >= GetItemCount())
        return {};
    const QRect cell = visualRect(m_pModel->index(nItem, 0));
    return QRect(-header()->offset(), cell.top(), header()->length(), cell.height());
}

void COwnerDrawListCtrl::SetImageList(const QList<QPixmap>* pImageList, int nImageListType)
{
    auto& images = nImageListType == LVSIL_SMALL ? m_smallImages : m_normalImages;
    if (pImageList)
        images = *pImageList;
    else
        images.reset();
    m_selectedIcon = QPixmap();
    viewport()->update();
}

const QList<QPixmap>* COwnerDrawListCtrl::GetImageList(int nImageListType) const
{
    const auto& images = nImageListType == LVSIL_SMALL ? m_smallImages : m_normalImages;
    return images ? &*images : nullptr;
}

QPixmap COwnerDrawListCtrl::SelectedIcon(const QPixmap& icon, const QColor& highlight) const
{
    if (m_selectedIcon.isNull() || m_selectedIconColour != highlight.rgba()) {
        // Half icon, half highlight, only where the icon has paint: the transparent parts stay so.
        QImage blended = icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&blended);
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor half = highlight;
        half.setAlphaF(0.5f);
        painter.fillRect(blended.rect(), half);
        painter.end();
        m_selectedIcon = QPixmap::fromImage(blended);
        m_selectedIconColour = highlight.rgba();
    }
    return m_selectedIcon;
}

void COwnerDrawListCtrl::DrawItem(QPainter& painter, int nItem, const QRect& rcItem, unsigned nState) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The palette's colours, not fixed ones, so a dark desktop theme gives a dark list.
    const QPalette& pal = palette();
    const bool bSelected = (nState & ODS_SELECTED) != 0;
    const QColor highlight = pal.color(QPalette::Active, QPalette::Highlight);
    const QColor textColour =
        pal.color(QPalette::Active, bSelected ? QPalette::HighlightedText : QPalette::Text);
    const QColor backColour = bSelected ? highlight : pal.color(QPalette::Active, QPalette::Base);

    const QList<QPixmap>* pSmallImages = GetImageList(LVSIL_SMALL);
    if (pSmallImages && !pSmallImages->isEmpty()) {
        const QPixmap& icon = pSmallImages->first();
        painter.drawPixmap(QRect(rcItem.topLeft(), QSize(kIconWidth, kIconWidth)),
                           bSelected ? SelectedIcon(icon, highlight) : icon);
    }

    const QFontMetrics metrics(painter.font());
    const QString ellipsis = QStringLiteral("...");
    // Edges as the row's x coordinates, right edge exclusive.
    int nCellRight = rcItem.left();
    for (int nCol = 0; nCol < GetColumnCount(); ++nCol) {
        const int cx = GetColumnWidth(nCol);
        int nCellLeft;
        if (nCol == 0) {
            nCellLeft = rcItem.left() + (pSmallImages ? kIconWidth : 0);
            nCellRight = rcItem.left() + cx;
        } else {
            nCellLeft = nCellRight;
            nCellRight = nCellLeft + cx;
        }

        QString text = GetItemText(nItem, nCol).left(kMaxCellText);
        const int nAvail = (nCellRight - 4) - nCellLeft;
        int w = metrics.horizontalAdvance(text);
        if (w >= nAvail) {
            const int d = metrics.horizontalAdvance(ellipsis);
            while (w + d > nAvail && !IsOneCharacter(text)) {
                text.chop(EndsWithPair(text) ? 2 : 1);
                w = metrics.horizontalAdvance(text);
            }
            text += ellipsis;
        }

        if (nCellRight <= nCellLeft)
            continue;
        const QRect cell(nCellLeft, rcItem.top(), nCellRight - nCellLeft, rcItem.height());
        painter.fillRect(cell, backColour);
        painter.save();
        painter.setClipRect(cell, Qt::IntersectClip);
        painter.setPen(textColour);
        painter.drawText(nCellLeft + 2, rcItem.top() + 1 + metrics.ascent(), text);
        painter.restore();
    }

    if (nState & ODS_FOCUS) {
        QRect focus = rcItem;
        if (pSmallImages)
            focus.setLeft(focus.left() + kIconWidth);
        if (focus.width() > 0 && focus.height() > 0) {
            // Every other pixel of the frame inverted, so it shows on the highlight and on the base alike.
            QPen dotted(Qt::white, 0);
            dotted.setDashPattern({1.0, 1.0});
            if (painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
                painter.setCompositionMode(QPainter::RasterOp_NotDestination);
            } else {
                dotted.setColor(textColour);
            }
            painter.setPen(dotted);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(focus.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();
}

void COwnerDrawListCtrl::doItemsLayout()
{
    CommitRows();
    QTreeView::doItemsLayout();
}

void COwnerDrawListCtrl::CommitRows() const
{
    if (!m_pModel)
        return;
    m_pModel->m_bCommitQueued = false;
    m_pModel->Commit();
}

bool COwnerDrawListCtrl::event(QEvent* e)
{
    CommitRows();
    return QTreeView::event(e);
}

bool COwnerDrawListCtrl::viewportEvent(QEvent* e)
{
    CommitRows();
    const bool bHandled = QTreeView::viewportEvent(e);
    // A vertical scroll bar coming or going changes the width the last column can take.
    if (e->type() == QEvent::Resize)
        FitLastColumn();
    return bHandled;
}

void COwnerDrawListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    unsigned nState = 0;
    if (selectionModel()->isRowSelected(index.row(), QModelIndex()))
        nState |= ODS_SELECTED;
    if (hasFocus() && currentIndex().isValid() && currentIndex().row() == index.row())
        nState |= ODS_FOCUS;
    const QRect rcItem(-header()->offset(), option.rect.top(), header()->length(), option.rect.height());
    painter->save();
    painter->setFont(font());
    DrawItem(*painter, index.row(), rcItem, nState);
    painter->restore();
}

void COwnerDrawListCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    QTreeView::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(e->position().toPoint());
        emit Click(index.isValid() ? index.row() : -1);
    }
}

void COwnerDrawListCtrl::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(e->position().toPoint());
        emit DblClick(index.isValid() ? index.row() : -1);
    }
}

void COwnerDrawListCtrl::SetEmptyText(const QString& text)
{
    if (m_strEmptyText == text)
        return;
    m_strEmptyText = text;
    viewport()->update();
}

void COwnerDrawListCtrl::SetSortIndicator(int nCol, bool bDescending)
{
    m_nSortColumn = nCol;
    m_bSortDescending = bDescending;
    header()->setSortIndicatorShown(nCol >= 0);
    header()->setSortIndicator(nCol, bDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void COwnerDrawListCtrl::keyPressEvent(QKeyEvent* e)
{
    // The focus frame stands on the first row when the list is tabbed into; the keys move from there
    // (End to the last row, Down to the second), not from nowhere to the first.
    if (!currentIndex().isValid() && GetItemCount() > 0)
        selectionModel()->setCurrentIndex(m_pModel->index(0, 0), QItemSelectionModel::NoUpdate);
    QTreeView::keyPressEvent(e);
    // A desktop list selects the row a key lands on, also the one that was current already (Home on
    // the first row after tabbing in), so that the keyboard alone reaches a selection. Ctrl moves the
    // focus without selecting, and Shift extends a selection: both stay the view's.
    switch (e->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    default:
        return;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isRowSelected(current.row(), QModelIndex()))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void COwnerDrawListCtrl::paintEvent(QPaintEvent* e)
{
    QTreeView::paintEvent(e);
    if (m_strEmptyText.isEmpty() || GetItemCount() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const QRect area = viewport()->rect().adjusted(8, 8, -8, -8);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_strEmptyText);
}
