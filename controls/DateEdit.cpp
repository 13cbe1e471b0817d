/*
 * Configures the masked edit for a ten-character date and passes values through the base class's
 * format and parse helpers. Painting runs in two passes, and a flag tells the style option which
 * one is active.
 */
#include "controls/DateEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

CDateEdit::CDateEdit(QWidget* parent) : CMaskEdit(parent)
{
    m_bUseMask = true;
    m_bDateRules = true;
    // The date rules test digits at fixed positions 0, 1, 3 and 4, so the points must stay at 2
    // and 5. Typing 3 first leaves only 0 or 1 for the second digit.
    m_strMask = QStringLiteral("00.00.0000");
    m_strTemplate = QStringLiteral("__.__.____");
    setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
}

void CDateEdit::SetDateValue(const COleDateTime& value)
{
    SetFieldText(FormatFieldText(value, FieldKind::Date));
}

QString CDateEdit::GetDateText() const
{
    return m_strText;
}

COleDateTime CDateEdit::GetDateValue() const
{
    return ParseFieldText(m_strText);
}

COleDateTime CDateEdit::ReadDateFromWindow() const
{
    return ParseFieldText(text());
}

void CDateEdit::paintEvent(QPaintEvent* pEvent)
{
    OnPaint(pEvent);
}

void CDateEdit::OnPaint(QPaintEvent* pEvent)
{
    m_bPaintingSurface = true;
    QLineEdit::paintEvent(pEvent);
    // Cleared before the option is filled below, or the frame would be drawn with width 0.
    m_bPaintingSurface = false;
    if (!hasFrame())
        return;
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
}

void CDateEdit::initStyleOption(QStyleOptionFrame* pOption) const
{
    CMaskEdit::initStyleOption(pOption);
    // While the line edit paints its surface the frame is left out; it is drawn once, afterwards.
    if (m_bPaintingSurface) {
        // Saved before it is zeroed, as the inset needs it: width 2 turns a 100 by 24 rectangle
        // into 96 by 20.
        const int nWidth = pOption->lineWidth;
        pOption->lineWidth = 0;
        pOption->rect.adjust(nWidth, nWidth, -nWidth, -nWidth);
    }
}
