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
    FitToPicture();
    return true;
}

void CInfoDlg::FitToPicture()
{
    // The box is drawn around the picture's pixels, not around the dialog font: its units are those
    // of the font the picture was laid out for, six pixels to four units across and thirteen to eight
    // down. So the picture fills the box, and "Ok" sits in the picture's top right corner, whatever
    // font the desktop gives the dialog.
    const auto toPixels = [](const QRect& units) {
        return QRect(units.x() * 6 / 4, units.y() * 13 / 8, units.width() * 6 / 4, units.height() * 13 / 8);
    };
    for (const ControlTemplate& control : Template().controls) {
        if (QWidget* item = GetDlgItem(control.id))
            item->setGeometry(toPixels(control.place));
    }
    setFixedSize(toPixels(QRect(QPoint(0, 0), Template().size)).size());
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
