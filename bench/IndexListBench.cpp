// The index dialog's entry list against raw SQLite: a whole fill of 100,000 entries, and a header click
// on "Veranstaltung" with 10,000 entries.
#include "BenchLogbook.h"
#include "BenchRegistry.h"

#include "index/MainDlg.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QMouseEvent>
#include <array>
#include <cmath>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kFillEntries = 100000;
constexpr int kSortEntries = 10000;
constexpr int kVeranstaltung = 2;

const char* const kSelect =
    "SELECT ID, Veranstaltung, Disziplin, Anlage, Datum, Koerpergewicht, Bemerkung, "
    "Resultate, Schussrichtung, Distanz, Ergebnis, Bedingung, Liegend, Stehend, Kniend, "
    "Prio FROM Formular ";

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
    const double datum = sqlite3_column_double(stmt, 4);
    const long ergebnis = long(sqlite3_column_int64(stmt, 10));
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
            Text(stmt, 1),
            Text(stmt, 3),
            Text(stmt, 2),
            QString::fromLatin1(score),
            Text(stmt, 6)};
}

// Steps sql to its end once per turn; with rows, also formats every row into it.
void StepFloor(benchmark::State& state, int nEntries, const std::vector<std::string>& sqls, bool bFormat)
{
    sqlite3* db = CBenchLogbook::OpenRaw(nEntries);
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
        long nRows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (bFormat) {
                rows.push_back(FormatRow(stmt));
            } else {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            }
            ++nRows;
        }
        benchmark::DoNotOptimize(nRows);
    }
    state.counters["rows"] = double(bFormat ? rows.size() : 0);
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
        dlg.m_List.CommitRows();
    }
    state.counters["rows"] = double(dlg.m_List.model()->rowCount());
    dlg.EndDialog(IDOK);
}

void FillListFloor(benchmark::State& state)
{
    StepFloor(state, kFillEntries, {std::string(kSelect) + "ORDER BY Datum DESC, rowid DESC"}, true);
}

// A left click in the middle of a header section, as the user does it.
void ClickHeader(COwnerDrawListCtrl& list, int nCol)
{
    QHeaderView* header = list.header();
    const QPointF mid(header->sectionViewportPosition(nCol) + header->sectionSize(nCol) / 2.0,
                      header->height() / 2.0);
    const QPointF global = header->viewport()->mapToGlobal(mid);
    QMouseEvent press(QEvent::MouseButtonPress, mid, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, mid, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &release);
}

void SortClickProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kSortEntries);
    CMainDlg dlg;
    if (!dlg.Create()) {
        state.SkipWithError("the index dialog did not open");
        return;
    }
    // Each click turns the order round: descending, ascending, descending, ...
    for (auto _ : state) {
        ClickHeader(dlg.m_List, kVeranstaltung);
        dlg.m_List.CommitRows();
    }
    state.counters["rows"] = double(dlg.m_List.model()->rowCount());
    dlg.EndDialog(IDOK);
}

void SortClickFloor(benchmark::State& state)
{
    // The record set's own order: German text order by the sort key, the key as the tie-breaker.
    StepFloor(state, kSortEntries,
              {std::string(kSelect) + "ORDER BY Veranstaltung COLLATE NOCASE DESC, rowid DESC",
               std::string(kSelect) + "ORDER BY Veranstaltung COLLATE NOCASE, rowid"},
              false);
}

} // namespace

ZIELHEFT_COMPARISON(fill_list_100k, FillListProgram, FillListFloor);
ZIELHEFT_COMPARISON(sort_click_10k, SortClickProgram, SortClickFloor);
