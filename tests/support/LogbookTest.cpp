#include "support/LogbookTest.h"

#include "platform/Profile.h"
#include "platform/SystemMetrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

CLogbookTest::CLogbookTest()
{
    const QString settingsDir = QDir(log.Dir()).filePath(QStringLiteral("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir);
    CProfile::SetRegistryKey(QStringLiteral("Kimmwerk"));
    SetScreenSizeOverride(QSize(1024, 768));
}

CLogbookTest::~CLogbookTest()
{
    SetScreenSizeOverride(QSize());
}

QString CLogbookTest::SettingsFile() const
{
    return QDir(log.Dir()).filePath(
        QStringLiteral("settings/Kimmwerk/%1.conf").arg(QCoreApplication::applicationName()));
}
