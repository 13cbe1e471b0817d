// The check of a log-book file: a small log book built from the input (entries and sheets with any key,
// date and result, series, something the program does not make, a damaged byte) gets the verdict and
// the number of findings a model of the check's rules gives, and the check never changes a byte of it.
#include "FuzzSupport.h"
#include "backup/LogbookCheck.h"
#include "logbook/LogbookSchema.h"
#include "logbook/SheetKey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <sqlite3.h>

namespace {

// The keys worth trying first: around zero, around the last entry whose sheets fit, the ends of 64 bits.
qint64 EntryKey(CFuzzInput& in)
{
    static const qint64 kKeys[] = {
        0,         1,         2,         7,        -1, -3, CSheetKey::kLastEntry, CSheetKey::kLastEntry + 1,
        INT64_MAX, INT64_MIN, INT32_MAX, INT32_MIN};
    const std::uint8_t pick = in.Next<std::uint8_t>();
    if (pick < 2 * std::size(kKeys))
        return kKeys[pick % std::size(kKeys)];
    return pick % 2 == 0 ? qint64(in.Next<qint16>()) : in.Next<qint64>();
}

// A date or time as stored: none, a day in the calendar, one far outside it, or no number at all.
enum EDate { NoDate, InCalendar, OutsideCalendar, NotADate };

void BindDate(sqlite3_stmt* stmt, int index, EDate kind)
{
    switch (kind) {
    case NoDate:
        sqlite3_bind_null(stmt, index);
        break;
    case InCalendar:
        sqlite3_bind_double(stmt, index, 45000.5);
        break;
    case OutsideCalendar:
        sqlite3_bind_double(stmt, index, 1e300);
        break;
    case NotADate:
        sqlite3_bind_text(stmt, index, "morgen", -1, SQLITE_STATIC);
        break;
    }
}

struct SRow
{
    EDate date;
    EDate second; // sheets: the duration
    qint64 nResult;
};

bool Insert(sqlite3* db, const char* sql, qint64 id, const SRow& row, bool bSheet)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    sqlite3_bind_int64(stmt, 1, id);
    BindDate(stmt, 2, row.date);
    if (bSheet)
        BindDate(stmt, 3, row.second);
    sqlite3_bind_int64(stmt, bSheet ? 4 : 3, row.nResult);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE && sqlite3_changes(db) == 1;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir s_dir;
    const QString path = QDir(s_dir.path()).filePath(QStringLiteral("Zheft.mdb"));
    // An empty log book made once; each run starts from its bytes, without waiting for the disk.
    static const QByteArray s_empty = [&] {
        QString error;
        FUZZ_CHECK(CLogbookSchema::CreateLogbook(path, error), "%s", qPrintable(error));
        return Bytes(path);
    }();
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(s_empty) == s_empty.size(),
                   "cannot write %s", qPrintable(path));
    }

    std::map<qint64, SRow> entries;
    std::map<qint64, SRow> sheets;
    std::set<qint64> seriesSheets;
    QString foreign;       // the name of something the program does not make
    bool bDamaged = false; // a byte of the file overwritten: no verdict is foreseen
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN", nullptr, nullptr, nullptr);
    CFuzzInput in(data, size);
    for (int nOps = 0; !in.AtEnd() && nOps < 64; ++nOps) {
        const std::uint8_t op = in.Next<std::uint8_t>() % 8;
        const EDate date = EDate(in.Next<std::uint8_t>() % 4);
        const EDate second = EDate(in.Next<std::uint8_t>() % 4);
        const qint64 nResult = in.Next<qint16>();
        switch (op) {
        case 0:
        case 1: {
            const qint64 id = EntryKey(in);
            if (Insert(db, "INSERT OR IGNORE INTO Formular (ID, Datum, Ergebnis) VALUES (?1, ?2, ?3)", id,
                       {date, NoDate, nResult}, false))
                entries[id] = {date, NoDate, nResult};
            break;
        }
        case 2:
        case 3:
        case 4: {
            // Mostly a sheet of an entry already there, else any key.
            qint64 id = EntryKey(in);
            const std::uint8_t how = in.Next<std::uint8_t>();
            if (how % 4 != 0 && !entries.empty()) {
                auto it = entries.begin();
                std::advance(it, how % entries.size());
                if (it->first > INT64_MIN / 16 && it->first < INT64_MAX / 16)
                    id = it->first * 10 + (how / 4) % 4;
            }
            if (Insert(
                    db,
                    "INSERT OR IGNORE INTO Disziplin (ID, Uhrzeit, Dauer, Ergebnis) VALUES (?1, ?2, ?3, ?4)",
                    id, {date, second, nResult}, true))
                sheets[id] = {date, second, nResult};
            break;
        }
        case 5: {
            // A series of a sheet there or of one that is not.
            const qint64 blatt =
                in.Next<std::uint8_t>() % 2 == 0 && !sheets.empty() ? sheets.begin()->first : EntryKey(in);
            const QByteArray sql = "INSERT OR IGNORE INTO Serien (Blatt, Nummer, Wert) VALUES (" +
                                   QByteArray::number(blatt) + ", 1, 950)";
            if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_changes(db) == 1)
                seriesSheets.insert(blatt);
            break;
        }
        case 6: {
            static const char* const kForeign[][2] = {
                {"leeren", "CREATE TRIGGER leeren AFTER INSERT ON Formular BEGIN DELETE FROM Formular; END"},
                {"schauen", "CREATE TRIGGER schauen AFTER UPDATE ON Disziplin BEGIN SELECT 1; END"},
                {"Sicht", "CREATE VIEW Sicht AS SELECT ID FROM Formular"},
                {"Notizen", "CREATE TABLE Notizen (Text TEXT)"},
                {"Eigen", "CREATE INDEX Eigen ON Disziplin (Stand)"},
            };
            const auto& object = kForeign[in.Next<std::uint8_t>() % std::size(kForeign)];
            if (foreign.isEmpty() && sqlite3_exec(db, object[1], nullptr, nullptr, nullptr) == SQLITE_OK)
                foreign = QString::fromLatin1(object[0]);
            break;
        }
        default:
            bDamaged = true;
            break;
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (bDamaged) {
        // One byte of the file, anywhere, overwritten as a failing disk would.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite) && file.size() > 0) {
            const qint64 at = qint64(in.Next<quint32>() % quint64(file.size()));
            file.seek(at);
            const char value = char(in.Next<std::uint8_t>());
            file.write(&value, 1);
        }
    }

    const QByteArray before = Bytes(path);
    CLogbookCheck::SReport report;
    const CLogbookCheck::Verdict verdict = CLogbookCheck::Run(path, report);
    FUZZ_CHECK(Bytes(path) == before, "the check changed the file");
    for (const char* beside : {"-journal", "-wal", "-shm"})
        FUZZ_CHECK(!QFile::exists(path + QLatin1String(beside)), "the check left %s beside the file", beside);
    if (bDamaged)
        return 0;

    if (!foreign.isEmpty()) {
        FUZZ_CHECK(verdict == CLogbookCheck::Damaged && !report.bOpened, "%s not refused: %d",
                   qPrintable(foreign), int(verdict));
        FUZZ_CHECK(report.damage.join(u' ').contains(u'"' + foreign + u'"'), "%s not named: %s",
                   qPrintable(foreign), qPrintable(report.damage.join(u' ')));
        return 0;
    }

    // The model: one line per entry for its key or its missing sheets, one for its date, one for a
    // negative result; the same for each sheet with its entry, its two times and its result; one per
    // sheet that is gone but has series.
    const auto dateLine = [](EDate kind) { return kind == OutsideCalendar || kind == NotADate ? 1 : 0; };
    qsizetype nExpected = 0;
    for (const auto& [id, row] : entries) {
        bool bMissing = false;
        for (int p = 0; p < CSheetKey::kPositionCount; ++p)
            bMissing = bMissing || (CSheetKey::Fits(id) && !sheets.count(id * 10 + p));
        nExpected +=
            (!CSheetKey::Fits(id) || bMissing ? 1 : 0) + dateLine(row.date) + (row.nResult < 0 ? 1 : 0);
    }
    for (const auto& [id, row] : sheets) {
        const bool bOwned = CSheetKey::IsKey(id) && entries.count(CSheetKey::EntryOf(id));
        nExpected += (bOwned ? 0 : 1) + dateLine(row.date) + dateLine(row.second) + (row.nResult < 0 ? 1 : 0);
    }
    for (const qint64 blatt : seriesSheets)
        nExpected += sheets.count(blatt) ? 0 : 1;

    FUZZ_CHECK(report.damage.isEmpty(), "damage in a sound file: %s", qPrintable(report.damage.join(u'\n')));
    FUZZ_CHECK(report.nEntries == qint64(entries.size()) && report.nSheets == qint64(sheets.size()),
               "%lld entries, %lld sheets counted; %zu and %zu written", report.nEntries, report.nSheets,
               entries.size(), sheets.size());
    FUZZ_CHECK(report.findings.size() == nExpected, "%lld findings, the model says %lld:\n%s",
               qint64(report.findings.size()), qint64(nExpected), qPrintable(report.findings.join(u'\n')));
    FUZZ_CHECK(verdict == (nExpected == 0 ? CLogbookCheck::Sound : CLogbookCheck::Findings), "verdict %d",
               int(verdict));
    return 0;
}
