#include "logbook/RawLogbook.h"

#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "dao/PlainFile.h"
#include "logbook/LogbookSchema.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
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

// Whether the file's header says it is in write-ahead mode (file format versions 2 at bytes 18, 19).
bool IsWriteAheadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.at(18) == 2 && header.at(19) == 2;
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
    m_strPath = QFileInfo(path).absoluteFilePath();
    m_nOpenError = SQLITE_CANTOPEN;
    if (!CPlainFile::Check(m_strPath, error))
        return false;
    // A journal or a log lying beside the file is settled before the engine sees it, also for a
    // connection that only reads: one that may not write would refuse to read instead of playing a
    // journal back, and would read through a log of another file.
    if (!CDaoWorkspace::PassOpenGuard(m_strPath, error))
        return false;
    // A connection of its own serves the one thread that opened it, so it goes without the engine's
    // locks, which otherwise cost a lock and an unlock for every column of every row.
    const int flags = (bWritable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    // The program never writes ahead, but a file that another program left in that mode would make
    // even a reading connection leave its two helper files beside it. Read as it lies instead: what
    // was left beside it has been put aside by the guard above.
    QByteArray name = m_strPath.toUtf8();
    int uri = 0;
    if (!bWritable && IsWriteAheadFile(m_strPath)) {
        name = QUrl::fromLocalFile(m_strPath).toString(QUrl::FullyEncoded).toUtf8() + "?immutable=1";
        uri = SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(name.constData(), &m_pDb, flags | uri, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_handler(m_pDb, &WaitForWriter, nullptr);
        QString missing;
        rc = CLogbookSchema::CheckLogbook(m_pDb, missing);
        if (rc == SQLITE_NOTADB) {
            m_nOpenError = rc;
            error = CDaoException::FromSqlite(SQLITE_NOTADB, {}, m_strPath).m_strDescription;
            if (!missing.isEmpty())
                error += u' ' + missing;
            Close();
            return false;
        }
    }
    m_nOpenError = rc;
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
