#pragma once

#include <QString>
#include <memory>

class CCompleteSet;
class CTempLogbook;

// Makes the log book read-only while the object lives, with a record set holding the connection. The
// super-user writes to any file, so for root the connection itself is made read-only; everyone else
// meets the file's permissions.
class CReadOnlyLogbook
{
public:
    explicit CReadOnlyLogbook(const CTempLogbook& log);
    ~CReadOnlyLogbook();
    CReadOnlyLogbook(const CReadOnlyLogbook&) = delete;
    CReadOnlyLogbook& operator=(const CReadOnlyLogbook&) = delete;

private:
    QString m_path;
    std::unique_ptr<CCompleteSet> m_pHolder;
};
