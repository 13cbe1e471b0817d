#include "app/LogbookApp.h"

#include "app/RegistryAccess.h"
#include "desktop/HelpWindow.h"
#include "index/MainDlg.h"
#include "platform/Help.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "res/MainTemplate.h"
#include "res/StringTable.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

bool CLogbookApp::InitInstance()
{
    if (GetIEMajorVersion() < 4)
        AfxMessageBox(CStringTable::Load(IDS_ONLINEHILFE));
    CProfile::SetRegistryKey(QStringLiteral("Kimmwerk"));
    // Every window of the program carries the program icon; the window manager shows it on the task
    // bar and for a minimised window.
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(IDR_ICON_PROGRAM)));
    // The program's help command: F1 in any dialog opens the help window at that dialog's page.
    SetHelpHandler([](int nTemplateId, QWidget* pFrom) { CHelpWindow::ShowHelp(nTemplateId, pFrom); });
    {
        CMainDlg dlg;
        dlg.DoModal();
    }
    return false;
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
