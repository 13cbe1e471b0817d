#include "dao/DaoWorkspace.h"

#include "dao/DaoException.h"
#include "dao/DaoRecordset.h"
#include "dao/JetFunctions.h"
#include "dao/PlainFile.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <exception>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

struct SWorkspace
{
    std::unique_ptr<SQLite::Database> pDatabase;
    QString strPath;
    std::vector<CDaoRecordset*> vRecordsets;
    int nDepth = 0;
    int nBusyTimeout = 3000;
    QString strDefaultName;
    CDaoWorkspace::FileCheck pCheck = nullptr;
    CDaoWorkspace::OpenGuard pGuard = nullptr;
};

// At the end of the program, the statements of every record object still alive (one never deleted,
// one owned by a static object) are closed first and the connection after them: SQLite refuses to close
// a connection under an open statement, and the wrapper then stops the program.
struct SCloseAtExit
{
    ~SCloseAtExit();
};

SWorkspace& Workspace()
{
    // Never destroyed, so that a record object destroyed after the end of main still finds the list
    // it leaves; the object below closes the connection at exit instead.
    static SWorkspace* s_pWorkspace = new SWorkspace;
    static SCloseAtExit s_closeAtExit;
    return *s_pWorkspace;
}

SCloseAtExit::~SCloseAtExit()
{
    SWorkspace& ws = Workspace();
    for (CDaoRecordset* pSet : ws.vRecordsets)
        pSet->Close();
    ws.pDatabase.reset();
    ws.nDepth = 0;
}

} // namespace

void CDaoWorkspace::SetDatabase(const QString& defaultName, FileCheck check)
{
    Workspace().strDefaultName = defaultName;
    Workspace().pCheck = check;
}

void CDaoWorkspace::SetOpenGuard(OpenGuard guard)
{
    Workspace().pGuard = guard;
}

bool CDaoWorkspace::PassOpenGuard(const QString& path, QString& reason)
{
    const OpenGuard guard = Workspace().pGuard;
    return !guard || guard(path, reason);
}

void CDaoWorkspace::SetBusyTimeout(int nMilliseconds)
{
    Workspace().nBusyTimeout = nMilliseconds;
    if (Workspace().pDatabase)
        sqlite3_busy_timeout(Handle(), nMilliseconds);
}

int CDaoWorkspace::GetBusyTimeout()
{
    return Workspace().nBusyTimeout;
}

bool CDaoWorkspace::IsOpen()
{
    return Workspace().pDatabase != nullptr;
}

QString CDaoWorkspace::GetName()
{
    return Workspace().strPath;
}

sqlite3* CDaoWorkspace::Handle()
{
    return Workspace().pDatabase ? Workspace().pDatabase->getHandle() : nullptr;
}

sqlite3* CDaoWorkspace::Connect(const QString& fileName)
{
    SWorkspace& ws = Workspace();
    if (ws.pDatabase)
        return Handle();
    const QString path = QDir::current().absoluteFilePath(fileName);
    ws.strPath = path;
    // SQLite would only say "unable to open"; the user needs to know which file is missing and where,
    // and a named pipe, a device or a socket under that name would block or mislead the first read.
    if (QString reason; !CPlainFile::Check(path, reason))
        throw CDaoException(CPlainFile::KindOf(path) == CPlainFile::Missing ? CDaoException::FileNotFound
                                                                            : CDaoException::CannotOpen,
                            reason);
    // The engine plays whatever journal lies beside the file into it on the first read.
    if (QString reason; !PassOpenGuard(path, reason))
        throw CDaoException(CDaoException::CannotOpen, reason);
    try {
        ws.pDatabase =
            std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE, ws.nBusyTimeout);
    } catch (const SQLite::Exception& e) {
        throw CDaoException::FromSqlite(e.getExtendedErrorCode(), QString::fromUtf8(e.what()), path);
    }
    sqlite3* db = Handle();
    // A page cache that holds the indexes a list of many entries walks, instead of reading them from
    // the file again on every sort and search. Only memory: a failure changes nothing else.
    sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr);
    int rc = RegisterJetFunctions(db);
    QString missing;
    if (rc == SQLITE_OK && ws.pCheck)
        rc = ws.pCheck(db, missing);
    if (rc != SQLITE_OK) {
        CDaoException error = CDaoException::FromSqlite(sqlite3_extended_errcode(db),
                                                        QString::fromUtf8(sqlite3_errmsg(db)), path);
        if (rc == SQLITE_NOTADB)
            error = CDaoException::FromSqlite(SQLITE_NOTADB, {}, path);
        if (!missing.isEmpty())
            error.m_strDescription += u' ' + missing;
        ws.pDatabase.reset();
        throw error;
    }
    // The program keeps its changes in a rollback journal. A file another program left in write-ahead
    // mode is set back to it, so that the program never leaves a log and its index beside the log book;
    // a file in the program's own mode is not written by this.
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    return db;
}

void CDaoWorkspace::Disconnect()
{
    SWorkspace& ws = Workspace();
    // Closing the connection rolls back whatever transaction is still open.
    ws.pDatabase.reset();
    ws.nDepth = 0;
}

void CDaoWorkspace::AddRecordset(CDaoRecordset* pSet)
{
    Workspace().vRecordsets.push_back(pSet);
}

void CDaoWorkspace::RemoveRecordset(CDaoRecordset* pSet)
{
    auto& sets = Workspace().vRecordsets;
    sets.erase(std::remove(sets.begin(), sets.end(), pSet), sets.end());
    // A transaction still running keeps the file open: closing it here would roll back what was
    // written so far, unseen, and let later writes of the same transaction land on their own. The end
    // of the transaction closes it instead.
    if (sets.empty() && Workspace().nDepth == 0)
        Disconnect();
}

void CDaoWorkspace::SettleQueries()
{
    // Every walk is settled even when one of them fails; the first failure is reported.
    std::exception_ptr failure;
    for (CDaoRecordset* pSet : Workspace().vRecordsets) {
        try {
            pSet->SettleQuery();
        } catch (const CDaoException&) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void CDaoWorkspace::ThrowError(int rc)
{
    sqlite3* db = Handle();
    const QString text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw CDaoException::FromSqlite(db ? sqlite3_extended_errcode(db) : rc, text, Workspace().strPath);
}

void CDaoWorkspace::Exec(const char* sql)
{
    const int rc = sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowError(rc);
}

void CDaoWorkspace::BeginTrans()
{
    SWorkspace& ws = Workspace();
    if (!ws.pDatabase) {
        // Without a name there is no file to open; a record class of the log book names it.
        if (ws.strDefaultName.isEmpty())
            throw CDaoException(CDaoException::InvalidOperation,
                                QStringLiteral("BeginTrans ohne Datenbank: keine Datei ist benannt."));
        Connect(ws.strDefaultName);
    }
    // Savepoints nest; the outermost one starts the transaction itself.
    Exec(QStringLiteral("SAVEPOINT zielheft%1").arg(ws.nDepth + 1).toUtf8().constData());
    ++ws.nDepth;
}

void CDaoWorkspace::CommitTrans()
{
    SWorkspace& ws = Workspace();
    if (ws.nDepth == 0 || !ws.pDatabase)
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("CommitTrans ohne vorheriges BeginTrans."));
    SettleQueries();
    Exec(QStringLiteral("RELEASE zielheft%1").arg(ws.nDepth).toUtf8().constData());
    --ws.nDepth;
    if (ws.nDepth == 0 && ws.vRecordsets.empty())
        Disconnect();
}

void CDaoWorkspace::Rollback()
{
    SWorkspace& ws = Workspace();
    if (ws.nDepth == 0 || !ws.pDatabase)
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("Rollback ohne vorheriges BeginTrans."));
    try {
        SettleQueries();
    } catch (const CDaoException&) {
        // A walk that could not be read on has ended at its last good row; what it hit is no reason to
        // keep the writes that are being undone.
    }
    if (sqlite3_get_autocommit(Handle())) {
        // The engine has already rolled the whole transaction back (a full disk, a lost lock).
        ws.nDepth = 0;
        if (ws.vRecordsets.empty())
            Disconnect();
        return;
    }
    const QByteArray name = QStringLiteral("zielheft%1").arg(ws.nDepth).toUtf8();
    // The depth drops even if the engine fails: the savepoint is gone with the failed statement or the
    // connection.
    --ws.nDepth;
    Exec(("ROLLBACK TO " + name + "; RELEASE " + name).constData());
    if (ws.nDepth == 0 && ws.vRecordsets.empty())
        Disconnect();
}

int CDaoWorkspace::GetTransactionDepth()
{
    return Workspace().nDepth;
}
