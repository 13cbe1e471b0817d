#include "platform/DatabaseError.h"
#include "dao/DaoException.h"
#include "logbook/CompleteSet.h"
#include "support/LogbookTest.h"

#include <QCoreApplication>
#include <QFile>

class DatabaseErrorTest : public CLogbookTest
{
};

TEST_F(DatabaseErrorTest, MissingLogBookShowsTheEngineFrameWithThePath)
{
    ASSERT_TRUE(QFile::remove(log.Path()));
    CCompleteSet set;
    try {
        set.Open();
        ADD_FAILURE() << "opened a missing file";
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    const auto& box = messages.Messages().front();
    EXPECT_EQ(box.text,
              QStringLiteral("JET Database Engine Error:\n\n Error Code: 3024\nDescription: Die Datei \"") +
                  log.Path() + QStringLiteral("\" wurde nicht gefunden."));
    EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(box.caption, QCoreApplication::applicationName());
}

TEST_F(DatabaseErrorTest, EngineErrorsWithoutAGermanTextKeepTheEnginesOwn)
{
    log.SetWriteRule(QStringLiteral("Formular"), QStringLiteral("nicht erlaubt"), QStringLiteral("0"));
    CCompleteSet set;
    try {
        set.Open();
        set.AddNew();
        set.m_Veranstaltung = QStringLiteral("Training");
        set.Update();
        ADD_FAILURE() << "the rule did not refuse the row";
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages().front().text,
              QStringLiteral("JET Database Engine Error:\n\n Error Code: 275\nDescription: CHECK constraint "
                             "failed: nicht erlaubt"));
}
