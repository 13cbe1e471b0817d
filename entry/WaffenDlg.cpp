#include "entry/WaffenDlg.h"

#include "analysis/TargetGeometry.h"
#include "controls/WindowPlacement.h"
#include "dao/DaoException.h"
#include "entry/ScheibeDlg.h"
#include "entry/WaffeDlg.h"
#include "logbook/OwnItemTable.h"
#include "platform/DataExchange.h"
#include "platform/DatabaseError.h"
#include "res/WaffenTemplate.h"

#include <QItemSelectionModel>
#include <QTabBar>
#include <algorithm>
#include <functional>

using namespace Waffen;

namespace {

struct ListColumn
{
    const char* heading;
    int nWidth;
};

const ListColumn s_columns[] = {
    {"Name", 105}, {"Art", 65}, {"Kaliber", 70}, {"Erlaubnispflichtig", 95}, {"Ausgemustert", 70},
};

// The lengths are short ("2,5 mm"), so their columns are as wide as their headings.
const ListColumn s_targetColumns[] = {
    {"Name", 88},        {"Ringbreite", 55}, {"Zehnerring Ø", 70}, {"Ring 1 Ø", 52},
    {"Innenzehn Ø", 66}, {"Geschoss Ø", 62}, {"Zehntel", 44},      {"Ausgemustert", 70},
};

// The widths were chosen for a dialog font of six pixels to an average character, and grow with a
// wider font as the dialog itself does.
constexpr int s_nDesignBaseX = 6;

QString YesNo(bool b)
{
    return b ? QStringLiteral("ja") : QStringLiteral("nein");
}

QString Millimetres(qint64 nHundredths)
{
    return nHundredths == 0 ? QString() : CTargets::FormatMillimetres(nHundredths) + QStringLiteral(" mm");
}

// By name, as the shooter looks for them; the numbers are the log book's business.
template <class TItem> void SortByName(QList<TItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
        return a.strName.compare(b.strName, Qt::CaseInsensitive) < 0;
    });
}

// Selects row nItem of list, if there is one, and keeps it in sight.
void SelectRow(COwnerDrawListCtrl& list, int nItem)
{
    if (nItem < 0)
        return;
    list.SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(nItem, false);
}

// The number to select after an item was removed: the row below, or the one above at the end.
template <class TItem> long NextAfter(const QList<TItem>& items, const TItem* pItem)
{
    const int nItem = int(pItem - items.constData());
    return nItem + 1 < items.size() ? items[nItem + 1].nNummer : nItem > 0 ? items[nItem - 1].nNummer : 0;
}

// The one ISSF target for 25 m precision and 50 m pistol, as an own target: the rings of the table of
// known targets, so that the picture and the scoring of this own target are those of the real one.
CTargets::STarget PistolTarget()
{
    const CTargetGeometry::STarget& rings = CTargetGeometry::Target(CTargetGeometry::Pistole25mPraezision);
    CTargets::STarget target;
    target.strName = QStringLiteral("Pistole 25m/50m");
    target.nRingbreite = rings.nRingWidth;
    target.nZehnerring = rings.nTenDiameter;
    target.nRingEins = CTargetGeometry::RingOneDiameter(rings);
    target.nInnenzehn = rings.nInnerTenDiameter;
    target.nGeschoss = rings.nBulletDiameter;
    target.bZehntelwertung = rings.bDecimal;
    return target;
}

enum class ERemoval { Kept, Removed, Retired };

// Deletes an item after asking; one that sheets still name can retire instead, which keeps the old
// sheets readable. strNoun is "Die Waffe" or "Die Scheibe".
ERemoval RemoveOrRetire(const QString& strNoun, const QString& strName, bool bRetired,
                        const std::function<void()>& remove, const std::function<void()>& retire)
{
    if (!AskMessageBox(QStringLiteral("%1 „%2“ löschen?").arg(strNoun, strName), QStringLiteral("Löschen"),
                       QStringLiteral("Abbrechen")))
        return ERemoval::Kept;
    try {
        remove();
        return ERemoval::Removed;
    } catch (const CDaoException& e) {
        if (e.m_nErrorCode != CDaoException::InvalidOperation) {
            ShowDatabaseError(e);
            return ERemoval::Kept;
        }
        // Sheets still name it. A retired item has nothing more to offer; an active one can retire.
        if (bRetired) {
            AfxMessageBox(e.m_strDescription);
            return ERemoval::Kept;
        }
        if (!AskMessageBox(e.m_strDescription + QStringLiteral("\n\n%1 jetzt ausmustern?").arg(strNoun),
                           QStringLiteral("Ausmustern"), QStringLiteral("Abbrechen")))
            return ERemoval::Kept;
    }
    try {
        retire();
    } catch (const CDaoException& retireError) {
        ShowDatabaseError(retireError);
        return ERemoval::Kept;
    }
    return ERemoval::Retired;
}

} // namespace

CWaffenDlg::CWaffenDlg(QWidget* parent) : CDialog(kWaffenTemplate, parent)
{
}

CWaffenDlg::~CWaffenDlg() = default;

void CWaffenDlg::BindMessages()
{
    OnClicked(IDC_NEU, &CWaffenDlg::OnNeu);
    OnClicked(IDC_AENDERN, &CWaffenDlg::OnAendern);
    OnClicked(IDC_AUSMUSTERN, &CWaffenDlg::OnAusmustern);
    OnClicked(IDC_LOESCHEN, &CWaffenDlg::OnLoeschen);
    OnClicked(IDC_PISTOLE, &CWaffenDlg::OnPistole);
    for (COwnerDrawListCtrl* list : {&m_List, &m_TargetList}) {
        connect(list, &COwnerDrawListCtrl::DblClick, this, [this](int nItem) {
            if (nItem >= 0)
                OnAendern();
        });
    }
}

void CWaffenDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    DDX_Control(pDX, IDC_SCHEIBEN_LIST, m_TargetList);
}

bool CWaffenDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const auto addColumns = [this](COwnerDrawListCtrl& list, const auto& columns) {
        int nCol = 0;
        for (const ListColumn& column : columns)
            list.InsertColumn(nCol++, QString::fromUtf8(column.heading), LVCFMT_LEFT,
                              ColumnWidth(column.nWidth));
        list.SetColumnWidth(nCol - 1, LVSCW_AUTOSIZE_USEHEADER);
        connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &CWaffenDlg::OnSelectionChanged);
    };
    addColumns(m_List, s_columns);
    addColumns(m_TargetList, s_targetColumns);
    GetDlgItem(IDC_PISTOLE)
        ->setToolTip(
            QStringLiteral("Legt die Scheibe für 25m Präzision und 50m Pistole mit ihren Maßen als eigene "
                           "Scheibe an."));

    // The tab bar sits above the lists it switches between; Alt+W and Alt+S reach its tabs.
    m_pTabs = new QTabBar(this);
    m_pTabs->addTab(QStringLiteral("&Waffen"));
    m_pTabs->addTab(QStringLiteral("&Scheiben"));
    m_pTabs->setDrawBase(false);
    const QRect area = Units().ToPixels(QRect(7, kTabTop, 346, kTabHeight));
    m_pTabs->setGeometry(area.x(), area.y(), area.width(),
                         std::min(area.height(), m_pTabs->sizeHint().height()));
    m_pTabs->move(area.x(), m_List.geometry().top() - m_pTabs->height());
    setTabOrder(m_pTabs, &m_List);
    setTabOrder(&m_List, &m_TargetList);
    connect(m_pTabs, &QTabBar::currentChanged, this, &CWaffenDlg::OnTabChanged);

    FillList(0);
    FillTargets(0);
    OnTabChanged(WaffenTab);
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kWaffenDlg));
    return true;
}

bool CWaffenDlg::DestroyWindow()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kWaffenDlg));
    return CDialog::DestroyWindow();
}

int CWaffenDlg::ColumnWidth(int nDesignWidth) const
{
    return (nDesignWidth * Units().BaseX() + s_nDesignBaseX / 2) / s_nDesignBaseX;
}

bool CWaffenDlg::ShowsTargets() const
{
    return m_pTabs && m_pTabs->currentIndex() == ScheibenTab;
}

void CWaffenDlg::OnTabChanged(int nTab)
{
    m_List.setVisible(nTab == WaffenTab);
    m_TargetList.setVisible(nTab == ScheibenTab);
    GetDlgItem(IDC_PISTOLE)->setVisible(nTab == ScheibenTab);
    OnSelectionChanged();
}

void CWaffenDlg::FillList(long nSelect)
{
    m_List.DeleteAllItems();
    m_weapons.clear();
    try {
        m_weapons = CWeapons::List();
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
    SortByName(m_weapons);
    int nSelected = -1;
    for (const CWeapons::SWeapon& weapon : m_weapons) {
        const int nItem = m_List.InsertItem(m_List.GetItemCount(), weapon.strName);
        m_List.SetItemText(nItem, 1, CWeapons::KindName(weapon.eArt));
        m_List.SetItemText(nItem, 2, weapon.strKaliber);
        m_List.SetItemText(nItem, 3, YesNo(weapon.bErlaubnispflichtig));
        m_List.SetItemText(nItem, 4, weapon.bAusgemustert ? QStringLiteral("ja") : QString());
        if (weapon.nNummer == nSelect)
            nSelected = nItem;
    }
    SelectRow(m_List, nSelected);
    OnSelectionChanged();
}

void CWaffenDlg::FillTargets(long nSelect)
{
    m_TargetList.DeleteAllItems();
    m_targets.clear();
    try {
        m_targets = CTargets::List();
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
    SortByName(m_targets);
    int nSelected = -1;
    for (const CTargets::STarget& target : m_targets) {
        const int nItem = m_TargetList.InsertItem(m_TargetList.GetItemCount(), target.strName);
        int nCol = 1;
        for (qint64 nLength :
             {target.nRingbreite, target.nZehnerring, target.nRingEins, target.nInnenzehn, target.nGeschoss})
            m_TargetList.SetItemText(nItem, nCol++, Millimetres(nLength));
        m_TargetList.SetItemText(nItem, nCol++, YesNo(target.bZehntelwertung));
        m_TargetList.SetItemText(nItem, nCol, target.bAusgemustert ? QStringLiteral("ja") : QString());
        if (target.nNummer == nSelect)
            nSelected = nItem;
    }
    SelectRow(m_TargetList, nSelected);
    OnSelectionChanged();
}

const CWeapons::SWeapon* CWaffenDlg::Selected() const
{
    const int nItem = m_List.GetNextItem(-1, LVNI_SELECTED);
    return nItem >= 0 && nItem < m_weapons.size() ? &m_weapons[nItem] : nullptr;
}

const CTargets::STarget* CWaffenDlg::SelectedTarget() const
{
    const int nItem = m_TargetList.GetNextItem(-1, LVNI_SELECTED);
    return nItem >= 0 && nItem < m_targets.size() ? &m_targets[nItem] : nullptr;
}

void CWaffenDlg::OnSelectionChanged()
{
    bool bSelected = false;
    bool bRetired = false;
    if (ShowsTargets()) {
        const CTargets::STarget* pTarget = SelectedTarget();
        bSelected = pTarget != nullptr;
        bRetired = pTarget && pTarget->bAusgemustert;
    } else {
        const CWeapons::SWeapon* pWeapon = Selected();
        bSelected = pWeapon != nullptr;
        bRetired = pWeapon && pWeapon->bAusgemustert;
    }
    for (int id : {IDC_AENDERN, IDC_AUSMUSTERN, IDC_LOESCHEN})
        GetDlgItem(id)->setEnabled(bSelected);
    SetDlgItemText(IDC_AUSMUSTERN, bRetired ? QStringLiteral("Reaktivieren") : QStringLiteral("Ausmustern"));
}

void CWaffenDlg::OnNeu()
{
    if (ShowsTargets()) {
        CScheibeDlg dlg(this);
        if (dlg.DoModal() == IDOK)
            FillTargets(dlg.m_target.nNummer);
        return;
    }
    CWaffeDlg dlg(this);
    if (dlg.DoModal() == IDOK)
        FillList(dlg.m_weapon.nNummer);
}

void CWaffenDlg::OnAendern()
{
    if (ShowsTargets()) {
        const CTargets::STarget* pTarget = SelectedTarget();
        if (!pTarget)
            return;
        CScheibeDlg dlg(this);
        dlg.m_target = *pTarget;
        if (dlg.DoModal() == IDOK)
            FillTargets(dlg.m_target.nNummer);
        return;
    }
    const CWeapons::SWeapon* pWeapon = Selected();
    if (!pWeapon)
        return;
    CWaffeDlg dlg(this);
    dlg.m_weapon = *pWeapon;
    if (dlg.DoModal() == IDOK)
        FillList(dlg.m_weapon.nNummer);
}

void CWaffenDlg::OnAusmustern()
{
    try {
        if (ShowsTargets()) {
            if (const CTargets::STarget* pTarget = SelectedTarget()) {
                const long nNummer = pTarget->nNummer;
                CTargets::SetRetired(nNummer, !pTarget->bAusgemustert);
                FillTargets(nNummer);
            }
        } else if (const CWeapons::SWeapon* pWeapon = Selected()) {
            const long nNummer = pWeapon->nNummer;
            CWeapons::SetRetired(nNummer, !pWeapon->bAusgemustert);
            FillList(nNummer);
        }
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
}

void CWaffenDlg::OnLoeschen()
{
    if (ShowsTargets()) {
        const CTargets::STarget* pTarget = SelectedTarget();
        if (!pTarget)
            return;
        const CTargets::STarget target = *pTarget;
        const long nNext = NextAfter(m_targets, pTarget);
        switch (RemoveOrRetire(
            QStringLiteral("Die Scheibe"), target.strName, target.bAusgemustert,
            [&] { CTargets::Remove(target.nNummer); }, [&] { CTargets::SetRetired(target.nNummer, true); })) {
        case ERemoval::Removed:
            FillTargets(nNext);
            break;
        case ERemoval::Retired:
            FillTargets(target.nNummer);
            break;
        case ERemoval::Kept:
            break;
        }
        return;
    }
    const CWeapons::SWeapon* pWeapon = Selected();
    if (!pWeapon)
        return;
    const CWeapons::SWeapon weapon = *pWeapon;
    const long nNext = NextAfter(m_weapons, pWeapon);
    switch (RemoveOrRetire(
        QStringLiteral("Die Waffe"), weapon.strName, weapon.bAusgemustert,
        [&] { CWeapons::Remove(weapon.nNummer); }, [&] { CWeapons::SetRetired(weapon.nNummer, true); })) {
    case ERemoval::Removed:
        FillList(nNext);
        break;
    case ERemoval::Retired:
        FillList(weapon.nNummer);
        break;
    case ERemoval::Kept:
        break;
    }
}

void CWaffenDlg::OnPistole()
{
    const CTargets::STarget pistol = PistolTarget();
    try {
        // One such target is enough: a second of the same name would only be refused.
        for (const CTargets::STarget& target : CTargets::List()) {
            if (COwnItemTable::NameKey(target.strName) != COwnItemTable::NameKey(pistol.strName))
                continue;
            FillTargets(target.nNummer);
            AfxMessageBox(
                QStringLiteral("Die Scheibe „%1“ gibt es schon; sie ist in der Liste ausgewählt.%2")
                    .arg(target.strName,
                         target.bAusgemustert
                             ? QStringLiteral("\n\nSie ist ausgemustert. Mit „Reaktivieren“ steht sie "
                                              "wieder zur Wahl.")
                             : QString()),
                MB_ICONINFORMATION);
            return;
        }
        FillTargets(CTargets::Add(pistol));
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
}
