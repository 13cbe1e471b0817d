// The index dialog's entry list against raw SQLite. Every floor reads the rows the list shows, in the
// list's order, and formats them into the list's seven texts: a whole refill of 100,000 entries, header
// clicks on "Veranstaltung" with 10,000 and 100,000 entries, the dialog's start, a search and a search
// by date with 100,000 entries. The list needs only the rows it shows, so it must beat a reading of
// everything.
#include "BenchLogbook.h"
#include "BenchRegistry.h"
#include "IndexDriver.h"

#include "dao/JetFunctions.h"
#include "index/MainDlg.h"
#include "res/MainTemplate.h"

#include <QDate>
#include <array>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

using IndexDriver::ClickHeader;
using IndexDriver::PaintRows;

constexpr int kFillEntries = 100000;
constexpr int kVeranstaltung = 2;

// The seven columns the list shows, in the list's order.
const char* const kSelect =
    "SELECT ID, Datum, Veranstaltung, Anlage, Disziplin, Ergebnis, Bemerkung FROM Formular ";
// The list's orders and its search, as the record set hands them to the engine.
const char* const kByDateDesc = "ORDER BY Datum DESC, rowid DESC";
const char* const kByEventDesc = "ORDER BY jet_sortkey(Veranstaltung) DESC, rowid DESC";
const char* const kByEventAsc = "ORDER BY jet_sortkey(Veranstaltung), rowid";
const char* const kSearch = "WHERE jet_like(Veranstaltung, 'Kreis*') ";

using ListRow = std::array<QString, 7>;

QString Text(sqlite3_stmt* stmt, int nCol)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, nCol)),
                             sqlite3_column_bytes(stmt, nCol));
}

// The seven texts of a list row made straight from the statement's columns, with nothing between.
ListRow FormatRow(sqlite3_stmt* stmt)
{
    static const QDate s_base(1899, 12, 30);
    const double datum = sqlite3_column_double(stmt, 1);
    const long ergebnis = long(sqlite3_column_int64(stmt, 5));
    char date[16] = "01.01.1998";
    if (datum != 0.0) {
        int y = 0, m = 0, d = 0;
        s_base.addDays(qint64(std::floor(datum))).getDate(&y, &m, &d);
        std::snprintf(date, sizeof date, "%02d.%02d.%04d", d, m, y);
    }
    char score[32];
    std::snprintf(score, sizeof score, "%7ld.%01ld", ergebnis / 10, ergebnis % 10);
    return {QString::number(sqlite3_column_int64(stmt, 0)),
            QString::fromLatin1(date),
            Text(stmt, 2),
            Text(stmt, 3),
            Text(stmt, 4),
            QString::fromLatin1(score),
            Text(stmt, 6)};
}

// Steps the statements in turn, one per turn, to their end and formats every row; the German order and
// the Like meaning are the program's own functions, registered on the raw connection.
void StepFloor(benchmark::State& state, int nEntries, const std::vector<std::string>& sqls)
{
    sqlite3* db = CBenchLogbook::OpenRaw(nEntries);
    RegisterJetFunctions(db);
    std::vector<sqlite3_stmt*> stmts;
    for (const std::string& sql : sqls) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_close(db);
            return;
        }
        stmts.push_back(stmt);
    }
    std::vector<ListRow> rows;
    std::size_t nTurn = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = stmts[nTurn++ % stmts.size()];
        sqlite3_reset(stmt);
        rows.clear();
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows.push_back(FormatRow(stmt));
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(rows.size());
    for (sqlite3_stmt* stmt : stmts)
        sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void FillListProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kFillEntries);
    CMainDlg dlg;
    if (!dlg.Create()) {
        state.SkipWithError("the index dialog did not open");
        return;
    }
    for (auto _ : state) {
        dlg.FillList();
        PaintRows(dlg);
    }
    state.counters["rows"] = double(dlg.m_List.GetItemCount());
    dlg.EndDialog(IDOK);
}

void FillListFloor(benchmark::State& state)
{
    StepFloor(state, kFillEntries, {std::string(kSelect) + kByDateDesc});
}

void StartProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kFillEntries);
    int nRows = 0;
    for (auto _ : state) {
        CMainDlg dlg;
        if (!dlg.Create()) {
            state.SkipWithError("the index dialog did not open");
            return;
        }
        PaintRows(dlg);
        nRows = dlg.m_List.GetItemCount();
        dlg.EndDialog(IDOK);
    }
    state.counters["rows"] = double(nRows);
}

void SortClickProgram(benchmark::State& state, int nEntries)
{
    CBenchLogbook::Enter(nEntries);
    CMainDlg dlg;
    if (!dlg.Create()) {
        state.SkipWithError("the index dialog did not open");
        return;
    }
    // Each click turns the order round: descending, ascending, descending, ...
    for (auto _ : state) {
        ClickHeader(dlg.m_List, kVeranstaltung);
        PaintRows(dlg);
    }
    state.counters["rows"] = double(dlg.m_List.GetItemCount());
    dlg.EndDialog(IDOK);
}

void SortClickFloor(benchmark::State& state, int nEntries)
{
    StepFloor(state, nEntries, {std::string(kSelect) + kByEventDesc, std::string(kSelect) + kByEventAsc});
}

void SearchProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kFillEntries);
    CMainDlg dlg;
    if (!dlg.Create()) {
        state.SkipWithError("the index dialog did not open");
        return;
    }
    for (auto _ : state) {
        if (!IndexDriver::Search(dlg, IDC_SUCH_VERANSTALTUNG, QStringLiteral("Kreis*"))) {
            state.SkipWithError("the search mask is missing");
            return;
        }
        PaintRows(dlg);
    }
    state.counters["rows"] = double(dlg.m_List.GetItemCount());
    dlg.EndDialog(IDOK);
}

void SearchFloor(benchmark::State& state)
{
    StepFloor(state, kFillEntries, {std::string(kSelect) + kSearch + kByDateDesc});
}

// "2023" typed into the date field: the search makes a one-year range of it, and the list reads the
// keys of that year's entries through the record set's filter.
void DateFilterProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kFillEntries);
    CMainDlg dlg;
    if (!dlg.Create()) {
        state.SkipWithError("the index dialog did not open");
        return;
    }
    for (auto _ : state) {
        if (!IndexDriver::Search(dlg, IDC_SUCH_DATUM, QStringLiteral("2023"))) {
            state.SkipWithError("the search mask is missing");
            return;
        }
        PaintRows(dlg);
    }
    if (dlg.m_Set.m_strFilter.isEmpty())
        state.SkipWithError("the date formed no condition");
    state.counters["rows"] = double(dlg.m_List.GetItemCount());
    dlg.EndDialog(IDOK);
}

void DateFilterFloor(benchmark::State& state)
{
    // 01.01.2023 and 01.01.2024 as stored dates.
    StepFloor(state, kFillEntries,
              {std::string(kSelect) + "WHERE Datum >= 44927 AND Datum < 45292 " + kByDateDesc});
}

void SortClick10kProgram(benchmark::State& state)
{
    SortClickProgram(state, 10000);
}
void SortClick10kFloor(benchmark::State& state)
{
    SortClickFloor(state, 10000);
}
void SortClick100kProgram(benchmark::State& state)
{
    SortClickProgram(state, kFillEntries);
}
void SortClick100kFloor(benchmark::State& state)
{
    SortClickFloor(state, kFillEntries);
}

} // namespace

ZIELHEFT_COMPARISON(fill_list_100k, FillListProgram, FillListFloor);
ZIELHEFT_COMPARISON(sort_click_10k, SortClick10kProgram, SortClick10kFloor);
ZIELHEFT_COMPARISON(start_100k, StartProgram, FillListFloor);
ZIELHEFT_COMPARISON(sort_click_100k, SortClick100kProgram, SortClick100kFloor);
ZIELHEFT_COMPARISON(search_100k, SearchProgram, SearchFloor);
ZIELHEFT_COMPARISON(date_filter_100k, DateFilterProgram, DateFilterFloor);
