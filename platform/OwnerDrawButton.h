#pragma once

#include "platform/OwnerDraw.h"

#include <QPixmap>
#include <QPushButton>
#include <functional>

// A push button its dialog paints. Every paint becomes one draw request; a request that only reports
// a change of the keyboard focus is marked as such. The button keeps what its owner drew last, so a
// request the owner answers with nothing leaves the last picture on the screen.
class COwnerDrawButton : public QPushButton
{
    Q_OBJECT

public:
    using DrawItem = std::function<void(DRAWITEMSTRUCT&)>;
    COwnerDrawButton(int nID, const QString& text, DrawItem drawItem, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_nID;
    DrawItem m_drawItem;
    QPixmap m_lastDrawn;
    bool m_bFocusOnly = false; // the focus changed and nothing else since the last paint
    bool m_bWasDown = false;
};
