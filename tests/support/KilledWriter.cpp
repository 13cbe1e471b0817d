#include "support/KilledWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sqlite3.h>

bool HasHotJournal(const QString& path)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const bool bHot = rc != SQLITE_OK && sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
    sqlite3_close(db);
    return bHot;
}

QString LeaveJournalOfKilledWriter(const QString& writer, const QString& folder)
{
    const QString logbook = QDir(folder).filePath(QStringLiteral("Zheft.mdb"));
    QRandomGenerator random(QRandomGenerator::global()->generate());
    for (int round = 0; round < 100; ++round) {
        QProcess process;
        process.start(writer, {QStringLiteral("write"), folder});
        if (!process.waitForStarted(10000) || !process.waitForReadyRead(20000))
            return {};
        // The kill waits for a save that has begun to write the file (its journal then starts with
        // the engine's mark, which the engine writes once the journal is safely on disk), then a
        // moment more: a busy machine, on which the writer runs slowly, still kills it in the middle.
        const QString journal = logbook + QStringLiteral("-journal");
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            QFile file(journal);
            char first = 0;
            if (file.open(QIODevice::ReadOnly) && file.read(&first, 1) == 1 && first == '\xd9')
                break;
        }
        QThread::usleep(random.bounded(300));
        process.kill();
        process.waitForFinished(10000);
        if (HasHotJournal(logbook))
            return logbook + QStringLiteral("-journal");
    }
    return {};
}

void SetSaveCounter(const QString& path, quint32 counter)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    for (qint64 offset : {24, 92}) {
        char bytes[4];
        qToBigEndian(counter, bytes);
        ASSERT_TRUE(file.seek(offset));
        ASSERT_EQ(file.write(bytes, 4), 4);
    }
}

QString Rows(const QString& path, bool bPlayBack)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, bPlayBack ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY,
                    nullptr);
    QString dump;
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &tables,
                       nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const QByteArray table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM \"" + table + "\" ORDER BY rowid", -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            dump += QString::fromUtf8(table);
            for (int c = 0; c < sqlite3_column_count(rows); ++c)
                dump += u'|' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)));
            dump += u'\n';
        }
        sqlite3_finalize(rows);
    }
    sqlite3_finalize(tables);
    sqlite3_close(db);
    return dump;
}
