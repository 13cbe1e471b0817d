#pragma once

#include "platform/MessageBox.h"

#include <QString>
#include <vector>

// Takes the place of real message boxes and beeps while it lives, and remembers every one of them.
class CRecordingMessages : public CMessageSeam
{
public:
    struct Message
    {
        QString caption;
        QString text;
        unsigned icon;
    };

    CRecordingMessages();
    ~CRecordingMessages() override;

    void ShowMessage(const QString& caption, const QString& text, unsigned icon) override;
    void Beep() override { ++m_nBeeps; }

    const std::vector<Message>& Messages() const { return m_messages; }
    int Beeps() const { return m_nBeeps; }
    void Clear();

private:
    CMessageSeam* m_pPrevious;
    std::vector<Message> m_messages;
    int m_nBeeps = 0;
};
