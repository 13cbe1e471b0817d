// Filter, criteria and sort texts: whatever the record set accepts becomes one statement that only
// reads, binds every value as a parameter and runs through on a real log book; everything else is a
// CDaoException and nothing reaches the engine.
#include "FuzzSupport.h"
#include "dao/DaoException.h"
#include "dao/JetCriteria.h"
#include "dao/JetFunctions.h"
#include "logbook/LogbookSchema.h"

#include <sqlite3.h>
#include <vector>

namespace {

// Built on the first call and kept for the whole process, so all inputs run on the same connection
// and the same three rows. The Jet functions are registered here because SQLite resolves function
// names while it prepares a statement.
sqlite3* Logbook()
{
    static sqlite3* s_db = [] {
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, CLogbookSchema::CreateStatements(), nullptr, nullptr, nullptr);
        // The rows give conditions something to trip over: an apostrophe, brackets, a text of
        // blanks only, a NULL, non-ASCII letters and the dates 0 and 1.
        sqlite3_exec(
            db,
            "INSERT INTO Formular (Veranstaltung, Anlage, Disziplin, Bemerkung, Datum, Ergebnis) VALUES "
            "('Kreismeisterschaft', 'Halle', 'LG', 'gut', 45004, 950), "
            "('O''Brien Cup', '   ', '[LG]', NULL, 0, 990), ('Größe Ärger', 'Zell', 'KK', 'ß', 1, 1)",
            nullptr, nullptr, nullptr);
        RegisterJetFunctions(db);
        return db;
    }();
    return s_db;
}

// Only reading the one table and calling functions is allowed while the statement is prepared.
int ReadOnlyAuthorizer(void*, int action, const char* a, const char*, const char*, const char*)
{
    // SQLite asks this for each action while it compiles a statement. A denial makes the prepare
    // fail, which the check on rc then reports.
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
        return SQLITE_OK;
    // For a read the first argument is the table's name, so a subquery on sqlite_master, for
    // example, is refused.
    case SQLITE_READ:
        return a && sqlite3_stricmp(a, "Formular") == 0 ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

// The flag is false for the five columns named below and true for all others. The vector is static
// because the lookup hands out pointers to its elements.
const std::vector<CJetCriteria::Column>& Columns()
{
    static const std::vector<CJetCriteria::Column> s_columns = [] {
        std::vector<CJetCriteria::Column> columns;
        for (const QString& name : CLogbookSchema::Columns(QStringLiteral("Formular")))
            columns.push_back({name, name != QLatin1String("ID") && name != QLatin1String("Datum") &&
                                         name != QLatin1String("Ergebnis") && name != QLatin1String("Prio") &&
                                         name != QLatin1String("Bedingung")});
        return columns;
    }();
    return s_columns;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray filterBytes, sortBytes;
    // Without a zero byte the whole input is the filter and the sort text stays empty.
    FuzzSplit(data, size, filterBytes, sortBytes);
    const QString filter = QString::fromUtf8(filterBytes);
    const QString sort = QString::fromUtf8(sortBytes);
    const CJetCriteria::ColumnLookup lookup = [](const QString& name) -> const CJetCriteria::Column* {
        for (const auto& c : Columns())
            if (c.strName.compare(name, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    };
    // Only the condition adds values here; the sort translation is not given the list.
    QVariantList binds;
    QString where, order;
    try {
        if (!filter.isEmpty())
            where = CJetCriteria::TranslateCondition(filter, lookup, binds);
        if (!sort.isEmpty())
            order = CJetCriteria::TranslateSort(sort, lookup);
    } catch (const CDaoException&) {
        return 0;
    }
    QString sql = QStringLiteral("SELECT rowid, * FROM \"Formular\"");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    // Has to stay alive and unchanged up to the tail check, since tail points into this buffer.
    const QByteArray text = sql.toUtf8();

    sqlite3* db = Logbook();
    // Set only around the prepare and removed before the checks, because the connection is shared
    // by later inputs.
    sqlite3_set_authorizer(db, ReadOnlyAuthorizer, nullptr);
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, &tail);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    FUZZ_CHECK(rc == SQLITE_OK, "accepted text gives no statement: %s\n%s", sqlite3_errmsg(db),
               text.constData());
    // SQLite compiles just the first statement and leaves tail behind it; with "SELECT 1; SELECT
    // 2" it would stop after the first semicolon.
    FUZZ_CHECK(tail == text.constData() + text.size(), "a second statement: %s", text.constData());
    FUZZ_CHECK(sqlite3_stmt_readonly(stmt), "a statement that writes: %s", text.constData());
    // SQLite treats an unbound parameter as NULL without an error, so a missing value would
    // otherwise go unnoticed.
    FUZZ_CHECK(sqlite3_bind_parameter_count(stmt) == binds.size(), "%d placeholders, %d values: %s",
               sqlite3_bind_parameter_count(stmt), int(binds.size()), text.constData());
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds.at(i);
        if (v.typeId() == QMetaType::QString) {
            const QByteArray utf8 = v.toString().toUtf8();
            // Parameters count from 1, the list from 0. SQLITE_TRANSIENT makes SQLite copy the
            // text, as utf8 ends with this block.
            sqlite3_bind_text(stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(stmt, i + 1, v.toDouble());
        } else {
            sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
        }
    }
    int step;
    // The rows themselves do not matter, but errors in evaluating an expression show up only while
    // stepping, so the statement is run to its end.
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    FUZZ_CHECK(step == SQLITE_DONE, "the statement fails: %s\n%s", sqlite3_errmsg(db), text.constData());
    sqlite3_finalize(stmt);
    return 0;
}
