/*
 * Gives an SQLite connection the pattern match and text ordering that translated filters and sorts
 * call from SQL. Registration hands the engine three callbacks, which it then runs per row or per
 * comparison. Matching compiles its pattern once and parks it with the running statement, while
 * the sort function and the collation build their order from the same key routine.
 */
#include "dao/JetFunctions.h"

#include "dao/JetPattern.h"
#include "dao/JetSortKey.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <string>

namespace {

void DeletePattern(void* p)
{
    delete static_cast<CJetPattern*>(p);
}

void JetLike(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // NULL on either side yields 0 rather than NULL, so such a row simply does not match.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // The pattern is a bound parameter, the same for every row: it is compiled once per statement.
    auto* pattern = static_cast<CJetPattern*>(sqlite3_get_auxdata(ctx, 1));
    if (!pattern) {
        // The text is fetched before its length: the fetch may convert the value to UTF-8, and the
        // byte count must be that of the converted form.
        const unsigned char* p = sqlite3_value_text(argv[1]);
        pattern = new CJetPattern(p, std::size_t(sqlite3_value_bytes(argv[1])));
        sqlite3_set_auxdata(ctx, 1, pattern, DeletePattern);
        // SQLite may have freed it already when it cannot keep it; ask again.
        pattern = static_cast<CJetPattern*>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {
            const CJetPattern once(p, std::size_t(sqlite3_value_bytes(argv[1])));
            const unsigned char* v = sqlite3_value_text(argv[0]);
            sqlite3_result_int(ctx, once.Matches(v, std::size_t(sqlite3_value_bytes(argv[0]))) ? 1 : 0);
            return;
        }
    }
    const unsigned char* v = sqlite3_value_text(argv[0]);
    sqlite3_result_int(ctx, pattern->Matches(v, std::size_t(sqlite3_value_bytes(argv[0]))) ? 1 : 0);
}

void JetSortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    thread_local std::string key;
    key.clear();
    const unsigned char* v = sqlite3_value_text(argv[0]);
    AppendJetSortKey(v, std::size_t(sqlite3_value_bytes(argv[0])), key);
    // SQLite must copy the bytes, because the next call clears and refills this buffer.
    sqlite3_result_blob(ctx, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

int JetCollation(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    thread_local std::string keyA;
    thread_local std::string keyB;
    keyA.clear();
    keyB.clear();
    AppendJetSortKey(static_cast<const unsigned char*>(a), std::size_t(lengthA), keyA);
    AppendJetSortKey(static_cast<const unsigned char*>(b), std::size_t(lengthB), keyB);
    // Compares bytes as unsigned, like SQLite does for blobs, so both orders agree; a key that is
    // a prefix of the other sorts first.
    return keyA.compare(keyB);
}

} // namespace

int RegisterJetFunctions(sqlite3* db)
{
    // Deterministic is what permits these functions in an index expression.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc =
        sqlite3_create_function_v2(db, "jet_like", 2, flags, nullptr, JetLike, nullptr, nullptr, nullptr);
    // The first failure skips the remaining registrations and its code is returned; Connect then
    // drops the connection.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "jet_sortkey", 1, flags, nullptr, JetSortKeyFunction, nullptr,
                                        nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation_v2(db, "JET_GERMAN", SQLITE_UTF8, nullptr, JetCollation, nullptr);
    return rc;
}
