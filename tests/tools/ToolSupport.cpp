/*
 * Starts the built tool and a Python CSV reader as child processes and hands their results to the
 * tests, with two helpers to list a folder and hash a file. Trouble with a process is reported as
 * a gtest failure, while the caller still gets a value to go on with.
 */
#include "ToolSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

SToolRun RunTool(const QStringList& arguments, const QString& folder, int nLimitMs)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(ZIELHEFT_TOOL), arguments);
    if (!process.waitForFinished(nLimitMs)) {
        ADD_FAILURE() << arguments.join(u' ').toStdString() << ": still running after " << nLimitMs << " ms";
        process.kill();
        // kill() does not wait for the end, so this does, before the remaining output is read.
        process.waitForFinished(10000);
        return {-1, process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }
    // The exit code means nothing after a crash, so the kind of exit is checked on its own.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << arguments.join(u' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

QJsonArray ReadCsv(const QString& path)
{
#ifdef PYTHON3
    QProcess python;
    python.start(QStringLiteral(PYTHON3), {QStringLiteral(READ_CSV_SCRIPT), path});
    EXPECT_TRUE(python.waitForFinished(120000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
#else
    Q_UNUSED(path);
    return {};
#endif
}

QStringList Listing(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

QByteArray Digest(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty array, while an empty file still gives a 32-byte digest.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
