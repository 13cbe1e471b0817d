#include "ToolSupport.h"

#include "support/TempLogbook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Three whole entries, each with its three sheets.
void FillSound(const CTempLogbook& book)
{
    for (int id = 1; id <= 3; ++id) {
        book.Exec(
            "INSERT INTO Formular (ID, Veranstaltung, Datum, Ergebnis) VALUES (?1, 'Training', 45000, 285)",
            {id});
        for (int p = 0; p < 3; ++p)
            book.Exec("INSERT INTO Disziplin (ID, Ergebnis, Uhrzeit, Dauer) VALUES (?1, 95, 0, 0)",
                      {id * 10 + p});
    }
}

// What a file holds, read with SQLite directly: the integrity verdict, the entries, and how many of
// them lack a sheet or how many sheets lack their entry.
struct SCopyState
{
    QString integrity;
    qint64 entries = -1;
    qint64 brokenEntries = -1;
    qint64 orphanSheets = -1;
};

SCopyState Inspect(const QString& path)
{
    SCopyState state;
    sqlite3* db = nullptr;
    // Read-write, as the program opens it: a writer killed in the middle of an entry leaves its journal,
    // which the next connection rolls back.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return state;
    }
    const auto value = [db](const char* sql) -> QString {
        sqlite3_stmt* stmt = nullptr;
        QString result;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return result;
    };
    state.integrity = value("PRAGMA integrity_check");
    state.entries = value("SELECT COUNT(*) FROM Formular").toLongLong();
    state.brokenEntries =
        value("SELECT COUNT(*) FROM Formular f WHERE (SELECT COUNT(*) FROM Disziplin d WHERE d.ID BETWEEN "
              "f.ID * 10 AND f.ID * 10 + 2) <> 3")
            .toLongLong();
    state.orphanSheets = value("SELECT COUNT(*) FROM Disziplin d WHERE NOT EXISTS (SELECT 1 FROM Formular f "
                               "WHERE f.ID = d.ID / 10)")
                             .toLongLong();
    sqlite3_close(db);
    return state;
}

class ToolBackupCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { FillSound(m_book); }
    QString In(const QString& name) const { return QDir(m_book.Dir()).filePath(name); }
    SToolRun Tool(const QStringList& arguments) const { return RunTool(arguments, m_book.Dir()); }

    CTempLogbook m_book;
};

TEST_F(ToolBackupCheckTest, BackupIsACheckedCopyThatNeverReplacesAFileUnasked)
{
    SToolRun run = Tool({"sicherung", "Kopie.mdb"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.out).contains("3 Einträge, 9 Blätter")) << run.out.toStdString();
    EXPECT_EQ(Listing(m_book.Dir()), (QStringList{"Kopie.mdb", "Zheft.mdb"})) << "no temporary file left";
    // The copy holds what the log book holds, down to the last field.
    const SToolRun source = Tool({"export", "--format", "json"});
    const SToolRun copied = Tool({"export", "--format", "json", "--datei", "Kopie.mdb"});
    EXPECT_EQ(copied.exitCode, 0) << copied.err.toStdString();
    EXPECT_EQ(copied.out, source.out);

    // A second backup under the same name leaves the first one alone ...
    m_book.Exec("INSERT INTO Formular (ID, Veranstaltung) VALUES (4, 'Neu')");
    const QByteArray first = Digest(In("Kopie.mdb"));
    run = Tool({"sicherung", "Kopie.mdb"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("gibt es schon") && run.err.contains(In("Kopie.mdb")) &&
                run.err.contains("--ueberschreiben"))
        << run.err.toStdString();
    EXPECT_EQ(Digest(In("Kopie.mdb")), first);
    // ... unless asked to replace it.
    run = Tool({"sicherung", "--ueberschreiben", "Kopie.mdb"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Inspect(In("Kopie.mdb")).entries, 4);
    EXPECT_EQ(Listing(m_book.Dir()), (QStringList{"Kopie.mdb", "Zheft.mdb"}));
}

TEST_F(ToolBackupCheckTest, BackupWhileAnotherProcessWritesHoldsOnlyWholeEntries)
{
    QProcess writer;
    writer.start(QStringLiteral(LOGBOOK_WRITER), {m_book.Dir()});
    ASSERT_TRUE(writer.waitForReadyRead(30000)) << writer.readAllStandardError().toStdString();
    ASSERT_TRUE(writer.readAllStandardOutput().contains("bereit"));

    QList<qint64> entriesPerCopy;
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("Kopie%1.mdb").arg(i);
        const SToolRun run = Tool({"sicherung", name});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const SCopyState state = Inspect(In(name));
        EXPECT_EQ(state.integrity, "ok") << name.toStdString();
        EXPECT_EQ(state.brokenEntries, 0) << name.toStdString();
        EXPECT_EQ(state.orphanSheets, 0) << name.toStdString();
        entriesPerCopy << state.entries;
        QThread::msleep(50);
    }
    writer.kill();
    writer.waitForFinished(10000);

    // The writer was really at work while the copies were taken.
    EXPECT_GT(entriesPerCopy.last(), entriesPerCopy.first());
    EXPECT_GT(entriesPerCopy.first(), 3);
    // The writer was killed in the middle of its work; the book itself still holds only whole entries.
    const SCopyState book = Inspect(m_book.Path());
    EXPECT_EQ(book.integrity, "ok");
    EXPECT_GE(book.entries, entriesPerCopy.last());
    EXPECT_EQ(book.brokenEntries, 0);
}

TEST_F(ToolBackupCheckTest, CheckOfASoundBookSaysSo)
{
    const SToolRun run = Tool({"pruefen"});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.at(0).contains("ist in Ordnung: 3 Einträge, 9 Blätter")) << lines.at(0).toStdString();
    EXPECT_TRUE(run.err.isEmpty());
}

// Each way a book can be damaged, made with SQL beside the program, and the one line it gives.
const struct
{
    const char* damage;
    const char* finding;
} kDamages[] = {
    {"DELETE FROM Disziplin WHERE ID = 21", "Eintrag 2: es fehlt das Blatt Stehend."},
    {"INSERT INTO Disziplin (ID, Uhrzeit, Dauer) VALUES (90, 0, 0)",
     "Blatt 90: es gehört zu keinem Eintrag."},
    {"INSERT INTO Disziplin (ID, Uhrzeit, Dauer) VALUES (13, 0, 0)",
     "Blatt 13: es gehört zu keinem Eintrag."},
    {"INSERT INTO Formular (ID, Veranstaltung, Datum) VALUES (214748365, 'Zu groß', 45000)",
     "Eintrag 214748365: der Schlüssel ist zu groß"},
    {"INSERT INTO Formular (ID, Veranstaltung, Datum) VALUES (9223372036854775807, 'Größte', 45000)",
     "Eintrag 9223372036854775807: der Schlüssel ist zu groß"},
    {"INSERT INTO Formular (ID, Veranstaltung, Datum) VALUES (-4, 'Negativ', 45000)",
     "Eintrag -4: der Schlüssel ist negativ"},
    {"UPDATE Formular SET Datum = 1e9 WHERE ID = 1", "Eintrag 1: das Datum liegt außerhalb des Kalenders"},
    {"UPDATE Formular SET Datum = 'gestern' WHERE ID = 3",
     "Eintrag 3: das Datum ist kein Datum (\"gestern\")"},
    {"UPDATE Disziplin SET Uhrzeit = -1e7 WHERE ID = 10",
     "Blatt 10: die Uhrzeit liegt außerhalb des Kalenders"},
    {"UPDATE Disziplin SET Dauer = x'00' WHERE ID = 22", "Blatt 22: die Dauer ist kein Datum"},
    {"UPDATE Formular SET Ergebnis = -5 WHERE ID = 3", "Eintrag 3: das Ergebnis ist negativ (-5)."},
    {"UPDATE Disziplin SET Ergebnis = -1 WHERE ID = 12", "Blatt 12: das Ergebnis ist negativ (-1)."},
    {"INSERT INTO Serien (Blatt, Nummer, Wert) VALUES (45, 1, 990), (45, 2, 1000), (11, 1, 950)",
     "Blatt 45: es fehlt, doch 2 Serien gehören zu ihm."},
    {"INSERT INTO Serien (Blatt, Nummer, Wert) VALUES (33, 1, 990)",
     "Blatt 33: es fehlt, doch 1 Serie gehört zu ihm."},
    // The sighter beside them belongs to a sheet that is there.
    {"INSERT INTO Schuesse (Blatt, Nummer, Serie, Probe, Wert) VALUES (46, 1, 1, 0, 104), (46, 2, 1, 0, 99), "
     "(46, 3, 1, 0, 0), (11, 1, 1, 1, 100)",
     "Blatt 46: es fehlt, doch 3 Schüsse gehören zu ihm."},
};

TEST_F(ToolBackupCheckTest, CheckReportsEachDamageOnce)
{
    for (const auto& d : kDamages) {
        CTempLogbook book;
        FillSound(book);
        book.Exec(QString::fromUtf8(d.damage));
        const SToolRun run = RunTool({"pruefen"}, book.Dir());
        EXPECT_EQ(run.exitCode, 1) << d.damage;
        const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << d.damage << "\n" << run.out.toStdString();
        EXPECT_TRUE(lines.at(0).startsWith(QString::fromUtf8(d.finding))) << lines.at(0).toStdString();
        EXPECT_TRUE(lines.at(1).contains("1 Befund")) << lines.at(1).toStdString();
    }

    // All of them in one book: every finding once, none twice.
    for (const auto& d : kDamages)
        m_book.Exec(QString::fromUtf8(d.damage));
    const SToolRun run = Tool({"pruefen", "--datei", m_book.Path()});
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), int(std::size(kDamages)) + 1) << run.out.toStdString();
    for (const auto& d : kDamages)
        EXPECT_EQ(lines.filter(QString::fromUtf8(d.finding)).size(), 1) << d.finding;
    EXPECT_TRUE(lines.last().contains(QStringLiteral("%1 Befund").arg(std::size(kDamages))));
}

// The younger tables may be missing from a log book made before them; one that is there but damaged
// makes the file no log book of this program, and the refusal names the table.
TEST_F(ToolBackupCheckTest, CheckAcceptsABookWithoutTheYoungerTablesAndNamesADamagedOne)
{
    const struct
    {
        const char* change;
        int exitCode;
        const char* says; // on standard output for 0, on standard error for 2
    } cases[] = {
        {"DROP TABLE Standard", 0, "ist in Ordnung: 3 Einträge, 9 Blätter"},
        {"DROP TABLE Waffen", 0, "ist in Ordnung: 3 Einträge, 9 Blätter"},
        {"DROP TABLE Serien", 0, "ist in Ordnung: 3 Einträge, 9 Blätter"},
        {"DROP TABLE Waffen; DROP TABLE Standard; DROP TABLE Serien", 0,
         "ist in Ordnung: 3 Einträge, 9 Blätter"},
        {"INSERT INTO Serien (Blatt, Nummer, Wert) VALUES (22, 1, 950)", 0,
         "ist in Ordnung: 3 Einträge, 9 Blätter"},
        {"DROP TABLE Serien; CREATE TABLE Serien (Blatt INTEGER, Nummer INTEGER)", 2,
         "kein Schießbuch dieses Programms. Die Spalte [Wert] der Tabelle [Serien] fehlt."},
        {"ALTER TABLE Serien RENAME TO Alt; CREATE VIEW Serien AS SELECT * FROM Alt", 2,
         "kein Schießbuch dieses Programms. [Serien] ist keine Tabelle."},
        {"DROP TABLE Scheiben", 0, "ist in Ordnung: 3 Einträge, 9 Blätter"},
        {"DROP TABLE Scheiben; CREATE TABLE Scheiben (Nummer INTEGER PRIMARY KEY, Name TEXT)", 2,
         "kein Schießbuch dieses Programms. Die Spalte [Ringbreite] der Tabelle [Scheiben] fehlt."},
        {"ALTER TABLE Scheiben RENAME TO Alt; CREATE VIEW Scheiben AS SELECT * FROM Alt", 2,
         "kein Schießbuch dieses Programms. [Scheiben] ist keine Tabelle."},
        {"DROP TABLE Waffen; DROP TABLE Standard; DROP TABLE Serien; DROP TABLE Scheiben; DROP TABLE "
         "Schuesse",
         0, "ist in Ordnung: 3 Einträge, 9 Blätter"},
        {"DROP TABLE Schuesse; CREATE TABLE Schuesse (Blatt INTEGER, Nummer INTEGER, Serie INTEGER)", 2,
         "kein Schießbuch dieses Programms. Die Spalte [Probe] der Tabelle [Schuesse] fehlt."},
        {"ALTER TABLE Schuesse RENAME TO Alt; CREATE VIEW Schuesse AS SELECT * FROM Alt", 2,
         "kein Schießbuch dieses Programms. [Schuesse] ist keine Tabelle."},
        {"DROP TABLE Waffen; CREATE TABLE Waffen (Nummer INTEGER PRIMARY KEY, Name TEXT)", 2,
         "kein Schießbuch dieses Programms. Die Spalte [Art] der Tabelle [Waffen] fehlt."},
        {"ALTER TABLE Waffen RENAME TO Alt; CREATE VIEW Waffen AS SELECT * FROM Alt", 2,
         "kein Schießbuch dieses Programms. [Waffen] ist keine Tabelle."},
        {"DROP TABLE Standard; CREATE TABLE Standard (Position INTEGER PRIMARY KEY)", 2,
         "kein Schießbuch dieses Programms. Die Spalte [Scheibe] der Tabelle [Standard] fehlt."},
    };
    for (const auto& c : cases) {
        CTempLogbook book;
        FillSound(book);
        for (const QString& statement : QString::fromUtf8(c.change).split(QStringLiteral("; ")))
            book.Exec(statement);
        const SToolRun run = RunTool({"pruefen"}, book.Dir());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.change << ": " << run.err.toStdString();
        const QString shown = c.exitCode == 0 ? QString::fromUtf8(run.out) : run.err;
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.says))) << c.change << ": " << shown.toStdString();
    }
}

TEST_F(ToolBackupCheckTest, CheckFindsPagesTheEngineCannotTrust)
{
    // Enough rows for several pages, then one page in the middle overwritten with rubbish.
    m_book.Exec("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                "INSERT INTO Formular (ID, Veranstaltung, Bemerkung) SELECT i, 'Eintrag ' || i, "
                "printf('%.200c', 'x') FROM n");
    QFile file(m_book.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 40 * 4096);
    file.seek(20 * 4096);
    file.write(QByteArray(4096, '\x5a'));
    file.close();

    const SToolRun run = Tool({"pruefen"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.filter(QRegularExpression("^Schaden: Datenbank: ")).isEmpty())
        << run.out.toStdString();
    EXPECT_TRUE(lines.last().contains("ist beschädigt")) << run.out.toStdString();
}

TEST_F(ToolBackupCheckTest, BadCallsSayWhyAndWriteNothing)
{
    ASSERT_TRUE(QDir(m_book.Dir()).mkdir("Ordner"));
    QFile note(In("Notiz.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("Einkaufsliste, kein Schießbuch");
    note.close();
    {
        sqlite3* db = nullptr;
        sqlite3_open(In("fremd.sqlite").toUtf8().constData(), &db);
        sqlite3_exec(db, "CREATE TABLE Kunden (Name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const QStringList before = Listing(m_book.Dir());
    const QByteArray book = Digest(m_book.Path());
    const QByteArray noteDigest = Digest(In("Notiz.txt"));

    const struct
    {
        QStringList arguments;
        QStringList says;
    } cases[] = {
        {{},
         {"Es fehlt der Befehl: export, auswertung, sicherung, pruefen, nachweis, zurueckspielen, drucken "
          "oder "
          "formblatt"}},
        {{"ausfuehren"},
         {"Den Befehl \"ausfuehren\" gibt es nicht. Befehle: export, auswertung, sicherung, pruefen, "
          "nachweis, "
          "zurueckspielen, drucken, formblatt"}},
        {{"drucken", "--pdf", "e.pdf"}, {"braucht genau eine Angabe: zielheft-tool drucken NR --pdf DATEI"}},
        {{"export", "--unbekannt"}, {"kennt die Option --unbekannt nicht"}},
        {{"export", "--format", "xml"}, {"Das Format \"xml\" gibt es nicht"}},
        {{"export", "--format"}, {"Der Option --format fehlt ihr Wert"}},
        {{"export", "--suche", "[Veranstaltung] = 'x'; DROP TABLE Formular"}, {"wird nicht verstanden"}},
        {{"export", "--suche", "[Passwort] Like '*'"}, {"wird nicht verstanden", "[Passwort]"}},
        {{"export", "--datum", "gestern"}, {"\"gestern\" ist als Datum nicht zu lesen", "5.3.24"}},
        {{"export", "--datum", "31.12.2024-01.01.2024"}, {"endet vor seinem Anfang"}},
        {{"export", "--datei", "fehlt.mdb"}, {"wurde nicht gefunden", In("fehlt.mdb")}},
        {{"export", "--datei", "Notiz.txt"}, {"kein Schießbuch", In("Notiz.txt")}},
        {{"export", "--datei", "fremd.sqlite"}, {"kein Schießbuch", In("fremd.sqlite")}},
        {{"export", "--datei", "Ordner"}, {"ist ein Ordner", In("Ordner")}},
        {{"export", "--ausgabe", "Ordner"}, {"ist ein Ordner", In("Ordner")}},
        {{"export", "--ausgabe", "Notiz.txt/export.csv"},
         {"kann nicht geschrieben werden", In("Notiz.txt/export.csv")}},
        {{"export", "--ausgabe", "Zheft.mdb"}, {"das Schießbuch selbst", m_book.Path()}},
        {{"export", "--ausgabe", "x.csv", "--datei", "Notiz.txt"}, {"kein Schießbuch"}},
        {{"export", "überzählig"}, {"nimmt kein \"überzählig\""}},
        {{"sicherung"}, {"braucht genau ein Ziel"}},
        {{"sicherung", "Ordner"}, {"ist ein Ordner", In("Ordner")}},
        {{"sicherung", "Notiz.txt"}, {"gibt es schon", In("Notiz.txt")}},
        {{"sicherung", "Notiz.txt/k.mdb"}, {"wurde nicht gefunden", In("Notiz.txt")}},
        {{"sicherung", "Zheft.mdb", "--ueberschreiben"}, {"nicht das Schießbuch", m_book.Path()}},
        {{"sicherung", "k.mdb", "--datei", "fehlt.mdb"}, {"wurde nicht gefunden", In("fehlt.mdb")}},
        {{"sicherung", "k.mdb", "--datei", "Notiz.txt"}, {"kein Schießbuch", In("Notiz.txt")}},
        {{"pruefen", "--datei", "fehlt.mdb"}, {"wurde nicht gefunden", In("fehlt.mdb")}},
        {{"pruefen", "--datei", "Notiz.txt"}, {"kein Schießbuch", In("Notiz.txt")}},
        {{"pruefen", "--datei", "fremd.sqlite"}, {"kein Schießbuch"}},
        {{"pruefen", "--ueberschreiben"}, {"kennt die Option --ueberschreiben nicht"}},
    };
    for (const auto& c : cases) {
        const std::string call = c.arguments.join(u' ').toStdString();
        const SToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << call;
        EXPECT_TRUE(run.out.isEmpty()) << call << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith("zielheft-tool: ")) << call << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.count(u'\n'), 1) << call << ": one sentence, no trace: " << run.err.toStdString();
        for (const QString& part : c.says)
            EXPECT_TRUE(run.err.contains(part)) << call << ": " << run.err.toStdString();
        EXPECT_EQ(Listing(m_book.Dir()), before) << call;
    }
    EXPECT_EQ(Digest(m_book.Path()), book);
    EXPECT_EQ(Digest(In("Notiz.txt")), noteDigest);
}

TEST_F(ToolBackupCheckTest, HelpAndVersionAnswerInGerman)
{
    const struct
    {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--help"}, "Aufruf: zielheft-tool BEFEHL"},
        {{"export", "--help"}, "Aufruf: zielheft-tool export"},
        {{"sicherung", "--help"}, "--ueberschreiben"},
        {{"pruefen", "--help"}, "Rückgabewert: 0 in Ordnung, 1 Befunde"},
        {{"--version"}, "zielheft-tool 1."},
    };
    for (const auto& c : cases) {
        const SToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(QString::fromUtf8(run.out).contains(QString::fromUtf8(c.says))) << run.out.toStdString();
        EXPECT_TRUE(run.err.isEmpty());
    }
}

} // namespace
