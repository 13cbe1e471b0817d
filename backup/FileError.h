#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be opened, written or read, in a few German words that end a sentence of the
// caller's naming the file ("Die Datei \"…\" kann nicht geschrieben werden: <reason>."). The system's
// own text is English ("No such file or directory") and stays out of the program's German sentences.
class CFileError
{
public:
    // From what the device remembers and what its folder shows now: a write that failed long before
    // the end of an export has no system error number left to ask.
    static QString Reason(const QFileDevice& file);
};
