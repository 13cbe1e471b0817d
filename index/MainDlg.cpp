#include "index/MainDlg.h"

#include "controls/WindowPlacement.h"
#include "data/DaoException.h"
#include "data/Score.h"
#include "desktop/InfoDlg.h"
#include "desktop/SplashWnd.h"
#include "entry/DeleteDlg.h"
#include "index/EntryListMenu.h"
#include "platform/DataExchange.h"
#include "platform/DatabaseError.h"
#include "res/MainTemplate.h"

namespace {

struct ListColumn
{
    const char* heading;
    int nFormat;
    int nWidth;
    const char* sort; // nullptr: a click on this header changes nothing
};

const ListColumn s_columns[] = {
    {"Nr.", LVCFMT_CENTER, 45, "[ID]"},
    {"Datum", LVCFMT_LEFT, 65, "[Datum]"},
    {"Veranstaltung", LVCFMT_LEFT, 120, "[Veranstaltung]"},
    {"Anlage", LVCFMT_LEFT, 120, "[Anlage]"},
    {"Disziplin", LVCFMT_LEFT, 85, "[Disziplin]"},
    {"Ergebnis", LVCFMT_RIGHT, 60, "[Ergebnis]"},
    {"Bemerkung", LVCFMT_LEFT, 105, nullptr},
};

// The widths were chosen for a dialog font of six pixels to an average
// character; they grow with a wider font as the dialog itself does, so "05.03.2001" still fits its column.
constexpr int s_nDesignBaseX = 6;

// One condition of the search: the field's text as a Like pattern, its quotes doubled so the text can
// never end the literal.
void AddCondition(QString& strFilter, const char* column, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!strFilter.isEmpty())
        strFilter += QStringLiteral(" AND ");
    QString pattern = text;
    pattern.replace(QLatin1Char('\''), QStringLiteral("''"));
    strFilter += QLatin1String(column) + QStringLiteral(" Like '") + pattern + QLatin1Char('\'');
}

} // namespace

CMainDlg::CMainDlg(QWidget* parent)
    : CDialog(kMainTemplate, parent), m_hIcon(QString::fromLatin1(IDR_ICON_PROGRAM))
{
}

CMainDlg::~CMainDlg() = default;

void CMainDlg::BindMessages()
{
    OnClicked(IDC_EINTRAG_BEARBEITEN, &CMainDlg::OnEditEntry);
    OnClicked(IDC_EINTRAEGE_LOESCHEN, &CMainDlg::OnDeleteEntries);
    OnClicked(IDC_STARTE_SUCHE, &CMainDlg::OnSearch);
    OnClicked(IDC_SUCHMASKE_LOESCHEN, &CMainDlg::OnClearSearch);
    OnClicked(IDC_INFO, &CMainDlg::OnInfo);
    connect(&m_List, &COwnerDrawListCtrl::ColumnClick, this, &CMainDlg::OnColumnClick);
    connect(&m_List, &COwnerDrawListCtrl::DblClick, this, &CMainDlg::OnDblclkList);
}

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LISTE, m_List);
}

bool CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    RestorePlacement();
    CSplashWnd::ShowSplash(this);
    setWindowIcon(m_hIcon);

    const QPixmap listIcon(QString::fromLatin1(IDR_ICON_LIST));
    m_ImageListLarge = {listIcon.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    m_ImageListSmall = {listIcon.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)};
    m_List.SetImageList(&m_ImageListLarge, LVSIL_NORMAL);
    m_List.SetImageList(&m_ImageListSmall, LVSIL_SMALL);

    int nCol = 0;
    for (const ListColumn& column : s_columns)
        m_List.InsertColumn(nCol++, QString::fromUtf8(column.heading), column.nFormat,
                            ColumnWidth(column.nWidth));

    if (!m_pListMenu)
        m_pListMenu = new CEntryListMenu(m_List, m_Set, *this);
    SortBy(QStringLiteral("[Datum]"));
    return true;
}

int CMainDlg::ColumnWidth(int nDesignWidth) const
{
    return (nDesignWidth * Units().BaseX() + s_nDesignBaseX / 2) / s_nDesignBaseX;
}

bool CMainDlg::DestroyWindow()
{
    SavePlacement();
    return CDialog::DestroyWindow();
}

void CMainDlg::FillList()
{
    m_List.DeleteAllItems();
    try {
        if (!m_Set.IsOpen())
            m_Set.Open();
        int i = 0;
        while (!m_Set.IsEOF()) {
            m_List.InsertItem(i, QString::number(m_Set.m_ID), 0);
            m_List.SetItemText(i, 1, FormatListDate(m_Set.m_Datum));
            m_List.SetItemText(i, 2, m_Set.m_Veranstaltung);
            m_List.SetItemText(i, 3, m_Set.m_Anlage);
            m_List.SetItemText(i, 4, m_Set.m_Disziplin);
            m_List.SetItemText(i, 5, FormatScoreColumn(m_Set.m_Ergebnis));
            m_List.SetItemText(i, 6, m_Set.m_Bemerkung);
            m_Set.MoveNext();
            ++i;
        }
        m_Set.Close();
    } catch (const CDaoException& e) {
        // The rows read before the failure stay; the next refill runs the query again.
        ShowDatabaseError(e);
        m_Set.Close();
    }
}

void CMainDlg::SortBy(const QString& strSort)
{
    m_List.DeleteAllItems();
    if (m_strLastSort != strSort) {
        m_Set.m_strSort = strSort + QStringLiteral(" DESC");
        m_strLastSort = strSort;
    } else {
        m_Set.m_strSort = strSort;
        m_strLastSort.clear();
    }
    FillList();
}

void CMainDlg::SetFilter(const QString& strFilter)
{
    m_List.DeleteAllItems();
    m_Set.m_strFilter = strFilter;
    FillList();
}

void CMainDlg::OnColumnClick(int nColumn)
{
    constexpr int nColumns = int(std::size(s_columns));
    if (nColumn < 0 || nColumn >= nColumns) {
        SortBy(QString::fromLatin1(s_columns[0].sort));
        return;
    }
    if (const char* sort = s_columns[nColumn].sort)
        SortBy(QString::fromLatin1(sort));
}

void CMainDlg::OnDblclkList()
{
    OnEditEntry();
}

void CMainDlg::OnDeleteEntries()
{
    CDeleteDlg dlg;
    dlg.DoModal();
    // The filter and sort stay; only the rows are read again.
    if (dlg.m_bDeleted)
        FillList();
}

void CMainDlg::OnEditEntry()
{
    // The edit dialog comes with the entry dialogs; until then the button and the double click do
    // nothing.
}

void CMainDlg::OnSearch()
{
    const QString strDatum = GetDlgItemText(IDC_SUCH_DATUM);
    const QString strVeranstaltung = GetDlgItemText(IDC_SUCH_VERANSTALTUNG);
    const QString strAnlage = GetDlgItemText(IDC_SUCH_ANLAGE);
    const QString strDisziplin = GetDlgItemText(IDC_SUCH_DISZIPLIN);
    const QString strBemerkung = GetDlgItemText(IDC_SUCH_BEMERKUNG);
    // The date field is read with the others but forms no condition yet.
    Q_UNUSED(strDatum);

    QString strFilter;
    AddCondition(strFilter, "[Veranstaltung]", strVeranstaltung);
    AddCondition(strFilter, "[Anlage]", strAnlage);
    AddCondition(strFilter, "[Bemerkung]", strBemerkung);
    AddCondition(strFilter, "[Disziplin]", strDisziplin);
    SetFilter(strFilter);
}

void CMainDlg::OnClearSearch()
{
    for (int id :
         {IDC_SUCH_DATUM, IDC_SUCH_ANLAGE, IDC_SUCH_VERANSTALTUNG, IDC_SUCH_DISZIPLIN, IDC_SUCH_BEMERKUNG})
        SetDlgItemText(id, QString());
    SetFilter(QString());
}

void CMainDlg::OnInfo()
{
    CInfoDlg dlg;
    dlg.DoModal();
}

void CMainDlg::SavePlacement()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kMainDlg));
}

void CMainDlg::RestorePlacement()
{
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kMainDlg));
}
