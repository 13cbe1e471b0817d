#include "backup/AutomaticBackup.h"
#include "backup/BackupFolder.h"
#include "backup/LogbookCheck.h"
#include "dao/DaoTransaction.h"
#include "logbook/CompleteSet.h"
#include "logbook/LogbookSchema.h"
#include "support/TempLogbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class AutomaticBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const qint64 id = m_log.AddEntry(QStringLiteral("Kreismeisterschaft"));
        for (int p = 0; p < 3; ++p)
            m_log.Exec("INSERT INTO Disziplin (ID) VALUES (?1)", {id * 10 + p});
    }

    QString Backups() const { return QDir(m_log.Dir()).filePath(QStringLiteral("Sicherungen")); }
    QStringList BackupFiles() const { return QDir(Backups()).entryList(QDir::Files, QDir::Name); }
    // A copy of the log book under name in the folder, as an earlier run would have left it.
    void Place(const QString& name) const
    {
        QDir().mkpath(Backups());
        ASSERT_TRUE(QFile::copy(m_log.Path(), QDir(Backups()).filePath(name))) << name.toStdString();
    }

    // As Place, for a backup made in an earlier run that carried its place in the row of backups.
    void PlaceWithStamp(const QString& name, qint64 nPlace) const
    {
        Place(name);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QDir(Backups()).filePath(name).toUtf8().constData(), &db,
                                  SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const QByteArray sql = QByteArray(CLogbookSchema::CreateBackupStampStatement()) +
                               "DELETE FROM Sicherung; INSERT INTO Sicherung (Folge, Zeitpunkt) VALUES (" +
                               QByteArray::number(nPlace) + ", 'früher');";
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    QStringList Listed() const
    {
        QStringList names;
        for (const QString& path : CAutomaticBackup::List(m_log.Path()))
            names << QFileInfo(path).fileName();
        return names;
    }

    CTempLogbook m_log;
};

} // namespace

// Many backups in one minute share the minute in their name: the number after it counts on above the
// highest, a name once given is not given again, and the newest ten stay.
TEST_F(AutomaticBackupTest, ThirteenBackupsInOneMinuteKeepTheNewestTenAndNeverReuseAName)
{
    QStringList made;
    for (int run = 1; run <= 13; ++run) {
        SCOPED_TRACE(run);
        QString path;
        QString error;
        CLogbookBackup::SResult result;
        ASSERT_TRUE(CAutomaticBackup::Make(m_log.Path(), 10, path, result, error)) << error.toStdString();
        EXPECT_FALSE(made.contains(QFileInfo(path).fileName())) << "a name given again";
        made << QFileInfo(path).fileName();
        const QStringList listed = Listed();
        EXPECT_EQ(listed, made.mid(std::max<qsizetype>(0, made.size() - 10)))
            << listed.join(u' ').toStdString();
        CLogbookCheck::SReport report;
        EXPECT_EQ(CLogbookCheck::Run(path, report), CLogbookCheck::Sound);
        EXPECT_EQ(report.nEntries, 1);
    }
}

// The clock may have been ahead when the earlier backups were made (set back since, or a change of
// time zone): their names then say a later time than the new one's. The place each carries keeps the
// order, so the new backup is the newest and the oldest by place goes.
TEST_F(AutomaticBackupTest, AClockSetBackKeepsTheNewBackupAndRemovesTheOldestByPlace)
{
    const struct
    {
        const char* what;
        qint64 nSeconds;
    } cases[] = {{"a day", 24 * 3600}, {"an hour", 3600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Backups()).removeRecursively();
        const QDateTime ahead = QDateTime::currentDateTime().addSecs(c.nSeconds);
        QStringList earlier;
        for (int place = 1; place <= 10; ++place) {
            // Each a minute later than the one before, all ahead of the clock now.
            const QString name = QStringLiteral("Zheft-") +
                                 ahead.addSecs(60 * place).toString(QStringLiteral("yyyy-MM-dd-HHmm")) +
                                 QStringLiteral(".mdb");
            PlaceWithStamp(name, place);
            earlier << name;
        }
        QStringList kept = earlier;
        for (int run = 0; run < 2; ++run) {
            QString path;
            QString error;
            CLogbookBackup::SResult result;
            ASSERT_TRUE(CAutomaticBackup::Make(m_log.Path(), 10, path, result, error)) << error.toStdString();
            kept.removeFirst();
            kept << QFileInfo(path).fileName();
            EXPECT_EQ(Listed(), kept);
        }
    }
}

TEST_F(AutomaticBackupTest, AutomaticBackupsRotateByTheMinuteInTheirNameAndSpareEveryOtherCopy)
{
    // Ten automatic backups of earlier runs, the three of one minute numbered as they were made (a
    // number 10 after 2, not before it), and copies that are not automatic ones.
    const QStringList automatic{"Zheft-2025-11-30-2359.mdb",   "Zheft-2026-01-05-0900.mdb",
                                "Zheft-2026-01-05-0900-2.mdb", "Zheft-2026-01-05-0900-10.mdb",
                                "Zheft-2026-02-01-1200.mdb",   "Zheft-2026-03-01-1200.mdb",
                                "Zheft-2026-04-01-1200.mdb",   "Zheft-2026-05-01-1200.mdb",
                                "Zheft-2026-06-01-1200.mdb",   "Zheft-2026-07-01-1200.mdb"};
    const QStringList others{"Zheft-2020-01-01-0000-vor-Wiederherstellung.mdb",
                             "Zheft-2020-01-01-0000-vor-Journal.mdb", "Anderes-2020-01-01-0000.mdb",
                             "Zheft-2020-01-01.mdb", "notiz.txt"};
    for (const QString& name : automatic + others)
        Place(name);
    QStringList inOrder;
    for (const QString& path : CAutomaticBackup::List(m_log.Path()))
        inOrder << QFileInfo(path).fileName();
    EXPECT_EQ(inOrder, automatic);

    QString made;
    QString error;
    CLogbookBackup::SResult result;
    ASSERT_TRUE(CAutomaticBackup::Make(m_log.Path(), 10, made, result, error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(made).absolutePath(), Backups());
    EXPECT_EQ(result.nEntries, 1);
    // The eleventh goes: the oldest, from 2025.
    QStringList expected = automatic.mid(1) + others + QStringList{QFileInfo(made).fileName()};
    expected.sort();
    EXPECT_EQ(BackupFiles(), expected);

    // Fewer kept: the newest three automatic ones, the one just made among them.
    ASSERT_TRUE(CAutomaticBackup::Make(m_log.Path(), 3, made, result, error)) << error.toStdString();
    QStringList kept;
    for (const QString& path : CAutomaticBackup::List(m_log.Path()))
        kept << QFileInfo(path).fileName();
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept.at(0), QStringLiteral("Zheft-2026-07-01-1200.mdb"));
    EXPECT_EQ(kept.at(2), QFileInfo(made).fileName());
    for (const QString& other : others)
        EXPECT_TRUE(BackupFiles().contains(other)) << other.toStdString();
}

TEST_F(AutomaticBackupTest, FirstBackupMakesTheFolderAndIsACheckedCopy)
{
    QString made;
    QString error;
    CLogbookBackup::SResult result;
    ASSERT_TRUE(CAutomaticBackup::Make(m_log.Path(), 10, made, result, error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(BackupFiles(), QStringList{QFileInfo(made).fileName()});
    EXPECT_TRUE(
        QFileInfo(made).fileName().contains(QRegularExpression("^Zheft-\\d{4}-\\d{2}-\\d{2}-\\d{4}\\.mdb$")));
    CLogbookCheck::SReport report;
    EXPECT_EQ(CLogbookCheck::Run(made, report), CLogbookCheck::Sound)
        << report.findings.join(u' ').toStdString();
    EXPECT_EQ(report.nEntries, 1);
    EXPECT_EQ(report.nSheets, 3);

    // A second copy of the same minute gets a number, never the first one's name.
    QString second;
    ASSERT_TRUE(CAutomaticBackup::Make(m_log.Path(), 10, second, result, error)) << error.toStdString();
    EXPECT_NE(second, made);
    EXPECT_TRUE(QFile::exists(made));
}

TEST_F(AutomaticBackupTest, KeepingNoneMakesNoBackupAndNoFolder)
{
    QString made;
    QString error;
    CLogbookBackup::SResult result;
    EXPECT_TRUE(CAutomaticBackup::Make(m_log.Path(), 0, made, result, error));
    EXPECT_TRUE(made.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Backups()));
}

TEST_F(AutomaticBackupTest, FolderThatCannotBeWrittenIsNamedInTheMessage)
{
    struct SCase
    {
        const char* what;
        std::function<void(const QString& folder)> block;
    };
    const SCase cases[] = {
        {"a file in the folder's place",
         [](const QString& folder) {
             QFile file(folder);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
        // No one may make a file in /proc, the super-user included.
        {"a folder no one may write into",
         [](const QString& folder) { ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self"), folder)); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.block(Backups());
        const QByteArray before =
            m_log.Value(QStringLiteral("SELECT group_concat(Veranstaltung) FROM Formular")).toByteArray();
        QString made;
        QString error;
        CLogbookBackup::SResult result;
        EXPECT_FALSE(CAutomaticBackup::Make(m_log.Path(), 10, made, result, error));
        EXPECT_TRUE(error.startsWith(
            QStringLiteral("Die automatische Sicherung in den Ordner \"%1\" ist nicht gelungen")
                .arg(Backups())))
            << error.toStdString();
        EXPECT_EQ(
            m_log.Value(QStringLiteral("SELECT group_concat(Veranstaltung) FROM Formular")).toByteArray(),
            before);
        QFile::remove(Backups());
    }
}

TEST_F(AutomaticBackupTest, ChangeMarkMovesWithEveryCommitThatWritesAndOnlyThen)
{
    struct SCase
    {
        const char* what;
        std::function<void(const CTempLogbook&)> act;
        bool bChanged;
    };
    const SCase cases[] = {
        {"reading through a record set",
         [](const CTempLogbook&) {
             CCompleteSet set;
             set.Open();
             while (!set.IsEOF())
                 set.MoveNext();
         },
         false},
        {"a transaction that writes nothing",
         [](const CTempLogbook&) {
             CDaoTransaction trans;
             trans.Commit();
         },
         false},
        {"a transaction rolled back",
         [](const CTempLogbook&) {
             CCompleteSet set;
             CDaoTransaction trans;
             set.Open();
             set.Edit();
             set.m_Bemerkung = QStringLiteral("verworfen");
             set.Update();
         },
         // The engine ends the emptied transaction with a commit of its own and counts it: one backup
         // too many, never one too few.
         true},
        {"an entry saved through a record set",
         [](const CTempLogbook&) {
             CCompleteSet set;
             CDaoTransaction trans;
             set.Open();
             set.Edit();
             set.m_Bemerkung = QStringLiteral("gespeichert");
             set.Update();
             trans.Commit();
         },
         true},
        {"a write of another program", [](const CTempLogbook& log) { log.Exec("DELETE FROM Formular"); },
         true},
    };
    for (const SCase& c : cases) {
        const QByteArray before = CAutomaticBackup::ChangeMark(m_log.Path());
        ASSERT_EQ(before.size(), 4);
        c.act(m_log);
        EXPECT_EQ(CAutomaticBackup::ChangeMark(m_log.Path()) != before, c.bChanged) << c.what;
    }
    EXPECT_TRUE(CAutomaticBackup::ChangeMark(QDir(m_log.Dir()).filePath("fehlt.mdb")).isEmpty());
}

TEST_F(AutomaticBackupTest, KeepSettingReadsTheProgramsSettingAndFallsBackToTen)
{
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    struct SCase
    {
        const char* stored; // nullptr: no value
        int nKeep;
    };
    const SCase cases[] = {{nullptr, 10}, {"3", 3}, {" 25 ", 25}, {"0", 0}, {"-1", 10}, {"zehn", 10}};
    for (const SCase& c : cases) {
        {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Kimmwerk", "zielheft");
            if (c.stored)
                store.setValue("Sicherungen/Anzahl", QString::fromLatin1(c.stored));
            else
                store.remove("Sicherungen/Anzahl");
        }
        EXPECT_EQ(CAutomaticBackup::KeepSetting("Kimmwerk", "zielheft"), c.nKeep)
            << (c.stored ? c.stored : "none");
    }
}

// A log book's name may hold what QString::arg takes for a place ("%1"): the names of its backups are
// put together piece by piece, so they keep it, and the rotation finds them again.
TEST_F(AutomaticBackupTest, ALogBookNamedWithPercentSignsKeepsItsNameInItsBackups)
{
    const QString logbook = QDir(m_log.Dir()).filePath(QStringLiteral("Z%1%2.mdb"));
    ASSERT_TRUE(QFile::copy(m_log.Path(), logbook));
    QStringList made;
    for (int run = 0; run < 4; ++run) {
        QString path;
        QString error;
        CLogbookBackup::SResult result;
        ASSERT_TRUE(CAutomaticBackup::Make(logbook, 3, path, result, error)) << error.toStdString();
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Z%1%2-"))) << path.toStdString();
        made << QFileInfo(path).fileName();
    }
    QStringList listed;
    for (const QString& path : CAutomaticBackup::List(logbook))
        listed << QFileInfo(path).fileName();
    EXPECT_EQ(listed, made.mid(1));
    EXPECT_EQ(QDir(Backups()).entryList(QDir::Files).size(), 3) << "the rotation found every one of them";
    const QString aside = CBackupFolder::NewName(logbook, QStringLiteral("-vor-Journal"));
    EXPECT_TRUE(QFileInfo(aside).fileName().startsWith(QStringLiteral("Z%1%2-"))) << aside.toStdString();
}
