#include "entry/DisziplinDlg.h"

#include "analysis/SheetScore.h"
#include "analysis/TargetGeometry.h"
#include "controls/WindowPlacement.h"
#include "dao/DaoException.h"
#include "entry/BedingungDlg.h"
#include "entry/SerienrechnerDlg.h"
#include "entry/TrefferbildDlg.h"
#include "entry/WaffenDlg.h"
#include "logbook/ItemNames.h"
#include "logbook/RSDisziplin.h"
#include "logbook/Score.h"
#include "logbook/SheetDefaults.h"
#include "logbook/TargetCatalog.h"
#include "platform/DataExchange.h"
#include "platform/DatabaseError.h"
#include "res/DisziplinTemplate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>

using namespace Disziplin;

namespace {

const char* const s_positions[] = {"Liegend", "Stehend", "Kniend"};

// The sheet's texts with their fields, in the order they are exchanged.
struct STextField
{
    int nId;
    QString CDisziplinDlg::*pDlg;
    QString CRSDisziplin::*pSheet;
};

const STextField s_texts[] = {
    {IDC_STAND, &CDisziplinDlg::m_strStand, &CRSDisziplin::m_Stand},
    {IDC_MUNITION, &CDisziplinDlg::m_strMunition, &CRSDisziplin::m_Munition},
    {IDC_RINGKORN, &CDisziplinDlg::m_strRingkorn, &CRSDisziplin::m_Ringkorn},
    {IDC_DIOPTER, &CDisziplinDlg::m_strDiopter, &CRSDisziplin::m_Diopter},
    {IDC_IRIS, &CDisziplinDlg::m_strIris, &CRSDisziplin::m_Iris},
    {IDC_FILTER, &CDisziplinDlg::m_strFilter, &CRSDisziplin::m_Filter},
    {IDC_VISIERERHOEHUNG, &CDisziplinDlg::m_strVisiererhoehung, &CRSDisziplin::m_Visiererhoehung},
    {IDC_BRILLENGLAS, &CDisziplinDlg::m_strBrillenglas, &CRSDisziplin::m_Brillenglas},
    {IDC_HANDSTOP, &CDisziplinDlg::m_strHandstop, &CRSDisziplin::m_Handstop},
    {IDC_RIEMEN, &CDisziplinDlg::m_strRiemen, &CRSDisziplin::m_Riemen},
    {IDC_BACKEN, &CDisziplinDlg::m_strBacken, &CRSDisziplin::m_Backen},
    {IDC_SCHAFT, &CDisziplinDlg::m_strSchaft, &CRSDisziplin::m_Schaft},
    {IDC_LAUFGEWICHT, &CDisziplinDlg::m_strLaufgewicht, &CRSDisziplin::m_Laufgewicht},
    {IDC_HACKENKAPPE, &CDisziplinDlg::m_strHackenkappe, &CRSDisziplin::m_Hackenkappe},
    {IDC_ABZUGSGEWICHT, &CDisziplinDlg::m_strAbzugsgewicht, &CRSDisziplin::m_Abzugsgewicht},
    {IDC_DREHMOMENT, &CDisziplinDlg::m_strDrehmoment, &CRSDisziplin::m_Drehmoment},
    {IDC_BEMERKUNG, &CDisziplinDlg::m_strBemerkung, &CRSDisziplin::m_Bemerkung},
};

} // namespace

CDisziplinDlg::CDisziplinDlg(QWidget* parent) : CDialog(kDisziplinTemplate, parent)
{
}

CDisziplinDlg::~CDisziplinDlg() = default;

void CDisziplinDlg::SetTitle(const QString& strTitle)
{
    m_strTitle = strTitle;
}

void CDisziplinDlg::LoadSheet(const CRSDisziplin& sheet)
{
    for (const STextField& field : s_texts)
        this->*field.pDlg = sheet.*field.pSheet;
    m_nSchusszahl = int(sheet.m_Schusszahl);
    m_nScheibe = sheet.m_Scheibe;
    m_nWaffe = sheet.m_Waffe;
    m_nWetter = sheet.m_Wetter;
    m_nBewoelkung = sheet.m_Bewoelkung;
    m_nWind = sheet.m_Wind;
    m_nBeleuchtung = sheet.m_Beleuchtung;
    m_nTemperatur = sheet.m_Temperatur;
    m_nBefinden = sheet.m_Befinden;
    m_Uhrzeit = sheet.m_Uhrzeit;
    m_Dauer = sheet.m_Dauer;
    m_nErgebnis = sheet.m_Ergebnis;
    m_Serien = sheet.m_Serien;
    m_Schuesse = sheet.m_Schuesse;
}

void CDisziplinDlg::StoreSheet(CRSDisziplin& sheet) const
{
    for (const STextField& field : s_texts)
        sheet.*field.pSheet = this->*field.pDlg;
    sheet.m_Schusszahl = m_nSchusszahl;
    sheet.m_Scheibe = m_nScheibe;
    sheet.m_Waffe = m_nWaffe;
    sheet.m_Wetter = m_nWetter;
    sheet.m_Bewoelkung = m_nBewoelkung;
    sheet.m_Wind = m_nWind;
    sheet.m_Beleuchtung = m_nBeleuchtung;
    sheet.m_Temperatur = m_nTemperatur;
    sheet.m_Befinden = m_nBefinden;
    sheet.m_Uhrzeit = m_Uhrzeit;
    sheet.m_Dauer = m_Dauer;
    sheet.m_Ergebnis = m_nErgebnis;
    sheet.m_Serien = m_Serien;
    sheet.m_Schuesse = m_Schuesse;
}

void CDisziplinDlg::BindMessages()
{
    OnClicked(IDC_BEDINGUNGEN, &CDisziplinDlg::OnBedingungen);
    OnClicked(IDC_ALS_STANDARD, &CDisziplinDlg::OnAlsStandard);
    OnClicked(IDC_VON_STANDARD, &CDisziplinDlg::OnVonStandard);
    OnClicked(IDC_SERIENRECHNER, &CDisziplinDlg::OnSerienrechner);
    OnClicked(IDC_TREFFERBILD, &CDisziplinDlg::OnTrefferbild);
    OnClicked(IDC_WAFFEN, &CDisziplinDlg::OnWaffen);
    GetDlgItem(IDC_ERGEBNIS)->installEventFilter(this);
    // Only the shooter's choice re-values the shots; filling the list on opening is no choice.
    connect(&m_cbScheibe, &QComboBox::activated, this, [this] { OnScheibeChanged(); });
}

void CDisziplinDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UHRZEIT, m_edUhrzeit);
    DDX_Control(pDX, IDC_DAUER, m_edDauer);
    DDX_Control(pDX, IDC_WAFFE, m_cbWaffe);
    DDX_Control(pDX, IDC_SCHEIBE, m_cbScheibe);
    DDX_Text(pDX, IDC_SCHUSSZAHL, m_nSchusszahl);
    DDV_MinMaxInt(pDX, m_nSchusszahl, 0, 200);
    for (const STextField& field : s_texts)
        DDX_Text(pDX, field.nId, this->*field.pDlg);
    DDX_Text(pDX, IDC_ERGEBNIS, m_strErgebnis);
}

bool CDisziplinDlg::OnInitDialog()
{
    m_strErgebnis = FormatScore(m_nErgebnis);
    CDialog::OnInitDialog();
    // A number that names no line of its list leaves the list without a choice.
    ReadOwnItems();
    FillScheiben(m_nScheibe);
    FillWaffen(m_nWaffe);
    GetDlgItem(IDC_WAFFEN)->setToolTip(QStringLiteral("Waffen und Scheiben verwalten"));
    m_edUhrzeit.SetTimeValue(m_Uhrzeit);
    m_edDauer.SetTimeValue(m_Dauer);
    setWindowTitle(m_strTitle);
    // A default belongs to a position; a sheet opened without one has none to keep or take.
    GetDlgItem(IDC_ALS_STANDARD)->setEnabled(Position() >= 0);
    GetDlgItem(IDC_VON_STANDARD)->setEnabled(Position() >= 0);
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kDisziplinDlg));
    // A sheet kept before its values followed their places shows what OK will keep.
    const long nStored = m_nErgebnis;
    const int nChanged = ApplyShotRule();
    // Short enough for the line at the bottom of the sheet.
    if (m_nErgebnis != nStored)
        SetStatus(QStringLiteral("Nach ihrer Lage bewertet: Ergebnis %1 statt %2. OK übernimmt es.")
                      .arg(FormatScore(m_nErgebnis), FormatScore(nStored)));
    else if (nChanged > 0)
        SetStatus(QStringLiteral("%1 nach ihrer Lage neu bewertet. OK übernimmt sie.")
                      .arg(nChanged == 1 ? QStringLiteral("1 Schuss")
                                         : QStringLiteral("%1 Schüsse").arg(nChanged)));
    return true;
}

int CDisziplinDlg::ApplyShotRule()
{
    CTargetCatalog catalog(m_ownTargets);
    const std::optional<CTargetGeometry::STarget> target =
        CTargetGeometry::ForSheet(ChosenScheibe(m_nScheibe), catalog);
    const CTargetGeometry::STarget* pTarget = target ? &*target : nullptr;
    const int nChanged = CSheetScore::Revalue(m_Schuesse, pTarget);
    const CSheetScore::STotals totals = CSheetScore::Totals(m_Schuesse, pTarget);
    const bool bFromShots = totals.nSchusszahl > 0;
    for (const int nId : {IDC_ERGEBNIS, IDC_SCHUSSZAHL})
        if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(nId))) {
            edit->setReadOnly(bFromShots);
            edit->setToolTip(bFromShots ? QStringLiteral("Folgt aus den Schüssen im Trefferbild")
                                        : QString());
        }
    GetDlgItem(IDC_SERIENRECHNER)->setEnabled(!bFromShots);
    GetDlgItem(IDC_SERIENRECHNER)
        ->setToolTip(bFromShots ? QStringLiteral("Das Ergebnis folgt aus den Schüssen im Trefferbild")
                                : QString());
    if (!bFromShots)
        return nChanged;
    m_nErgebnis = totals.nErgebnis;
    m_strErgebnis = FormatScore(m_nErgebnis);
    m_nSchusszahl = totals.nSchusszahl;
    m_Serien = totals.serien;
    SetDlgItemText(IDC_ERGEBNIS, m_strErgebnis);
    SetDlgItemText(IDC_SCHUSSZAHL, QString::number(m_nSchusszahl));
    return nChanged;
}

void CDisziplinDlg::OnScheibeChanged()
{
    if (std::none_of(m_Schuesse.shots.cbegin(), m_Schuesse.shots.cend(),
                     [](const CSheetShots::SShot& shot) { return shot.IsValid() && shot.position; }))
        return;
    const long nBefore = m_nErgebnis;
    const int nChanged = ApplyShotRule();
    if (nChanged == 0) {
        SetStatus(m_nErgebnis == nBefore
                      ? QStringLiteral("Die Schüsse behalten ihre Werte.")
                      : QStringLiteral("Ergebnis jetzt %1.").arg(FormatScore(m_nErgebnis)));
        return;
    }
    SetStatus(
        QStringLiteral("Scheibe gewechselt: %1 neu bewertet, Ergebnis jetzt %2.")
            .arg(nChanged == 1 ? QStringLiteral("1 Schuss") : QStringLiteral("%1 Schüsse").arg(nChanged),
                 FormatScore(m_nErgebnis)));
}

void CDisziplinDlg::SetStatus(const QString& text)
{
    SetDlgItemText(IDC_STATUS, text);
}

bool CDisziplinDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == GetDlgItem(IDC_ERGEBNIS) && pEvent->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(pEvent)->reason();
        // Only a move to another control of this dialog counts: a window that is deactivated or a
        // context menu leaves the field where it is. OK and Cancel read (or drop) the field themselves,
        // so a refused shot count is not reported twice on one click.
        const QWidget* pNext = QApplication::focusWidget();
        const bool bEnding = pNext == GetDlgItem(IDOK) || pNext == GetDlgItem(IDCANCEL);
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !bEnding)
            OnKillfocusErgebnis();
    }
    return CDialog::eventFilter(pWatched, pEvent);
}

void CDisziplinDlg::OnKillfocusErgebnis()
{
    if (!UpdateData(true))
        return;
    m_nErgebnis = ParseScore(m_strErgebnis);
    m_strErgebnis = FormatScore(m_nErgebnis);
    UpdateData(false);
}

void CDisziplinDlg::OnBedingungen()
{
    CBedingungDlg dlg;
    dlg.SetPositionDlg(this);
    dlg.DoModal();
}

void CDisziplinDlg::OnAlsStandard()
{
    // A refused shot count is no equipment to keep; its message says what to mend.
    if (!UpdateData(true))
        return;
    CRSDisziplin sheet;
    StoreSheet(sheet);
    sheet.m_Scheibe = ChosenScheibe(m_nScheibe);
    sheet.m_Waffe = ChosenWaffe(m_nWaffe);
    try {
        CSheetDefaults::Save(Position(), sheet);
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
        return;
    }
    // The dialog has no status line; its caption says that the default is kept until it closes.
    setWindowTitle(QStringLiteral("%1 - Standard für %2 gespeichert")
                       .arg(m_strTitle, QLatin1String(s_positions[Position()])));
}

void CDisziplinDlg::OnVonStandard()
{
    // The fields as they stand, typed or not yet confirmed; the default replaces only its own values.
    CRSDisziplin sheet;
    for (const STextField& field : s_texts)
        sheet.*field.pSheet = GetDlgItemText(field.nId);
    try {
        if (!CSheetDefaults::Load(Position(), sheet)) {
            AfxMessageBox(QStringLiteral("Für %1 ist noch kein Standard festgelegt.")
                              .arg(QLatin1String(s_positions[Position()])),
                          MB_ICONINFORMATION);
            return;
        }
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
        return;
    }
    for (const STextField& field : s_texts) {
        if (GetDlgItemText(field.nId) != sheet.*field.pSheet)
            SetDlgItemText(field.nId, sheet.*field.pSheet);
    }
    SetDlgItemText(IDC_SCHUSSZAHL, QString::number(sheet.m_Schusszahl));
    const long nBefore = ChosenScheibe(m_nScheibe);
    SelectScheibe(sheet.m_Scheibe);
    SelectWaffe(sheet.m_Waffe);
    // The default's target is a change of target like any other: placed shots follow it at once.
    if (ChosenScheibe(m_nScheibe) != nBefore)
        OnScheibeChanged();
    else
        ApplyShotRule();
}

void CDisziplinDlg::OnSerienrechner()
{
    CSerienrechnerDlg dlg(this);
    dlg.SetWerte(m_Serien);
    if (dlg.DoModal() != IDOK)
        return;
    // A result typed by hand afterwards does not drop the series: they are what the shooter wrote down
    // on the range, and the result may have been mended for a reason the calculator cannot know (a
    // penalty, a series shot out of the count). The next trip through the calculator sums them again.
    m_Serien = dlg.GetWerte();
    m_nErgebnis = dlg.GetSumme();
    m_strErgebnis = FormatScore(m_nErgebnis);
    SetDlgItemText(IDC_ERGEBNIS, m_strErgebnis);
    // Series are shot ten at a time; a shot count already typed is the shooter's own and stays.
    bool bNumber = false;
    if (GetDlgItemText(IDC_SCHUSSZAHL).trimmed().toInt(&bNumber) == 0 && bNumber)
        SetDlgItemText(IDC_SCHUSSZAHL, QString::number(10 * dlg.GetSerien()));
}

void CDisziplinDlg::OnTrefferbild()
{
    // The picture is that of the target the list shows now, chosen or not yet confirmed.
    CTargetCatalog catalog;
    try {
        catalog = CTargetCatalog::Read();
    } catch (const CDaoException& e) {
        // Without the own targets the fixed ones still have their pictures.
        ShowDatabaseError(e);
    }
    CTrefferbildDlg dlg(this);
    dlg.SetTarget(CTargetGeometry::ForSheet(ChosenScheibe(m_nScheibe), catalog));
    dlg.SetShots(m_Schuesse);
    if (dlg.DoModal() != IDOK)
        return;
    m_Schuesse = dlg.GetShots();
    // Without a counted shot there is nothing to add up: a result typed by hand stays.
    ApplyShotRule();
    SetStatus({});
}

void CDisziplinDlg::OnWaffen()
{
    CWaffenDlg dlg(this);
    dlg.DoModal();
    // The lists are read again, whatever was changed; the weapon and target chosen stay chosen.
    const long nChosen = ChosenWaffe(-1);
    const long nScheibe = ChosenScheibe(-1);
    ReadOwnItems();
    FillWaffen(nChosen);
    FillScheiben(nScheibe);
}

void CDisziplinDlg::ReadOwnItems()
{
    m_ownWeapons.clear();
    m_ownTargets.clear();
    try {
        m_ownWeapons = CWeapons::List();
        m_ownTargets = CTargets::List();
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
}

void CDisziplinDlg::FillWaffen(long nNummer)
{
    m_cbWaffe.clear();
    const QStringList fixed = CItemNames::Lines(CItemNames::Waffe);
    for (int n = 0; n < fixed.size(); ++n)
        m_cbWaffe.addItem(fixed[n], qlonglong(n));
    // The own weapons follow by name, as the shooter looks for them; retired ones are not offered.
    QList<CWeapons::SWeapon> active;
    for (const CWeapons::SWeapon& weapon : m_ownWeapons) {
        if (!weapon.bAusgemustert)
            active << weapon;
    }
    std::stable_sort(active.begin(), active.end(), [](const auto& a, const auto& b) {
        return a.strName.compare(b.strName, Qt::CaseInsensitive) < 0;
    });
    for (const CWeapons::SWeapon& weapon : active)
        m_cbWaffe.addItem(weapon.strName, qlonglong(weapon.nNummer));
    SelectWaffe(nNummer);
}

void CDisziplinDlg::SelectWaffe(long nNummer)
{
    int nItem = m_cbWaffe.findData(qlonglong(nNummer));
    if (nItem < 0) {
        // A sheet written before its weapon retired keeps naming it.
        const auto retired =
            std::find_if(m_ownWeapons.cbegin(), m_ownWeapons.cend(),
                         [nNummer](const auto& w) { return w.nNummer == nNummer && w.bAusgemustert; });
        if (retired != m_ownWeapons.cend()) {
            m_cbWaffe.addItem(QStringLiteral("%1 (ausgemustert)").arg(retired->strName), qlonglong(nNummer));
            nItem = m_cbWaffe.count() - 1;
        }
    }
    m_cbWaffe.setCurrentIndex(nItem);
}

long CDisziplinDlg::ChosenWaffe(long nFallback) const
{
    if (m_cbWaffe.currentIndex() >= 0)
        return long(m_cbWaffe.currentData().toLongLong());
    // A number from 7 up may be a weapon that another copy of the log book knows, so it stays; a
    // negative one names nothing anywhere and becomes "no choice".
    return nFallback >= CWeapons::kFirstOwnNumber ? nFallback : -1;
}

void CDisziplinDlg::FillScheiben(long nNummer)
{
    m_cbScheibe.clear();
    const QStringList fixed = CItemNames::Lines(CItemNames::Scheibe);
    for (int n = 0; n < fixed.size(); ++n)
        m_cbScheibe.addItem(fixed[n], qlonglong(n));
    QList<CTargets::STarget> active;
    for (const CTargets::STarget& target : m_ownTargets) {
        if (!target.bAusgemustert)
            active << target;
    }
    std::stable_sort(active.begin(), active.end(), [](const auto& a, const auto& b) {
        return a.strName.compare(b.strName, Qt::CaseInsensitive) < 0;
    });
    for (const CTargets::STarget& target : active)
        m_cbScheibe.addItem(target.strName, qlonglong(target.nNummer));
    SelectScheibe(nNummer);
}

void CDisziplinDlg::SelectScheibe(long nNummer)
{
    int nItem = m_cbScheibe.findData(qlonglong(nNummer));
    if (nItem < 0) {
        const auto retired =
            std::find_if(m_ownTargets.cbegin(), m_ownTargets.cend(),
                         [nNummer](const auto& t) { return t.nNummer == nNummer && t.bAusgemustert; });
        if (retired != m_ownTargets.cend()) {
            m_cbScheibe.addItem(QStringLiteral("%1 (ausgemustert)").arg(retired->strName),
                                qlonglong(nNummer));
            nItem = m_cbScheibe.count() - 1;
        }
    }
    m_cbScheibe.setCurrentIndex(nItem);
}

long CDisziplinDlg::ChosenScheibe(long nFallback) const
{
    if (m_cbScheibe.currentIndex() >= 0)
        return long(m_cbScheibe.currentData().toLongLong());
    return nFallback >= CTargets::kFirstOwnNumber ? nFallback : -1;
}

int CDisziplinDlg::Position() const
{
    for (int position = 0; position < 3; ++position) {
        if (m_strTitle.endsWith(QLatin1String(s_positions[position])))
            return position;
    }
    return -1;
}

void CDisziplinDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // Enter in the result field confirms without leaving it, so the text is read here as well.
    m_nErgebnis = ParseScore(m_strErgebnis);
    m_strErgebnis = FormatScore(m_nErgebnis);
    m_nScheibe = ChosenScheibe(m_nScheibe);
    // The sheet keeps what its counted shots give, whatever the fields were made to show meanwhile.
    ApplyShotRule();
    // A number the list cannot show (a weapon no longer known, or none chosen) stays as it was.
    m_nWaffe = ChosenWaffe(m_nWaffe);
    m_Uhrzeit = m_edUhrzeit.GetTimeValue();
    m_Dauer = m_edDauer.GetTimeValue();
    EndDialog(IDOK);
}

bool CDisziplinDlg::DestroyWindow()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kDisziplinDlg));
    return CDialog::DestroyWindow();
}
