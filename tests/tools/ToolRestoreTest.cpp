/*
 * Checks the automatic backup and the restore by running the tool and then looking at the backup
 * folder, the counts in the log book and the printed messages. Each test starts with three entries
 * of three sheets, and the expected numbers follow from that. The number of backups to keep
 * reaches the tool through a settings file, so Keep has to be called before the run it is meant
 * for. The tests expect exit code 2 for a call that cannot be done and 1 for a backup refused
 * because of its findings.
 */
#include "ToolSupport.h"

#include "support/TempLogbook.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// sicherung --auto and zurueckspielen on a small log book. The tool reads the program's settings from
// the user's configuration folder; each test gets a fresh one.
class ToolRestoreTest : public ::testing::Test
{
protected:
    // Reads the old value before the body replaces it, so that the destructor can put it back.
    ToolRestoreTest() : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }
    ~ToolRestoreTest() override
    {
        if (m_previous.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_previous);
    }
    void SetUp() override { AddEntries(1, 3); }

    // Both limits are included. Entry 3 gets the sheets 30, 31 and 32, so ranges that do not
    // overlap never collide, and a later call can add 4 and 5.
    void AddEntries(int first, int last) const
    {
        for (int id = first; id <= last; ++id) {
            m_book.Exec("INSERT INTO Formular (ID, Veranstaltung, Datum, Ergebnis) VALUES (?1, 'Training', "
                        "45000, 285)",
                        {id});
            for (int p = 0; p < 3; ++p)
                m_book.Exec("INSERT INTO Disziplin (ID, Ergebnis, Uhrzeit, Dauer) VALUES (?1, 95, 0, 0)",
                            {id * 10 + p});
        }
    }
    void Keep(int nKeep) const
    {
        // The local object writes its values to disk at the latest when it is destroyed at the end
        // of this method, before the tool is run.
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Kimmwerk", "zielheft");
        store.setValue("Sicherungen/Anzahl", nKeep);
    }
    SToolRun Tool(const QStringList& arguments) const { return RunTool(arguments, m_book.Dir()); }
    QString In(const QString& name) const { return QDir(m_book.Dir()).filePath(name); }
    QString Backups() const { return In(QStringLiteral("Sicherungen")); }
    // Gives an empty list if the folder does not exist yet.
    QStringList BackupFiles() const { return QDir(Backups()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_config;
    QByteArray m_previous;
    CTempLogbook m_book;
};

} // namespace

TEST_F(ToolRestoreTest, AutoBackupGoesIntoTheFolderAndKeepsAsManyAsTheSettingSays)
{
    SToolRun run = Tool({"sicherung", "--auto"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(BackupFiles().size(), 1);
    // The name is kept because the later check has to tell which backup was removed, not just how
    // many are left.
    const QString first = BackupFiles().at(0);
    EXPECT_TRUE(first.contains(QRegularExpression("^Zheft-\\d{4}-\\d{2}-\\d{2}-\\d{4}\\.mdb$")))
        << first.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QDir(Backups()).filePath(first)))
        << run.out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains("3 Einträge, 9 Blätter")) << run.out.toStdString();

    // Two kept: the third run removes the first backup.
    Keep(2);
    EXPECT_EQ(Tool({"sicherung", "--auto"}).exitCode, 0);
    run = Tool({"sicherung", "--auto"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(BackupFiles().size(), 2);
    EXPECT_FALSE(BackupFiles().contains(first));

    // None kept: no backup at all, and it says so.
    Keep(0);
    // The two backups from before must survive: with 0 nothing new is made, but nothing old is
    // cleared away either.
    const QStringList before = BackupFiles();
    run = Tool({"sicherung", "--auto"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(QString::fromUtf8(run.out).contains("ausgeschaltet")) << run.out.toStdString();
    EXPECT_EQ(BackupFiles(), before);
}

TEST_F(ToolRestoreTest, CallsThatCannotBeDoneAreRefusedAndMakeNoFolder)
{
    struct SCase
    {
        QStringList arguments;
        const char* said;
    };
    const SCase cases[] = {
        {{"sicherung", "--auto", "Kopie.mdb"}, "nimmt kein Ziel"},
        {{"sicherung", "--auto", "--datei", "fehlt.mdb"}, "wurde nicht gefunden"},
        {{"zurueckspielen"}, "braucht genau eine Angabe: zielheft-tool zurueckspielen DATEI"},
    };
    for (const SCase& c : cases) {
        const SToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
    }
    // Checked once after all calls, so a folder made by any of them would be found.
    EXPECT_FALSE(QFileInfo::exists(Backups())) << "no folder made by a refused call";
}

TEST_F(ToolRestoreTest, RestoreReplacesTheContentAndSaysWhatItReplaced)
{
    // The backup holds the three entries from SetUp. The two added next exist in the log book
    // alone, so the restore has something to replace.
    ASSERT_EQ(Tool({"sicherung", "Drei.mdb"}).exitCode, 0);
    AddEntries(4, 5);
    const SToolRun run = Tool({"zurueckspielen", "Drei.mdb"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString out = QString::fromUtf8(run.out);
    // 3 entries with 9 sheets back in place of 5 with 15.
    EXPECT_TRUE(out.contains("3 Einträge, 9 Blätter ersetzen 5 Einträge, 15 Blätter")) << out.toStdString();
    EXPECT_EQ(m_book.Count("SELECT COUNT(*) FROM Formular"), 3);
    const QStringList saved = BackupFiles().filter(QRegularExpression("-vor-Wiederherstellung\\.mdb$"));
    ASSERT_EQ(saved.size(), 1) << BackupFiles().join(u' ').toStdString();
    EXPECT_TRUE(out.contains(QDir(Backups()).filePath(saved.at(0)))) << out.toStdString();
    // The copy made before the restore has to be a sound log book itself: it passes the tool's
    // check and still holds all five entries.
    const SToolRun previous = Tool({"pruefen", "--datei", QDir(Backups()).filePath(saved.at(0))});
    EXPECT_EQ(previous.exitCode, 0) << previous.out.toStdString();
    EXPECT_TRUE(QString::fromUtf8(previous.out).contains("5 Einträge, 15 Blätter"))
        << previous.out.toStdString();
}

// A backup with findings the program reads around goes back only when the call says so; the
// findings are named either way.
TEST_F(ToolRestoreTest, BackupWithFindingsGoesBackOnlyWithTrotzBefunden)
{
    ASSERT_EQ(Tool({"sicherung", "Kopie.mdb"}).exitCode, 0);
    // The copy loses the third entry's third sheet.
    sqlite3* db = nullptr;
    // Without the create flag a missing copy is an error; SQLite would otherwise make an empty
    // database.
    ASSERT_EQ(sqlite3_open_v2(In("Kopie.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // 32 is 3 * 10 + 2, the last sheet of entry 3. EXPECT lets the test go on after a failure, so
    // the connection is still closed.
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM Disziplin WHERE ID = 32", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Taken before the refused call, which must leave the log book unchanged byte for byte.
    const QByteArray before = Digest(m_book.Path());

    const SToolRun refused = Tool({"zurueckspielen", "Kopie.mdb"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("Eintrag 3: es fehlt das Blatt Kniend.")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("wird nicht zurückgespielt")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--trotz-befunden")) << refused.err.toStdString();
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_EQ(Digest(m_book.Path()), before);
    EXPECT_FALSE(QFileInfo::exists(Backups()));

    const SToolRun restored = Tool({"zurueckspielen", "Kopie.mdb", "--trotz-befunden"});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.err.contains("Eintrag 3: es fehlt das Blatt Kniend.")) << restored.err.toStdString();
    // Nine sheets less the deleted one: the restore takes the backup as it is and does not fill
    // the gap.
    EXPECT_EQ(m_book.Count("SELECT COUNT(*) FROM Disziplin"), 8);
    // The refused call made no folder, so this one copy comes from the second call.
    EXPECT_EQ(QDir(Backups()).entryList({"*-vor-Wiederherstellung.mdb"}).size(), 1);
}
