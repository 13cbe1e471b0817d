#include "ToolSupport.h"

#include "logbook/LogbookSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The write-ahead log of another log book, as the engine leaves it while a connection in that mode
// still has the file open: what a copied folder or a stick put back brings beside the log book.
QByteArray ForeignWriteAheadLog(const QString& folder)
{
    const QString other = QDir(folder).filePath(QStringLiteral("Zheft.mdb"));
    QString error;
    if (!CLogbookSchema::CreateLogbook(other, error))
        return {};
    sqlite3* db = nullptr;
    sqlite3_open_v2(other.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; INSERT INTO Formular (Veranstaltung) VALUES ('fremd');",
                 nullptr, nullptr, nullptr);
    const QByteArray wal = Bytes(other + QStringLiteral("-wal"));
    sqlite3_close(db);
    return wal;
}

// The tool opens the log book as the window does, so it must put a foreign log lying beside it aside
// before the engine can use it, whichever command opens the file for writing.
TEST(ToolJournalTest, ACommandThatWritesPutsAForeignLogAsideFirst)
{
    QTemporaryDir other;
    const QByteArray wal = ForeignWriteAheadLog(other.path());
    ASSERT_FALSE(wal.isEmpty()) << "the other log book left no write-ahead log";

    QTemporaryDir here;
    const QString logbook = QDir(here.path()).filePath(QStringLiteral("Zheft.mdb"));
    QString error;
    ASSERT_TRUE(CLogbookSchema::CreateLogbook(logbook, error)) << error.toStdString();
    const QByteArray before = Bytes(logbook);
    QFile log(logbook + QStringLiteral("-wal"));
    ASSERT_TRUE(log.open(QIODevice::WriteOnly) && log.write(wal) == wal.size());
    log.close();

    const SToolRun run = RunTool(
        {QStringLiteral("export"), QStringLiteral("--ausgabe"), QStringLiteral("x.csv")}, here.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QDir backups(QDir(here.path()).filePath(QStringLiteral("Sicherungen")));
    const QStringList copies =
        backups.entryList(QDir::Files).filter(QRegularExpression("-vor-Journal\\.mdb$"));
    ASSERT_EQ(copies.size(), 1) << Listing(backups.path()).join(u' ').toStdString();
    EXPECT_EQ(Bytes(backups.filePath(copies.at(0))), before) << "the log book as it lay before";
    const QString walCopy =
        backups.filePath(QFileInfo(copies.at(0)).completeBaseName() + QStringLiteral(".wal"));
    EXPECT_EQ(Bytes(walCopy), wal) << "the foreign log as it lay";
}

} // namespace
