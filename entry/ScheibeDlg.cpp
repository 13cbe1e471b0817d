#include "entry/ScheibeDlg.h"

#include "dao/DaoException.h"
#include "platform/DatabaseError.h"
#include "platform/MessageBox.h"
#include "res/ScheibeTemplate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <iterator>

using namespace Scheibe;

namespace {

// The lengths with their fields, in the order of the dialog.
struct SLength
{
    int nId;
    CTargets::Length pValue;
    const char* szWhat; // as the message names it
};

const SLength s_lengths[] = {
    {IDC_RINGBREITE, &CTargets::STarget::nRingbreite, "die Ringbreite"},
    {IDC_ZEHNERRING, &CTargets::STarget::nZehnerring, "den Durchmesser des Zehnerrings"},
    {IDC_RING_EINS, &CTargets::STarget::nRingEins, "den Durchmesser von Ring 1"},
    {IDC_INNENZEHN, &CTargets::STarget::nInnenzehn, "den Durchmesser der Innenzehn"},
    {IDC_GESCHOSS, &CTargets::STarget::nGeschoss, "den Durchmesser des Geschosses"},
};

} // namespace

CScheibeDlg::CScheibeDlg(QWidget* parent) : CDialog(kScheibeTemplate, parent)
{
}

CScheibeDlg::~CScheibeDlg() = default;

QCheckBox* CScheibeDlg::CheckBox() const
{
    return qobject_cast<QCheckBox*>(GetDlgItem(IDC_ZEHNTELWERTUNG));
}

bool CScheibeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_NAME, m_target.strName);
    for (const SLength& length : s_lengths)
        SetDlgItemText(length.nId, CTargets::FormatMillimetres(m_target.*length.pValue));
    CheckBox()->setChecked(m_target.bZehntelwertung);
    setWindowTitle(m_target.nNummer == 0 ? QStringLiteral(" Kimmwerk Zielheft - Neue Scheibe")
                                         : QStringLiteral(" Kimmwerk Zielheft - Scheibe ändern"));
    return true;
}

void CScheibeDlg::Refuse(const QString& message, int nId)
{
    AfxMessageBox(message);
    GetDlgItem(nId)->setFocus(Qt::OtherFocusReason);
    Edit(nId)->selectAll();
}

void CScheibeDlg::OnOK()
{
    CTargets::STarget target = m_target;
    target.strName = GetDlgItemText(IDC_NAME);
    for (const SLength& length : s_lengths) {
        if (!CTargets::ParseMillimetres(GetDlgItemText(length.nId), target.*length.pValue)) {
            Refuse(QStringLiteral("Bitte %1 in Millimetern angeben, zum Beispiel 2,5.")
                       .arg(QLatin1String(length.szWhat)),
                   length.nId);
            return;
        }
    }
    target.bZehntelwertung = CheckBox()->isChecked();
    // The lengths are checked here, before the log book sees the name, so the cursor lands in the
    // length to mend.
    CTargets::Length pLength = nullptr;
    if (const QString fault = CTargets::GeometryFault(target, &pLength); !fault.isEmpty()) {
        const auto field =
            std::find_if(std::cbegin(s_lengths), std::cend(s_lengths),
                         [pLength](const SLength& length) { return length.pValue == pLength; });
        Refuse(fault, field != std::cend(s_lengths) ? field->nId : IDC_RINGBREITE);
        return;
    }
    try {
        if (target.nNummer == 0)
            target.nNummer = CTargets::Add(target);
        else
            CTargets::Change(target);
    } catch (const CDaoException& e) {
        // A name the log book refuses is the shooter's to mend: his own words, not a database failure.
        if (e.m_nErrorCode == CDaoException::DuplicateKey ||
            e.m_nErrorCode == CDaoException::InvalidOperation)
            Refuse(e.m_strDescription, IDC_NAME);
        else
            ShowDatabaseError(e);
        return;
    }
    target.strName = target.strName.trimmed();
    m_target = target;
    EndDialog(IDOK);
}
