#include "entry/DeleteDlg.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"
#include "platform/DataExchange.h"
#include "platform/DatabaseError.h"
#include "res/DeleteTemplate.h"
#include "res/MainTemplate.h"

using namespace Delete;

namespace {

struct ListColumn
{
    const char* heading;
    int nFormat;
    int nWidth;
    const char* sort;
    CEntryListRows::Field field;
};

// Every column sorts here, the remark too: finding what to delete by its remark is a common need.
const ListColumn s_columns[] = {
    {"Nr.", LVCFMT_CENTER, 45, "[ID]", CEntryListRows::Nr},
    {"Datum", LVCFMT_LEFT, 65, "[Datum]", CEntryListRows::Datum},
    {"Veranstaltung", LVCFMT_LEFT, 120, "[Veranstaltung]", CEntryListRows::Veranstaltung},
    {"Amlage", LVCFMT_LEFT, 120, "[Anlage]", CEntryListRows::Anlage},
    {"Disziplin", LVCFMT_LEFT, 85, "[Disziplin]", CEntryListRows::Disziplin},
    {"Bemerkung", LVCFMT_LEFT, 85, "[Bemerkung]", CEntryListRows::Bemerkung},
};

// The widths were chosen for a dialog font of six pixels to an average character, as in the index
// list, and grow with a wider font as the dialog itself does.
constexpr int s_nDesignBaseX = 6;

const char* const s_strDeleted = "Eintrag aus der Datenbank gelöscht";
const char* const s_strNoSelection = "No repeaters selected";
const char* const s_strNotFound =
    "Interner Fehler\n\nGewählter Eintrag nicht in der Datenbank gefunden\noder die "
    "Datenbank ist beschädigt";

} // namespace

CDeleteDlg::CDeleteDlg(QWidget* parent)
    : CDialog(kDeleteTemplate, parent), m_Rows(CEntryListRows::FieldsOf(s_columns))
{
}

CDeleteDlg::~CDeleteDlg() = default;

void CDeleteDlg::BindMessages()
{
    OnClicked(IDC_LOESCHEN, &CDeleteDlg::OnDeleteSelected);
    connect(&m_List, &COwnerDrawListCtrl::ColumnClick, this, &CDeleteDlg::OnColumnClick);
    connect(&m_List, &COwnerDrawListCtrl::Click, this, &CDeleteDlg::OnListClick);
}

void CDeleteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
}

bool CDeleteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    // Each size is drawn for itself: a scaled-down picture blurs at 16 pixels.
    m_ImageListLarge = {QPixmap(QString::fromLatin1(IDR_ICON_LIST))};
    m_ImageListSmall = {QPixmap(QString::fromLatin1(IDR_ICON_LIST_SMALL))};
    m_List.SetImageList(&m_ImageListLarge, LVSIL_NORMAL);
    m_List.SetImageList(&m_ImageListSmall, LVSIL_SMALL);

    int nCol = 0;
    for (const ListColumn& column : s_columns)
        m_List.InsertColumn(nCol++, QString::fromUtf8(column.heading), column.nFormat,
                            ColumnWidth(column.nWidth));

    SortBy(QStringLiteral("[Datum]"));
    return true;
}

int CDeleteDlg::ColumnWidth(int nDesignWidth) const
{
    return (nDesignWidth * Units().BaseX() + s_nDesignBaseX / 2) / s_nDesignBaseX;
}

void CDeleteDlg::FillList()
{
    if (const std::optional<CDaoException> failure = m_Rows.Fill(m_List, m_Set))
        ShowDatabaseError(*failure);
}

void CDeleteDlg::SortBy(const QString& strSort)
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
    SetDlgItemText(IDC_STATUS, QString());
}

void CDeleteDlg::OnColumnClick(int nColumn)
{
    constexpr int nColumns = int(std::size(s_columns));
    const int nSorted = nColumn >= 0 && nColumn < nColumns ? nColumn : 0;
    SortBy(QString::fromLatin1(s_columns[nSorted].sort));
}

void CDeleteDlg::OnListClick()
{
    SetDlgItemText(IDC_STATUS, QString());
}

void CDeleteDlg::OnDeleteSelected()
{
    if (m_List.GetNextItem(-1, LVNI_SELECTED) < 0) {
        AfxMessageBox(QString::fromLatin1(s_strNoSelection), MB_ICONEXCLAMATION);
        return;
    }
    if (!AskMessageBox(DeleteQuestion(), QStringLiteral("Löschen"), QStringLiteral("Abbrechen")))
        return;
    bool bDeletedNow = false;
    try {
        if (!m_Set.IsOpen())
            m_Set.Open();
        CRSDisziplin rsDisziplin;
        rsDisziplin.Open();
        // The list stays as it is during the walk, so every row selected at the press is handled, top
        // to bottom.
        for (int nItem = m_List.GetNextItem(-1, LVNI_SELECTED); nItem >= 0;
             nItem = m_List.GetNextItem(nItem, LVNI_SELECTED)) {
            if (DeleteEntry(m_Set, rsDisziplin, m_List.GetItemText(nItem, 0))) {
                m_bDeleted = true;
                bDeletedNow = true;
                SetDlgItemText(IDC_STATUS, QString::fromUtf8(s_strDeleted));
            } else {
                AfxMessageBox(QString::fromUtf8(s_strNotFound), MB_ICONSTOP);
            }
        }
        rsDisziplin.Close();
        m_Set.Close();
    } catch (const CDaoException& e) {
        // The entry that failed stays whole and the ones after it untouched. The list stays as it was,
        // selection included, so the shooter sees what he chose; the next refill leaves out the
        // entries that went before the failure.
        ShowDatabaseError(e);
        m_Set.Close();
        return;
    }
    // A press that deleted nothing keeps the list and its selection.
    if (bDeletedNow)
        FillList();
}

QString CDeleteDlg::DeleteQuestion() const
{
    const int nSelected = m_List.GetSelectedCount();
    if (nSelected != 1)
        return QStringLiteral("%1 Einträge endgültig löschen?").arg(nSelected);
    const int nItem = m_List.GetNextItem(-1, LVNI_SELECTED);
    return OneEntryQuestion(m_List.GetItemText(nItem, 1), m_List.GetItemText(nItem, 2));
}

QString CDeleteDlg::OneEntryQuestion(const QString& strDatum, const QString& strVeranstaltung)
{
    return QStringLiteral("Den Eintrag vom %1 \"%2\" endgültig löschen?").arg(strDatum, strVeranstaltung);
}

bool CDeleteDlg::DeleteEntry(CCompleteSet& set, CRSDisziplin& rsDisziplin, const QString& strKey)
{
    // The entry row and its sheets go together or not at all.
    CDaoTransaction trans;
    const bool bFound = set.FindFirst(QStringLiteral("[ID] = ") + strKey);
    if (bFound) {
        set.Delete();
        set.MoveFirst();
    }
    // The sheets are looked for also when their entry is gone, so none is left behind.
    DeleteSheets(rsDisziplin, strKey.toLong());
    trans.Commit();
    return bFound;
}
