#include "desktop/HelpWindow.h"

#include "logbook/LogbookFile.h"
#include "platform/MessageBox.h"
#include "res/MainTemplate.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QPointer<CHelpWindow> s_pHelp;

QString ResourcePath(const QUrl& page)
{
    return QLatin1Char(':') + page.path();
}
} // namespace

CHelpWindow::CHelpWindow()
{
    setWindowTitle(QStringLiteral(" Kimmwerk Zielheft - Hilfe"));
    setWindowIcon(QIcon(QString::fromLatin1(IDR_ICON_PROGRAM)));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&m_browser);
    layout->addWidget(&m_logbook);
    m_browser.setOpenLinks(true);
    m_browser.setOpenExternalLinks(false);
    // The help names the log book the program works on now, wherever it was started.
    m_logbook.setTextFormat(Qt::PlainText);
    m_logbook.setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_logbook.setText(QStringLiteral("Ihr Schießbuch: ") +
                      QDir::toNativeSeparators(CLogbookFile::InWorkingFolder()));
    resize(640, 600);
}

CHelpWindow::~CHelpWindow()
{
    if (s_pHelp == this)
        s_pHelp = nullptr;
}

CHelpWindow* CHelpWindow::Current()
{
    return s_pHelp;
}

QUrl CHelpWindow::PageFor(int nTemplateId)
{
    return QUrl(QStringLiteral("qrc:/help/%1.html").arg(nTemplateId));
}

QUrl CHelpWindow::ContentsPage()
{
    return QUrl(QStringLiteral("qrc:/help/start.html"));
}

bool CHelpWindow::HasPage(const QUrl& page)
{
    return QFile::exists(ResourcePath(page));
}

CHelpWindow* CHelpWindow::ShowHelp(int nTemplateId, QWidget* pFrom)
{
    const QUrl page = PageFor(nTemplateId);
    if (!HasPage(page)) {
        AfxMessageBox(QStringLiteral("Zu diesem Fenster gibt es keine Hilfeseite (Fenster Nr. %1). "
                                     "Die Übersicht der Hilfe öffnet sich mit F1 im Hauptfenster.")
                          .arg(nTemplateId));
        return nullptr;
    }
    return Show(page, pFrom);
}

CHelpWindow* CHelpWindow::ShowContents(QWidget* pFrom)
{
    return Show(ContentsPage(), pFrom);
}

CHelpWindow* CHelpWindow::Show(const QUrl& page, QWidget* pFrom)
{
    if (!s_pHelp)
        s_pHelp = new CHelpWindow;
    CHelpWindow* pHelp = s_pHelp;
    // A modal dialog blocks every window but its own: the help becomes a window of the dialog that
    // asked, so it can be scrolled and its links followed while that dialog is open.
    QWidget* pOwner = pFrom ? pFrom->window() : nullptr;
    if (pHelp->parentWidget() != pOwner) {
        const QRect place = pHelp->geometry();
        const bool bWasShown = pHelp->isVisible();
        pHelp->setParent(pOwner, Qt::Window);
        if (bWasShown)
            pHelp->setGeometry(place);
    }
    pHelp->m_browser.setSource(page);
    pHelp->show();
    pHelp->raise();
    pHelp->activateWindow();
    return pHelp;
}
