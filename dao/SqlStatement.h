#pragma once

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement on the shared connection of CDaoWorkspace (or on a reader's own connection),
// finalized when it goes. For the log book's younger tables, which are written beside the record sets
// inside their transactions; every failure throws the CDaoException of the connection it ran on. It must go
// before the transaction it runs in ends: the end of the last transaction with no record set open closes the
// connection, and a statement still prepared would keep it from closing.
class CWorkspaceStatement
{
public:
    CWorkspaceStatement(sqlite3* db, const QByteArray& sql);
    ~CWorkspaceStatement();
    CWorkspaceStatement(const CWorkspaceStatement&) = delete;
    CWorkspaceStatement& operator=(const CWorkspaceStatement&) = delete;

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
