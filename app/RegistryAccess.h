#pragma once

#include "platform/Registry.h"

#include <QString>

// A registry key held by one object, with the result of the last operation kept for the caller.
class CRegistryAccess
{
public:
    explicit CRegistryAccess(HKEY root);
    ~CRegistryAccess();
    CRegistryAccess(const CRegistryAccess&) = delete;
    CRegistryAccess& operator=(const CRegistryAccess&) = delete;

    // Whether path exists below root and may be opened with full access; holds no key afterwards.
    bool KeyExists(HKEY root, const QString& path);
    bool Open(HKEY root, const QString& path);
    // The text value name, up to its first zero byte; text is left alone on failure.
    bool ReadString(const QString& name, QString& text);
    void Close();

    long m_lLastResult = 0;
    unsigned long m_dwLastType = 0;
    unsigned long m_dwLastSize = 0;
    HKEY m_hKey;
    QString m_strPath;
};
