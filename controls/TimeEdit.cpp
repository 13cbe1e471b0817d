#include "controls/TimeEdit.h"

CTimeEdit::CTimeEdit(QWidget* parent) : CMaskEdit(parent)
{
    m_bUseMask = true;
    m_bDateRules = false;
    m_strMask = QStringLiteral("00:00");
    m_strTemplate = QStringLiteral("__:__");
    setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
}

void CTimeEdit::SetTimeValue(const COleDateTime& value)
{
    SetFieldText(FormatFieldText(value, FieldKind::Time));
}

QString CTimeEdit::GetTimeText() const
{
    return m_strText;
}

COleDateTime CTimeEdit::GetTimeValue() const
{
    return ParseFieldText(m_strText);
}
