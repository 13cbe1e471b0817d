#pragma once

#include <QString>

struct sqlite3;

// A connection of its own to a log book, outside the record sets' shared one: for copying and checking
// a file while the program (or another process) may be writing to it. It never creates a file. It
// belongs to the thread that opened it.
class CRawLogbook
{
public:
    CRawLogbook() = default;
    ~CRawLogbook();
    CRawLogbook(const CRawLogbook&) = delete;
    CRawLogbook& operator=(const CRawLogbook&) = delete;

    // Opens the log book at path (read-only unless bWritable) and checks that it is one of this
    // program. False with a German sentence naming the file in error otherwise.
    bool Open(const QString& path, QString& error, bool bWritable = false);
    void Close();

    sqlite3* Handle() const { return m_pDb; }
    // Why the last Open failed: the engine's error (SQLITE_NOTADB for a file that is no log book of this
    // program, SQLITE_CORRUPT, SQLITE_BUSY ...), or SQLITE_CANTOPEN when the file was refused before
    // the engine saw it (missing, a folder or another special file, or what lies beside it).
    int OpenError() const { return m_nOpenError; }
    QString Path() const { return m_strPath; }

    // The first column of the first row of sql, or -1 with error set when the engine fails.
    qint64 Count(const char* sql, QString& error) const;
    // The German description of the connection's last error.
    QString LastError() const;

private:
    sqlite3* m_pDb = nullptr;
    QString m_strPath;
    int m_nOpenError = 0;
};
