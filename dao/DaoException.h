#pragma once

#include <QString>
#include <exception>
#include <string>

// A failure of the log book: the engine's error code and its description. Every SQLite error and every
// misuse of a record set ends up here, so a user action has one place to catch it.
//
// Error codes. The failures a user can act on carry the number the Jet engine used for the same
// failure, with a German description; everything else carries SQLite's own (extended) result code and
// the engine's English text.
//   3021  no current row (Edit, Delete or a read after the end of the result)
//   3022  a key that is already taken
//   3024  the log book file was not found (the description names the full path)
//   3026  the disk is full
//   3027  the log book is read-only
//   3035  not enough memory
//   3043  the disk or the network failed while reading or writing the log book
//   3049  the log book is damaged
//   3051  the log book cannot be opened (no permission, a folder of that name, ...)
//   3070  a filter or sort text names a column the table does not have
//   3075  a filter, criteria or sort text that the record set does not understand
//   3159  a bookmark that names no row
//   3167  the row was deleted in the meantime
//   3218  the log book is locked by another program (after the busy timeout)
//   3219  an operation the record set does not allow in its state (Update without AddNew/Edit, ...)
//   3343  the file is not a log book of this program
//   3349  a number does not fit (an entry key whose sheet keys exceed 32 bits)
//   3420  the record set is not open
class CDaoException : public std::exception
{
public:
    enum : long {
        NoCurrentRecord = 3021,
        DuplicateKey = 3022,
        FileNotFound = 3024,
        DiskFull = 3026,
        ReadOnly = 3027,
        OutOfMemory = 3035,
        DiskError = 3043,
        Damaged = 3049,
        CannotOpen = 3051,
        UnknownColumn = 3070,
        SyntaxError = 3075,
        NotABookmark = 3159,
        RecordDeleted = 3167,
        Locked = 3218,
        InvalidOperation = 3219,
        NotALogbook = 3343,
        NumericOverflow = 3349,
        NotOpen = 3420,
    };

    CDaoException(long nErrorCode, const QString& strDescription);

    // Describes the SQLite result rc; path is the log book's full path, named in the German texts.
    static CDaoException FromSqlite(int rc, const QString& engineText, const QString& path);
    // Why the engine failed with rc, in a few German words and the result code, to end a sentence
    // of the caller's that names the file: "… konnte nicht angelegt werden: <reason>." Never the
    // engine's English text.
    static QString Reason(int rc);

    const char* what() const noexcept override { return m_strWhat.c_str(); }

    long m_nErrorCode;
    QString m_strDescription;

private:
    std::string m_strWhat;
};

// The text of the database error message box:
// "JET Database Engine Error:\n\n Error Code: <code>\nDescription: <description>".
QString DatabaseErrorText(const CDaoException& e);
