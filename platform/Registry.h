#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>

// The few registry calls the start check needs, over a store that tests can replace. On this platform
// the machine-wide part holds the one value the start check reads: the version of the help viewer
// the program ships with.

struct RegistryKeyHandle;
using HKEY = RegistryKeyHandle*;

HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(0x80000001u);
HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(0x80000002u);

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_MORE_DATA = 234;

constexpr unsigned long KEY_READ = 0x20019;
constexpr unsigned long KEY_ALL_ACCESS = 0xF003F;

constexpr unsigned long REG_NONE = 0;
constexpr unsigned long REG_SZ = 1;
constexpr unsigned long REG_DWORD = 4;

// What the registry holds: keys by root and path (case-insensitive, as the registry compares them),
// each with named values and whether full access to it is allowed.
class CRegistryStore
{
public:
    struct Value
    {
        unsigned long type = REG_NONE;
        QByteArray data; // text values include their terminating zero
    };
    struct Key
    {
        bool writable = true;
        std::map<QString, Value> values; // names in lower case
    };

    // The store the program starts with: the help viewer's version as a text value.
    static std::shared_ptr<CRegistryStore> Default();

    Key& AddKey(HKEY root, const QString& path, bool writable = true);
    void SetString(HKEY root, const QString& path, const QString& name, const QString& text);
    const Key* FindKey(HKEY root, const QString& path) const;

private:
    static QString Normalised(HKEY root, const QString& path);
    std::map<QString, Key> m_keys;
};

// Puts store in place of the registry; nullptr brings the default store back.
void SetRegistryStore(std::shared_ptr<CRegistryStore> store);

long RegOpenKeyExA(HKEY root, const QString& subKey, unsigned long options, unsigned long access,
                   HKEY* result);
// data may be null to ask for the size only; size is the buffer's size in, the value's size out.
long RegQueryValueExA(HKEY key, const QString& name, unsigned long* reserved, unsigned long* type,
                      unsigned char* data, unsigned long* size);
long RegCloseKey(HKEY key);
// How many keys opened through RegOpenKeyExA are open now (tests look for leaks and double closes).
int RegOpenKeyCount();
