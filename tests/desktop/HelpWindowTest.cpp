#include "desktop/HelpWindow.h"
#include "support/LogbookTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

class HelpWindowTest : public CLogbookTest
{
protected:
    ~HelpWindowTest() override { delete CHelpWindow::Current(); }

    static QString PageText(const QUrl& page)
    {
        QFile file(QLatin1Char(':') + page.path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }
};

// Every dialog of the program, by its template number, and a word its page must explain.
struct DialogPage
{
    int nTemplateId;
    const char* mustSay;
};
const DialogPage s_dialogs[] = {
    {102, "Starte Suche"},       {130, "Neuer Eintrag"},        {133, "Escape"},
    {135, "Eintrag bearbeiten"}, {136, "rückgängig"},           {147, "als Standard definieren"},
    {149, "Bewölkung"},          {150, "Serienrechner"},        {160, "Aktualisieren"},
    {161, "erlaubnispflichtig"}, {170, "Reaktivieren"},         {171, "Waffenbesitzkarte"},
    {172, "Innenzehn"},          {173, "Mittlerer Treffpunkt"},
};

} // namespace

TEST_F(HelpWindowTest, EveryDialogHasAGermanPageThatLeadsBackToTheContents)
{
    const QString contents = PageText(CHelpWindow::ContentsPage());
    ASSERT_FALSE(contents.isEmpty());
    for (const DialogPage& d : s_dialogs) {
        const QUrl page = CHelpWindow::PageFor(d.nTemplateId);
        ASSERT_TRUE(CHelpWindow::HasPage(page)) << d.nTemplateId;
        const QString text = PageText(page);
        EXPECT_TRUE(text.contains(QString::fromUtf8(d.mustSay))) << d.nTemplateId << " lacks " << d.mustSay;
        EXPECT_TRUE(text.contains(QStringLiteral("lang=\"de\""))) << d.nTemplateId;
        EXPECT_TRUE(text.contains(QStringLiteral("href=\"start.html\""))) << d.nTemplateId;
        EXPECT_TRUE(contents.contains(QStringLiteral("href=\"%1.html\"").arg(d.nTemplateId)))
            << "the contents lack " << d.nTemplateId;
    }
}

TEST_F(HelpWindowTest, EveryLinkLeadsToAPageThatExists)
{
    const QDir pages(QStringLiteral(":/help"));
    const QStringList files = pages.entryList({QStringLiteral("*.html")});
    ASSERT_GE(files.size(), int(std::size(s_dialogs)) + 1);
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    for (const QString& file : files) {
        const QString text = PageText(QUrl(QStringLiteral("qrc:/help/") + file));
        for (const QRegularExpressionMatch& m : link.globalMatch(text))
            EXPECT_TRUE(pages.exists(m.captured(1)))
                << file.toStdString() << " -> " << m.captured(1).toStdString();
    }
}

TEST_F(HelpWindowTest, TheIndexPagesTellWhereTheLogBookLivesAndHowTheSearchPatternsWork)
{
    const QString index = PageText(CHelpWindow::PageFor(102));
    for (const char* word : {"Zheft.mdb", "~/Zielheft", "<code>*</code>", "<code>?</code>", "<code>#</code>",
                             "<code>[abc]</code>", "Überschrift"})
        EXPECT_TRUE(index.contains(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(PageText(CHelpWindow::ContentsPage()).contains(QStringLiteral("Zheft.mdb")));
}

TEST_F(HelpWindowTest, OpensAtTheDialogsPageAndKeepsOneWindow)
{
    CHelpWindow* help = CHelpWindow::ShowHelp(102);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(CHelpWindow::Current(), help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Hilfe"));
    EXPECT_EQ(help->Page(), CHelpWindow::PageFor(102));
    EXPECT_TRUE(help->Browser().toPlainText().contains(QStringLiteral("Starte Suche")));
    // The working folder's log book is named below the page.
    EXPECT_TRUE(help->findChild<QLabel*>()->text().contains(
        QDir::toNativeSeparators(QDir(log.Dir()).absoluteFilePath(QStringLiteral("Zheft.mdb")))));

    EXPECT_EQ(CHelpWindow::ShowHelp(136), help);
    EXPECT_EQ(help->Page(), CHelpWindow::PageFor(136));
    EXPECT_TRUE(help->Browser().toPlainText().contains(QStringLiteral("endgültig löschen?")));

    // A link on the page leads to the contents.
    help->Browser().setSource(QUrl(QStringLiteral("start.html")));
    EXPECT_TRUE(help->Browser().toPlainText().contains(QStringLiteral("So schreiben Sie ein Training auf")));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(HelpWindowTest, ADialogWithoutAPageGetsAMessageAndNoEmptyWindow)
{
    EXPECT_EQ(CHelpWindow::ShowHelp(999), nullptr);
    EXPECT_EQ(CHelpWindow::Current(), nullptr);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("keine Hilfeseite")));
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("999")));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
}
