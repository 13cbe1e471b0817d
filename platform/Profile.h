#pragma once

#include <QString>

// The per-user settings: one group per section below the registry key and the application name
// (~/.config/<key>/<application>.conf here, the registry on Windows).
class CProfile
{
public:
    // Names the registry key; until then settings go below the application name alone.
    static void SetRegistryKey(const QString& key);
    // The stored integer, or defaultValue when it is missing, unreadable or not a number.
    static int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
    // Whether the value reached the store.
    static bool WriteProfileInt(const QString& section, const QString& entry, int value);
};
