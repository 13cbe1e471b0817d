#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <optional>
#include <sqlite3.h>

// A prepared statement on any connection (the shared one of CDaoWorkspace, or a reader's own), finalized
// when it goes. Every failure throws the CDaoException of the connection it ran on. On the workspace's
// connection it must go before the transaction it runs in ends: the end of the last transaction with no
// record set open closes the connection, and a statement still prepared would keep it from closing.
//
// Stepping and the columns are inline and check nothing beyond what the engine reports: the export and
// the entry reader step it once per row of the whole log book, where a call per column adds up.
class CSqlStatement
{
public:
    // bPersistent: the statement is kept and run many times (a record set's fetch by key), which tells
    // the engine to keep it out of its short-lived memory.
    CSqlStatement(sqlite3* db, const QByteArray& sql, bool bPersistent = false);
    ~CSqlStatement() { sqlite3_finalize(m_pStmt); }
    CSqlStatement(const CSqlStatement&) = delete;
    CSqlStatement& operator=(const CSqlStatement&) = delete;

    // Runs sql, one or more statements without a result, on db.
    static void Exec(sqlite3* db, const char* sql);
    // Throws the error rc of db as CDaoException: the workspace's own error for its connection; for a
    // connection of a reader's own, the error of that connection, naming its file.
    [[noreturn]] static void ThrowError(sqlite3* db, int rc);

    void BindNumber(int index, qint64 value);
    void BindDouble(int index, double value);
    void BindText(int index, const QString& value);
    void BindUtf8(int index, QByteArrayView utf8);
    void BindNull(int index);
    // Binds values to ?1, ?2, ... in their order: a double as a number with decimals (a date), a text as
    // text, anything else as a whole number.
    void Bind(const QVariantList& values);

    // SQLITE_ROW or SQLITE_DONE; anything else makes the statement ready to run again and throws.
    int Step()
    {
        const int rc = sqlite3_step(m_pStmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) [[unlikely]]
            Fail(rc);
        return rc;
    }
    // Makes the statement ready to run again, the values bound kept, without preparing it anew.
    void Reset()
    {
        // An error of the last step was reported by that step already.
        sqlite3_reset(m_pStmt);
    }

    // The columns of the current row, as the engine converts them; an absent text reads as the empty text,
    // as in every record set.
    qint64 Number(int column) const { return sqlite3_column_int64(m_pStmt, column); }
    double Double(int column) const { return sqlite3_column_double(m_pStmt, column); }
    QString Text(int column) const
    {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(m_pStmt, column));
        return TextOf(QByteArrayView(text, sqlite3_column_bytes(m_pStmt, column)));
    }
    // A stored text as the program reads it, every character of it: QString::fromUtf8 would drop a
    // leading U+FEFF as a byte-order mark, though it is part of what the shooter's text holds (a name
    // pasted from another program). The record sets, every statement and the export read alike, so the
    // list, the search, the dialogs and the export see the same text.
    static QString TextOf(QByteArrayView utf8);
    int Type(int column) const { return sqlite3_column_type(m_pStmt, column); }
    bool IsNull(int column) const { return Type(column) == SQLITE_NULL; }
    // A number that may be absent.
    std::optional<qint64> Optional(int column) const
    {
        return IsNull(column) ? std::nullopt : std::optional<qint64>(Number(column));
    }
    // The column's value, for reading it in several parts (type, text and length) without the engine
    // looking the column up for each.
    sqlite3_value* Value(int column) const { return sqlite3_column_value(m_pStmt, column); }

    // For the record sets, which bind and read their members through the engine's own calls.
    sqlite3_stmt* Handle() const { return m_pStmt; }

private:
    [[noreturn]] void Fail(int rc);

    sqlite3_stmt* m_pStmt = nullptr;
};
