// The export of 100,000 entries with their sheets, as CSV and as JSON, through the program's export,
// against the floor: the program's own queries through the raw SQLite C API (the keys in the list's
// order, then the entries of that list joined to their three sheets), each value formatted with
// std::to_chars or copied as its UTF-8 bytes into one large buffer that is written once. The floor writes the
// same bytes as the program (the counters show both sizes), so the ratio is what the program's layers cost,
// not a cheaper output.
#include "BenchLogbook.h"
#include "BenchRegistry.h"

#include "formats/EntryExport.h"
#include "logbook/ItemNames.h"
#include "logbook/TargetCatalog.h"
#include "logbook/WeaponCatalog.h"
#include "logbook/Weapons.h"

#include <QIODevice>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kEntries = 100000;

// Takes every byte and keeps none, so both sides pay for formatting and not for a disk.
class CDiscard : public QIODevice
{
public:
    // The device opens itself because QIODevice::write refuses a device that is not open; a fresh
    // CDiscard can be written to at once.
    CDiscard() { open(QIODevice::WriteOnly); }
    qint64 m_nBytes = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // Reporting the full length tells the caller that nothing is left over. The count starts at 0
    // with each object, so it is the size of one export.
    qint64 writeData(const char*, qint64 len) override
    {
        m_nBytes += len;
        return len;
    }
};

// Times the program's export in the given format. A new device per turn keeps the byte counter to
// a single pass, and both counters show the last turn.
void ExportProgram(benchmark::State& state, CEntryExport::Format format)
{
    CBenchLogbook::Enter(kEntries);
    CEntryExport::SOptions options;
    options.format = format;
    // Must stay in step with the floor's key query, which sorts by Datum DESC; with another order
    // the two sides would no longer produce the same bytes.
    options.strSort = QStringLiteral("[Datum] DESC");
    qint64 rows = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        CDiscard out;
        CEntryExport::Write(out, options, rows);
        bytes = out.m_nBytes;
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes"] = double(bytes);
}

void ExportCsvProgram(benchmark::State& state)
{
    ExportProgram(state, CEntryExport::Csv);
}

void ExportJsonProgram(benchmark::State& state)
{
    ExportProgram(state, CEntryExport::Json);
}

// The columns of a sheet in the order of the export.
const char* const kSheet[] = {"Uhrzeit",       "Dauer",       "Scheibe",         "Waffe",       "Schusszahl",
                              "Stand",         "Ergebnis",    "Munition",        "Ringkorn",    "Diopter",
                              "Iris",          "Filter",      "Visiererhoehung", "Brillenglas", "Handstop",
                              "Riemen",        "Backen",      "Schaft",          "Laufgewicht", "Hackenkappe",
                              "Abzugsgewicht", "Drehmoment",  "Bemerkung",       "Wetter",      "Bewoelkung",
                              "Wind",          "Beleuchtung", "Temperatur",      "Befinden"};
// Has to equal the number of names in kSheet. The floor finds sheet p at column 12 + p * 29, so
// the three sheets begin at columns 12, 41 and 70; a wrong count shifts the second and third
// sheet.
constexpr int kSheetColumns = 29;

// The floor's prepared query, its names and its output, made before the clock runs.
struct SFloor
{
    // The three handles start as null so that the destructor also works after an Open that stopped
    // half way: SQLite's finalize and close accept null.
    sqlite3* db = nullptr;
    sqlite3_stmt* order = nullptr;
    sqlite3_stmt* st = nullptr;
    // Bound to the second query without a copy, so it must stay unchanged while that query is
    // stepped.
    std::string keyList;
    std::vector<std::vector<std::string>> names; // per item list, by number
    std::vector<std::string> weaponKind;         // by weapon number
    std::vector<std::string> keys;               // JSON: "\"Nr.\":" and so on
    std::string header;                          // CSV: the header line
    std::string out;

    // Does all the work that must not be timed. On false the benchmark has already been marked as
    // skipped, and Run must not be called.
    bool Open(benchmark::State& state)
    {
        db = CBenchLogbook::OpenRaw(kEntries);
        // The same room in the page cache that the program's export takes for the walk.
        sqlite3_stmt* size = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT page_count * page_size / 1024 FROM pragma_page_count, pragma_page_size",
                           -1, &size, nullptr);
        if (sqlite3_step(size) == SQLITE_ROW) {
            const std::string pragma =
                "PRAGMA cache_size = -" + std::to_string(sqlite3_column_int64(size, 0) + 1024);
            sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_finalize(size);

        // The lists are stored by position but looked up by list number, which holds only while
        // Scheibe is 0 and the numbers up to Befinden have no gaps. Each list gets 64 names, the
        // range that Item checks.
        for (int list = CItemNames::Scheibe; list <= CItemNames::Befinden; ++list) {
            names.emplace_back();
            for (long n = 0; n < 64; ++n)
                names.back().push_back(CItemNames::Name(CItemNames::List(list), n).toStdString());
        }
        const QString path = CBenchLogbook::Folder(kEntries) + QStringLiteral("/Zheft.mdb");
        const CWeaponCatalog weapons = CWeaponCatalog::ReadFile(path);
        const CTargetCatalog targets = CTargetCatalog::ReadFile(path);
        for (long n = 0; n < 64; ++n) {
            const std::optional<CWeapons::EKind> kind = weapons.KindOf(n);
            // A number without a kind still gets an empty entry, so that the position in the
            // vector remains the weapon number.
            weaponKind.push_back(kind ? CWeapons::KindName(*kind).toStdString() : std::string());
            // The catalogues read from the log book replace the names that CItemNames gave for
            // weapons and targets.
            names[CItemNames::Waffe][std::size_t(n)] = weapons.Name(n).toStdString();
            names[CItemNames::Scheibe][std::size_t(n)] = targets.Name(n).toStdString();
        }
        const QStringList columns = CEntryExport::ColumnNames();
        // The three leading bytes are the UTF-8 byte order mark.
        header = "\xEF\xBB\xBF" + columns.join(u';').toStdString() + "\r\n";
        // The name is stored with its quotes and colon, ready to append. Nothing is escaped here,
        // so a column name must not contain a quote or a backslash.
        for (const QString& column : columns)
            keys.push_back('"' + column.toStdString() + "\":");

        // The program's two queries: the keys in the list's order, then the entries of that list with
        // their three sheets, the list walked as the outer loop.
        if (sqlite3_prepare_v2(db, "SELECT rowid FROM Formular ORDER BY Datum DESC, rowid DESC", -1, &order,
                               nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return false;
        }
        // The entry's own columns take the numbers 0 to 11 and the sheets follow. Run reads by
        // number, so a change in this list has to be repeated there.
        std::string sql = "SELECT f.ID, f.Datum, f.Prio, f.Veranstaltung, f.Anlage, f.Disziplin, f.Ergebnis, "
                          "f.Koerpergewicht, f.Distanz, f.Schussrichtung, f.Bemerkung, f.Resultate";
        for (const char* p : {"l", "s", "k"})
            for (const char* column : kSheet)
                sql += std::string(", ") + p + "." + column;
        // SQLite does not reorder a CROSS JOIN, so the rows come in the order of the key array
        // without a second sort. The LEFT JOINs keep an entry whose sheet is missing. Entry 7 has
        // its sheets under 70, 71 and 72.
        sql +=
            " FROM json_each(?1) o CROSS JOIN Formular f ON f.ID = o.value LEFT JOIN Disziplin l ON l.ID = "
            "f.ID * 10 LEFT JOIN Disziplin s ON s.ID = f.ID * 10 + 1 LEFT JOIN Disziplin k ON k.ID = f.ID * "
            "10 + 2";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            return false;
        }
        // Room for 320 MiB is taken up front, so that an output within that size causes no
        // reallocation while the clock runs.
        out.reserve(320u * 1024 * 1024);
        return true;
    }

    ~SFloor()
    {
        // Both statements go before the connection, since sqlite3_close refuses to close while a
        // statement is still open.
        sqlite3_finalize(order);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    void Number(long long value)
    {
        // A 64-bit number needs at most 20 characters with its sign. to_chars writes no
        // terminating zero, so the length comes from the returned pointer.
        char text[24];
        const auto result = std::to_chars(text, text + sizeof text, value);
        out.append(text, std::size_t(result.ptr - text));
    }
    void Two(long long value)
    {
        // Writes the last two digits with a leading zero: 7 gives "07", 123 gives "23". The value
        // must not be negative.
        out += char('0' + value / 10 % 10);
        out += char('0' + value % 10);
    }
    void Score(long long value, char point)
    {
        // The value counts tenths: 3957 gives "395.7". Between -9 and -1 the division yields 0 and
        // loses the sign, so it is set by hand: -5 gives "-0.5", while -123 gets its sign from
        // Number.
        if (value < 0 && value > -10)
            out += '-';
        Number(value / 10);
        out += point;
        out += char('0' + (value < 0 ? -value : value) % 10);
    }
    // Days since 30 December 1899 to a civil date, for the whole days the bench log book holds.
    void Date(int c, bool bJson)
    {
        const double dt = sqlite3_column_double(st, c);
        // Zero stands for no date, and a NULL column reads as zero too. CSV then leaves the field
        // empty.
        if (dt == 0.0) {
            if (bJson)
                out += "null";
            return;
        }
        // 25569 is the day number of 1 January 1970, and 719468 moves the origin to 1 March of
        // year 0. Years that begin in March have the leap day at their end. 45292 gives z =
        // 739191, era 5, doe 8706, yoe 23, doy 306 and mp 10, hence 01.01.2024.
        const long long z = (long long)std::floor(dt) - 25569 + 719468;
        const long long era = (z >= 0 ? z : z - 146096) / 146097;
        const long long doe = z - era * 146097;
        const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const long long mp = (5 * doy + 2) / 153;
        const long long d = doy - (153 * mp + 2) / 5 + 1;
        const long long m = mp < 10 ? mp + 3 : mp - 9;
        const long long y = yoe + era * 400 + (m <= 2);
        if (bJson) {
            out += '"';
            Two(y / 100);
            Two(y % 100);
            out += '-';
            Two(m);
            out += '-';
            Two(d);
            out += '"';
        } else {
            Two(d);
            out += '.';
            Two(m);
            out += '.';
            Two(y / 100);
            Two(y % 100);
        }
    }
    void Time(int c, bool bJson)
    {
        const double dt = sqlite3_column_double(st, c);
        // The fraction of the day is rounded to whole seconds before it is split, as a binary
        // fraction may lie just below the minute. 0.375 gives 32400 seconds and "09:00". A value
        // rounded up to 86400 becomes "00:00" through the remainder by 24. Unlike in Date, zero is
        // written as a time.
        const long long seconds = std::llround(std::fabs(dt - std::trunc(dt)) * 86400.0);
        if (bJson)
            out += '"';
        Two(seconds / 3600 % 24);
        out += ':';
        Two(seconds / 60 % 60);
        if (bJson)
            out += '"';
    }
    void Csv(const char* text, std::size_t n)
    {
        // Blanks or tabs at either end require quotes, as do the separator, quotes and line breaks
        // inside. The test for n comes first because an empty text has no first or last character.
        bool quote =
            n > 0 && (text[0] == ' ' || text[n - 1] == ' ' || text[0] == '\t' || text[n - 1] == '\t');
        for (std::size_t i = 0; i < n && !quote; ++i)
            quote = text[i] == ';' || text[i] == '"' || text[i] == '\n' || text[i] == '\r';
        const bool formula = n > 0 && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                                       text[0] == '\t' || text[0] == '\r');
        if (!quote && !formula) {
            out.append(text, n);
            return;
        }
        if (quote)
            out += '"';
        // The apostrophe makes a spreadsheet take the field as text and not as a formula. It
        // belongs inside the quotes: -5;x becomes "'-5;x".
        if (formula)
            out += '\'';
        for (std::size_t i = 0; i < n; ++i) {
            // A quote inside the field is doubled. This occurs only in quoted fields, because a
            // quote in the text has already set the flag.
            if (text[i] == '"')
                out += '"';
            out += text[i];
        }
        if (quote)
            out += '"';
    }
    // The runs between characters to escape go in as one piece each.
    void Json(const char* text, std::size_t n)
    {
        out += '"';
        std::size_t run = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Unsigned, because the bytes of a UTF-8 character from 0x80 up would be negative in a
            // signed char and be taken for control characters.
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            // Appends what has gathered since the last escape, then moves the start past this
            // character. For a"b that is a, then the escaped quote, and the b follows after the
            // loop.
            out.append(text + run, i - run);
            run = i + 1;
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c == '"' || c == '\\') {
                out += '\\';
                out += char(c);
            } else {
                static const char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
        out.append(text + run, n - run);
        out += '"';
    }
    void Text(const std::string& text, bool bJson)
    {
        bJson ? Json(text.data(), text.size()) : Csv(text.data(), text.size());
    }
    // A column's value taken once and its parts read from it, as the program does: the statement is
    // stepped on one thread.
    void Text(int c, bool bJson)
    {
        sqlite3_value* value = sqlite3_column_value(st, c);
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // Asked for after the text, so that the length is that of the UTF-8 form. For NULL the
        // pointer is null and the length 0, which gives an empty text.
        const std::size_t n = std::size_t(sqlite3_value_bytes(value));
        bJson ? Json(text ? text : "", n) : Csv(text ? text : "", n);
    }
    const std::string& Item(int c, int list)
    {
        static const std::string s_empty;
        // A NULL column reads as 0, so a missing sheet yields the name of number 0. Numbers
        // outside 0 to 63 give the empty text, which is static because a reference is returned.
        const int n = sqlite3_column_int(st, c);
        return n >= 0 && n < 64 ? names[std::size_t(list)][std::size_t(n)] : s_empty;
    }

    // One pass of the query into the buffer, then one write.
    long Run(QIODevice& device, bool bJson)
    {
        sqlite3_reset(order);
        keyList = "[";
        while (sqlite3_step(order) == SQLITE_ROW) {
            if (keyList.size() > 1)
                keyList += ',';
            char text[24];
            const auto result = std::to_chars(text, text + sizeof text, sqlite3_column_int64(order, 0));
            keyList.append(text, std::size_t(result.ptr - text));
        }
        keyList += ']';
        // Must come before the binding: SQLite rejects a bind on a statement that has been stepped
        // and not reset.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, keyList.data(), int(keyList.size()), SQLITE_STATIC);
        out.clear();
        out += bJson ? "[" : header;
        long rows = 0;
        const char separator = bJson ? ',' : ';';
        const char point = bJson ? '.' : ',';
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::size_t field = 0;
            // Begins a field: the separator from the second field on, and the key for JSON. It
            // must be called once per field in the order of ColumnNames, also for empty fields. A
            // row has 12 + 3 * 29 + 6 = 105 fields, and keys needs as many entries.
            const auto next = [&] {
                if (field > 0)
                    out += separator;
                if (bJson)
                    out += keys[field];
                ++field;
            };
            if (bJson)
                out += rows == 0 ? "\n{" : ",\n{";
            next();
            Number(sqlite3_column_int64(st, 0));
            next();
            Date(1, bJson);
            next();
            const long long prio = sqlite3_column_int64(st, 2);
            // Stored as 0 to 4 and written as 1 to 5; any other number leaves the CSV field empty.
            if (prio >= 0 && prio <= 4)
                Number(prio + 1);
            else if (bJson)
                out += "null";
            for (int c = 3; c <= 5; ++c) {
                next();
                Text(c, bJson);
            }
            next();
            Score(sqlite3_column_int64(st, 6), point);
            for (int c = 7; c <= 11; ++c) {
                next();
                Text(c, bJson);
            }
            for (int p = 0; p < 3; ++p) {
                const int b = 12 + p * kSheetColumns;
                next();
                Time(b, bJson);
                next();
                Time(b + 1, bJson);
                next();
                Text(Item(b + 2, CItemNames::Scheibe), bJson);
                next();
                Text(Item(b + 3, CItemNames::Waffe), bJson);
                next();
                Number(sqlite3_column_int64(st, b + 4));
                next();
                Text(b + 5, bJson);
                next();
                Score(sqlite3_column_int64(st, b + 6), point);
                for (int c = b + 7; c <= b + 22; ++c) {
                    next();
                    Text(c, bJson);
                }
                for (int c = b + 23; c <= b + 28; ++c) {
                    next();
                    // Relies on the six lists from Wetter on being numbered in the order of the
                    // columns: c = b + 25, the column Wind, takes list Wetter + 2.
                    Text(Item(c, CItemNames::Wetter + (c - b - 23)), bJson);
                }
            }
            // Each sheet's weapon kind and calibre; the weapons of the fixed list have no calibre.
            for (int p = 0; p < 3; ++p) {
                // The kinds come after all three sheets in the output, so the weapon numbers are
                // read again, from columns 15, 44 and 73.
                const int n = sqlite3_column_int(st, 12 + p * kSheetColumns + 3);
                next();
                Text(n >= 0 && n < 64 ? weaponKind[std::size_t(n)] : std::string(), bJson);
                next();
                Text(std::string(), bJson);
            }
            out += bJson ? "}" : "\r\n";
            ++rows;
        }
        // Without rows the result is "[]" on one line; otherwise the bracket closes on its own
        // line.
        if (bJson)
            out += rows == 0 ? "]\n" : "\n]\n";
        device.write(out.data(), qint64(out.size()));
        return rows;
    }
};

void ExportFloor(benchmark::State& state, bool bJson)
{
    SFloor floor;
    // Open has already reported the error, so the timing loop is left out.
    if (!floor.Open(state))
        return;
    long rows = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        CDiscard device;
        rows = floor.Run(device, bJson);
        bytes = device.m_nBytes;
    }
    state.counters["rows"] = double(rows);
    state.counters["bytes"] = double(bytes);
}

void ExportCsvFloor(benchmark::State& state)
{
    ExportFloor(state, false);
}

void ExportJsonFloor(benchmark::State& state)
{
    ExportFloor(state, true);
}

} // namespace

ZIELHEFT_COMPARISON(export_csv_100k, ExportCsvProgram, ExportCsvFloor);
ZIELHEFT_COMPARISON(export_json_100k, ExportJsonProgram, ExportJsonFloor);
