#include "platform/MessageBox.h"
#include "support/LogbookTest.h"

#include <QCoreApplication>

class MessageBoxTest : public CLogbookTest
{
};

TEST_F(MessageBoxTest, BoxCarriesApplicationNameAndWarningIconByDefault)
{
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Bitte eine Veranstaltung eingeben")), IDOK);
    AfxMessageBox(QStringLiteral("Interner Fehler 7"), MB_ICONSTOP);
    AfxMessageBox(QStringLiteral("ohne Symbol"), MB_OK);

    ASSERT_EQ(messages.Messages().size(), 3u);
    EXPECT_EQ(messages.Messages()[0].caption, QCoreApplication::applicationName());
    EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("Bitte eine Veranstaltung eingeben"));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(messages.Messages()[1].icon, MB_ICONSTOP);
    EXPECT_EQ(messages.Messages()[2].icon, MB_ICONEXCLAMATION) << "a box without icon warns";
}

TEST_F(MessageBoxTest, BeepsAreRecordedNotSounded)
{
    MessageBeep();
    MessageBeep();
    EXPECT_EQ(messages.Beeps(), 2);
}
