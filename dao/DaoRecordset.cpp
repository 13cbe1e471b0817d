#include "dao/DaoRecordset.h"

#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "dao/JetCriteria.h"
#include "dao/SqlStatement.h"
#include "dao/TextKeyOrder.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

// The order of a set without a sort text.
constexpr const char* kKeyOrder = "rowid";

// A member's value, remembered for the field cache and for the row that was current before AddNew.
struct SValue
{
    qint64 n = 0;
    double dt = 0.0;
    int status = 0;
    QString s;
    QByteArray b;
};

using Binding = CDaoFieldExchange::Binding;

SValue Capture(const Binding& f)
{
    SValue v;
    switch (f.kind) {
    case CDaoFieldExchange::Long:
        v.n = *static_cast<const long*>(f.pValue);
        break;
    case CDaoFieldExchange::Text:
        v.s = *static_cast<const QString*>(f.pValue);
        break;
    case CDaoFieldExchange::DateTime: {
        const auto* dt = static_cast<const COleDateTime*>(f.pValue);
        v.dt = dt->m_dt;
        v.status = dt->m_status;
        break;
    }
    case CDaoFieldExchange::LongBinary:
        v.b = static_cast<const CLongBinary*>(f.pValue)->m_Data;
        break;
    }
    return v;
}

void Restore(const Binding& f, const SValue& v)
{
    switch (f.kind) {
    case CDaoFieldExchange::Long:
        *static_cast<long*>(f.pValue) = long(v.n);
        break;
    case CDaoFieldExchange::Text:
        *static_cast<QString*>(f.pValue) = v.s;
        break;
    case CDaoFieldExchange::DateTime: {
        auto* dt = static_cast<COleDateTime*>(f.pValue);
        dt->m_dt = v.dt;
        dt->m_status = COleDateTime::DateTimeStatus(v.status);
        break;
    }
    case CDaoFieldExchange::LongBinary:
        static_cast<CLongBinary*>(f.pValue)->m_Data = v.b;
        break;
    }
}

bool SameValue(const Binding& f, const SValue& a, const SValue& b)
{
    switch (f.kind) {
    case CDaoFieldExchange::Long:
        return a.n == b.n;
    case CDaoFieldExchange::Text:
        return a.s == b.s;
    case CDaoFieldExchange::DateTime:
        // Exact comparison: a date written back must not move by rounding.
        return a.status == b.status && (a.status != COleDateTime::valid || a.dt == b.dt);
    case CDaoFieldExchange::LongBinary:
        return a.b == b.b;
    }
    return false;
}

// Reads column c of the statement into the member. An absent value reads as 0, the empty text, the
// null date or an empty binary.
void ReadColumn(sqlite3_stmt* st, int c, const Binding& f)
{
    const int type = sqlite3_column_type(st, c);
    switch (f.kind) {
    case CDaoFieldExchange::Long:
        *static_cast<long*>(f.pValue) = long(sqlite3_column_int64(st, c));
        break;
    case CDaoFieldExchange::Text: {
        auto* s = static_cast<QString*>(f.pValue);
        if (type == SQLITE_NULL) {
            s->clear();
        } else {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            *s = CSqlStatement::TextOf(QByteArrayView(text, sqlite3_column_bytes(st, c)));
        }
        break;
    }
    case CDaoFieldExchange::DateTime: {
        auto* dt = static_cast<COleDateTime*>(f.pValue);
        if (type == SQLITE_NULL) {
            dt->m_dt = 0.0;
            dt->m_status = COleDateTime::null;
        } else {
            // Checked like any date made from a number: one outside the calendar is invalid and keeps
            // its number, so it is listed as an invalid date and an edit that leaves it alone keeps it.
            *dt = COleDateTime(sqlite3_column_double(st, c));
        }
        break;
    }
    case CDaoFieldExchange::LongBinary: {
        auto* b = static_cast<CLongBinary*>(f.pValue);
        if (type == SQLITE_NULL) {
            b->m_Data.clear();
        } else {
            const void* blob = sqlite3_column_blob(st, c);
            b->m_Data = QByteArray(static_cast<const char*>(blob), sqlite3_column_bytes(st, c));
        }
        break;
    }
    }
}

void BindMember(sqlite3_stmt* st, int i, const Binding& f)
{
    int rc = SQLITE_OK;
    switch (f.kind) {
    case CDaoFieldExchange::Long: {
        const long value = *static_cast<const long*>(f.pValue);
        // The columns are 32-bit numbers; a value beyond that is refused instead of being cut.
        if (value > INT32_MAX || value < INT32_MIN)
            throw CDaoException(
                CDaoException::NumericOverflow,
                QStringLiteral("Die Zahl %1 passt nicht in die Spalte [%2].").arg(value).arg(f.strColumn));
        rc = sqlite3_bind_int64(st, i, value);
        break;
    }
    case CDaoFieldExchange::Text: {
        const QByteArray utf8 = static_cast<const QString*>(f.pValue)->toUtf8();
        rc = sqlite3_bind_text(st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case CDaoFieldExchange::DateTime: {
        const auto* dt = static_cast<const COleDateTime*>(f.pValue);
        rc = dt->m_status == COleDateTime::valid ? sqlite3_bind_double(st, i, dt->m_dt)
                                                 : sqlite3_bind_null(st, i);
        break;
    }
    case CDaoFieldExchange::LongBinary: {
        const QByteArray& data = static_cast<const CLongBinary*>(f.pValue)->m_Data;
        rc = data.isEmpty() ? sqlite3_bind_null(st, i)
                            : sqlite3_bind_blob(st, i, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        throw CDaoException::FromSqlite(rc, QString::fromUtf8(sqlite3_errstr(rc)), CDaoWorkspace::GetName());
}

QString Quoted(const QString& name)
{
    return u'"' + name + u'"';
}

} // namespace

struct CDaoRecordset::SState
{
    // Streaming: the query is being stepped. Keyset: a write came during the walk, the rest of the
    // result was read as keys. Resumable: a write came while the walk stood on its first row; the rest
    // is the result run again, without the current row, so a fresh walk costs nothing to settle.
    // Detached: a row found by key or bookmark, its place in the result not yet known. AfterKey: a
    // row of a result in key order, whose rest is simply the rows with greater keys.
    enum Mode { Streaming, Keyset, Resumable, Detached, AfterKey };
    enum EditMode { NoEdit, Editing, Adding };

    bool bDescribed = false;
    std::vector<Binding> vFields;
    std::vector<CJetCriteria::Column> vColumns;
    int nKeyField = -1; // the [ID] member: both tables key their rows by it (INTEGER PRIMARY KEY)
    QString strTable;
    QString strColumns; // "rowid", then the bound columns in binding order

    bool bOpen = false;
    QString strWhere;
    QVariantList vWhereBinds;
    QString strOrder;
    // The column of a sort in the German text order, which ReadKeys does itself; empty otherwise.
    std::optional<CJetCriteria::Sort> textSort;
    QString strSql;

    std::unique_ptr<CSqlStatement> pQuery; // the walk in progress (Streaming)
    std::unique_ptr<CSqlStatement> pFetch; // one row by its rowid
    Mode mode = Streaming;
    std::vector<qint64> vKeys; // Keyset: the result's remaining rows, current one at nKeyPos
    std::size_t nKeyPos = 0;
    bool bEOF = true;
    bool bBOF = true;
    bool bHasCurrent = false;
    bool bAtFirst = false; // Streaming and still on the first row of the query
    bool bSkip = false;    // a resumed walk passes over the row it was resumed from, wherever it now sorts
    qint64 nSkip = 0;
    qint64 nCurrent = 0;

    EditMode editMode = NoEdit;
    std::vector<SValue> vCache;
    std::vector<SValue> vBeforeAdd;
    std::vector<bool> vDirty;
    CDaoBookmark lastModified;

    CJetCriteria::ColumnLookup Lookup() const
    {
        return [this](const QString& name) -> const CJetCriteria::Column* {
            for (const auto& c : vColumns)
                if (c.strName.compare(name, Qt::CaseInsensitive) == 0)
                    return &c;
            return nullptr;
        };
    }

    void LoadRow(sqlite3_stmt* st)
    {
        nCurrent = sqlite3_column_int64(st, 0);
        const int n = int(vFields.size());
        for (int i = 0; i < n; ++i)
            ReadColumn(st, i + 1, vFields[std::size_t(i)]);
        bHasCurrent = true;
        bEOF = false;
    }

    void SetEOF()
    {
        bEOF = true;
        bHasCurrent = false;
        pQuery.reset();
    }

    // Steps the walk in progress to its next row, or to the end mark.
    void StepQuery()
    {
        int rc = SQLITE_DONE;
        try {
            do
                rc = pQuery->Step();
            while (rc == SQLITE_ROW && bSkip && pQuery->Number(0) == nSkip);
        } catch (const CDaoException&) {
            // A failed walk ends there; it never starts again from the top.
            SetEOF();
            throw;
        }
        if (rc == SQLITE_ROW)
            LoadRow(pQuery->Handle());
        else
            SetEOF();
    }

    void StartQuery()
    {
        pQuery = std::make_unique<CSqlStatement>(CDaoWorkspace::Handle(), strSql.toUtf8());
        pQuery->Bind(vWhereBinds);
        mode = Streaming;
        vKeys.clear();
        bSkip = false;
        StepQuery();
        bAtFirst = !bEOF;
        // Before the first row only when there is none.
        bBOF = bEOF;
    }

    // Stands on the first row of a result in key order whose key is greater than the current one.
    void ResumeAfterKey()
    {
        QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(strColumns, Quoted(strTable));
        if (!strWhere.isEmpty())
            sql += QStringLiteral("(%1) AND ").arg(strWhere);
        sql += QStringLiteral("rowid > ? ORDER BY ") + strOrder;
        QVariantList binds = vWhereBinds;
        binds << nCurrent;
        pQuery = std::make_unique<CSqlStatement>(CDaoWorkspace::Handle(), sql.toUtf8());
        pQuery->Bind(binds);
        mode = Streaming;
        bAtFirst = false;
        bSkip = false;
        StepQuery();
    }

    // Runs the query again after a write and stands on the first row that is not the current one.
    void ResumeQuery()
    {
        pQuery = std::make_unique<CSqlStatement>(CDaoWorkspace::Handle(), strSql.toUtf8());
        pQuery->Bind(vWhereBinds);
        mode = Streaming;
        bAtFirst = false;
        bSkip = true;
        nSkip = nCurrent;
        StepQuery();
    }

    bool FetchRow(qint64 rowId)
    {
        if (!pFetch)
            pFetch = std::make_unique<CSqlStatement>(CDaoWorkspace::Handle(),
                                                     QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                         .arg(strColumns, Quoted(strTable))
                                                         .toUtf8(),
                                                     true);
        pFetch->BindNumber(1, rowId);
        const bool found = pFetch->Step() == SQLITE_ROW;
        if (found)
            LoadRow(pFetch->Handle());
        pFetch->Reset();
        return found;
    }

    // The rows of the whole result, in its order. Only the keys are asked for, so a large table is
    // not read column by column to find one row's place.
    std::vector<qint64> AllKeys() const
    {
        QString sql = QStringLiteral("SELECT rowid FROM %1").arg(Quoted(strTable));
        if (!strWhere.isEmpty())
            sql += QStringLiteral(" WHERE ") + strWhere;
        sql += QStringLiteral(" ORDER BY ") + strOrder;
        CSqlStatement all(CDaoWorkspace::Handle(), sql.toUtf8());
        all.Bind(vWhereBinds);
        std::vector<qint64> keys;
        while (all.Step() == SQLITE_ROW)
            keys.push_back(all.Number(0));
        return keys;
    }

    // Gives a row made current by FindFirst or SetBookmark its place in the result, so that MoveNext
    // goes on after it. A row that is not part of the result has nothing after it.
    void PlaceDetached()
    {
        if (mode != Detached)
            return;
        if (strOrder == QLatin1String(kKeyOrder)) {
            mode = AfterKey;
            return;
        }
        vKeys = AllKeys();
        nKeyPos = vKeys.size();
        for (std::size_t i = 0; i < vKeys.size(); ++i) {
            if (vKeys[i] == nCurrent) {
                nKeyPos = i;
                break;
            }
        }
        if (nKeyPos == vKeys.size()) {
            vKeys.push_back(nCurrent);
            nKeyPos = vKeys.size() - 1;
        }
        mode = Keyset;
    }

    std::vector<SValue> CaptureAll() const
    {
        std::vector<SValue> values;
        values.reserve(vFields.size());
        for (const auto& f : vFields)
            values.push_back(Capture(f));
        return values;
    }

    void RestoreAll(const std::vector<SValue>& values)
    {
        for (std::size_t i = 0; i < vFields.size(); ++i)
            Restore(vFields[i], values[i]);
    }
};

CDaoRecordset::CDaoRecordset() : m_pState(std::make_unique<SState>())
{
    CDaoWorkspace::AddRecordset(this);
}

CDaoRecordset::~CDaoRecordset()
{
    Close();
    CDaoWorkspace::RemoveRecordset(this);
}

void CDaoRecordset::Describe()
{
    SState& s = *m_pState;
    if (s.bDescribed)
        return;
    CDaoFieldExchange fx;
    DoFieldExchange(&fx);
    s.vFields = fx.Bindings();
    if (m_nFields != int(s.vFields.size()))
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("%1 bindet %2 statt %3 Spalten.")
                                .arg(QString::fromUtf8(GetRuntimeClassName()))
                                .arg(s.vFields.size())
                                .arg(m_nFields));
    QString table = GetDefaultSQL();
    if (table.startsWith(u'[') && table.endsWith(u']'))
        table = table.mid(1, table.size() - 2);
    for (const QChar c : table)
        if (!(c.isLetterOrNumber() || c == u'_'))
            throw CDaoException(CDaoException::SyntaxError,
                                QStringLiteral("\"%1\" ist kein Tabellenname.").arg(GetDefaultSQL()));
    s.strTable = table;
    s.strColumns = QStringLiteral("rowid");
    s.vColumns.clear();
    for (std::size_t i = 0; i < s.vFields.size(); ++i) {
        const Binding& f = s.vFields[i];
        s.strColumns += QStringLiteral(", ") + Quoted(f.strColumn);
        s.vColumns.push_back({f.strColumn, f.kind == CDaoFieldExchange::Text});
        if (f.kind == CDaoFieldExchange::Long && f.strColumn.compare(u"ID", Qt::CaseInsensitive) == 0)
            s.nKeyField = int(i);
    }
    s.vDirty.assign(s.vFields.size(), false);
    s.bDescribed = true;
}

bool CDaoRecordset::IsOpen() const
{
    return m_pState->bOpen;
}

void CDaoRecordset::RequireOpen() const
{
    if (!m_pState->bOpen)
        throw CDaoException(CDaoException::NotOpen,
                            QStringLiteral("Die Datensatzgruppe %1 ist nicht geöffnet.")
                                .arg(QString::fromUtf8(GetRuntimeClassName())));
}

void CDaoRecordset::RequireCurrent() const
{
    RequireOpen();
    if (!m_pState->bHasCurrent)
        throw CDaoException(CDaoException::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
}

void CDaoRecordset::Open()
{
    Close();
    Prepare();
    SState& s = *m_pState;
    s.strSql = QStringLiteral("SELECT %1 FROM %2").arg(s.strColumns, Quoted(s.strTable));
    if (!s.strWhere.isEmpty())
        s.strSql += QStringLiteral(" WHERE ") + s.strWhere;
    s.strSql += QStringLiteral(" ORDER BY ") + s.strOrder;
    s.editMode = SState::NoEdit;
    s.lastModified = {};
    s.StartQuery();
    s.bOpen = true;
}

void CDaoRecordset::Prepare()
{
    Describe();
    SState& s = *m_pState;
    // The texts are read before anything reaches the engine: a text the set does not understand runs
    // nothing at all.
    QVariantList binds;
    const QString where =
        m_strFilter.isEmpty() ? QString() : CJetCriteria::TranslateCondition(m_strFilter, s.Lookup(), binds);
    const QString order =
        m_strSort.isEmpty() ? QString() : CJetCriteria::TranslateSort(m_strSort, s.Lookup());
    std::optional<CJetCriteria::Sort> textSort;
    if (!m_strSort.isEmpty()) {
        if (const CJetCriteria::Sort sort = CJetCriteria::ReadSort(m_strSort, s.Lookup()); sort.column.bText)
            textSort = sort;
    }
    CDaoWorkspace::Connect(GetDefaultDBName());
    s.strWhere = where;
    s.vWhereBinds = binds;
    // Without a sort the rows come in key order, said outright so that every query over the set
    // (the walk, FindFirst, the keys of the rest) agrees on it whatever index the engine picks.
    s.strOrder = order.isEmpty() ? QString::fromLatin1(kKeyOrder) : order;
    s.textSort = textSort;
}

void CDaoRecordset::ReadKeys(std::vector<qint64>& keys)
{
    keys.clear();
    if (m_pState->bOpen)
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("Die Schlüssel einer geöffneten Datensatzgruppe werden nicht "
                                           "gelesen."));
    Prepare();
    SState& s = *m_pState;
    // The engine's sorter takes half a second for a million rows whatever the key; a text order is
    // made here instead, from one pass over the rows in any order (an index on the column, where
    // there is one, holds them narrower than the table).
    const bool bTextOrder = s.textSort.has_value();
    QString sql = bTextOrder ? QStringLiteral("SELECT rowid, %1 FROM %2")
                                   .arg(Quoted(s.textSort->column.strName), Quoted(s.strTable))
                             : QStringLiteral("SELECT rowid FROM %1").arg(Quoted(s.strTable));
    if (!s.strWhere.isEmpty()) {
        // A condition reads every row anyway: one pass through the table and a sort of the few rows
        // that meet it beats a walk along the order's index that looks up each row on its own.
        sql += QStringLiteral(" NOT INDEXED WHERE ") + s.strWhere;
    }
    if (!bTextOrder)
        sql += QStringLiteral(" ORDER BY ") + s.strOrder;
    CSqlStatement query(CDaoWorkspace::Handle(), sql.toUtf8());
    query.Bind(s.vWhereBinds);
    if (!bTextOrder) {
        while (query.Step() == SQLITE_ROW)
            keys.push_back(query.Number(0));
        return;
    }
    CTextKeyOrder order;
    while (query.Step() == SQLITE_ROW) {
        sqlite3_stmt* row = query.Handle();
        const bool bNull = sqlite3_column_type(row, 1) == SQLITE_NULL;
        const unsigned char* text = bNull ? nullptr : sqlite3_column_text(row, 1);
        order.Add(sqlite3_column_int64(row, 0), text, std::size_t(sqlite3_column_bytes(row, 1)));
    }
    keys = order.Keys(s.textSort->bDescending);
}

bool CDaoRecordset::ReadRow(qint64 nKey)
{
    Describe();
    SState& s = *m_pState;
    if (s.bOpen)
        throw CDaoException(
            CDaoException::InvalidOperation,
            QStringLiteral("Eine geöffnete Datensatzgruppe liest keine Zeile nach Schlüssel."));
    CDaoWorkspace::Connect(GetDefaultDBName());
    // Kept between calls, so a page of rows is one statement; Close finalizes it.
    if (!s.pFetch)
        s.pFetch = std::make_unique<CSqlStatement>(CDaoWorkspace::Handle(),
                                                   QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                       .arg(s.strColumns, Quoted(s.strTable))
                                                       .toUtf8(),
                                                   true);
    s.pFetch->BindNumber(1, nKey);
    bool found = false;
    try {
        found = s.pFetch->Step() == SQLITE_ROW;
        if (found)
            s.LoadRow(s.pFetch->Handle());
    } catch (const CDaoException&) {
        s.pFetch->Reset();
        throw;
    }
    s.pFetch->Reset();
    // A closed set has no current row, whatever it read.
    s.bHasCurrent = false;
    s.bEOF = true;
    return found;
}

void CDaoRecordset::Close()
{
    SState& s = *m_pState;
    s.pQuery.reset();
    s.pFetch.reset();
    s.vKeys.clear();
    s.bOpen = false;
    s.bEOF = true;
    s.bBOF = true;
    s.bHasCurrent = false;
    s.editMode = SState::NoEdit;
}

bool CDaoRecordset::IsEOF() const
{
    return m_pState->bEOF;
}

bool CDaoRecordset::IsBOF() const
{
    return m_pState->bBOF;
}

void CDaoRecordset::SettleQuery()
{
    SState& s = *m_pState;
    if (!s.bOpen || s.mode != SState::Streaming || !s.pQuery)
        return;
    if (s.bAtFirst) {
        s.pQuery.reset();
        s.mode = SState::Resumable;
        return;
    }
    std::vector<qint64> keys;
    if (s.bHasCurrent)
        keys.push_back(s.nCurrent);
    std::exception_ptr failure;
    try {
        while (s.pQuery->Step() == SQLITE_ROW) {
            const qint64 key = s.pQuery->Number(0);
            if (!s.bSkip || key != s.nSkip)
                keys.push_back(key);
        }
    } catch (const CDaoException&) {
        // A walk that cannot be read to its end ends with the rows read so far; started again from the
        // top it would repeat them and fail at the same place on every later write.
        failure = std::current_exception();
    }
    s.pQuery.reset();
    s.vKeys = std::move(keys);
    s.nKeyPos = 0;
    s.mode = SState::Keyset;
    if (failure)
        std::rethrow_exception(failure);
}

void CDaoRecordset::MoveNext()
{
    RequireOpen();
    SState& s = *m_pState;
    if (s.bEOF)
        throw CDaoException(CDaoException::NoCurrentRecord, QStringLiteral("Kein aktueller Datensatz."));
    s.editMode = SState::NoEdit;
    s.bBOF = false;
    if (s.mode == SState::Streaming) {
        s.bAtFirst = false;
        s.StepQuery();
        return;
    }
    if (s.mode == SState::Resumable) {
        s.ResumeQuery();
        return;
    }
    s.PlaceDetached();
    if (s.mode == SState::AfterKey) {
        s.ResumeAfterKey();
        return;
    }
    // Rows deleted since the keys were read are passed over.
    while (++s.nKeyPos < s.vKeys.size())
        if (s.FetchRow(s.vKeys[s.nKeyPos]))
            return;
    s.SetEOF();
}

void CDaoRecordset::MoveFirst()
{
    RequireOpen();
    SState& s = *m_pState;
    s.editMode = SState::NoEdit;
    s.pQuery.reset();
    s.StartQuery();
}

bool CDaoRecordset::FindFirst(const QString& criteria)
{
    RequireOpen();
    SState& s = *m_pState;
    QVariantList binds = s.vWhereBinds;
    const QString condition = CJetCriteria::TranslateCondition(criteria, s.Lookup(), binds);
    QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE ").arg(Quoted(s.strTable));
    sql += s.strWhere.isEmpty() ? condition : QStringLiteral("(%1) AND (%2)").arg(s.strWhere, condition);
    if (!s.strOrder.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + s.strOrder;
    sql += QStringLiteral(" LIMIT 1");
    qint64 rowId = 0;
    {
        CSqlStatement find(CDaoWorkspace::Handle(), sql.toUtf8());
        find.Bind(binds);
        if (find.Step() != SQLITE_ROW)
            return false;
        rowId = find.Number(0);
    }
    s.editMode = SState::NoEdit;
    s.pQuery.reset();
    s.vKeys.clear();
    s.mode = SState::Detached;
    if (!s.FetchRow(rowId))
        return false;
    s.bBOF = false;
    return true;
}

void CDaoRecordset::AddNew()
{
    RequireOpen();
    SState& s = *m_pState;
    if (s.editMode == SState::Adding)
        s.RestoreAll(s.vBeforeAdd);
    s.vBeforeAdd = s.CaptureAll();
    for (const auto& f : s.vFields)
        Restore(f, SValue{});
    s.vCache = s.CaptureAll();
    s.vDirty.assign(s.vFields.size(), false);
    s.editMode = SState::Adding;
}

void CDaoRecordset::Edit()
{
    RequireCurrent();
    SState& s = *m_pState;
    if (s.editMode == SState::Adding)
        s.RestoreAll(s.vBeforeAdd);
    s.vCache = s.CaptureAll();
    s.vDirty.assign(s.vFields.size(), false);
    s.editMode = SState::Editing;
}

void CDaoRecordset::CancelUpdate()
{
    SState& s = *m_pState;
    if (s.editMode == SState::Adding)
        s.RestoreAll(s.vBeforeAdd);
    else if (s.editMode == SState::Editing)
        s.RestoreAll(s.vCache);
    s.editMode = SState::NoEdit;
}

void CDaoRecordset::SetFieldDirty(void* pv, bool bDirty)
{
    Describe();
    SState& s = *m_pState;
    for (std::size_t i = 0; i < s.vFields.size(); ++i)
        if (!pv || s.vFields[i].pValue == pv)
            s.vDirty[i] = bDirty;
}

void CDaoRecordset::Update()
{
    RequireOpen();
    SState& s = *m_pState;
    if (s.editMode == SState::NoEdit)
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("Update ohne vorheriges AddNew oder Edit."));
    std::vector<int> changed;
    for (std::size_t i = 0; i < s.vFields.size(); ++i) {
        const Binding& f = s.vFields[i];
        const bool bChanged = (f.bCached && !SameValue(f, Capture(f), s.vCache[i])) || s.vDirty[i];
        if (bChanged)
            changed.push_back(int(i));
    }
    if (s.editMode == SState::Editing && changed.empty()) {
        s.editMode = SState::NoEdit;
        return;
    }
    CDaoWorkspace::SettleQueries();
    sqlite3* db = CDaoWorkspace::Handle();
    QString sql;
    if (s.editMode == SState::Adding) {
        if (changed.empty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quoted(s.strTable));
        } else {
            QStringList names;
            QStringList marks;
            for (int i : changed) {
                names << Quoted(s.vFields[std::size_t(i)].strColumn);
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Quoted(s.strTable), names.join(QStringLiteral(", ")),
                           marks.join(QStringLiteral(", ")));
        }
    } else {
        QStringList sets;
        for (int i : changed)
            sets << Quoted(s.vFields[std::size_t(i)].strColumn) + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                  .arg(Quoted(s.strTable), sets.join(QStringLiteral(", ")));
    }
    CSqlStatement write(db, sql.toUtf8());
    int n = 0;
    for (int i : changed)
        BindMember(write.Handle(), ++n, s.vFields[std::size_t(i)]);
    if (s.editMode == SState::Editing)
        write.BindNumber(++n, s.nCurrent);
    write.Step();
    if (s.editMode == SState::Adding) {
        const qint64 rowId = sqlite3_last_insert_rowid(db);
        s.lastModified = CDaoBookmark(rowId);
        // An added row belongs to the dynaset from now on, after the rows it had.
        if (s.mode == SState::Keyset)
            s.vKeys.push_back(rowId);
        s.RestoreAll(s.vBeforeAdd);
    } else {
        if (sqlite3_changes(db) == 0)
            throw CDaoException(CDaoException::RecordDeleted,
                                QStringLiteral("Der Datensatz wurde inzwischen gelöscht."));
        qint64 rowId = s.nCurrent;
        if (s.nKeyField >= 0)
            rowId = *static_cast<const long*>(s.vFields[std::size_t(s.nKeyField)].pValue);
        if (s.mode == SState::Keyset && s.nKeyPos < s.vKeys.size() && s.vKeys[s.nKeyPos] == s.nCurrent)
            s.vKeys[s.nKeyPos] = rowId;
        s.nCurrent = rowId;
        s.lastModified = CDaoBookmark(rowId);
    }
    s.editMode = SState::NoEdit;
}

void CDaoRecordset::Delete()
{
    RequireCurrent();
    SState& s = *m_pState;
    s.editMode = SState::NoEdit;
    CDaoWorkspace::SettleQueries();
    s.PlaceDetached();
    CSqlStatement erase(CDaoWorkspace::Handle(),
                        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Quoted(s.strTable)).toUtf8());
    erase.BindNumber(1, s.nCurrent);
    erase.Step();
    if (sqlite3_changes(CDaoWorkspace::Handle()) == 0)
        throw CDaoException(CDaoException::RecordDeleted,
                            QStringLiteral("Der Datensatz wurde inzwischen gelöscht."));
    s.bHasCurrent = false;
}

CDaoBookmark CDaoRecordset::GetBookmark() const
{
    RequireCurrent();
    return CDaoBookmark(m_pState->nCurrent);
}

CDaoBookmark CDaoRecordset::GetLastModifiedBookmark() const
{
    RequireOpen();
    return m_pState->lastModified;
}

void CDaoRecordset::SetBookmark(const CDaoBookmark& bookmark)
{
    RequireOpen();
    SState& s = *m_pState;
    if (!bookmark.IsValid())
        throw CDaoException(CDaoException::NotABookmark, QStringLiteral("Kein gültiges Lesezeichen."));
    s.editMode = SState::NoEdit;
    s.pQuery.reset();
    s.vKeys.clear();
    s.mode = SState::Detached;
    if (!s.FetchRow(bookmark.RowId())) {
        s.SetEOF();
        throw CDaoException(CDaoException::RecordDeleted,
                            QStringLiteral("Der Datensatz wurde inzwischen gelöscht."));
    }
}

QString CDaoRecordset::GetSQL() const
{
    return m_pState->strSql;
}
