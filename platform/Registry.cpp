#include "platform/Registry.h"

#include <cstring>
#include <set>

struct RegistryKeyHandle
{
    std::shared_ptr<CRegistryStore> store; // keeps the key alive if the store is replaced meanwhile
    const CRegistryStore::Key* key;
};

namespace {

std::shared_ptr<CRegistryStore> s_store;
std::set<HKEY> s_open;

const std::shared_ptr<CRegistryStore>& Store()
{
    if (!s_store)
        s_store = CRegistryStore::Default();
    return s_store;
}

bool IsRoot(HKEY key)
{
    return key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE;
}

} // namespace

std::shared_ptr<CRegistryStore> CRegistryStore::Default()
{
    auto store = std::make_shared<CRegistryStore>();
    // The online help is shown by Qt's own viewer, so its version stands for the browser's.
    store->SetString(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Internet Explorer"),
                     QStringLiteral("Version"), QString::fromLatin1(qVersion()));
    return store;
}

QString CRegistryStore::Normalised(HKEY root, const QString& path)
{
    QString key = path.toLower();
    while (key.endsWith(u'\\'))
        key.chop(1);
    return QString::number(reinterpret_cast<quintptr>(root)) + u'|' + key;
}

CRegistryStore::Key& CRegistryStore::AddKey(HKEY root, const QString& path, bool writable)
{
    Key& key = m_keys[Normalised(root, path)];
    key.writable = writable;
    return key;
}

void CRegistryStore::SetString(HKEY root, const QString& path, const QString& name, const QString& text)
{
    Key& key = m_keys[Normalised(root, path)];
    Value value;
    value.type = REG_SZ;
    value.data = text.toLocal8Bit();
    value.data.append('\0');
    key.values[name.toLower()] = value;
}

const CRegistryStore::Key* CRegistryStore::FindKey(HKEY root, const QString& path) const
{
    const auto found = m_keys.find(Normalised(root, path));
    return found == m_keys.end() ? nullptr : &found->second;
}

void SetRegistryStore(std::shared_ptr<CRegistryStore> store)
{
    s_store = std::move(store);
}

long RegOpenKeyExA(HKEY root, const QString& subKey, unsigned long, unsigned long access, HKEY* result)
{
    if (!result || !IsRoot(root))
        return ERROR_INVALID_HANDLE;
    const CRegistryStore::Key* key = Store()->FindKey(root, subKey);
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    // Only reading is ever allowed on a key the store marks read-only.
    if (!key->writable && (access & ~KEY_READ) != 0)
        return ERROR_ACCESS_DENIED;
    auto* handle = new RegistryKeyHandle{Store(), key};
    s_open.insert(handle);
    *result = handle;
    return ERROR_SUCCESS;
}

long RegQueryValueExA(HKEY key, const QString& name, unsigned long*, unsigned long* type, unsigned char* data,
                      unsigned long* size)
{
    if (!s_open.count(key))
        return ERROR_INVALID_HANDLE;
    const auto found = key->key->values.find(name.toLower());
    if (found == key->key->values.end())
        return ERROR_FILE_NOT_FOUND;
    const CRegistryStore::Value& value = found->second;
    if (type)
        *type = value.type;
    const unsigned long needed = static_cast<unsigned long>(value.data.size());
    if (!size)
        return data ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
    const unsigned long offered = *size;
    *size = needed;
    if (!data)
        return ERROR_SUCCESS;
    // The text call keeps one byte for a terminating zero of its own beyond the stored value, so a text
    // value needs room for one byte more than its size.
    const unsigned long room = value.type == REG_SZ ? needed + 1 : needed;
    if (room > offered)
        return ERROR_MORE_DATA;
    std::memcpy(data, value.data.constData(), needed);
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key)
{
    if (IsRoot(key))
        return ERROR_SUCCESS;
    if (!s_open.erase(key))
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}

int RegOpenKeyCount()
{
    return static_cast<int>(s_open.size());
}
