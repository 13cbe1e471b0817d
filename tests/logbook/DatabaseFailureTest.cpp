#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "logbook/CompleteSet.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"
#include "support/ErrorOf.h"
#include "support/TempLogbook.h"

#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void Overwrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Another program holding the log book locked while the object lives: a child process with its own
// connection. "BEGIN EXCLUSIVE" keeps everyone else out; "BEGIN IMMEDIATE" lets others read but not
// write.
class CLockingProcess
{
public:
    CLockingProcess(const QString& path, const char* begin)
    {
        const QByteArray file = path.toUtf8();
        EXPECT_EQ(pipe(m_toChild), 0);
        EXPECT_EQ(pipe(m_fromChild), 0);
        m_pid = fork();
        if (m_pid == 0) {
            sqlite3* db = nullptr;
            char ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
                              sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK
                          ? '1'
                          : '0';
            (void)!write(m_fromChild[1], &ok, 1);
            char done = 0;
            (void)!read(m_toChild[0], &done, 1);
            sqlite3_close(db); // rolls back and lets go of the lock
            _exit(0);
        }
        char ok = 0;
        EXPECT_EQ(read(m_fromChild[0], &ok, 1), 1);
        EXPECT_EQ(ok, '1') << "the other program could not lock the file";
    }
    ~CLockingProcess()
    {
        const char done = 'x';
        (void)!write(m_toChild[1], &done, 1);
        int status = 0;
        waitpid(m_pid, &status, 0);
        for (int fd : {m_toChild[0], m_toChild[1], m_fromChild[0], m_fromChild[1]})
            close(fd);
    }

private:
    pid_t m_pid = -1;
    int m_toChild[2] = {-1, -1};
    int m_fromChild[2] = {-1, -1};
};

class DatabaseFailureTest : public ::testing::Test
{
protected:
    CTempLogbook log;
};

} // namespace

TEST(DatabaseErrorTextTest, MessageKeepsTheFrameOfTheEngineError)
{
    const CDaoException e(3024, QStringLiteral("Die Datei \"/x/Zheft.mdb\" wurde nicht gefunden."));
    EXPECT_EQ(DatabaseErrorText(e),
              QStringLiteral("JET Database Engine Error:\n\n Error Code: 3024\n"
                             "Description: Die Datei \"/x/Zheft.mdb\" wurde nicht gefunden."));
}

TEST_F(DatabaseFailureTest, MissingFileNamesItsFullPathAndIsNotCreated)
{
    ASSERT_TRUE(QFile::remove(log.Path()));
    CCompleteSet set;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const CDaoException e = ErrorOf([&] { set.Open(); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::FileNotFound);
        EXPECT_EQ(e.m_strDescription,
                  QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(log.Path()));
        EXPECT_FALSE(set.IsOpen());
        EXPECT_FALSE(QFile::exists(log.Path()));
    }
    // Once the file is there again, the same object opens it.
    QString error;
    ASSERT_TRUE(CLogbookSchema::CreateLogbook(log.Path(), error));
    set.Open();
    EXPECT_TRUE(set.IsEOF());
}

TEST_F(DatabaseFailureTest, FilesThatAreNoLogBookSayWhy)
{
    QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00", 20);
    jet.append(4096 - jet.size(), '\x00');
    Overwrite(log.Path(), jet);
    {
        CCompleteSet set;
        const CDaoException e = ErrorOf([&] { set.Open(); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::NotALogbook);
        EXPECT_TRUE(e.m_strDescription.contains(log.Path()));
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("kein Schießbuch")));
    }

    // An SQLite file of some other kind.
    ASSERT_TRUE(QFile::remove(log.Path()));
    sqlite3* db = nullptr;
    sqlite3_open(log.Path().toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE Adressen (Name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
        CCompleteSet set;
        const CDaoException e = ErrorOf([&] { set.Open(); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::NotALogbook);
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("Tabelle [Formular] fehlt"))) << e.what();
    }

    // A file that carries another program's mark.
    sqlite3_open(log.Path().toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA application_id = 1234", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    {
        CCompleteSet set;
        EXPECT_EQ(ErrorOf([&] { set.Open(); }).m_nErrorCode, CDaoException::NotALogbook);
    }
}

// A log book whose tables are views (or virtual tables) with the right columns could run any query for
// as long as it likes: a recursive view never ends and fills the disk with its temporary rows. Only
// real tables pass the start check, and the refusal comes at once.
TEST_F(DatabaseFailureTest, OnlyRealTablesPassTheStartCheck)
{
    const QString columns = CLogbookSchema::Columns(QStringLiteral("Formular")).join(QStringLiteral(", "));
    struct Case
    {
        const char* table;
        QString replacement;
    };
    const Case cases[] = {
        {"Formular", QStringLiteral("ALTER TABLE Formular RENAME TO Echt; "
                                    "CREATE VIEW Formular AS SELECT * FROM Echt")},
        {"Disziplin", QStringLiteral("ALTER TABLE Disziplin RENAME TO Echt; "
                                     "CREATE VIEW \"disziplin\" AS SELECT * FROM Echt")},
        {"Standard", QStringLiteral("ALTER TABLE Standard RENAME TO Echt; "
                                    "CREATE VIEW Standard AS SELECT * FROM Echt")},
        {"Waffen",
         QStringLiteral("ALTER TABLE Waffen RENAME TO Echt; CREATE VIEW waffen AS SELECT * FROM Echt")},
        {"Serien",
         QStringLiteral("ALTER TABLE Serien RENAME TO Echt; CREATE VIEW Serien AS SELECT * FROM Echt")},
        {"Scheiben",
         QStringLiteral("ALTER TABLE Scheiben RENAME TO Echt; CREATE VIEW SCHEIBEN AS SELECT * FROM Echt")},
        {"Schuesse",
         QStringLiteral("ALTER TABLE Schuesse RENAME TO Echt; CREATE VIEW Schuesse AS SELECT * FROM Echt")},
        {"Formular", QStringLiteral("DROP TABLE Formular; CREATE VIEW Formular (%1) AS "
                                    "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                    "SELECT n, 'x', '', '', n, '', '', '', '', '', 0, 0, NULL, NULL, NULL, 0 "
                                    "FROM r ORDER BY n DESC")
                         .arg(columns)},
    };
    for (const Case& c : cases) {
        // A file that passes the check would run the recursive view for ever; once a case has failed,
        // the rest would only hang.
        if (HasFailure())
            return;
        ASSERT_TRUE(QFile::remove(log.Path()));
        QString error;
        ASSERT_TRUE(CLogbookSchema::CreateLogbook(log.Path(), error)) << error.toStdString();
        for (const QString& statement : c.replacement.split(QStringLiteral("; ")))
            log.Exec(statement);

        QElapsedTimer clock;
        clock.start();
        CCompleteSet set;
        set.m_strSort = QStringLiteral("[Datum] DESC");
        const CDaoException e = ErrorOf([&] { set.Open(); });
        EXPECT_LT(clock.elapsed(), 2000) << c.table;
        EXPECT_EQ(e.m_nErrorCode, CDaoException::NotALogbook) << e.what();
        EXPECT_EQ(
            e.m_strDescription,
            QStringLiteral("Die Datei \"%1\" ist kein Schießbuch dieses Programms. [%2] ist keine Tabelle.")
                .arg(log.Path(), QString::fromLatin1(c.table)));
        EXPECT_FALSE(CDaoWorkspace::IsOpen());
    }
}

#ifdef Q_OS_UNIX
// Something under the log book's name that is no plain file: SQLite alone would say "disk I/O error"
// in English, without the path.
TEST_F(DatabaseFailureTest, SpecialFilesAreRefusedInGermanWithThePath)
{
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(mkfifo(QFile::encodeName(log.Path()).constData(), 0600), 0); },
        [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), log.Path())); },
    };
    for (const auto& make : makers) {
        ASSERT_TRUE(QFile::remove(log.Path()));
        make();
        CCompleteSet set;
        const CDaoException e = ErrorOf([&] { set.Open(); });
        EXPECT_EQ(e.m_nErrorCode, CDaoException::CannotOpen) << e.what();
        EXPECT_EQ(e.m_strDescription,
                  QStringLiteral("\"%1\" ist keine gewöhnliche Datei und kein Schießbuch.").arg(log.Path()));
        EXPECT_FALSE(set.IsOpen());
    }
}
#endif

// Every failure of the file that the engine reports reaches the user in German, with the path, and not
// as the engine's English text.
TEST(DatabaseErrorTextTest, FileErrorsAreDescribedInGermanWithThePath)
{
    const QString path = QStringLiteral("/home/schuetze/Zielheft/Zheft.mdb");
    const int codes[] = {SQLITE_IOERR,       SQLITE_IOERR_READ,  SQLITE_IOERR_SHORT_READ,
                         SQLITE_IOERR_WRITE, SQLITE_IOERR_FSYNC, SQLITE_IOERR_LOCK,
                         SQLITE_PROTOCOL,    SQLITE_NOLFS,       SQLITE_NOMEM,
                         SQLITE_FULL,        SQLITE_READONLY,    SQLITE_CORRUPT,
                         SQLITE_NOTADB,      SQLITE_CANTOPEN,    SQLITE_PERM,
                         SQLITE_BUSY,        SQLITE_LOCKED,      SQLITE_READONLY_DBMOVED};
    for (int rc : codes) {
        const QString english = QString::fromUtf8(sqlite3_errstr(rc));
        const CDaoException e = CDaoException::FromSqlite(rc, english, path);
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("\"%1\"").arg(path)))
            << rc << ": " << e.what();
        EXPECT_GE(e.m_nErrorCode, 3000) << rc << ": a Jet number, not the engine's own";
        EXPECT_FALSE(e.m_strDescription.contains(english)) << rc << ": " << e.what();
    }
    // A file that cannot be opened says where to look, in German, and keeps the engine's number.
    EXPECT_EQ(
        CDaoException::FromSqlite(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"), path)
            .m_strDescription,
        QStringLiteral("Das Schießbuch \"%1\" kann nicht geöffnet werden: Die Datei oder ihr Ordner ist "
                       "nicht zugänglich (fehlende Rechte, oder im Ordner kann die Hilfsdatei für Änderungen "
                       "nicht angelegt werden) (SQLite-Fehler 14).")
            .arg(path));
}

// The reason that ends a German sentence of the caller's: never the engine's English text, always its
// number.
TEST(DatabaseErrorTextTest, ReasonsAreGermanAndKeepTheEnginesNumber)
{
    const struct
    {
        int rc;
        const char* reason;
    } cases[] = {
        {SQLITE_CANTOPEN, "Die Datei oder ihr Ordner ist nicht zugänglich"},
        {SQLITE_PERM, "Es fehlt die Berechtigung"},
        {SQLITE_READONLY, "Die Datei oder der Datenträger ist schreibgeschützt"},
        {SQLITE_FULL, "Auf dem Datenträger ist kein Platz mehr frei"},
        {SQLITE_IOERR_WRITE, "Fehler beim Zugriff auf den Datenträger oder das Netzwerk"},
        {SQLITE_NOTADB, "Die Datei ist beschädigt oder kein Schießbuch"},
        {SQLITE_BUSY, "Die Datei ist von einem anderen Programm gesperrt"},
        {SQLITE_NOMEM, "Der Arbeitsspeicher reicht nicht"},
        {SQLITE_ERROR, "Fehler der Datenbank"},
    };
    for (const auto& c : cases) {
        const QString reason = CDaoException::Reason(c.rc);
        EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << c.rc << ": " << reason.toStdString();
        EXPECT_TRUE(reason.endsWith(QStringLiteral("(SQLite-Fehler %1)").arg(c.rc))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QString::fromUtf8(sqlite3_errstr(c.rc)))) << reason.toStdString();
    }
}

TEST_F(DatabaseFailureTest, LockedFileIsWaitedForThenFailsClearly)
{
    log.AddEntry(QStringLiteral("eins"));
    const int previous = CDaoWorkspace::GetBusyTimeout();
    CDaoWorkspace::SetBusyTimeout(300);
    {
        CLockingProcess other(log.Path(), "BEGIN EXCLUSIVE");
        CCompleteSet set;
        QElapsedTimer timer;
        timer.start();
        const CDaoException e = ErrorOf([&] { set.Open(); });
        EXPECT_GE(timer.elapsed(), 250) << "the lock is waited for";
        EXPECT_LT(timer.elapsed(), 3000);
        EXPECT_EQ(e.m_nErrorCode, CDaoException::Locked);
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("anderen Programm")));
        EXPECT_TRUE(e.m_strDescription.contains(log.Path()));
    }
    {
        // Another program in the middle of writing: the list is read, our own write waits, then fails.
        CLockingProcess other(log.Path(), "BEGIN IMMEDIATE");
        CCompleteSet set;
        set.Open();
        ASSERT_FALSE(set.IsEOF());
        set.Edit();
        set.m_Veranstaltung = QStringLiteral("zwei");
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(ErrorOf([&] { set.Update(); }).m_nErrorCode, CDaoException::Locked);
        EXPECT_GE(timer.elapsed(), 250);
    }
    {
        CCompleteSet set;
        set.Open();
        EXPECT_EQ(set.m_Veranstaltung, QStringLiteral("eins")) << "free again, and nothing was written";
    }
    CDaoWorkspace::SetBusyTimeout(previous);
}

TEST_F(DatabaseFailureTest, ReadOnlyFileIsListedButRefusesTheFirstWrite)
{
    log.AddEntry(QStringLiteral("eins"));
    const bool asRoot = geteuid() == 0;
    if (!asRoot) {
        ASSERT_TRUE(
            QFile::setPermissions(log.Path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    CCompleteSet set;
    set.Open();
    // The super-user writes to any file, so there the connection itself is made read-only.
    if (asRoot)
        sqlite3_exec(CDaoWorkspace::Handle(), "PRAGMA query_only = 1", nullptr, nullptr, nullptr);
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_Veranstaltung, QStringLiteral("eins"));
    set.Edit();
    set.m_Veranstaltung = QStringLiteral("zwei");
    const CDaoException e = ErrorOf([&] { set.Update(); });
    EXPECT_EQ(e.m_nErrorCode, CDaoException::ReadOnly) << e.what();
    EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("schreibgeschützt")));
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Veranstaltung FROM Formular")).toString(),
              QStringLiteral("eins"));
    QFile::setPermissions(log.Path(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(DatabaseFailureTest, FullDiskFailsTheWriteClearly)
{
    CCompleteSet set;
    set.Open();
    sqlite3_exec(CDaoWorkspace::Handle(), "PRAGMA max_page_count = 20", nullptr, nullptr, nullptr);
    set.AddNew();
    set.m_Bemerkung = QString(200000, u'x');
    const CDaoException e = ErrorOf([&] { set.Update(); });
    EXPECT_EQ(e.m_nErrorCode, CDaoException::DiskFull) << e.what();
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 0);
}

TEST_F(DatabaseFailureTest, DamagedFileFailsClearlyWithoutCrashing)
{
    log.Exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                       "INSERT INTO Formular (Veranstaltung) "
                       "SELECT 'Eintrag ' || i || ' mit etwas Text, damit die Tabelle Seiten füllt' FROM n"));
    QFile file(log.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 8 * 4096);
    for (qsizetype i = 4096; i < bytes.size(); ++i)
        bytes[i] = char((i * 131) & 0xFF);
    file.seek(0);
    file.write(bytes);
    file.close();

    CCompleteSet set;
    const CDaoException e = ErrorOf([&] {
        set.Open();
        while (!set.IsEOF())
            set.MoveNext();
    });
    EXPECT_EQ(e.m_nErrorCode, CDaoException::Damaged) << e.what();
    EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("beschädigt")));
}

// A walk that runs into a damaged part of the file while a write makes it read its remaining rows: the
// write fails clearly, its transaction is over and holds no lock, and the walk ends at its last good row
// instead of starting again from the top.
TEST_F(DatabaseFailureTest, AWalkThatHitsDamageEndsThereAndLeavesNoTransactionBehind)
{
    // Long texts in an unindexed column, so the entries fill the table pages at the end of the file,
    // after the pages of the schema, the indexes and [Disziplin]; one of those is then broken.
    log.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                            "INSERT INTO Formular (Resultate) SELECT printf('%.1000c', 'x') FROM n"));
    QFile file(log.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 60 * 4096);
    ASSERT_TRUE(file.seek(file.size() - 10 * 4096));
    file.write(QByteArray(1, '\0')); // no valid page type
    file.close();

    CCompleteSet set;
    set.Open();
    ASSERT_FALSE(set.IsEOF()) << "the first rows are whole";
    EXPECT_EQ(set.m_ID, 1);
    // Past its first row, a walk reads the keys of its rest before a write, and meets the damage.
    set.MoveNext();
    EXPECT_EQ(set.m_ID, 2);
    CRSDisziplin rs;
    rs.Open();
    const CDaoException e = ErrorOf([&] {
        CDaoTransaction trans;
        rs.AddNew();
        rs.m_ID = 70;
        rs.Update();
        trans.Commit();
    });
    EXPECT_EQ(e.m_nErrorCode, CDaoException::Damaged) << e.what();
    EXPECT_EQ(CDaoWorkspace::GetTransactionDepth(), 0) << "the failed transaction is over";
    // Another program can write again: nothing of ours holds the file.
    log.Exec(QStringLiteral("INSERT INTO Disziplin (ID) VALUES (71)"));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin")), 1);

    set.MoveNext();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_ID, 3) << "the walk goes on, it does not start again";
    while (!set.IsEOF())
        set.MoveNext();
}
