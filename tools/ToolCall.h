#pragma once

#include "logbook/LogbookFile.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <map>

class QTextStream;

// What every command of zielheft-tool shares: the call it is given, the streams it answers on and the
// exit codes it answers with.

// For every command: 0 done (pruefen: sound, nachweis: the rule is met), 1 pruefen found something or
// the rule of nachweis is not met, 2 an error (a German sentence naming the file on standard error).
constexpr int kOk = 0;
constexpr int kFindings = 1;
constexpr int kError = 2;

QTextStream& Out();
QTextStream& Err();

// Says the sentence on standard error, after the tool's name, and gives the exit code of an error.
int Fail(const QString& sentence);

// The call taken apart: the command, its operands and its options (name without the dashes).
struct SCall
{
    QString strCommand;
    QStringList operands;
    std::map<QString, QString> options;

    bool Has(const char* name) const { return options.count(QString::fromLatin1(name)) > 0; }
    QString Value(const char* name) const
    {
        const auto it = options.find(QString::fromLatin1(name));
        return it == options.end() ? QString() : it->second;
    }
    QString Logbook() const
    {
        return QFileInfo(Has("datei") ? Value("datei") : CLogbookFile::DefaultName()).absoluteFilePath();
    }
};
