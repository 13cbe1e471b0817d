#include "desktop/InfoDlg.h"

#include "desktop/VersionLine.h"
#include "res/InfoTemplate.h"

#include <QPainter>

CInfoDlg::CInfoDlg(QWidget* parent) : CDialog(kInfoTemplate, parent)
{
}

CInfoDlg::~CInfoDlg() = default;

void CInfoDlg::BindMessages()
{
    // "Ok" lies on the picture and does what a click on the picture does.
    OnClicked(Info::IDC_OK, &CInfoDlg::OnOkButton);
}

bool CInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bmpPicture = QPixmap(QString::fromLatin1(IDR_BITMAP_SPLASH));
    return true;
}

void CInfoDlg::OnOkButton()
{
    OnOK();
}

void CInfoDlg::OnDrawItem(int, DRAWITEMSTRUCT* lpDrawItemStruct)
{
    if (lpDrawItemStruct->itemAction == ODA_FOCUS)
        return;
    if (m_bmpPicture.isNull())
        return;
    QPainter& dc = *lpDrawItemStruct->pDC;
    const QRect& item = lpDrawItemStruct->rcItem;
    // Unscaled, from the picture's top left corner, as much as the button covers.
    dc.setCompositionMode(QPainter::CompositionMode_Source);
    dc.drawPixmap(item.topLeft(), m_bmpPicture, QRect(QPoint(0, 0), item.size()));
    dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
    dc.setPen(Qt::black);
    DrawVersionLine(dc);
}
