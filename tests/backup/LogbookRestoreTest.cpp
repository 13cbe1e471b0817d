#include "backup/LogbookRestore.h"
#include "backup/LogbookBackup.h"
#include "support/TempLogbook.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <sqlite3.h>
#include <thread>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The engine's verdict on the file at path: "ok", its first finding, or its error.
QString Integrity(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    QString verdict;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    else
        verdict = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return verdict;
}

class LogbookRestoreTest : public ::testing::Test
{
protected:
    // Entries first..last, each with its three sheets and a remark long enough to fill pages.
    void AddEntries(int first, int last) const
    {
        for (int id = first; id <= last; ++id) {
            m_log.Exec("INSERT INTO Formular (ID, Veranstaltung, Datum, Ergebnis, Bemerkung) VALUES (?1, "
                       "'Training', 45000, 285, ?2)",
                       {id, QString(1500, u'r')});
            for (int p = 0; p < 3; ++p)
                m_log.Exec("INSERT INTO Disziplin (ID, Ergebnis) VALUES (?1, 95)", {id * 10 + p});
        }
    }
    // A checked copy of the log book as it is now, beside it under name.
    QString Backup(const QString& name) const
    {
        const QString path = In(name);
        CLogbookBackup::SResult result;
        QString error;
        EXPECT_TRUE(CLogbookBackup::Copy(m_log.Path(), path, false, result, error)) << error.toStdString();
        return path;
    }
    struct SRestore
    {
        CLogbookRestore::Outcome outcome;
        CLogbookRestore::SResult result;
        QStringList findings;
        QString error;
    };
    // Restores backup into the log book, as the tool does without --trotz-befunden.
    SRestore Restore(const QString& backup) const
    {
        SRestore restore;
        restore.outcome = CLogbookRestore::Run(m_log.Path(), backup, false, restore.result, restore.findings,
                                               restore.error);
        return restore;
    }
    QString In(const QString& name) const { return QDir(m_log.Dir()).filePath(name); }
    QString Backups() const { return In(QStringLiteral("Sicherungen")); }

    CTempLogbook m_log;
};

} // namespace

TEST_F(LogbookRestoreTest, SoundBackupReplacesTheContentAndThePreviousContentIsKept)
{
    AddEntries(1, 2);
    const QString backup = Backup(QStringLiteral("zwei.mdb"));
    AddEntries(3, 5);

    const auto [outcome, result, findings, error] = Restore(backup);
    ASSERT_EQ(outcome, CLogbookRestore::Restored) << error.toStdString();
    EXPECT_EQ(m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 2);
    EXPECT_EQ(m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin")), 6);
    EXPECT_EQ(m_log.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // 5 entries with 15 sheets before, 2 with 6 after.
    EXPECT_EQ(result.before.nEntries, 5);
    EXPECT_EQ(result.before.nSheets, 15);
    EXPECT_EQ(result.after.nEntries, 2);
    EXPECT_EQ(result.after.nSheets, 6);

    EXPECT_TRUE(
        QFileInfo(result.strSavedAs)
            .fileName()
            .contains(QRegularExpression("^Zheft-\\d{4}-\\d{2}-\\d{2}-\\d{4}-vor-Wiederherstellung\\.mdb$")))
        << result.strSavedAs.toStdString();
    EXPECT_EQ(QFileInfo(result.strSavedAs).absolutePath(), Backups());
    sqlite3* saved = nullptr;
    ASSERT_EQ(sqlite3_open_v2(result.strSavedAs.toUtf8().constData(), &saved, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(saved, "SELECT COUNT(*), MAX(ID) FROM Formular", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 5);
    EXPECT_EQ(sqlite3_column_int(stmt, 1), 5);
    sqlite3_finalize(stmt);
    sqlite3_close(saved);
}

// A damaged log book is what a restore is for: it is kept byte for byte, and the backup takes its
// place, whether the engine can still open it or not (one whose first page is rubbish could not even
// take the engine's online backup).
TEST_F(LogbookRestoreTest, DamagedLogBookIsReplacedAndItsBytesAreKept)
{
    AddEntries(1, 3);
    const QString backup = Backup(QStringLiteral("drei.mdb"));
    const qint64 nPageSize = m_log.Value(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 nRoot =
        m_log.Value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Formular'"))
            .toLongLong();
    const struct
    {
        const char* what;
        qint64 nOffset;
        QByteArray bytes;
    } cases[] = {
        // The page of the entries' table loses its kind: the engine finds the file malformed.
        {"a page of the entries broken", (nRoot - 1) * nPageSize, QByteArray(16, '\x7f')},
        {"the first page rubbish", 0, QByteArray(100, '\x13')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Backups()).removeRecursively();
        QFile::remove(m_log.Path());
        ASSERT_TRUE(QFile::copy(backup, m_log.Path()));
        {
            QFile file(m_log.Path());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.seek(c.nOffset));
            file.write(c.bytes);
        }
        ASSERT_NE(Integrity(m_log.Path()), QStringLiteral("ok"));
        const QByteArray damaged = Bytes(m_log.Path());

        const auto [outcome, result, findings, error] = Restore(backup);
        ASSERT_EQ(outcome, CLogbookRestore::Restored) << error.toStdString();
        EXPECT_EQ(Integrity(m_log.Path()), QStringLiteral("ok"));
        EXPECT_EQ(m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 3);
        EXPECT_TRUE(result.bLogbookDamaged);
        EXPECT_EQ(result.before.nEntries, -1) << "the damaged log book could not be counted";
        EXPECT_EQ(Bytes(result.strSavedAs), damaged) << "the damaged log book is kept as it lay";
    }
}

TEST_F(LogbookRestoreTest, BackupThatIsDamagedIsRefusedAndOneWithFindingsWaitsForConsent)
{
    AddEntries(1, 3);
    struct SCase
    {
        const char* what;
        std::function<QString()> make;
        CLogbookRestore::Outcome outcome;
        const char* finding; // expected among the findings, or nullptr when the file cannot be read
    };
    const SCase cases[] = {
        {"an entry without one of its sheets",
         [this] {
             const QString path = Backup(QStringLiteral("luecke.mdb"));
             sqlite3* db = nullptr;
             sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
             sqlite3_exec(db, "DELETE FROM Disziplin WHERE ID = 21", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return path;
         },
         CLogbookRestore::HasFindings, "Eintrag 2: es fehlt das Blatt Stehend."},
        {"a trigger that empties the log book on the next save",
         [this] {
             const QString path = Backup(QStringLiteral("ausloeser.mdb"));
             sqlite3* db = nullptr;
             sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
             sqlite3_exec(db,
                          "CREATE TRIGGER leeren AFTER INSERT ON Formular BEGIN DELETE FROM Formular WHERE "
                          "ID <> NEW.ID; END",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return path;
         },
         CLogbookRestore::Refused, nullptr},
        {"a file that is no database",
         [this] {
             QFile file(In(QStringLiteral("kaputt.mdb")));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, 'x'));
             return file.fileName();
         },
         CLogbookRestore::Refused, nullptr},
        {"a file that is not there", [this] { return In(QStringLiteral("fehlt.mdb")); },
         CLogbookRestore::Refused, nullptr},
        {"the log book itself", [this] { return m_log.Path(); }, CLogbookRestore::Refused, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString backup = c.make();
        const QByteArray before = Bytes(m_log.Path());
        CLogbookRestore::SResult result;
        QStringList findings;
        QString error;
        EXPECT_EQ(CLogbookRestore::Run(m_log.Path(), backup, false, result, findings, error), c.outcome);
        EXPECT_TRUE(error.contains(backup)) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("unverändert"))) << error.toStdString();
        if (c.finding) {
            EXPECT_TRUE(findings.contains(QString::fromUtf8(c.finding))) << findings.join(u'|').toStdString();
        }
        EXPECT_EQ(Bytes(m_log.Path()), before);
        EXPECT_FALSE(QFileInfo::exists(Backups())) << "nothing was put aside for a refused backup";
    }
}

// A reader on a connection of its own, as another program that has the log book open, reads the whole
// time while the content is replaced back and forth: every read finds one of the two states, whole.
TEST_F(LogbookRestoreTest, ReaderOfTheLogBookSeesTheOldOrTheNewContentNeverAMix)
{
    AddEntries(1, 40);
    const QString forty = Backup(QStringLiteral("vierzig.mdb"));
    AddEntries(41, 90);
    const QString ninety = Backup(QStringLiteral("neunzig.mdb"));

    std::atomic<bool> bStop{false};
    std::mutex seenLock;
    std::set<long long> counts;
    QStringList faults;
    long long nReads = 0;
    std::thread reader([&] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(m_log.Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_busy_timeout(db, 20000);
        // One statement, one state of the file: the entries, those without exactly their three sheets,
        // and the sheets.
        const char* sql =
            "SELECT COUNT(*), "
            "SUM((SELECT COUNT(*) FROM Disziplin d WHERE d.ID BETWEEN f.ID * 10 AND f.ID * 10 + 2) <> 3), "
            "(SELECT COUNT(*) FROM Disziplin) FROM Formular f";
        while (!bStop) {
            sqlite3_stmt* stmt = nullptr;
            int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            if (rc == SQLITE_OK)
                rc = sqlite3_step(stmt);
            std::lock_guard<std::mutex> guard(seenLock);
            ++nReads;
            if (rc != SQLITE_ROW) {
                faults << QStringLiteral("read failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
            } else {
                const long long nEntries = sqlite3_column_int64(stmt, 0);
                counts.insert(nEntries);
                if (sqlite3_column_int64(stmt, 1) != 0 || sqlite3_column_int64(stmt, 2) != 3 * nEntries)
                    faults << QStringLiteral("%1 entries, some without their three sheets").arg(nEntries);
            }
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
    });

    for (int round = 0; round < 6; ++round) {
        CLogbookRestore::SResult result;
        QStringList findings;
        QString error;
        const QString backup = round % 2 == 0 ? forty : ninety;
        EXPECT_EQ(CLogbookRestore::Run(m_log.Path(), backup, false, result, findings, error),
                  CLogbookRestore::Restored)
            << "round " << round << ": " << error.toStdString();
        EXPECT_EQ(result.after.nEntries, round % 2 == 0 ? 40 : 90);
    }
    bStop = true;
    reader.join();

    EXPECT_TRUE(faults.isEmpty()) << faults.mid(0, 5).join(u'\n').toStdString();
    for (const long long n : counts)
        EXPECT_TRUE(n == 40 || n == 90) << n << " entries: a state between the two";
    EXPECT_GT(nReads, 6) << "the reader read while the content was replaced";
    EXPECT_EQ(m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 90);
}

// The commonest disaster: the log book is gone. The backup becomes the log book, and there was nothing
// to keep beside it.
TEST_F(LogbookRestoreTest, MissingLogBookIsRebuiltFromTheBackup)
{
    AddEntries(1, 3);
    const QString backup = Backup(QStringLiteral("drei.mdb"));
    ASSERT_TRUE(QFile::remove(m_log.Path()));

    const auto [outcome, result, findings, error] = Restore(backup);
    ASSERT_EQ(outcome, CLogbookRestore::Restored) << error.toStdString();
    EXPECT_TRUE(result.bLogbookMissing);
    EXPECT_TRUE(result.strSavedAs.isEmpty());
    EXPECT_EQ(result.after.nEntries, 3);
    EXPECT_EQ(m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 3);
    EXPECT_EQ(Integrity(m_log.Path()), QStringLiteral("ok"));
    EXPECT_FALSE(QFileInfo::exists(Backups())) << "no empty folder of backups";
    EXPECT_EQ(QDir(m_log.Dir()).entryList({QStringLiteral("Zheft.mdb*")}, QDir::Files),
              QStringList{QStringLiteral("Zheft.mdb")})
        << "nothing of the way is left beside it";
}

// Another program holds the log book in the middle of a long write. Its content is not replaced under
// it, and no copy of it is taken while it is written: after the patience of the engine the restore
// gives up with a German sentence, and the log book stays as the writer leaves it.
TEST_F(LogbookRestoreTest, WriterHoldingTheLogBookIsWaitedForThenTheRestoreGivesUp)
{
    AddEntries(1, 3);
    const QString backup = Backup(QStringLiteral("drei.mdb"));
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_log.Path().toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN EXCLUSIVE; UPDATE Formular SET Bemerkung = 'in Arbeit'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // Held longer than the restore waits (40 s and more; a busy machine stretches the wait), and let go
    // as soon as the restore has answered.
    std::atomic<bool> bAnswered{false};
    std::thread holder([&] {
        for (int n = 0; n < 1200 && !bAnswered; ++n)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(writer);
    });

    CLogbookRestore::SResult result;
    QStringList findings;
    QString error;
    const CLogbookRestore::Outcome outcome =
        CLogbookRestore::Run(m_log.Path(), backup, false, result, findings, error);
    bAnswered = true;
    holder.join();
    EXPECT_EQ(outcome, CLogbookRestore::Failed);
    EXPECT_TRUE(error.contains(QStringLiteral("gesperrt"))) << error.toStdString();
    EXPECT_TRUE(error.contains(m_log.Path())) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("unverändert"))) << error.toStdString();
    EXPECT_EQ(m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular WHERE Bemerkung = 'in Arbeit'")), 3)
        << "the writer's save stands";
    EXPECT_TRUE(QDir(Backups()).entryList(QDir::Files).isEmpty()) << "no copy was taken of a file in writing";
}

// A backup taken of a file in write-ahead mode (by another program) goes back in the program's own
// rollback-journal mode: no log and no index beside the log book afterwards.
TEST_F(LogbookRestoreTest, BackupInWriteAheadModeGoesBackInTheProgramsJournalMode)
{
    AddEntries(1, 2);
    const QString backup = In(QStringLiteral("wal.mdb"));
    ASSERT_TRUE(QFile::copy(m_log.Path(), backup));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(backup.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_EQ(Bytes(backup).at(18), 2) << "the backup is in write-ahead mode";
    AddEntries(3, 4);

    const auto [outcome, result, findings, error] = Restore(backup);
    ASSERT_EQ(outcome, CLogbookRestore::Restored) << error.toStdString();
    const QByteArray header = Bytes(m_log.Path()).left(20);
    EXPECT_EQ(header.at(18), 1);
    EXPECT_EQ(header.at(19), 1);
    EXPECT_EQ(m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 2);
    for (const char* beside : {"-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(m_log.Path() + QLatin1String(beside))) << beside;
}

// Every sentence the restore can give is the program's own German: the engine's English texts stay out
// of it, whatever went wrong and with whichever file.
TEST_F(LogbookRestoreTest, EveryMessageOfTheRestoreIsGerman)
{
    AddEntries(1, 3);
    const QString sound = Backup(QStringLiteral("drei.mdb"));
    QStringList english;
    for (int rc = 0; rc < 256; ++rc)
        if (const char* text = sqlite3_errstr(rc); text && qstrcmp(text, "unknown error") != 0)
            english << QString::fromUtf8(text);
    for (const int rc : {SQLITE_READONLY_ROLLBACK, SQLITE_IOERR_SHORT_READ, SQLITE_CORRUPT_INDEX,
                         SQLITE_CANTOPEN_ISDIR, SQLITE_BUSY_SNAPSHOT})
        english << QString::fromUtf8(sqlite3_errstr(rc));
    english.removeDuplicates();
    english.removeAll(QString());

    struct SCase
    {
        const char* what;
        std::function<void(QString& logbook, QString& backup)> arrange;
    };
    const SCase cases[] = {
        {"a backup that is not there",
         [&](QString&, QString& backup) { backup = In(QStringLiteral("fehlt.mdb")); }},
        {"a backup that is a folder",
         [&](QString&, QString& backup) {
             backup = In(QStringLiteral("ordner.mdb"));
             QDir().mkdir(backup);
         }},
        {"a backup that is rubbish",
         [&](QString&, QString& backup) {
             backup = In(QStringLiteral("kaputt.mdb"));
             QFile file(backup);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(2048, 'x'));
         }},
        {"the log book itself", [&](QString& logbook, QString& backup) { backup = logbook; }},
        {"a log book in a folder that cannot be written",
         [&](QString& logbook, QString&) { logbook = QStringLiteral("/proc/zielheft/Zheft.mdb"); }},
        {"a log book that is a folder",
         [&](QString& logbook, QString&) {
             logbook = In(QStringLiteral("buchordner"));
             QDir().mkdir(logbook);
         }},
        {"a folder of backups that is a file",
         [&](QString&, QString&) {
             QFile file(Backups());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
        {"a sound restore", [](QString&, QString&) {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        QString logbook = m_log.Path();
        QString backup = sound;
        c.arrange(logbook, backup);
        CLogbookRestore::SResult result;
        QStringList findings;
        QString error;
        CLogbookRestore::Run(logbook, backup, false, result, findings, error);
        for (const QString& said : findings + QStringList{error, result.strNotice})
            for (const QString& text : english)
                EXPECT_FALSE(said.contains(text, Qt::CaseInsensitive))
                    << "\"" << text.toStdString() << "\" in: " << said.toStdString();
        QFile::remove(Backups());
        QDir(Backups()).removeRecursively();
    }
}
