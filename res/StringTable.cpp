#include "res/StringTable.h"

QString CStringTable::Load(int id)
{
    switch (id) {
    case IDS_PROGRAMMNAME:
        return QStringLiteral("Zielheft");
    case IDS_ONLINEHILFE:
        return QStringLiteral(
            "Onlinehilfe nicht verfügbar, bitte Internet Explorer Version 4 oder höher installieren");
    default:
        return {};
    }
}
