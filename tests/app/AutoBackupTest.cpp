/*
 * Runs the whole program on a test log book and looks at the backups and messages it leaves. Each
 * test prepares the log book or the settings, calls Run, which opens the index dialog, does the
 * user's work and closes it, and then checks the folder "Sicherungen" beside the log book. Runs
 * with and without a save, the limit of ten files and a folder that cannot be written are covered
 * first. The last two tests start the program beside the journal of a writer that was killed, once
 * from a foreign log book and once from this one.
 */
#include "app/LogbookApp.h"
#include "backup/LogbookCheck.h"
#include "dao/DaoTransaction.h"
#include "logbook/CompleteSet.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"
#include "platform/Profile.h"
#include "support/KilledWriter.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sqlite3.h>

namespace {

// Whole runs of the program on the test's log book: the index dialog shows, the user does something
// or nothing, and closes it; what the run leaves in "Sicherungen" is looked at.
class AutoBackupTest : public CLogbookTest
{
protected:
    // Plays one start of the program up to its end. The answer must be set up before InitInstance,
    // which does not return until the dialog is closed; act runs while the dialog is open, as a
    // user's work would.
    void Run(const std::function<void()>& act = {})
    {
        bool bShown = false;
        AnswerNextModal([&](QWidget* dialog) {
            bShown = true;
            // Calling an empty std::function throws, so a run without work has to skip it.
            if (act)
                act();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        CLogbookApp app;
        // False is the expected result: the work is done once the dialog closes, and there is no
        // message loop to go on to.
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(bShown) << "the index dialog did not show";
    }

    QString Backups() const { return QDir(log.Dir()).filePath(QStringLiteral("Sicherungen")); }
    // If the folder does not exist, the list is empty, so a test may ask for the files without
    // looking for the folder first.
    QStringList BackupFiles() const { return QDir(Backups()).entryList(QDir::Files, QDir::Name); }
};

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A save as the entry dialog makes it: the entry and its three sheets in one transaction.
void SaveEntry(const QString& veranstaltung)
{
    CCompleteSet set;
    CRSDisziplin table;
    CRSDisziplin sheets[3];
    // Three sheets of 95 add up to the 285 that the entry gets below, so entry and sheets agree
    // when the backup is checked.
    for (CRSDisziplin& sheet : sheets) {
        sheet.SetInitialValues();
        sheet.m_Ergebnis = 95;
    }
    CDaoTransaction trans;
    set.Open();
    set.AddNew();
    set.m_Veranstaltung = veranstaltung;
    set.m_Datum = COleDateTime(2026, 12, 16, 0, 0, 0);
    set.m_Ergebnis = 285;
    set.Update();
    // After an Update that follows AddNew, a DAO recordset does not stand on the new record. It
    // has to be moved there before m_ID can be read, or the sheets would be stored under another
    // entry.
    set.SetBookmark(set.GetLastModifiedBookmark());
    StoreSheets(table, set.m_ID, sheets[0], sheets[1], sheets[2]);
    trans.Commit();
}

} // namespace

TEST_F(AutoBackupTest, RunThatChangesNothingMakesNoBackup)
{
    log.AddEntry(QStringLiteral("Training"));
    Run();
    // The entry was added before the start, so the run itself changed nothing, and not even the
    // folder may appear.
    EXPECT_FALSE(QFileInfo::exists(Backups()));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(AutoBackupTest, RunThatSavesLeavesACheckedBackupHoldingTheEntryAndSaysNothing)
{
    Run([] { SaveEntry(QStringLiteral("Kreismeisterschaft")); });
    EXPECT_TRUE(messages.Messages().empty()) << "the first run makes the folder silently";
    const QStringList files = BackupFiles();
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    EXPECT_TRUE(files.at(0).contains(QRegularExpression("^Zheft-\\d{4}-\\d{2}-\\d{2}-\\d{4}\\.mdb$")));
    const QString backup = QDir(Backups()).filePath(files.at(0));
    CLogbookCheck::SReport report;
    // The program's own check must find the copy sound; the entry's values are then read through
    // SQLite directly, without the classes that wrote them.
    EXPECT_EQ(CLogbookCheck::Run(backup, report), CLogbookCheck::Sound)
        << report.findings.join(u'\n').toStdString();
    EXPECT_EQ(report.nEntries, 1);
    EXPECT_EQ(report.nSheets, 3);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(backup.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT Veranstaltung, Ergebnis FROM Formular", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Kreismeisterschaft");
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 285);
    // The text read above belongs to the statement, so it is compared before this call. The
    // statement must be finished before the database can be closed.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(AutoBackupTest, EleventhRunRemovesTheOldestBackup)
{
    QString first;
    for (int run = 1; run <= 11; ++run) {
        Run([run] { SaveEntry(QStringLiteral("Training %1").arg(run)); });
        if (run == 1)
            first = BackupFiles().value(0);
        // The runs follow one another at once, and still each must leave a file of its own. The
        // number grows to 10 and stays there in run 11, when the first file goes.
        ASSERT_EQ(BackupFiles().size(), std::min(run, 10)) << "after run " << run;
    }
    EXPECT_FALSE(BackupFiles().contains(first)) << first.toStdString();
    // The newest holds all eleven entries.
    const QStringList files = BackupFiles();
    QString newest;
    for (const QString& name : files) {
        CLogbookCheck::SReport each;
        CLogbookCheck::Run(QDir(Backups()).filePath(name), each);
        // The newest is found by its content and not by its name: the backup of run n holds n
        // entries, so only the one of run 11 has eleven.
        if (each.nEntries == 11)
            newest = name;
    }
    EXPECT_FALSE(newest.isEmpty()) << files.join(u' ').toStdString();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(AutoBackupTest, SettingOfNoneTurnsTheBackupOff)
{
    ASSERT_TRUE(CProfile::WriteProfileInt(QStringLiteral("Sicherungen"), QStringLiteral("Anzahl"), 0));
    Run([] { SaveEntry(QStringLiteral("Training")); });
    EXPECT_FALSE(QFileInfo::exists(Backups()));
    // Turning the backup off must not touch the saving itself, so the entry is still in the log
    // book.
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 1);
}

TEST_F(AutoBackupTest, FolderThatCannotBeWrittenGivesTheMessageAndTheProgramEnds)
{
    // No one may make a file in /proc, the super-user included.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), Backups()));
    // The folder's name now leads into /proc, so the backup fails after the save has gone through.
    Run([] { SaveEntry(QStringLiteral("Kreismeisterschaft")); });
    ASSERT_EQ(messages.Messages().size(), 1u);
    const QString text = messages.Messages()[0].text;
    // Only the beginning and the end of the message are fixed; what stands between them is left
    // open.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Die automatische Sicherung in den Ordner \"%1\" ist nicht gelungen").arg(Backups())))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Ihr Schießbuch selbst ist unverändert.")))
        << text.toStdString();
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(
        log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular WHERE Veranstaltung = 'Kreismeisterschaft'")),
        1);
}

TEST_F(AutoBackupTest, StartBesideAForeignJournalSaysWhereTheLogBookWasPutAside)
{
    QTemporaryDir other;
    QString error;
    ASSERT_TRUE(
        CLogbookSchema::CreateLogbook(QDir(other.path()).filePath(QStringLiteral("Zheft.mdb")), error));
    const QString journal = LeaveJournalOfKilledWriter(QStringLiteral(ZIELHEFT_DAO_CHILD), other.path());
    ASSERT_FALSE(journal.isEmpty()) << "no killed writer left a journal";
    log.AddEntry(QStringLiteral("Eigenes Training"));
    SetSaveCounter(log.Path(), 0x00abcdef);
    // The bytes are taken after the entry and the counter are written, as both change the file,
    // and before the journal is put beside it.
    const QByteArray before = Bytes(log.Path());
    // SQLite looks for a journal under the database's name with "-journal" added, so under this
    // name the foreign one seems to belong to the log book.
    ASSERT_TRUE(QFile::copy(journal, log.Path() + QStringLiteral("-journal")));

    Run();

    const QStringList copies = BackupFiles().filter(QRegularExpression("-vor-Journal\\.mdb$"));
    ASSERT_EQ(copies.size(), 1) << BackupFiles().join(u' ').toStdString();
    // The copy must equal the file byte for byte as it was before the start, so it has to be made
    // before anything from the journal can reach the log book.
    EXPECT_EQ(Bytes(QDir(Backups()).filePath(copies.at(0))), before);
    int nTold = 0;
    for (const auto& message : messages.Messages())
        if (message.text.contains(copies.at(0)) &&
            message.text.contains(QStringLiteral("Ordner \"%1\"").arg(Backups())))
            ++nTold;
    EXPECT_EQ(nTold, 1);
}

// The program or the machine stopped in the middle of a save of this very log book: at the next start
// the save is taken back as the engine would, and the message says so without sending the shooter to
// a copy of the half save.
TEST_F(AutoBackupTest, StartAfterASaveCutOffTakesItBackAndSaysSo)
{
    const QString journal = LeaveJournalOfKilledWriter(QStringLiteral(ZIELHEFT_DAO_CHILD), log.Dir());
    ASSERT_FALSE(journal.isEmpty()) << "no killed writer left a journal";
    QTemporaryDir scratch;
    const QString played = QDir(scratch.path()).filePath(QStringLiteral("Zheft.mdb"));
    // The half save and its journal are copied together and before the run, because the run uses
    // up the journal. The rows read from this copy are what the log book must hold afterwards.
    ASSERT_TRUE(QFile::copy(log.Path(), played) && QFile::copy(journal, played + QStringLiteral("-journal")));
    const QString expected = Rows(played, true);

    Run();

    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(Rows(log.Path(), false), expected);
    int nTold = 0;
    for (const auto& message : messages.Messages()) {
        if (message.text.startsWith(
                QStringLiteral("Die letzte Speicherung wurde nicht beendet und ist zurückgenommen.")))
            ++nTold;
        // No message may ask the user to restore a copy, since the save has already been taken
        // back.
        EXPECT_FALSE(message.text.contains(QStringLiteral("spielen Sie"))) << message.text.toStdString();
    }
    EXPECT_EQ(nTold, 1);
}
