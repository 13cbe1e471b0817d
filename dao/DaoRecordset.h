#pragma once

#include "dao/DaoBookmark.h"
#include "dao/DaoFieldExchange.h"

#include <QString>
#include <memory>
#include <vector>

// A dynaset over one table of the log book, reached through the shared CDaoWorkspace connection. A
// derived record class names its table (GetDefaultSQL, "[Formular]"), its file (GetDefaultDBName) and
// binds its members to the columns in DoFieldExchange; the set reads the current row into the members
// and writes them back on Update. Every failure throws a CDaoException.
//
// The calling pattern: set m_strFilter and m_strSort, Open, walk (IsEOF, MoveNext) or find a row
// (FindFirst with "[ID] = n"), AddNew/Edit, set members, Update, or Delete, and Close at the end of the
// user action.
//
// A query's statement never stays running across a write: before any write through any record set of
// the process (and before a commit or rollback) a walk in progress reads the keys of its remaining rows
// and goes on from those, so rows are never read twice or skipped because of one's own writes.
class CDaoRecordset
{
public:
    CDaoRecordset();
    virtual ~CDaoRecordset();
    CDaoRecordset(const CDaoRecordset&) = delete;
    CDaoRecordset& operator=(const CDaoRecordset&) = delete;

    virtual const char* GetRuntimeClassName() const { return "CDaoRecordset"; }
    virtual QString GetDefaultDBName() const { return {}; }
    virtual QString GetDefaultSQL() const = 0;
    virtual void DoFieldExchange(CDaoFieldExchange* pFX) = 0;

    bool IsOpen() const;
    // Runs "SELECT <bound columns> FROM <table> [WHERE m_strFilter] [ORDER BY m_strSort]". The first row
    // of the result is current, or the end mark when it is empty. An open set is closed and run again.
    void Open();
    // Closes the set; the connection stays until the last record object is destroyed.
    void Close();

    // True past the last row, also for an empty result (and for a closed set).
    bool IsEOF() const;
    bool IsBOF() const;
    void MoveNext();
    // Runs the query again and makes its first row current. On an empty result (for instance after the
    // last row was deleted) the set stands at the end mark: IsEOF is true and nothing is thrown.
    void MoveFirst();
    // The first row of the result, in the set's order, that also meets criteria ("[ID] = 12" or Like
    // conditions). True and that row current, or false with the current row unchanged.
    bool FindFirst(const QString& criteria);

    // AddNew empties the members (0, empty texts, the zero date) and Update inserts the row with the
    // values that were set; the other columns take the table's defaults. Edit remembers the current
    // row and Update writes only the columns whose value changed. After an added row the members hold
    // the row that was current before; SetBookmark(GetLastModifiedBookmark()) makes the new one current.
    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    // Deletes the current row; until the next move there is no current row.
    void Delete();

    CDaoBookmark GetBookmark() const;
    CDaoBookmark GetLastModifiedBookmark() const;
    void SetBookmark(const CDaoBookmark& bookmark);

    // Marks a member (pv nullptr: all members) for the next Update, which then writes it even when its
    // value looks unchanged: a member bound without the field cache, or one that keeps the value AddNew
    // gave it but must still be written (a key 0).
    void SetFieldDirty(void* pv, bool bDirty = true);

    // The keys of the rows Open would give with the filter and sort as they stand, in their order, read
    // without the rows themselves: a list of many rows reads its keys and then only the rows it shows.
    // The set is not opened or moved. On a failure the keys read before it stay in keys.
    void ReadKeys(std::vector<qint64>& keys);
    // Reads the row with this key into the members, whatever the filter; false when there is no such
    // row. For a set that is not open (it would lose its place): the list's reader of shown rows.
    bool ReadRow(qint64 nKey);

    // The SELECT of the open set, as the engine runs it.
    QString GetSQL() const;

    QString m_strFilter;
    QString m_strSort;

protected:
    int m_nFields = 0;
    int m_nDefaultType = dbOpenDynaset;

private:
    friend class CDaoWorkspace;
    struct SState;

    void Describe();
    // Translates the filter and sort into strWhere, vWhereBinds and strOrder and connects.
    void Prepare();
    void SettleQuery();
    void RequireOpen() const;
    void RequireCurrent() const;

    std::unique_ptr<SState> m_pState;
};
