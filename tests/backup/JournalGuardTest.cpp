#include "backup/JournalGuard.h"
#include "dao/DaoException.h"
#include "logbook/CompleteSet.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RawLogbook.h"
#include "support/KilledWriter.h"
#include "support/TempLogbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A log book beside which a file of another log book of the same name is put: the situation of a
// copied folder or a stick put back.
class JournalGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As every program does at its start.
        CJournalGuard::Install();
        for (int id = 1; id <= 3; ++id) {
            m_log.Exec(
                "INSERT INTO Formular (ID, Veranstaltung, Datum, Ergebnis) VALUES (?1, 'Rundenwettkampf', "
                "45000, 285)",
                {id});
            for (int p = 0; p < 3; ++p)
                m_log.Exec("INSERT INTO Disziplin (ID, Ergebnis) VALUES (?1, 95)", {id * 10 + p});
        }
        QString error;
        ASSERT_TRUE(CLogbookSchema::CreateLogbook(OtherLogbook(), error)) << error.toStdString();
        CJournalGuard::TakeNotice();
    }
    void TearDown() override { CJournalGuard::TakeNotice(); }

    QString OtherLogbook() const { return m_other.filePath(QStringLiteral("Zheft.mdb")); }
    QString Backups() const { return QDir(m_log.Dir()).filePath(QStringLiteral("Sicherungen")); }
    QStringList BackupFiles() const { return QDir(Backups()).entryList(QDir::Files, QDir::Name); }

    // Opens the log book as the program does, through a record set. The engine may then find the log book
    // damaged by what it played in, which is not the guard's concern.
    void OpenAsTheProgram()
    {
        try {
            CCompleteSet set;
            set.Open();
        } catch (const CDaoException&) {
        }
    }

    QTemporaryDir m_other;
    CTempLogbook m_log;
};

// The file another log book leaves beside itself, and the ending its copy aside gets.
struct SForeignFile
{
    const char* what;
    const char* suffix;    // beside the log book
    const char* extension; // of the copy aside
    std::function<QString(const QString& otherFolder, const QString& otherLogbook)> make;
};

QString JournalOfKilledWriter(const QString& folder, const QString&)
{
    return LeaveJournalOfKilledWriter(QStringLiteral(ZIELHEFT_DAO_CHILD), folder);
}

// A write-ahead log as the engine leaves it while a connection in that mode still has the file open.
QString WriteAheadLog(const QString&, const QString& logbook)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(logbook.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; INSERT INTO Formular (Veranstaltung) VALUES ('fremd');",
                 nullptr, nullptr, nullptr);
    const QString wal = logbook + QStringLiteral("-wal");
    const QString kept = logbook + QStringLiteral("-wal-kopie");
    QFile::copy(wal, kept);
    sqlite3_close(db);
    return kept;
}

const SForeignFile kForeign[] = {
    {"the journal of a writer killed in the middle of an entry", "-journal", "journal",
     JournalOfKilledWriter},
    {"a write-ahead log", "-wal", "wal", WriteAheadLog},
};

} // namespace

TEST_F(JournalGuardTest, ForeignJournalIsMovedAsideWithACopyOfTheLogBookAndTheLogBookStaysAsItIs)
{
    for (const SForeignFile& foreign : kForeign) {
        SCOPED_TRACE(foreign.what);
        QDir(Backups()).removeRecursively();
        const QString made = foreign.make(m_other.path(), OtherLogbook());
        ASSERT_GT(QFileInfo(made).size(), 0) << "no file was left to put beside the log book";
        // Another log book has seen another number of saves; page 1 of its journal says so.
        SetSaveCounter(m_log.Path(), 0x00abcdef);
        const QByteArray logbookBefore = Bytes(m_log.Path());
        const QByteArray foreignBytes = Bytes(made);
        ASSERT_TRUE(QFile::copy(made, m_log.Path() + QString::fromLatin1(foreign.suffix)));

        OpenAsTheProgram();

        // "Zheft-2026-12-16-1430-vor-Journal.mdb" and the foreign file under a name the engine ignores.
        const QStringList files = BackupFiles();
        ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
        const QRegularExpression copyName(
            QStringLiteral("^Zheft-\\d{4}-\\d{2}-\\d{2}-\\d{4}-vor-Journal\\.mdb$"));
        const QString copy = files.filter(copyName).value(0);
        ASSERT_FALSE(copy.isEmpty()) << files.join(u' ').toStdString();
        const QString foreignCopy =
            QFileInfo(copy).completeBaseName() + u'.' + QLatin1String(foreign.extension);
        EXPECT_TRUE(files.contains(foreignCopy)) << files.join(u' ').toStdString();
        EXPECT_EQ(Bytes(QDir(Backups()).filePath(copy)), logbookBefore) << "the log book as it was before";
        EXPECT_EQ(Bytes(QDir(Backups()).filePath(foreignCopy)), foreignBytes);
        EXPECT_FALSE(QFileInfo::exists(m_log.Path() + QString::fromLatin1(foreign.suffix)))
            << "the foreign file was left where the engine finds it";
        EXPECT_EQ(Bytes(m_log.Path()), logbookBefore) << "nothing of the other file went into the log book";

        const QString notice = CJournalGuard::TakeNotice();
        EXPECT_TRUE(notice.contains(QStringLiteral("Ordner \"%1\"").arg(Backups()))) << notice.toStdString();
        EXPECT_TRUE(notice.contains(copy)) << notice.toStdString();
        EXPECT_TRUE(notice.contains(QStringLiteral("das Schießbuch ist unverändert")))
            << notice.toStdString();
        EXPECT_FALSE(notice.contains(QStringLiteral("spielen Sie"))) << "no advice to restore";
        EXPECT_FALSE(notice.contains(u'\n')) << "one line";
        EXPECT_TRUE(CJournalGuard::TakeNotice().isEmpty()) << "told once";
        for (const char* beside : {"-journal", "-wal", "-shm"})
            QFile::remove(m_log.Path() + QLatin1String(beside));
    }
}

// The commonest case: the program or the machine stopped in the middle of a save of this very log
// book. The engine's playback is right; the line says that the save was taken back, and nothing asks
// for the half save to be restored.
TEST_F(JournalGuardTest, OwnJournalIsPlayedBackAndTheLineSaysTheSaveWasTakenBack)
{
    const QString journal = LeaveJournalOfKilledWriter(QStringLiteral(ZIELHEFT_DAO_CHILD), m_other.path());
    ASSERT_FALSE(journal.isEmpty()) << "no kill left a journal";
    // What the engine itself makes of the pair, played back in a folder of its own.
    QTemporaryDir scratch;
    const QString expected = QDir(scratch.path()).filePath(QStringLiteral("Zheft.mdb"));
    ASSERT_TRUE(QFile::copy(OtherLogbook(), expected));
    ASSERT_TRUE(QFile::copy(journal, expected + QStringLiteral("-journal")));
    const QString expectedDump = Rows(expected, true);

    QString notice;
    ASSERT_TRUE(CJournalGuard::SaveAside(OtherLogbook(), notice)) << notice.toStdString();
    EXPECT_TRUE(notice.startsWith(
        QStringLiteral("Die letzte Speicherung wurde nicht beendet und ist zurückgenommen.")))
        << notice.toStdString();
    EXPECT_TRUE(notice.contains(OtherLogbook())) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("spielen Sie"))) << "no advice to restore the half save";
    EXPECT_FALSE(QFileInfo::exists(journal)) << "the journal was played back and is gone";
    EXPECT_EQ(Rows(OtherLogbook(), false), expectedDump);
}

// A journal whose page 1 is missing cannot be told apart: this program's saves write page 1 before any
// other, so it is not played in (it would write another file's pages over this one); it is moved aside
// with a copy of the log book, and the line says that it could not be told instead of sending the
// shooter to the copies.
TEST_F(JournalGuardTest, JournalThatCannotBeToldApartIsMovedAsideAndSaysSo)
{
    const QString journal = LeaveJournalOfKilledWriter(QStringLiteral(ZIELHEFT_DAO_CHILD), m_other.path());
    ASSERT_FALSE(journal.isEmpty()) << "no kill left a journal";
    // The journal's record of page 1 renumbered to page 2, as a journal torn in that place would read.
    QByteArray bytes = Bytes(journal);
    const quint32 sector = qFromBigEndian<quint32>(bytes.constData() + 20);
    const quint32 pageSize = qFromBigEndian<quint32>(bytes.constData() + 24);
    for (qint64 at = sector; at + 4 + pageSize <= quint32(bytes.size()); at += pageSize + 8)
        if (qFromBigEndian<quint32>(bytes.constData() + at) == 1)
            qToBigEndian<quint32>(2, bytes.data() + at);
    {
        QFile file(journal);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    ASSERT_TRUE(HasHotJournal(OtherLogbook()));
    const QByteArray before = Bytes(OtherLogbook());

    QString notice;
    ASSERT_TRUE(CJournalGuard::SaveAside(OtherLogbook(), notice)) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("ist nicht zu erkennen"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("das Schießbuch ist unverändert"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("spielen Sie"))) << notice.toStdString();
    const QDir backups(QDir(m_other.path()).filePath(QStringLiteral("Sicherungen")));
    const QStringList files = backups.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    EXPECT_EQ(Bytes(backups.filePath(files.filter(QStringLiteral(".mdb")).value(0))), before);
    EXPECT_EQ(Bytes(backups.filePath(files.filter(QStringLiteral(".journal")).value(0))), bytes);
    EXPECT_FALSE(QFileInfo::exists(journal));
    EXPECT_EQ(Bytes(OtherLogbook()), before) << "nothing of the journal went into the log book";
}

// What lies where the engine keeps its journal or its log and is no plain file would block the first
// read or give a database error that names nothing: the open is refused at once, naming it.
TEST_F(JournalGuardTest, ANonFileWhereTheJournalGoesIsRefusedAtOnceNamingIt)
{
    struct SCase
    {
        const char* what;
        const char* suffix;
        std::function<bool(const QString&)> make;
        const char* kind;
    };
    const SCase cases[] = {
        {"a folder named like the journal", "-journal", [](const QString& p) { return QDir().mkdir(p); },
         "ein Ordner"},
        {"a named pipe named like the journal", "-journal",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "keine gewöhnliche Datei"},
        {"a named pipe named like the log", "-wal",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
         "keine gewöhnliche Datei"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString beside = m_log.Path() + QLatin1String(c.suffix);
        ASSERT_TRUE(c.make(beside));
        const QByteArray before = Bytes(m_log.Path());
        QElapsedTimer timer;
        timer.start();
        CCompleteSet set;
        try {
            set.Open();
            ADD_FAILURE() << "the log book was opened";
        } catch (const CDaoException& e) {
            EXPECT_TRUE(e.m_strDescription.contains(beside)) << e.m_strDescription.toStdString();
            EXPECT_TRUE(e.m_strDescription.contains(QString::fromUtf8(c.kind)))
                << e.m_strDescription.toStdString();
        }
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_EQ(Bytes(m_log.Path()), before);
        QDir().rmdir(beside);
        QFile::remove(beside);
    }
}

TEST_F(JournalGuardTest, NoCopyWithoutAJournalThatWouldBePlayedIn)
{
    struct SCase
    {
        const char* what;
        std::function<void(const QString& logbook, sqlite3*& writer)> arrange;
    };
    const SCase cases[] = {
        {"nothing beside the log book", [](const QString&, sqlite3*&) {}},
        {"an empty journal",
         [](const QString& logbook, sqlite3*&) {
             QFile empty(logbook + QStringLiteral("-journal"));
             ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
         }},
        // Another program at work: its journal is in use, not left behind.
        {"the journal of a writer still at work",
         [](const QString& logbook, sqlite3*& writer) {
             ASSERT_EQ(sqlite3_open_v2(logbook.toUtf8().constData(), &writer, SQLITE_OPEN_READWRITE, nullptr),
                       SQLITE_OK);
             ASSERT_EQ(
                 sqlite3_exec(writer,
                              "BEGIN IMMEDIATE; UPDATE Formular SET Bemerkung = 'in Arbeit' WHERE ID = 1",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
             ASSERT_GT(QFileInfo(logbook + QStringLiteral("-journal")).size(), 0);
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        sqlite3* writer = nullptr;
        c.arrange(m_log.Path(), writer);
        const QByteArray before = Bytes(m_log.Path());
        QString notice;
        EXPECT_TRUE(CJournalGuard::SaveAside(m_log.Path(), notice));
        EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Backups()));
        EXPECT_EQ(Bytes(m_log.Path()), before);
        sqlite3_close(writer);
        QFile::remove(m_log.Path() + QStringLiteral("-journal"));
    }
}

TEST_F(JournalGuardTest, LogBookIsNotOpenedWhenTheCopyAsideFails)
{
    const QString journal = LeaveJournalOfKilledWriter(QStringLiteral(ZIELHEFT_DAO_CHILD), m_other.path());
    ASSERT_FALSE(journal.isEmpty());
    ASSERT_TRUE(QFile::copy(journal, m_log.Path() + QStringLiteral("-journal")));
    // A file where the folder would go: no copy can be made, whoever runs the program.
    QFile blocker(Backups());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray before = Bytes(m_log.Path());
    const QByteArray journalBefore = Bytes(m_log.Path() + QStringLiteral("-journal"));

    CCompleteSet set;
    try {
        set.Open();
        FAIL() << "the log book was opened";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_nErrorCode, CDaoException::CannotOpen);
        EXPECT_TRUE(e.m_strDescription.contains(Backups())) << e.m_strDescription.toStdString();
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("nicht geöffnet")))
            << e.m_strDescription.toStdString();
    }
    EXPECT_EQ(Bytes(m_log.Path()), before);
    EXPECT_EQ(Bytes(m_log.Path() + QStringLiteral("-journal")), journalBefore) << "the journal was played in";
}

// A program that installs the guard with a handler hears of everything settled at once, from whichever
// open: a connection of its own that only reads as well as the record sets, and long after the start.
TEST_F(JournalGuardTest, WhatWasSettledGoesToTheProgramsHandlerAtOnceFromAnyOpen)
{
    QStringList heard;
    CJournalGuard::Install([&heard](const QString& notice) { heard << notice; });
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QDir(Backups()).removeRecursively();
        const QString wal = WriteAheadLog(m_other.path(), OtherLogbook());
        ASSERT_TRUE(QFile::copy(wal, m_log.Path() + QStringLiteral("-wal")));
        QFile::remove(wal);
        const QByteArray before = Bytes(m_log.Path());
        heard.clear();
        if (round == 0) {
            CRawLogbook reader;
            QString error;
            ASSERT_TRUE(reader.Open(m_log.Path(), error)) << error.toStdString();
            EXPECT_EQ(reader.Count("SELECT COUNT(*) FROM Formular", error), 3)
                << "read through the other log";
        } else {
            OpenAsTheProgram();
        }
        ASSERT_EQ(heard.size(), 1);
        EXPECT_TRUE(heard.at(0).contains(QStringLiteral("Zheft.mdb-wal"))) << heard.at(0).toStdString();
        EXPECT_TRUE(CJournalGuard::TakeNotice().isEmpty()) << "said once, not kept as well";
        EXPECT_EQ(Bytes(m_log.Path()), before);
        EXPECT_FALSE(QFileInfo::exists(m_log.Path() + QStringLiteral("-wal")));
        EXPECT_FALSE(QFileInfo::exists(m_log.Path() + QStringLiteral("-shm")));
    }
    CJournalGuard::Install();
}
