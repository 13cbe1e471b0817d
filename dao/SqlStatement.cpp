#include "dao/SqlStatement.h"

#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"

#include <sqlite3.h>

namespace {

// The workspace's own error for its connection; for a connection of a reader's own, the error of that
// connection and its file.
[[noreturn]] void Fail(sqlite3* db, int rc)
{
    if (db == CDaoWorkspace::Handle())
        CDaoWorkspace::ThrowError(rc);
    const char* file = sqlite3_db_filename(db, "main");
    throw CDaoException::FromSqlite(rc, QString::fromUtf8(sqlite3_errmsg(db)),
                                    QString::fromUtf8(file ? file : ""));
}

} // namespace

CSqlStatement::CSqlStatement(sqlite3* db, const QByteArray& sql)
{
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_pStmt, nullptr);
    if (rc != SQLITE_OK)
        Fail(db, rc);
}

CSqlStatement::~CSqlStatement()
{
    sqlite3_finalize(m_pStmt);
}

void CSqlStatement::Exec(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Fail(db, rc);
}

void CSqlStatement::BindNumber(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_pStmt, index, value);
    if (rc != SQLITE_OK)
        Fail(sqlite3_db_handle(m_pStmt), rc);
}

void CSqlStatement::BindText(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    const int rc = sqlite3_bind_text(m_pStmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        Fail(sqlite3_db_handle(m_pStmt), rc);
}

int CSqlStatement::Step()
{
    const int rc = sqlite3_step(m_pStmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Fail(sqlite3_db_handle(m_pStmt), rc);
    return rc;
}

void CSqlStatement::Reset()
{
    // An error of the last step was reported by that step already.
    sqlite3_reset(m_pStmt);
}

void CSqlStatement::BindNull(int index)
{
    const int rc = sqlite3_bind_null(m_pStmt, index);
    if (rc != SQLITE_OK)
        Fail(sqlite3_db_handle(m_pStmt), rc);
}

bool CSqlStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_pStmt, column) == SQLITE_NULL;
}

qint64 CSqlStatement::Number(int column) const
{
    return sqlite3_column_int64(m_pStmt, column);
}

QString CSqlStatement::Text(int column) const
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_pStmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_pStmt, column));
}
