#pragma once

#include <QString>

struct sqlite3;
class CDaoRecordset;

// The one connection of the process to the log book, shared by every record object, as DAO's default
// workspace is. The first Open of any record set opens the file, the destruction of the last record
// object closes it (or, while a transaction runs, the end of that transaction). Sharing the connection is
// what lets one transaction span the entry's record set and the sheets' record set.
//
// The file is opened read-write and never created; a file that is write-protected is opened for
// reading and fails on the first write. Another program holding the file locked is waited for up to the
// busy timeout.
//
// The workspace knows no table: what makes a file the right kind of database is told to it by
// SetDatabase, which the record classes of the log book call before their first open.
class CDaoWorkspace
{
public:
    // Looks at a file just opened, before any record set reads it: returns SQLITE_OK, SQLITE_NOTADB with
    // a German reason in reason, or the engine's error.
    using FileCheck = int (*)(sqlite3* db, QString& reason);
    // The file BeginTrans opens when nothing is open yet, and the check every file opened must pass.
    static void SetDatabase(const QString& defaultName, FileCheck check);
    // Looks beside a file about to be opened, before the engine touches it: true to go on, false with a
    // German reason to refuse the open.
    using OpenGuard = bool (*)(const QString& path, QString& reason);
    static void SetOpenGuard(OpenGuard guard);
    // Runs the guard set by SetOpenGuard for a connection of the caller's own; true when none is set.
    static bool PassOpenGuard(const QString& path, QString& reason);

    // Transactions on the shared connection. They nest: an inner BeginTrans ... CommitTrans becomes
    // part of the outer transaction, an inner Rollback undoes only what happened since its BeginTrans.
    // BeginTrans opens the database named by SetDatabase if no record set has opened one yet.
    static void BeginTrans();
    static void CommitTrans();
    static void Rollback();
    static int GetTransactionDepth();

    // How long a locked log book is waited for, in milliseconds (3000 unless set).
    static void SetBusyTimeout(int nMilliseconds);
    static int GetBusyTimeout();

    static bool IsOpen();
    // The full path of the open log book, or of the one the next open will look for.
    static QString GetName();

    // Throws the CDaoException for the SQLite result rc of the shared connection.
    [[noreturn]] static void ThrowError(int rc);
    // The open connection, or nullptr.
    static sqlite3* Handle();
    // Reads every running query of every record set to its end, so that no statement runs across a
    // write, a commit or a rollback. Whoever writes through Handle() itself calls it first.
    static void SettleQueries();

private:
    friend class CDaoRecordset;
    friend class CDaoTransaction;

    // Opens the file named fileName in the working directory unless the connection is open.
    static sqlite3* Connect(const QString& fileName);
    static void AddRecordset(CDaoRecordset* pSet);
    static void RemoveRecordset(CDaoRecordset* pSet);
    static void Exec(const char* sql);
    static void Disconnect();
};
