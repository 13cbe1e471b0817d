#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

// Runs the built zielheft-tool as a real process in a folder and reads its results.
struct SToolRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// A run that has not ended after nLimitMs is killed and fails the test.
SToolRun RunTool(const QStringList& arguments, const QString& folder, int nLimitMs = 120000);

// The records of a CSV file as Python's csv module reads them (semicolons, byte-order mark); an empty
// array when the reader refuses the file. Only with PYTHON3 defined.
QJsonArray ReadCsv(const QString& path);

// The names of the files and folders in folder, sorted.
QStringList Listing(const QString& folder);

QByteArray Digest(const QString& path);
