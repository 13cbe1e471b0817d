#include "dao/SqlStatement.h"

#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"

#include <QStringDecoder>

void CSqlStatement::ThrowError(sqlite3* db, int rc)
{
    if (db == CDaoWorkspace::Handle())
        CDaoWorkspace::ThrowError(rc);
    // The extended code, as the workspace reports its own: it tells a taken key from other refusals.
    const char* file = sqlite3_db_filename(db, "main");
    throw CDaoException::FromSqlite(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)),
                                    QString::fromUtf8(file ? file : ""));
}

CSqlStatement::CSqlStatement(sqlite3* db, const QByteArray& sql, bool bPersistent)
{
    const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()),
                                      bPersistent ? SQLITE_PREPARE_PERSISTENT : 0, &m_pStmt, nullptr);
    if (rc != SQLITE_OK)
        ThrowError(db, rc);
}

void CSqlStatement::Exec(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowError(db, rc);
}

void CSqlStatement::Fail(int rc)
{
    // Ready to run again, so that a statement kept for many runs does not hold the failed one open; the
    // connection keeps the error for the report.
    sqlite3_reset(m_pStmt);
    ThrowError(sqlite3_db_handle(m_pStmt), rc);
}

void CSqlStatement::BindNumber(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_pStmt, index, value);
    if (rc != SQLITE_OK)
        ThrowError(sqlite3_db_handle(m_pStmt), rc);
}

void CSqlStatement::BindDouble(int index, double value)
{
    const int rc = sqlite3_bind_double(m_pStmt, index, value);
    if (rc != SQLITE_OK)
        ThrowError(sqlite3_db_handle(m_pStmt), rc);
}

void CSqlStatement::BindText(int index, const QString& value)
{
    BindUtf8(index, value.toUtf8());
}

void CSqlStatement::BindUtf8(int index, QByteArrayView utf8)
{
    // A text without characters is still a text: the engine would take no pointer at all for NULL.
    const char* text = utf8.data() ? utf8.data() : "";
    const int rc = sqlite3_bind_text(m_pStmt, index, text, int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        ThrowError(sqlite3_db_handle(m_pStmt), rc);
}

void CSqlStatement::BindNull(int index)
{
    const int rc = sqlite3_bind_null(m_pStmt, index);
    if (rc != SQLITE_OK)
        ThrowError(sqlite3_db_handle(m_pStmt), rc);
}

void CSqlStatement::Bind(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values.at(i);
        if (value.typeId() == QMetaType::Double)
            BindDouble(i + 1, value.toDouble());
        else if (value.typeId() == QMetaType::QString)
            BindText(i + 1, value.toString());
        else
            BindNumber(i + 1, value.toLongLong());
    }
}

QString CSqlStatement::TextOf(QByteArrayView utf8)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(utf8);
}
