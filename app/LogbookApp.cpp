#include "app/LogbookApp.h"

#include "app/RegistryAccess.h"
#include "backup/AutomaticBackup.h"
#include "backup/JournalGuard.h"
#include "desktop/HelpWindow.h"
#include "index/MainDlg.h"
#include "logbook/LogbookFile.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "res/MainTemplate.h"
#include "res/StringTable.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

bool CLogbookApp::InitInstance()
{
    LoadQtTranslations();
    if (GetIEMajorVersion() < 4)
        AfxMessageBox(CStringTable::Load(IDS_ONLINEHILFE));
    CProfile::SetRegistryKey(QStringLiteral("Kimmwerk"));
    // Every window of the program carries the program icon; the window manager shows it on the task
    // bar and for a minimised window.
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(IDR_ICON_PROGRAM)));
    // The installed menu entry, by which a desktop finds the icon and the name for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.kimmwerk.zielheft"));
    // The program's help command: F1 in any dialog opens the help window at that dialog's page.
    SetHelpHandler([](int nTemplateId, QWidget* pFrom) { CHelpWindow::ShowHelp(nTemplateId, pFrom); });
    // Nothing opens the log book before a journal lying beside it has been looked at. What had to be
    // settled is told once the window stands, and for an open long after the start (the list read
    // again) as soon as that open is done.
    CJournalGuard::Install(
        [](const QString& notice) { QTimer::singleShot(0, [notice] { AfxMessageBox(notice); }); });
    const QString logbook = CLogbookFile::InWorkingFolder();
    // Taken before anything opens the file, so that every write of this run counts, of whatever kind.
    const QByteArray markAtStart = CAutomaticBackup::ChangeMark(logbook);
    {
        CMainDlg dlg;
        dlg.DoModal();
    }
    BackupAfterRun(logbook, markAtStart);
    return false;
}

void CLogbookApp::BackupAfterRun(const QString& logbook, const QByteArray& markAtStart)
{
    const QByteArray markNow = CAutomaticBackup::ChangeMark(logbook);
    if (markNow.isEmpty() || markNow == markAtStart)
        return;
    const int nKeep = CAutomaticBackup::KeepSetting(QCoreApplication::organizationName(),
                                                    QCoreApplication::applicationName());
    QString made;
    QString error;
    CLogbookBackup::SResult result;
    if (!CAutomaticBackup::Make(logbook, nKeep, made, result, error))
        AfxMessageBox(error + QStringLiteral(" Ihr Schießbuch selbst ist unverändert."));
}

bool CLogbookApp::LoadQtTranslations()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    // The application owns the translator, so it lives as long as the texts it translates; its name
    // marks it as installed.
    const QString name = QStringLiteral("zielheft-qtbase-de");
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(application);
    translator->setObjectName(name);
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

int CLogbookApp::GetIEMajorVersion()
{
    int version = 3;
    CRegistryAccess registry(HKEY_LOCAL_MACHINE);
    const QString key = QStringLiteral("Software\\Microsoft\\Internet Explorer");
    if (registry.KeyExists(HKEY_LOCAL_MACHINE, key) && registry.Open(HKEY_LOCAL_MACHINE, key)) {
        QString text;
        registry.ReadString(QStringLiteral("Version"), text);
        // "%i" reads decimal, hexadecimal after 0x and octal after 0, so "08.5" gives 0.
        int scanned = 0;
        const QByteArray bytes = text.toLocal8Bit();
        if (std::sscanf(bytes.constData(), "%i", &scanned) == 1)
            version = scanned;
        registry.Close();
    }
    return version;
}

QString CLogbookApp::ApplicationNameFrom(const QString& executablePath)
{
    return QFileInfo(executablePath).completeBaseName();
}
