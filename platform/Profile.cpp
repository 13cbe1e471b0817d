#include "platform/Profile.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

QSettings OpenSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName());
}

} // namespace

void CProfile::SetRegistryKey(const QString& key)
{
    QCoreApplication::setOrganizationName(key);
}

int CProfile::GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    QSettings settings = OpenSettings();
    if (settings.status() != QSettings::NoError)
        return defaultValue;
    const QVariant value = settings.value(section + u'/' + entry);
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const QString text = value.toString().trimmed();
    const int number = text.toInt(&ok);
    return ok ? number : defaultValue;
}

bool CProfile::WriteProfileInt(const QString& section, const QString& entry, int value)
{
    QSettings settings = OpenSettings();
    settings.setValue(section + u'/' + entry, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
