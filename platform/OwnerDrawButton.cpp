#include "platform/OwnerDrawButton.h"

#include <QPainter>

COwnerDrawButton::COwnerDrawButton(int nID, const QString& text, DrawItem drawItem, QWidget* parent)
    : QPushButton(text, parent), m_nID(nID), m_drawItem(std::move(drawItem))
{
    setFlat(true);
}

void COwnerDrawButton::focusInEvent(QFocusEvent* event)
{
    m_bFocusOnly = true;
    QPushButton::focusInEvent(event);
}

void COwnerDrawButton::focusOutEvent(QFocusEvent* event)
{
    m_bFocusOnly = true;
    QPushButton::focusOutEvent(event);
}

void COwnerDrawButton::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    const bool bFresh = m_lastDrawn.isNull() || m_lastDrawn.deviceIndependentSize().toSize() != size();
    if (bFresh) {
        m_lastDrawn = QPixmap(size() * ratio);
        m_lastDrawn.setDevicePixelRatio(ratio);
        m_lastDrawn.fill(Qt::transparent);
    }
    unsigned action = ODA_DRAWENTIRE;
    if (!bFresh && isDown() != m_bWasDown)
        action = ODA_SELECT;
    else if (!bFresh && m_bFocusOnly)
        action = ODA_FOCUS;
    m_bFocusOnly = false;
    m_bWasDown = isDown();

    if (m_drawItem) {
        QPainter dc(&m_lastDrawn);
        DRAWITEMSTRUCT dis{m_nID, action,
                           (isDown() ? ODS_SELECTED : 0u) | (hasFocus() ? ODS_FOCUS : 0u) |
                               (isEnabled() ? 0u : ODS_DISABLED),
                           &dc, rect()};
        m_drawItem(dis);
    }
    QPainter(this).drawPixmap(0, 0, m_lastDrawn);
}
