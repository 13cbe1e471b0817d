#include "support/RecordingMessages.h"

CRecordingMessages::CRecordingMessages() : m_pPrevious(SetMessageSeam(this))
{
}

CRecordingMessages::~CRecordingMessages()
{
    SetMessageSeam(m_pPrevious);
}

void CRecordingMessages::ShowMessage(const QString& caption, const QString& text, unsigned icon)
{
    m_messages.push_back({caption, text, icon});
}

void CRecordingMessages::Clear()
{
    m_messages.clear();
    m_nBeeps = 0;
}
