#pragma once

#include <QLabel>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

// The program's help: German pages bundled with the program, one for each dialog and a start page
// with the contents. One help window serves the whole program; F1 brings it up at the page of the
// dialog it was pressed in.
class CHelpWindow : public QWidget
{
    Q_OBJECT

public:
    ~CHelpWindow() override;

    // Shows the page of dialog nTemplateId; pFrom is the dialog that asked (the window stays usable
    // while that dialog is modal). A dialog without a page gets a message instead of an empty window;
    // then the result is nullptr.
    static CHelpWindow* ShowHelp(int nTemplateId, QWidget* pFrom = nullptr);
    // The start page with the contents.
    static CHelpWindow* ShowContents(QWidget* pFrom = nullptr);
    // The help window that is open, or nullptr.
    static CHelpWindow* Current();

    // The page of dialog nTemplateId, whether or not the program has it.
    static QUrl PageFor(int nTemplateId);
    static QUrl ContentsPage();
    static bool HasPage(const QUrl& page);

    // The page shown now.
    QUrl Page() const { return m_browser.source(); }
    QTextBrowser& Browser() { return m_browser; }

private:
    CHelpWindow();
    static CHelpWindow* Show(const QUrl& page, QWidget* pFrom);

    QTextBrowser m_browser;
    QLabel m_logbook;
};
