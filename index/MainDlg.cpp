#include "index/MainDlg.h"

#include "controls/WindowPlacement.h"
#include "res/MainTemplate.h"

CMainDlg::CMainDlg(QWidget* parent)
    : CDialog(kMainTemplate, parent), m_hIcon(QString::fromLatin1(IDR_ICON_PROGRAM))
{
}

CMainDlg::~CMainDlg() = default;

bool CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    RestorePlacement();
    setWindowIcon(m_hIcon);
    return true;
}

bool CMainDlg::DestroyWindow()
{
    SavePlacement();
    return CDialog::DestroyWindow();
}

void CMainDlg::SavePlacement()
{
    CWindowPlacement::SavePlacement(*this, QString::fromLatin1(CWindowPlacement::kMainDlg));
}

void CMainDlg::RestorePlacement()
{
    CWindowPlacement::RestorePlacement(*this, QString::fromLatin1(CWindowPlacement::kMainDlg));
}
