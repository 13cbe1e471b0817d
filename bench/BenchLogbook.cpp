/*
 * Makes SQLite log books filled with invented entries and hands out their folder or a raw
 * connection to them. Folder is the centre: it reuses a finished log book if one lies at the path,
 * otherwise it has the schema created, then the entries written, then the shots, and moves the
 * file into place. The order matters, as the shots are hung on entries that must already exist.
 * Enter and OpenRaw both go through Folder, so whichever is called first pays for the making.
 * SQLite errors passed to Check end the process with code 1.
 */
#include "BenchLogbook.h"

#include "logbook/LogbookSchema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// The benchmarks filter on these texts, so a change here shifts their row counts. The Like filter
// of the data benchmark takes names with "meister", 6 of these 18, and ranges beginning
// "Schützenhaus", 3 of the 10 below: about a tenth of the rows, or some 10,000 of 100,000.
const char* const kEvents[] = {
    "Kreismeisterschaft",
    "Bezirksmeisterschaft",
    "Landesmeisterschaft",
    "Deutsche Meisterschaft",
    "Vereinsmeisterschaft",
    "Training",
    "Rundenwettkampf Kreisliga",
    "Rundenwettkampf Bezirksliga",
    "Königsschießen",
    "Pokalschießen",
    "Übungsabend",
    "Freundschaftsschießen",
    "Gauschießen",
    "Stadtmeisterschaft",
    "Ostereierschießen",
    "Trainingslager",
    "Ländervergleich",
    "Weihnachtsschießen",
};
const char* const kRanges[] = {
    "Schützenhaus Musterstadt",       "Schützenhaus Nord",      "Schützenhaus am Wald",
    "Schießstand Waldhaus",           "Sportzentrum Halle 2",   "Schützenhalle Ebersberg",
    "Olympia-Schießanlage Hochbrück", "Schießsportzentrum Süd", "Vereinsheim",
    "Landesleistungszentrum",
};
const char* const kDisciplines[] = {"KK 3x20", "KK liegend",    "LG 40 Schuss", "LG 60 Schuss",
                                    "LP 40",   "Zimmerstutzen", "GK 300 m",     "KK 3x40"};
const char* const kRemarks[] = {
    "Gute Serie im zweiten Durchgang.",
    "Wind von links, stark böig; Visier zweimal nachgestellt.",
    "Neue Munition ausprobiert, Streukreis deutlich kleiner.",
    "Müde nach der Anreise, Anschlag nicht stabil.",
    "Probeschüsse zu hoch, danach ruhig.",
    "",
    "Licht wechselnd, Iris auf 3,8 gestellt.",
    "Startzeit verschoben, lange Wartezeit.",
};
const char* const kShooters[] = {"Max Muster",  "Erika Beispiel", "Hans Meier",
                                 "Jürgen Groß", "Anna Schütz",    "Lena Weiß"};
const char* const kDirections[] = {"Nord", "Süd", "West", "Ost", "Nordwest"};
const char* const kDistances[] = {"10 m", "50 m", "100 m", "300 m"};

// SQLITE_DONE and SQLITE_ROW are the normal answers of sqlite3_step, so one test serves open,
// prepare, exec and step alike. std::exit still destroys static objects, so the temporary folder
// of Root is removed on this way out too.
void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "zielheft-bench: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void BindText(sqlite3_stmt* st, int i, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy. The byte array dies when this function
    // returns, before the statement is stepped, so SQLITE_STATIC would leave a dangling pointer.
    sqlite3_bind_text(st, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Takes the array by reference so that N is deduced from it; a list can grow without a count to
// keep in step. The distribution includes both ends, hence N - 1.
template <std::size_t N> const char* Pick(std::mt19937& rng, const char* const (&list)[N])
{
    return list[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

QTemporaryDir& Root()
{
    // Created on the first call and removed by its destructor when the process ends, so the log
    // books in it last through all comparisons of a run.
    static QTemporaryDir s_root(QDir::tempPath() + QStringLiteral("/zielheft-bench-XXXXXX"));
    return s_root;
}

} // namespace

// Expects the tables to be there already: the file is opened without SQLITE_OPEN_CREATE, so a
// missing one is an error and not a new, empty database.
void CBenchLogbook::Generate(const QString& path, int nEntries)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    // Room for the indexes while they grow out of order; the default cache makes a million entries crawl.
    Check(sqlite3_exec(db, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr), db);
    // One transaction around all rows. Without it each INSERT would be a commit of its own, with
    // its own wait for the disk.
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* entry = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO Formular (Veranstaltung, Disziplin, Anlage, Datum, Koerpergewicht, "
                             "Bemerkung, Resultate, Schussrichtung, Distanz, Ergebnis, Prio) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &entry, nullptr),
          db);
    sqlite3_stmt* sheet = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO Disziplin (ID, Uhrzeit, Dauer, Scheibe, Waffe, Schusszahl, Stand, "
                             "Ergebnis, Munition, Ringkorn, Diopter, Iris, Bemerkung, Wetter, Wind) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &sheet, nullptr),
          db);
    // A fixed seed, so that the same build draws the same entries on each run and timings stay
    // comparable.
    std::mt19937 rng(19891);
    std::uniform_int_distribution<int> day(34700, 45600); // 1995 to 2024
    std::uniform_int_distribution<int> year(1995, 2024);
    std::uniform_int_distribution<int> score(850, 1050);
    std::uniform_int_distribution<int> small(0, 4);
    for (int i = 0; i < nEntries; ++i) {
        // Counts up the parameter number, which starts at 1 in SQLite. The binds must therefore
        // stay in the order of the columns in the INSERT.
        int n = 0;
        BindText(entry, ++n,
                 QStringLiteral("%1 %2").arg(QString::fromUtf8(Pick(rng, kEvents))).arg(year(rng)));
        BindText(entry, ++n, QString::fromUtf8(Pick(rng, kDisciplines)));
        BindText(entry, ++n, QString::fromUtf8(Pick(rng, kRanges)));
        sqlite3_bind_double(entry, ++n, day(rng));
        // Draws of 2 and 3 give "68,3 kg"; the range runs from "60,0 kg" to "76,4 kg".
        BindText(entry, ++n, QStringLiteral("%1,%2 kg").arg(60 + small(rng) * 4).arg(small(rng)));
        BindText(entry, ++n,
                 QString::fromUtf8(Pick(rng, kRemarks)) + u' ' + QString::fromUtf8(Pick(rng, kRemarks)));
        BindText(entry, ++n,
                 QStringLiteral("%1 %2\n%3 %4")
                     .arg(QString::fromUtf8(Pick(rng, kShooters)))
                     .arg(score(rng) * 2)
                     .arg(QString::fromUtf8(Pick(rng, kShooters)))
                     .arg(score(rng) * 2));
        BindText(entry, ++n, QString::fromUtf8(Pick(rng, kDirections)));
        BindText(entry, ++n, QString::fromUtf8(Pick(rng, kDistances)));
        // The three scores are kept for the sheets below, so that the entry's total equals their
        // sum: 900, 950 and 1000 make 2850.
        int total = 0;
        int results[3];
        for (int& r : results)
            total += (r = score(rng));
        sqlite3_bind_int(entry, ++n, total);
        sqlite3_bind_int(entry, ++n, small(rng));
        Check(sqlite3_step(entry), db);
        // A stepped statement must be reset before it takes new values.
        sqlite3_reset(entry);
        // Read before the sheets are inserted, as each further INSERT on this connection may
        // change the value.
        const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
        for (int position = 0; position < 3; ++position) {
            int k = 0;
            // The sheet key carries the entry's key: entry 37 has sheets 370, 371 and 372.
            // GenerateShots and the delete benchmark compute the same keys, so the three must
            // change together.
            sqlite3_bind_int64(sheet, ++k, id * 10 + position);
            // Times are fractions of a day. A draw of 1 gives 10/24, ten o'clock; in the next line
            // a draw of 2 gives 1.5/24, an hour and a half.
            sqlite3_bind_double(sheet, ++k, (9 + small(rng)) / 24.0);
            sqlite3_bind_double(sheet, ++k, (1 + small(rng) / 4.0) / 24.0);
            sqlite3_bind_int(sheet, ++k, 1 + small(rng));
            sqlite3_bind_int(sheet, ++k, 1 + small(rng));
            sqlite3_bind_int(sheet, ++k, 40);
            BindText(sheet, ++k, QStringLiteral("Stand %1").arg(1 + small(rng) * 3));
            sqlite3_bind_int(sheet, ++k, results[position]);
            BindText(sheet, ++k, QStringLiteral("RWS R50"));
            BindText(sheet, ++k, QStringLiteral("4,2"));
            BindText(sheet, ++k, QStringLiteral("12 Klick rechts"));
            BindText(sheet, ++k, QStringLiteral("3,8"));
            BindText(sheet, ++k, QString::fromUtf8(Pick(rng, kRemarks)));
            sqlite3_bind_int(sheet, ++k, small(rng));
            sqlite3_bind_int(sheet, ++k, small(rng));
            Check(sqlite3_step(sheet), db);
            sqlite3_reset(sheet);
        }
    }
    // Statements are finalized first, because sqlite3_close refuses to close a connection that
    // still has some.
    sqlite3_finalize(entry);
    sqlite3_finalize(sheet);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

void CBenchLogbook::GenerateShots(const QString& path, int nShots)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    // A negative cache_size counts KiB, so this is 256 MiB.
    Check(sqlite3_exec(db, "PRAGMA cache_size = -262144", nullptr, nullptr, nullptr), db);
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* ids = nullptr;
    Check(sqlite3_prepare_v2(db, "SELECT ID FROM Formular ORDER BY ID", -1, &ids, nullptr), db);
    // All keys are collected before the first INSERT, so no read is open while the shots are
    // written. With no entries the loop below does nothing.
    std::vector<sqlite3_int64> entries;
    while (sqlite3_step(ids) == SQLITE_ROW)
        entries.push_back(sqlite3_column_int64(ids, 0));
    sqlite3_finalize(ids);
    sqlite3_stmt* shot = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO Schuesse (Blatt, Nummer, Serie, Probe, Wert, X, Y, Serienlaenge) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, 10)",
                             -1, &shot, nullptr),
          db);
    std::mt19937 rng(4711);
    std::normal_distribution<double> spread(0, 600);
    std::normal_distribution<double> drift(0, 150);
    std::uniform_int_distribution<int> value(85, 109);
    for (const sqlite3_int64 id : entries) {
        // Drawn once per entry and added to every shot of it, so each group has its own centre.
        // With dx 120 and a scatter of -300.7, X is -180, as int() cuts towards zero.
        const double dx = drift(rng), dy = drift(rng);
        for (int n = 1; n <= nShots; ++n) {
            int k = 0;
            sqlite3_bind_int64(shot, ++k, id * 10);
            sqlite3_bind_int(shot, ++k, n);
            // Integer division: shots 1 to 10 fall in series 1, shot 11 starts series 2. The 10
            // matches the Serienlaenge written in the INSERT.
            sqlite3_bind_int(shot, ++k, (n - 1) / 10 + 1);
            sqlite3_bind_int(shot, ++k, n <= 2 ? 1 : 0);
            sqlite3_bind_int(shot, ++k, value(rng));
            sqlite3_bind_int(shot, ++k, int(dx + spread(rng)));
            sqlite3_bind_int(shot, ++k, int(dy + spread(rng)));
            Check(sqlite3_step(shot), db);
            sqlite3_reset(shot);
        }
    }
    sqlite3_finalize(shot);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

QString CBenchLogbook::Folder(int nEntries, int nShots)
{
    // A folder named in ZIELHEFT_BENCH_DIR keeps its log books from one run to the next: a million
    // entries take minutes to make.
    const QString kept = qEnvironmentVariable("ZIELHEFT_BENCH_DIR");
    // The name carries both counts, so that log books of different make-up never share a folder:
    // 1000 entries give "1000", with 60 shots "1000-60-schuss".
    const QString name =
        QString::number(nEntries) + (nShots ? QStringLiteral("-%1-schuss").arg(nShots) : QString());
    const QString folder = kept.isEmpty() ? Root().filePath(name) : QDir(kept).filePath(name);
    const QString path = folder + QStringLiteral("/Zheft.mdb");
    // Only the file's existence is tested. After a change to the generators, a kept folder must be
    // emptied by hand to get new content.
    if (!QFile::exists(path)) {
        QDir().mkpath(folder);
        // Made under another name and moved into place when whole, so a run broken off leaves no half
        // log book behind to be used again.
        const QString partial = path + QStringLiteral(".halb");
        // Clears what a run broken off may have left, so that the schema is created in a fresh
        // file.
        QFile::remove(partial);
        QString error;
        if (!CLogbookSchema::CreateLogbook(partial, error)) {
            std::fprintf(stderr, "zielheft-bench: %s\n", qPrintable(error));
            std::exit(1);
        }
        // Progress goes to stderr, as stdout carries the result lines.
        std::fprintf(stderr, "zielheft-bench: making a log book of %d entries ...\n", nEntries);
        Generate(partial, nEntries);
        if (nShots)
            GenerateShots(partial, nShots);
        // Both generators have closed their connections by now, so the file is complete.
        // QFile::rename does not overwrite, so an existing log book at path makes this fail.
        if (!QFile::rename(partial, path)) {
            std::fprintf(stderr, "zielheft-bench: cannot move %s into place\n", qPrintable(partial));
            std::exit(1);
        }
    }
    return folder;
}

void CBenchLogbook::Enter(int nEntries, int nShots)
{
    // The working directory belongs to the whole process, so it stays in force until the next
    // Enter.
    QDir::setCurrent(Folder(nEntries, nShots));
}

sqlite3* CBenchLogbook::OpenRaw(int nEntries, int nShots)
{
    // May make the log book first, which can take long, so benchmarks call this outside their
    // timed loop.
    const QString path = Folder(nEntries, nShots) + QStringLiteral("/Zheft.mdb");
    sqlite3* db = nullptr;
    // No cache size is set here, so the raw side of a comparison runs with SQLite's own default.
    Check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    return db;
}
