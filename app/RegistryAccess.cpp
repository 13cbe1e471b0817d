/*
 * Keeps one registry key handle: Open fills m_hKey, ReadString reads through it, and Close or the
 * destructor gives it back. Open and ReadString leave their outcome in the last-result fields.
 */
#include "app/RegistryAccess.h"

#include <array>
#include <cstring>

CRegistryAccess::CRegistryAccess(HKEY root) : m_hKey(root)
{
}

CRegistryAccess::~CRegistryAccess()
{
    Close();
}

bool CRegistryAccess::KeyExists(HKEY root, const QString& path)
{
    const long result = RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &m_hKey);
    if (result == ERROR_SUCCESS) {
        Close();
        return true;
    }
    // Only a failed probe is recorded; after a successful one the fields still describe the
    // operation before it.
    m_lLastResult = result;
    m_dwLastType = 0;
    m_dwLastSize = 0;
    return false;
}

bool CRegistryAccess::Open(HKEY root, const QString& path)
{
    m_strPath = path;
    m_lLastResult = RegOpenKeyExA(root, path, 0, KEY_ALL_ACCESS, &m_hKey);
    m_dwLastSize = 0;
    m_dwLastType = 0;
    return m_lLastResult == ERROR_SUCCESS;
}

bool CRegistryAccess::ReadString(const QString& name, QString& text)
{
    std::array<unsigned char, 200> buffer{};
    unsigned long size = static_cast<unsigned long>(buffer.size());
    unsigned long type = 0;
    // size goes in as the room in the buffer, 200 bytes, and comes back as the value's size.
    m_lLastResult = RegQueryValueExA(m_hKey, name, nullptr, &type, buffer.data(), &size);
    m_dwLastType = type;
    m_dwLastSize = size;
    if (m_lLastResult != ERROR_SUCCESS)
        return false;
    // A value need not end in a zero byte; never read beyond what was delivered.
    const std::size_t delivered = std::min<std::size_t>(size, buffer.size());
    // The four bytes "9.0" plus zero give length 3; four bytes without a zero give 4.
    const void* zero = std::memchr(buffer.data(), 0, delivered);
    const std::size_t length = zero ? static_cast<const unsigned char*>(zero) - buffer.data() : delivered;
    text =
        QString::fromLocal8Bit(reinterpret_cast<const char*>(buffer.data()), static_cast<qsizetype>(length));
    return true;
}

void CRegistryAccess::Close()
{
    // The null check lets the destructor follow an explicit Close without releasing the handle
    // twice.
    if (m_hKey) {
        RegCloseKey(m_hKey);
        m_hKey = nullptr;
    }
}
