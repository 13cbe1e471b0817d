#include "backup/LogbookRestore.h"
#include "backup/LogbookBackup.h"
#include "support/TempLogbook.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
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

    CLogbookRestore::SResult result;
    QStringList findings;
    QString error;
    ASSERT_EQ(CLogbookRestore::Run(m_log.Path(), backup, false, result, findings, error),
              CLogbookRestore::Restored)
        << error.toStdString();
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

TEST_F(LogbookRestoreTest, DamagedLogBookIsReplacedAndItsBytesAreKept)
{
    AddEntries(1, 3);
    const QString backup = Backup(QStringLiteral("drei.mdb"));
    // The page of the entries' table loses its kind: the engine finds the file malformed.
    const qint64 nPageSize = m_log.Value(QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 nRoot =
        m_log.Value(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Formular'"))
            .toLongLong();
    {
        QFile file(m_log.Path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek((nRoot - 1) * nPageSize));
        file.write(QByteArray(16, '\x7f'));
    }
    ASSERT_NE(Integrity(m_log.Path()), QStringLiteral("ok"));
    const QByteArray damaged = Bytes(m_log.Path());

    CLogbookRestore::SResult result;
    QStringList findings;
    QString error;
    ASSERT_EQ(CLogbookRestore::Run(m_log.Path(), backup, false, result, findings, error),
              CLogbookRestore::Restored)
        << error.toStdString();
    EXPECT_EQ(m_log.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(m_log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 3);
    EXPECT_EQ(result.before.nEntries, -1) << "the damaged log book could not be counted";
    EXPECT_EQ(Bytes(result.strSavedAs), damaged) << "the damaged log book is kept as it lay";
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
