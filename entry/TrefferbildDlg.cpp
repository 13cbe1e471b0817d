#include "entry/TrefferbildDlg.h"

#include "analysis/SheetScore.h"

#include "analysis/ShotFigures.h"
#include "analysis/ShotFiguresText.h"
#include "analysis/ShotScoring.h"
#include "controls/WindowPlacement.h"
#include "logbook/ShotValues.h"
#include "platform/DataExchange.h"
#include "res/TrefferbildTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

using namespace Trefferbild;

namespace {

// The list's columns; widths for a dialog font of six pixels to an average character.
struct ListColumn
{
    const char* heading;
    int nWidth;
};
const ListColumn s_columns[] = {{"Nr.", 34}, {"Serie", 50}, {"Wert", 40}};
constexpr int s_nDesignBaseX = 6;

// The template's right column (typing, list, figures) keeps its width when the window grows; the list
// takes the height, and what lies below the list moves down with the window's bottom.
constexpr int s_nRightColumn = 250;
constexpr int s_nBelowList = 121;

// As many series as three lines beside the picture hold.
constexpr int kShownSeries = 12;

const QString& HintWithPicture()
{
    static const QString s_hint = QStringLiteral(
        "Klick auf die Scheibe setzt einen Schuss, Ziehen verschiebt ihn, Entf löscht ihn. Mausrad oder "
        "+ und − vergrößern, 0 zeigt wieder die ganze Scheibe.");
    return s_hint;
}

const QString& HintWithoutPicture()
{
    static const QString s_hint =
        QStringLiteral("Für diese Scheibe sind keine Maße bekannt, darum gibt es kein Trefferbild. Tippen "
                       "Sie die Werte der Schüsse ein: jeden mit Enter, oder eine kopierte Liste mit "
                       "„Werte einfügen“.");
    return s_hint;
}

QString ValueRule(bool bDecimal)
{
    return bDecimal
               ? QStringLiteral("Ein Wert ist eine Ringzahl von 0 bis 10,9 mit höchstens einer Stelle nach "
                                "dem Komma, zum Beispiel 9 oder 10,4.")
               : QStringLiteral("Auf dieser Scheibe zählen ganze Ringe: ein Wert ist eine Ringzahl von 0 bis "
                                "10 ohne Stelle nach dem Komma, zum Beispiel 9.");
}

// What the counted shots give the sheet, from CShotFigures so that the dialog, the evaluation and the
// printed entry agree on every shot: on a target scored in tenths (or one without known dimensions,
// whose typed values count as typed) the tenths, on another its whole rings, kept as tenths (a 9 as 90).
long Counted(const CShotFigures::STally& tally, bool bDecimal)
{
    return bDecimal ? tally.nTenths : 10 * tally.nRings;
}

} // namespace

CTrefferbildDlg::CTrefferbildDlg(QWidget* parent) : CDialog(kTrefferbildTemplate, parent)
{
    // The template's size is the smallest that shows everything; larger is the shooter's choice.
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
}

CTrefferbildDlg::~CTrefferbildDlg() = default;

void CTrefferbildDlg::SetTarget(const std::optional<CTargetGeometry::STarget>& target)
{
    m_target = target;
}

void CTrefferbildDlg::SetShots(const SShots& shots)
{
    m_shots = shots;
}

void CTrefferbildDlg::BindMessages()
{
    OnClicked(IDC_EINFUEGEN, &CTrefferbildDlg::OnEinfuegen);
    OnClicked(IDC_LOESCHEN, &CTrefferbildDlg::OnLoeschen);
    OnSelChange(IDC_SERIENLAENGE, &CTrefferbildDlg::OnSerienlaenge);
    GetDlgItem(IDC_WERT)->installEventFilter(this);
}

void CTrefferbildDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BILD, m_View);
    DDX_Control(pDX, IDC_LISTE, m_List);
}

bool CTrefferbildDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    int nCol = 0;
    for (const ListColumn& column : s_columns)
        m_List.InsertColumn(nCol++, QString::fromUtf8(column.heading), LVCFMT_LEFT,
                            (column.nWidth * Units().BaseX() + s_nDesignBaseX / 2) / s_nDesignBaseX);
    m_List.SetColumnWidth(nCol - 1, LVSCW_AUTOSIZE_USEHEADER);
    m_List.installEventFilter(this);
    connect(m_List.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CTrefferbildDlg::OnListSelection);

    connect(&m_View, &CTargetView::ShotPlaced, this, &CTrefferbildDlg::OnShotPlaced);
    connect(&m_View, &CTargetView::ShotMoved, this, &CTrefferbildDlg::OnShotMoved);
    connect(&m_View, &CTargetView::ShotRemoved, this, &CTrefferbildDlg::OnShotRemoved);
    connect(&m_View, &CTargetView::SelectionChanged, this, &CTrefferbildDlg::OnViewSelection);
    if (m_target)
        m_View.SetTarget(*m_target);
    m_View.setVisible(m_target.has_value());
    // A placed shot's value is where it hit on this target, also when the sheet's target changed since.
    if (m_target) {
        for (SShot& shot : m_shots.shots) {
            if (shot.position)
                shot.nTenths = PlacedValue(*shot.position);
        }
    }
    SetDlgItemText(IDC_HINWEIS, m_target ? HintWithPicture() : HintWithoutPicture());

    Combo(IDC_SERIENLAENGE)->setCurrentIndex(m_shots.nSeriesLength == 5 ? 1 : 0);
    Refresh(-1);

    CWindowPlacement::RestoreSize(*this, QString::fromLatin1(CWindowPlacement::kTrefferbildDlg));
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kTrefferbildDlg));
    Layout();
    return true;
}

bool CTrefferbildDlg::DestroyWindow()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kTrefferbildDlg));
    CWindowPlacement::SaveSize(*this, QString::fromLatin1(CWindowPlacement::kTrefferbildDlg));
    return CDialog::DestroyWindow();
}

void CTrefferbildDlg::resizeEvent(QResizeEvent* event)
{
    CDialog::resizeEvent(event);
    Layout();
}

void CTrefferbildDlg::Layout()
{
    const std::vector<QWidget*>& widgets = TemplateWidgets();
    const std::vector<ControlTemplate>& controls = Template().controls;
    if (widgets.size() != controls.size())
        return; // not built yet
    const QSize base = Units().ToPixels(QRect(QPoint(0, 0), Template().size)).size();
    const int dx = std::max(0, width() - base.width());
    const int dy = std::max(0, height() - base.height());
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = controls[i];
        QRect place = Units().ToPixels(control.place);
        if (control.kind == ControlKind::DropList)
            place.setHeight(widgets[i]->height());
        if (control.id == IDC_BILD) {
            place.adjust(0, 0, dx, dy);
        } else if (control.id == IDC_HINWEIS) {
            // Without a picture the note takes the picture's place.
            if (!m_target)
                place = Units().ToPixels(kTrefferbildTemplate.Find(IDC_BILD)->place).adjusted(0, 0, dx, dy);
            else
                place.adjust(0, dy, dx, dy);
        } else if (control.place.x() >= s_nRightColumn) {
            place.translate(dx, 0);
            if (control.id == IDC_LISTE)
                place.adjust(0, 0, 0, dy);
            else if (control.place.y() > s_nBelowList)
                place.translate(0, dy);
        }
        widgets[i]->setGeometry(place);
    }
}

long CTrefferbildDlg::PlacedValue(QPoint position) const
{
    return CShotScoring::Score(*m_target, position.x(), position.y()).nTenths;
}

void CTrefferbildDlg::OnShotPlaced(int nShot, QPoint position)
{
    SShot shot;
    shot.bSighter = qobject_cast<QCheckBox*>(GetDlgItem(IDC_PROBE))->isChecked();
    shot.position = position;
    shot.nTenths = PlacedValue(position);
    m_shots.shots.insert(std::min(nShot, int(m_shots.shots.size())), shot);
    Renumber();
    Refresh(nShot);
}

void CTrefferbildDlg::OnShotMoved(int nShot, QPoint position)
{
    if (nShot < 0 || nShot >= m_shots.shots.size())
        return;
    SShot& shot = m_shots.shots[nShot];
    shot.position = position;
    shot.nTenths = PlacedValue(position);
    // Only this shot's row changes; the rest of the list stays as it is while the mouse moves.
    m_List.SetItemText(nShot, 2, CShotFiguresText::Value(shot.nTenths, m_target->bDecimal));
    ShowFigures();
}

void CTrefferbildDlg::OnShotRemoved(int nShot)
{
    if (nShot < 0 || nShot >= m_shots.shots.size())
        return;
    m_shots.shots.removeAt(nShot);
    Renumber();
    Refresh(m_View.Selected());
}

void CTrefferbildDlg::OnViewSelection(int nShot)
{
    if (m_bSyncing)
        return;
    Select(nShot);
}

void CTrefferbildDlg::OnListSelection()
{
    if (m_bSyncing)
        return;
    m_bSyncing = true;
    m_View.SetSelected(m_List.GetNextItem(-1, LVNI_SELECTED));
    m_bSyncing = false;
}

void CTrefferbildDlg::Select(int nShot)
{
    m_bSyncing = true;
    const int nSelected = m_List.GetNextItem(-1, LVNI_SELECTED);
    if (nSelected >= 0 && nSelected != nShot)
        m_List.SetItemState(nSelected, 0, LVIS_SELECTED);
    if (nShot >= 0) {
        m_List.SetItemState(nShot, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_List.EnsureVisible(nShot, false);
    }
    m_View.SetSelected(nShot);
    m_bSyncing = false;
}

bool CTrefferbildDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        // Enter in the value field adds the shot; it must not reach OK, the dialog's default button.
        if (pWatched == GetDlgItem(IDC_WERT) && (nKey == Qt::Key_Return || nKey == Qt::Key_Enter)) {
            OnWertEingabe();
            return true;
        }
        if (pWatched == &m_List && nKey == Qt::Key_Delete) {
            OnLoeschen();
            return true;
        }
    }
    return CDialog::eventFilter(pWatched, pEvent);
}

void CTrefferbildDlg::OnWertEingabe()
{
    const QString text = GetDlgItemText(IDC_WERT);
    if (text.trimmed().isEmpty())
        return;
    const std::optional<long> value = CShotValues::Parse(text, IsDecimal());
    if (!value) {
        AfxMessageBox(
            QStringLiteral("„%1“ ist kein gültiger Wert.\n\n%2").arg(text.trimmed(), ValueRule(IsDecimal())));
        GetDlgItem(IDC_WERT)->setFocus();
        Edit(IDC_WERT)->selectAll();
        return;
    }
    if (AddValues({*value}))
        SetDlgItemText(IDC_WERT, QString());
}

void CTrefferbildDlg::OnEinfuegen()
{
    const CShotValues::SList list = CShotValues::ParseList(QApplication::clipboard()->text(), IsDecimal());
    if (list.IsEmpty()) {
        AfxMessageBox(QStringLiteral("Die Zwischenablage enthält keine Werte.\n\nKopieren Sie eine Liste von "
                                     "Werten, getrennt durch Leerzeichen, Semikolons oder Zeilenumbrüche, "
                                     "zum Beispiel „10,4; 9,8; 10,1“."));
        return;
    }
    if (list.nBad >= 0) {
        AfxMessageBox(QStringLiteral("Der %1. Wert der Zwischenablage, „%2“, ist kein gültiger Wert. Es "
                                     "wurde nichts eingefügt.\n\n%3")
                          .arg(list.nBad + 1)
                          .arg(list.strBad.left(40), ValueRule(IsDecimal())));
        return;
    }
    AddValues(list.values);
}

bool CTrefferbildDlg::AddValues(const QList<long>& values)
{
    if (m_shots.shots.size() + values.size() > CSheetShots::kMaxShots) {
        AfxMessageBox(
            QStringLiteral("Ein Blatt fasst höchstens %1 Schüsse; es sind schon %2. Es wurde nichts "
                           "hinzugefügt.")
                .arg(CSheetShots::kMaxShots)
                .arg(m_shots.shots.size()));
        return false;
    }
    const bool bSighter = qobject_cast<QCheckBox*>(GetDlgItem(IDC_PROBE))->isChecked();
    for (long nTenths : values) {
        SShot shot;
        shot.bSighter = bSighter;
        shot.nTenths = nTenths;
        m_shots.shots << shot;
    }
    Renumber();
    Refresh(int(m_shots.shots.size()) - 1);
    return true;
}

void CTrefferbildDlg::OnSerienlaenge()
{
    m_shots.nSeriesLength = Combo(IDC_SERIENLAENGE)->currentIndex() == 1 ? 5 : 10;
    Renumber();
    Refresh(m_View.Selected());
}

void CTrefferbildDlg::OnLoeschen()
{
    const int nShot = m_List.GetNextItem(-1, LVNI_SELECTED);
    if (nShot < 0 || nShot >= m_shots.shots.size())
        return;
    m_shots.shots.removeAt(nShot);
    Renumber();
    Refresh(std::min(nShot, int(m_shots.shots.size()) - 1));
}

void CTrefferbildDlg::Renumber()
{
    int nCounted = 0;
    for (SShot& shot : m_shots.shots) {
        if (!shot.IsValid())
            continue;
        shot.nSeries = nCounted / m_shots.nSeriesLength + 1;
        if (!shot.bSighter)
            ++nCounted;
    }
}

void CTrefferbildDlg::Refresh(int nSelect)
{
    m_View.SetShots(m_shots.shots);
    FillList();
    Select(nSelect >= 0 && nSelect < m_shots.shots.size() ? nSelect : -1);
    ShowFigures();
}

void CTrefferbildDlg::FillList()
{
    m_bSyncing = true;
    m_List.DeleteAllItems();
    for (int n = 0; n < m_shots.shots.size(); ++n) {
        const SShot& shot = m_shots.shots[n];
        m_List.InsertItem(n, QString::number(n + 1));
        // A shot another program stored beyond any target counts for nothing; it stays until the
        // shooter removes it.
        if (!shot.IsValid()) {
            m_List.SetItemText(n, 1, shot.bSighter ? QStringLiteral("Probe") : QString());
            m_List.SetItemText(n, 2, QStringLiteral("ungültig"));
            continue;
        }
        m_List.SetItemText(n, 1, shot.bSighter ? QStringLiteral("Probe") : QString::number(shot.nSeries));
        m_List.SetItemText(n, 2, CShotFiguresText::Value(shot.nTenths, IsDecimal()));
    }
    m_bSyncing = false;
}

void CTrefferbildDlg::ShowFigures()
{
    const CShotFigures::SResult figures = Figures();
    // A series and its total never part at the end of a line. Three lines hold a dozen series; beyond,
    // the line ends with "…" and its tip shows every one of a longer day.
    QStringList series;
    for (const CShotFigures::SSeries& s : figures.series)
        series << QStringLiteral("%1:\u00A0%2")
                      .arg(s.nSeries)
                      .arg(CShotFiguresText::Value(Counted(s.tally, IsDecimal()), IsDecimal()));
    QString shown =
        series.isEmpty() ? QStringLiteral("–") : series.mid(0, kShownSeries).join(QStringLiteral("  "));
    if (series.size() > kShownSeries)
        shown += QStringLiteral("  …");
    SetDlgItemText(IDC_SERIEN, QStringLiteral("Serien: ") + shown);
    GetDlgItem(IDC_SERIEN)->setToolTip(series.join(u'\n'));
    QStringList lines;
    for (const CShotFiguresText::SLine& line : CShotFiguresText::Lines(figures, IsDecimal()))
        lines << line.strLabel + u' ' + line.strValue;
    SetDlgItemText(IDC_ZAHLEN, lines.join(u'\n'));
}

CShotFigures::SResult CTrefferbildDlg::Figures() const
{
    const std::vector<SShot> shots(m_shots.shots.cbegin(), m_shots.shots.cend());
    return CShotFigures::Compute(shots, m_target ? &*m_target : nullptr);
}

bool CTrefferbildDlg::IsDecimal() const
{
    return !m_target || m_target->bDecimal;
}

void CTrefferbildDlg::OnOK()
{
    const CSheetScore::STotals totals = CSheetScore::Totals(m_shots, m_target ? &*m_target : nullptr);
    m_nErgebnis = totals.nErgebnis;
    m_nSchusszahl = totals.nSchusszahl;
    m_Serien = totals.serien;
    EndDialog(IDOK);
}
