#include "entry/BedingungDlg.h"

#include "controls/WindowPlacement.h"
#include "entry/DisziplinDlg.h"
#include "res/BedingungTemplate.h"

namespace {

// Each list and the rating of the position dialog it shows.
struct RatingList
{
    int nId;
    long CDisziplinDlg::*pnRating;
};

const RatingList s_ratings[] = {
    {Bedingung::IDC_WIND, &CDisziplinDlg::m_nWind},
    {Bedingung::IDC_WETTER, &CDisziplinDlg::m_nWetter},
    {Bedingung::IDC_TEMPERATUR, &CDisziplinDlg::m_nTemperatur},
    {Bedingung::IDC_BEFINDEN, &CDisziplinDlg::m_nBefinden},
    {Bedingung::IDC_BEWOELKUNG, &CDisziplinDlg::m_nBewoelkung},
    {Bedingung::IDC_BELEUCHTUNG, &CDisziplinDlg::m_nBeleuchtung},
};

} // namespace

CBedingungDlg::CBedingungDlg(QWidget* parent) : CDialog(kBedingungTemplate, parent)
{
}

CBedingungDlg::~CBedingungDlg() = default;

void CBedingungDlg::SetPositionDlg(CDisziplinDlg* pPositionDlg)
{
    m_pPositionDlg = pPositionDlg;
}

bool CBedingungDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pPositionDlg) {
        for (const RatingList& rating : s_ratings) {
            // A number that names no line of the list leaves the list without a choice.
            QComboBox* list = Combo(rating.nId);
            const long nItem = m_pPositionDlg->*rating.pnRating;
            list->setCurrentIndex(nItem >= 0 && nItem < list->count() ? int(nItem) : -1);
        }
    }
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kBedingungDlg));
    return true;
}

void CBedingungDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_pPositionDlg) {
        for (const RatingList& rating : s_ratings)
            m_pPositionDlg->*rating.pnRating = Combo(rating.nId)->currentIndex();
    }
    EndDialog(IDOK);
}

bool CBedingungDlg::DestroyWindow()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kBedingungDlg));
    return CDialog::DestroyWindow();
}
