#include "support/ReadOnlyLogbook.h"

#include "dao/DaoWorkspace.h"
#include "logbook/CompleteSet.h"
#include "support/TempLogbook.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

CReadOnlyLogbook::CReadOnlyLogbook(const CTempLogbook& log) : m_path(log.Path())
{
    const bool bRoot = geteuid() == 0;
    if (!bRoot) {
        EXPECT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    m_pHolder = std::make_unique<CCompleteSet>();
    m_pHolder->Open();
    if (bRoot)
        sqlite3_exec(CDaoWorkspace::Handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
}

CReadOnlyLogbook::~CReadOnlyLogbook()
{
    m_pHolder.reset();
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}
