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
    log.Exec(QStringLiteral("CREATE TRIGGER Nein BEFORE INSERT ON Formular BEGIN SELECT RAISE(ABORT, 'nicht "
                            "erlaubt'); END"));
    CCompleteSet set;
    try {
        set.Open();
        set.AddNew();
        set.m_Veranstaltung = QStringLiteral("Training");
        set.Update();
        ADD_FAILURE() << "the trigger did not fire";
    } catch (const CDaoException& e) {
        ShowDatabaseError(e);
    }
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages().front().text,
              QStringLiteral("JET Database Engine Error:\n\n Error Code: 1811\nDescription: nicht erlaubt"));
}
