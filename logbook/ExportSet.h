#pragma once

#include "logbook/CompleteSet.h"

#include <QString>

// The entry set an export walks: over the log book the caller named, without a name over the one of
// the working folder, so that the command line can export any file.
class CExportSet : public CCompleteSet
{
public:
    explicit CExportSet(const QString& path) : m_strPath(path) {}
    QString GetDefaultDBName() const override
    {
        return m_strPath.isEmpty() ? CCompleteSet::GetDefaultDBName() : m_strPath;
    }

private:
    QString m_strPath;
};
