#include "desktop/SplashWnd.h"

#include "desktop/VersionLine.h"
#include "platform/SystemMetrics.h"
#include "res/InfoTemplate.h"

#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

namespace {
QPointer<CSplashWnd> s_pSplash;
QString s_strPicturePath;
} // namespace

CSplashWnd::CSplashWnd() = default;

CSplashWnd::~CSplashWnd()
{
    if (s_pSplash == this)
        s_pSplash = nullptr;
}

CSplashWnd* CSplashWnd::Current()
{
    return s_pSplash;
}

void CSplashWnd::SetPicturePath(const QString& strPath)
{
    s_strPicturePath = strPath;
}

void CSplashWnd::ShowSplash(QWidget* pOwner)
{
    auto* pSplash = new CSplashWnd;
    s_pSplash = pSplash;
    if (!pSplash->CreateSplash(pOwner)) {
        delete pSplash;
        return;
    }
    pSplash->repaint();
}

bool CSplashWnd::CreateSplash(QWidget* pOwner)
{
    m_bmpSplash =
        QPixmap(s_strPicturePath.isEmpty() ? QString::fromLatin1(IDR_BITMAP_SPLASH) : s_strPicturePath);
    if (m_bmpSplash.isNull())
        return false;
    // A window of the owner's that goes with it. It is a window the window manager leaves alone, above
    // the others, and one no window system activates: the keyboard stays with the owner.
    setParent(pOwner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(m_bmpSplash.deviceIndependentSize().toSize());
    const QRect area = GetWorkArea();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    startTimer(m_nShowMillis, Qt::PreciseTimer); // a coarse timer may end the two seconds early
    show();
    return true;
}

void CSplashWnd::CloseSplash()
{
    QWidget* pOwner = parentWidget();
    hide();
    if (pOwner && pOwner->isVisible())
        pOwner->repaint();
    // The object ends with its window, once the events already on their way to it are done.
    deleteLater();
}

void CSplashWnd::timerEvent(QTimerEvent* event)
{
    killTimer(event->timerId());
    CloseSplash();
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.drawPixmap(0, 0, m_bmpSplash);
    dc.setPen(Qt::black);
    DrawVersionLine(dc);
}
