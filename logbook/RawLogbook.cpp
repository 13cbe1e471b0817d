#include "logbook/RawLogbook.h"

#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "logbook/LogbookSchema.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace {

// How long a writer that holds the file is waited for.
constexpr int kPatienceMs = 10000;

// A writer in the middle of its transaction is waited for, asking again every millisecond: the engine's
// own timeout sleeps longer and longer between tries, and a program that writes one entry after the
// other would then take every gap before this connection sees one.
int WaitForWriter(void*, int nTries)
{
    if (nTries >= kPatienceMs)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

} // namespace

CRawLogbook::~CRawLogbook()
{
    Close();
}

void CRawLogbook::Close()
{
    sqlite3_close(m_pDb);
    m_pDb = nullptr;
}

bool CRawLogbook::Open(const QString& path, QString& error, bool bWritable)
{
    Close();
    const QFileInfo info(path);
    m_strPath = info.absoluteFilePath();
    if (!info.exists()) {
        error = QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(m_strPath);
        return false;
    }
    if (info.isDir()) {
        error = QStringLiteral("\"%1\" ist ein Ordner und kein Schießbuch.").arg(m_strPath);
        return false;
    }
    // Only a connection that may write plays a journal lying beside the file into it; one that only
    // reads refuses to read instead.
    if (bWritable && !CDaoWorkspace::PassOpenGuard(m_strPath, error))
        return false;
    // A connection of its own serves the one thread that opened it, so it goes without the engine's
    // locks, which otherwise cost a lock and an unlock for every column of every row.
    const int flags = (bWritable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(m_strPath.toUtf8().constData(), &m_pDb, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_handler(m_pDb, &WaitForWriter, nullptr);
        QString missing;
        rc = CLogbookSchema::CheckLogbook(m_pDb, missing);
        if (rc == SQLITE_NOTADB) {
            error = CDaoException::FromSqlite(SQLITE_NOTADB, {}, m_strPath).m_strDescription;
            if (!missing.isEmpty())
                error += u' ' + missing;
            Close();
            return false;
        }
    }
    if (rc != SQLITE_OK) {
        error = LastError();
        Close();
        return false;
    }
    return true;
}

QString CRawLogbook::LastError() const
{
    if (!m_pDb)
        return CDaoException::FromSqlite(SQLITE_CANTOPEN, QStringLiteral("kein Speicher"), m_strPath)
            .m_strDescription;
    return CDaoException::FromSqlite(sqlite3_extended_errcode(m_pDb),
                                     QString::fromUtf8(sqlite3_errmsg(m_pDb)), m_strPath)
        .m_strDescription;
}

qint64 CRawLogbook::Count(const char* sql, QString& error) const
{
    sqlite3_stmt* stmt = nullptr;
    qint64 value = -1;
    int rc = sqlite3_prepare_v2(m_pDb, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            value = sqlite3_column_int64(stmt, 0);
    }
    if (value < 0)
        error = LastError();
    sqlite3_finalize(stmt);
    return value;
}
