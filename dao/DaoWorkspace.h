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
class CDaoWorkspace
{
public:
    // Transactions on the shared connection. They nest: an inner BeginTrans ... CommitTrans becomes
    // part of the outer transaction, an inner Rollback undoes only what happened since its BeginTrans.
    // BeginTrans opens the log book "Zheft.mdb" if no record set has opened it yet.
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

private:
    friend class CDaoRecordset;
    friend class CDaoTransaction;
    friend class CSheetDefaults;

    // Opens the file named fileName in the working directory unless the connection is open.
    static sqlite3* Connect(const QString& fileName);
    static void AddRecordset(CDaoRecordset* pSet);
    static void RemoveRecordset(CDaoRecordset* pSet);
    // Reads every running query of every record set to its end, so that no statement runs across a
    // write, a commit or a rollback.
    static void SettleQueries();
    static void Exec(const char* sql);
    static void Disconnect();
};
