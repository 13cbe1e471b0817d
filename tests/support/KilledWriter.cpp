#include "support/KilledWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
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
        QThread::usleep(random.bounded(20000));
        process.kill();
        process.waitForFinished(10000);
        if (HasHotJournal(logbook))
            return logbook + QStringLiteral("-journal");
    }
    return {};
}
