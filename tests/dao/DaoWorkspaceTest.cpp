#include "dao/DaoWorkspace.h"
#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "logbook/CompleteSet.h"
#include "logbook/LogbookSchema.h"
#include "support/TempLogbook.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

void AddEntry(CCompleteSet& set, const QString& veranstaltung)
{
    set.AddNew();
    set.m_Veranstaltung = veranstaltung;
    set.Update();
}

} // namespace

TEST(DaoWorkspaceTest, TransactionsNestAndAnInnerRollbackUndoesOnlyItsPart)
{
    CTempLogbook log;
    CCompleteSet set;
    set.Open();
    CDaoWorkspace::BeginTrans();
    AddEntry(set, QStringLiteral("außen"));
    CDaoWorkspace::BeginTrans();
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 2);
    AddEntry(set, QStringLiteral("innen"));
    CDaoWorkspace::Rollback();
    AddEntry(set, QStringLiteral("danach"));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 0)
        << "nothing is visible before the commit";
    CDaoWorkspace::CommitTrans();
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 2);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular WHERE Veranstaltung = 'innen'")), 0);

    EXPECT_THROW(CDaoWorkspace::CommitTrans(), CDaoException);
    EXPECT_THROW(CDaoWorkspace::Rollback(), CDaoException);
}

TEST(DaoWorkspaceTest, ATransactionLeftWithoutCommitIsRolledBack)
{
    CTempLogbook log;
    CCompleteSet set;
    set.Open();
    try {
        CDaoTransaction trans;
        AddEntry(set, QStringLiteral("eins"));
        throw CDaoException(CDaoException::InvalidOperation, QStringLiteral("Abbruch"));
    } catch (const CDaoException&) {
    }
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 0);
    {
        CDaoTransaction trans;
        AddEntry(set, QStringLiteral("zwei"));
        trans.Commit();
    }
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 1);
}

TEST(DaoWorkspaceTest, BeginTransOnAMissingLogBookFailsLikeAnOpen)
{
    CTempLogbook log;
    ASSERT_TRUE(QFile::remove(log.Path()));
    CCompleteSet set;
    try {
        CDaoTransaction trans;
        ADD_FAILURE() << "began a transaction without a log book";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_nErrorCode, CDaoException::FileNotFound);
    }
    EXPECT_FALSE(QFile::exists(log.Path()));
}

// A transaction begun before any record set exists keeps the file open until it ends: record sets that
// come and go inside it must neither end it unseen nor let later writes escape it.
TEST(DaoWorkspaceTest, ATransactionOutlivesTheRecordSetsUsedInsideIt)
{
    CTempLogbook log;
    // No record class has named the file yet; the log book tells the workspace which one it is.
    CLogbookSchema::UseForWorkspace();
    try {
        CDaoTransaction trans;
        {
            CCompleteSet set;
            set.Open();
            AddEntry(set, QStringLiteral("eins"));
        }
        EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 1) << "the entry's set went, the transaction stays";
        {
            CCompleteSet set;
            set.Open();
            AddEntry(set, QStringLiteral("zwei"));
        }
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 0)
            << "nothing is written before the commit";
        trans.Commit();
    } catch (const CDaoException& e) {
        ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 2);
    EXPECT_FALSE(CDaoWorkspace::IsOpen()) << "the end of the transaction closes the file no set holds";

    try {
        CDaoTransaction trans;
        {
            CCompleteSet set;
            set.Open();
            AddEntry(set, QStringLiteral("drei"));
        }
        throw CDaoException(CDaoException::InvalidOperation, QStringLiteral("Abbruch"));
    } catch (const CDaoException&) {
    }
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 2);
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0);
    EXPECT_FALSE(CDaoWorkspace::IsOpen());
}

// The workspace names no file of its own: in a program where no record class of the log book has been
// made yet, a transaction has nothing to open and is refused, instead of opening some file unchecked.
TEST(DaoWorkspaceTest, ATransactionBeforeAnyFileIsNamedIsRefused)
{
    CTempLogbook log;
    QProcess child;
    child.start(QStringLiteral(ZIELHEFT_DAO_CHILD), {QStringLiteral("unnamed"), log.Dir()});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << "refused as an invalid operation";
    EXPECT_EQ(child.readAllStandardOutput().trimmed().toStdString(),
              "BeginTrans ohne Datenbank: keine Datei ist benannt.");
}

// A record object that lives past main (one never deleted, or one owned by a static object made before
// the workspace) must not make the end of the program fail: the workspace closes the statements of
// every record object before it closes the connection, which SQLite refuses to close under them.
TEST(DaoWorkspaceTest, RecordObjectsThatOutliveMainLetTheProgramEndCleanly)
{
    CTempLogbook log;
    log.AddEntry(QStringLiteral("eins"));
    log.AddEntry(QStringLiteral("zwei"));
    for (const char* mode : {"leave-open", "owner-first"}) {
        QProcess child;
        child.start(QStringLiteral(ZIELHEFT_DAO_CHILD), {QString::fromLatin1(mode), log.Dir()});
        ASSERT_TRUE(child.waitForFinished(30000)) << mode;
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << mode;
        EXPECT_EQ(child.exitCode(), 0) << mode;
        EXPECT_EQ(child.readAllStandardError().toStdString(), "") << mode;
        // The file is left whole and unlocked.
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 2) << mode;
        log.Exec(QStringLiteral("INSERT INTO Disziplin (ID) VALUES (?1)"), {mode[0] == 'l' ? 10 : 11});
    }
}
