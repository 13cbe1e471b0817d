// Opening the delete dialog on 100,000 entries, newest first, until its list has painted the rows it
// shows, against one raw SQLite query that reads and formats every row of that list in its order. The
// list reads only the keys and the rows on the screen, so it must beat a reading of everything.
#include "BenchLogbook.h"
#include "BenchRegistry.h"

#include "entry/DeleteDlg.h"

#include <QDate>
#include <array>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kEntries = 100000;

void OpenProgram(benchmark::State& state)
{
    CBenchLogbook::Enter(kEntries);
    int nRows = 0;
    for (auto _ : state) {
        CDeleteDlg dlg;
        if (!dlg.Create()) {
            state.SkipWithError("the delete dialog did not open");
            return;
        }
        dlg.m_List.CommitRows();
        benchmark::DoNotOptimize(dlg.m_List.viewport()->grab());
        nRows = dlg.m_List.GetItemCount();
        dlg.EndDialog(IDCANCEL);
    }
    state.counters["rows"] = nRows;
}

QString Text(sqlite3_stmt* stmt, int nCol)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, nCol)),
                             sqlite3_column_bytes(stmt, nCol));
}

void OpenFloor(benchmark::State& state)
{
    sqlite3* db = CBenchLogbook::OpenRaw(kEntries);
    const char* sql = "SELECT ID, Datum, Veranstaltung, Anlage, Disziplin, Bemerkung FROM Formular "
                      "ORDER BY Datum DESC, rowid DESC";
    static const QDate s_base(1899, 12, 30);
    std::vector<std::array<QString, 6>> rows;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        rows.clear();
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QDate day = s_base.addDays(qint64(sqlite3_column_double(stmt, 1)));
            rows.push_back({QString::number(sqlite3_column_int64(stmt, 0)), day.toString(u"dd.MM.yyyy"),
                            Text(stmt, 2), Text(stmt, 3), Text(stmt, 4), Text(stmt, 5)});
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = double(rows.size());
    sqlite3_close(db);
}

} // namespace

ZIELHEFT_COMPARISON(delete_dialog_100k, OpenProgram, OpenFloor);
