#pragma once

#include "support/RecordingMessages.h"
#include "support/TempLogbook.h"

#include <QSize>
#include <gtest/gtest.h>

// The fixture of every widget test: a working folder with an empty log book, the settings kept inside
// that folder, message boxes and beeps recorded, and a primary screen of 1024 × 768.
class CLogbookTest : public ::testing::Test
{
protected:
    CLogbookTest();
    ~CLogbookTest() override;

    // The settings file the program writes for its application name.
    QString SettingsFile() const;

    CTempLogbook log;
    CRecordingMessages messages;
};
