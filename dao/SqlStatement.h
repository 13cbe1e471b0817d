#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement on any connection (the shared one of CDaoWorkspace, or a reader's own), finalized
// when it goes. Every failure throws the CDaoException of the connection it ran on. On the workspace's
// connection it must go before the transaction it runs in ends: the end of the last transaction with no
// record set open closes the connection, and a statement still prepared would keep it from closing.
class CSqlStatement
{
public:
    CSqlStatement(sqlite3* db, const QByteArray& sql);
    ~CSqlStatement();
    CSqlStatement(const CSqlStatement&) = delete;
    CSqlStatement& operator=(const CSqlStatement&) = delete;

    // Runs sql, one or more statements without a result, on db.
    static void Exec(sqlite3* db, const char* sql);

    void BindNumber(int index, qint64 value);
    void BindText(int index, const QString& value);
    void BindNull(int index);

    // SQLITE_ROW or SQLITE_DONE; anything else throws.
    int Step();
    // Makes the statement ready to run again, with new values bound, without preparing it anew.
    void Reset();

    // The columns of the current row; an absent text reads as the empty text, as in every record set.
    qint64 Number(int column) const;
    QString Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* m_pStmt = nullptr;
};
