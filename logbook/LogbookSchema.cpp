#include "logbook/LogbookSchema.h"

#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookFile.h"
#include "logbook/SheetColumns.h"
#include "logbook/SheetDefaults.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>

namespace {

// What stands in a file under a table's name.
enum class EStanding { Nothing, Table, VirtualTable, View };

// Looks up name in db, in any case, as the engine itself finds tables. SQLITE_OK, or the engine's
// error.
int LookUpTable(sqlite3* db, const char* name, EStanding& standing)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type = 'view', sql LIKE 'CREATE VIRTUAL%' FROM sqlite_master "
                                "WHERE name = ?1 COLLATE NOCASE AND type IN ('table', 'view')",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        standing = sqlite3_column_int(stmt, 0) != 0   ? EStanding::View
                   : sqlite3_column_int(stmt, 1) != 0 ? EStanding::VirtualTable
                                                      : EStanding::Table;
    else
        standing = EStanding::Nothing;
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The objects a log book of this program holds, as "type:name" in lower case: those its statements
// make, whichever of the younger tables a file has.
const QSet<QString>& OwnObjects()
{
    static const QSet<QString> s_objects = [] {
        QSet<QString> objects;
        sqlite3* db = nullptr;
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray script =
            QByteArray(CLogbookSchema::CreateStatements()) + CLogbookSchema::CreateDefaultsStatement() +
            CLogbookSchema::CreateWeaponsStatement() + CLogbookSchema::CreateSeriesStatement() +
            CLogbookSchema::CreateTargetsStatement() + CLogbookSchema::CreateShotsStatement() +
            CLogbookSchema::CreateBackupStampStatement();
        sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr);
        {
            CSqlStatement stmt(db, "SELECT type || ':' || lower(name) FROM sqlite_master");
            while (stmt.Step() == SQLITE_ROW)
                objects.insert(stmt.Text(0));
        }
        sqlite3_close(db);
        return objects;
    }();
    return s_objects;
}

// The first object in db that the program does not make, named in a German sentence in missing, with
// SQLITE_NOTADB: a trigger runs its own statements on every save (one can empty the log book), a view
// or a table of another program is nothing the program keeps. The engine's own tables and the indexes
// it makes for a UNIQUE column are its business.
int ForeignObject(sqlite3* db, QString& missing)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "SELECT type, name, tbl_name FROM sqlite_master WHERE NOT ("
                                "(type = 'table' AND name IN ('sqlite_sequence', 'sqlite_stat1', "
                                "'sqlite_stat2', 'sqlite_stat3', 'sqlite_stat4')) OR "
                                "(type = 'index' AND name LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\'))",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    const auto text = [&](int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    };
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const QString type = text(0);
        const QString name = text(1);
        if (OwnObjects().contains(type + u':' + name.toLower()))
            continue;
        const QString table = text(2);
        if (type == QLatin1String("trigger"))
            missing =
                QStringLiteral("Sie enthält den Trigger \"%1\" an der Tabelle [%2], den dieses Programm "
                               "nicht anlegt; er könnte beim Speichern Einträge ändern oder löschen.")
                    .arg(name, table);
        else if (type == QLatin1String("view"))
            missing =
                QStringLiteral("Sie enthält die Sicht \"%1\", die dieses Programm nicht anlegt.").arg(name);
        else if (type == QLatin1String("index"))
            missing = QStringLiteral("Sie enthält den Index \"%1\" an der Tabelle [%2], den dieses Programm "
                                     "nicht anlegt.")
                          .arg(name, table);
        else
            missing = QStringLiteral("Sie enthält %1 \"%2\", die dieses Programm nicht anlegt.")
                          .arg(type == QLatin1String("table") ? QStringLiteral("die Tabelle")
                                                              : QStringLiteral("das Objekt"),
                               name);
        sqlite3_finalize(stmt);
        return SQLITE_NOTADB;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

const char* CLogbookSchema::CreateStatements()
{
    // Column names and order are those the record classes bind. [ID] of an entry is never reused,
    // like a Jet counter; a sheet's [ID] is given by its entry (entry × 10 + position). The defaults
    // are the record classes' initial values, so a row added with only some columns set reads the same
    // from any tool; [Bedingung] and the three long binaries are carried without a value.
    return R"SQL(
CREATE TABLE Formular (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Veranstaltung TEXT DEFAULT '',
    Disziplin TEXT DEFAULT '',
    Anlage TEXT DEFAULT '',
    Datum REAL DEFAULT 0,
    Koerpergewicht TEXT DEFAULT '',
    Bemerkung TEXT DEFAULT '',
    Resultate TEXT DEFAULT '',
    Schussrichtung TEXT DEFAULT '',
    Distanz TEXT DEFAULT '',
    Ergebnis INTEGER DEFAULT 0,
    Bedingung INTEGER,
    Liegend BLOB,
    Stehend BLOB,
    Kniend BLOB,
    Prio INTEGER DEFAULT 0
);
CREATE INDEX FormularDatum ON Formular (Datum);
CREATE INDEX FormularVeranstaltung ON Formular (Veranstaltung);
CREATE INDEX FormularAnlage ON Formular (Anlage);
CREATE INDEX FormularDisziplin ON Formular (Disziplin);
CREATE INDEX FormularErgebnis ON Formular (Ergebnis);
CREATE INDEX FormularBemerkung ON Formular (Bemerkung);
CREATE TABLE Disziplin (
    ID INTEGER PRIMARY KEY,
    Uhrzeit REAL DEFAULT 0,
    Dauer REAL DEFAULT 0,
    Scheibe INTEGER DEFAULT 0,
    Waffe INTEGER DEFAULT 0,
    Schusszahl INTEGER DEFAULT 0,
    Stand TEXT DEFAULT '',
    Ergebnis INTEGER DEFAULT 0,
    Munition TEXT DEFAULT '',
    Ringkorn TEXT DEFAULT '',
    Diopter TEXT DEFAULT '',
    Iris TEXT DEFAULT '',
    Filter TEXT DEFAULT '',
    Visiererhoehung TEXT DEFAULT '',
    Brillenglas TEXT DEFAULT '',
    Handstop TEXT DEFAULT '',
    Riemen TEXT DEFAULT '',
    Backen TEXT DEFAULT '',
    Schaft TEXT DEFAULT '',
    Laufgewicht TEXT DEFAULT '',
    Hackenkappe TEXT DEFAULT '',
    Abzugsgewicht TEXT DEFAULT '',
    Drehmoment TEXT DEFAULT '',
    Bemerkung TEXT DEFAULT '',
    Wetter INTEGER DEFAULT 0,
    Bewoelkung INTEGER DEFAULT 0,
    Wind INTEGER DEFAULT 0,
    Beleuchtung INTEGER DEFAULT 0,
    Temperatur INTEGER DEFAULT 0,
    Befinden INTEGER DEFAULT 0
);
)SQL";
}

QByteArray CLogbookSchema::CreateDefaultsStatement()
{
    // One row per position; the columns are the equipment of a sheet, with the sheet's initial values.
    QByteArray sql =
        "CREATE TABLE Standard (\n    Position INTEGER PRIMARY KEY CHECK (Position BETWEEN 0 AND 2)";
    for (const CSheetDefaults::SField& field : CSheetDefaults::EquipmentFields()) {
        const bool bNumber = std::holds_alternative<long CRSDisziplin::*>(field.member);
        sql += QByteArray(",\n    ") + field.column + (bNumber ? " INTEGER DEFAULT 0" : " TEXT DEFAULT ''");
    }
    return sql + "\n);\n";
}

const char* CLogbookSchema::CreateWeaponsStatement()
{
    // The numbers share the sheets' [Waffe] with the fixed list 1..6, so own weapons begin at 7, and a
    // number once given is never given again (AUTOINCREMENT), or an old sheet would name another gun.
    // The unique name under NOCASE is only the engine's backstop for other tools; the program itself
    // compares names with full case folding (CWeapons).
    return R"SQL(
CREATE TABLE Waffen (
    Nummer INTEGER PRIMARY KEY AUTOINCREMENT CHECK (Nummer >= 7),
    Name TEXT NOT NULL COLLATE NOCASE UNIQUE CHECK (Name <> ''),
    Art INTEGER NOT NULL DEFAULT 0 CHECK (Art IN (0, 1)),
    Erlaubnispflichtig INTEGER NOT NULL DEFAULT 0 CHECK (Erlaubnispflichtig IN (0, 1)),
    Kaliber TEXT NOT NULL DEFAULT '',
    Eintrag TEXT NOT NULL DEFAULT '',
    Ausgemustert INTEGER NOT NULL DEFAULT 0 CHECK (Ausgemustert IN (0, 1))
);
DELETE FROM sqlite_sequence WHERE name = 'Waffen';
INSERT INTO sqlite_sequence (name, seq) VALUES ('Waffen', 6);
)SQL";
}

const char* CLogbookSchema::CreateSeriesStatement()
{
    // One row per series of a sheet, keyed by the sheet's [ID] and the series' place 1..12 in the
    // calculator; the value in tenths of a ring, like every result of the log book. No foreign key: the
    // sheets' writers keep both tables in step inside one transaction, and the check names a series
    // whose sheet is gone.
    return R"SQL(
CREATE TABLE Serien (
    Blatt INTEGER NOT NULL,
    Nummer INTEGER NOT NULL CHECK (Nummer BETWEEN 1 AND 12),
    Wert INTEGER NOT NULL DEFAULT 0 CHECK (Wert >= 0),
    PRIMARY KEY (Blatt, Nummer)
);
)SQL";
}

const char* CLogbookSchema::CreateTargetsStatement()
{
    // As [Waffen]: the numbers share the sheets' [Scheibe] with the fixed list 1..7 and are never given
    // again. Lengths are hundredths of a millimetre, 0 where none is given.
    return R"SQL(
CREATE TABLE Scheiben (
    Nummer INTEGER PRIMARY KEY AUTOINCREMENT CHECK (Nummer >= 8),
    Name TEXT NOT NULL COLLATE NOCASE UNIQUE CHECK (Name <> ''),
    Ringbreite INTEGER NOT NULL DEFAULT 0 CHECK (Ringbreite >= 0),
    Zehnerring INTEGER NOT NULL DEFAULT 0 CHECK (Zehnerring >= 0),
    Ring1 INTEGER NOT NULL DEFAULT 0 CHECK (Ring1 >= 0),
    Innenzehn INTEGER NOT NULL DEFAULT 0 CHECK (Innenzehn >= 0),
    Geschoss INTEGER NOT NULL DEFAULT 0 CHECK (Geschoss >= 0),
    Zehntelwertung INTEGER NOT NULL DEFAULT 0 CHECK (Zehntelwertung IN (0, 1)),
    Ausgemustert INTEGER NOT NULL DEFAULT 0 CHECK (Ausgemustert IN (0, 1))
);
DELETE FROM sqlite_sequence WHERE name = 'Scheiben';
INSERT INTO sqlite_sequence (name, seq) VALUES ('Scheiben', 7);
)SQL";
}

const char* CLogbookSchema::CreateShotsStatement()
{
    // One row per shot of a sheet, keyed like [Serien] by the sheet's [ID] and the shot's number in the
    // order it was shot. X and Y are hundredths of a millimetre from the target's centre, both absent
    // for a value typed without a place. The series length is the sheet's, kept on each of its rows so
    // that no other table is needed.
    return R"SQL(
CREATE TABLE Schuesse (
    Blatt INTEGER NOT NULL,
    Nummer INTEGER NOT NULL CHECK (Nummer >= 1),
    Serie INTEGER NOT NULL CHECK (Serie >= 1),
    Probe INTEGER NOT NULL DEFAULT 0 CHECK (Probe IN (0, 1)),
    Wert INTEGER NOT NULL DEFAULT 0 CHECK (Wert BETWEEN 0 AND 109),
    X INTEGER,
    Y INTEGER,
    Serienlaenge INTEGER NOT NULL DEFAULT 10 CHECK (Serienlaenge IN (5, 10)),
    PRIMARY KEY (Blatt, Nummer),
    CHECK ((X IS NULL) = (Y IS NULL))
);
)SQL";
}

const char* CLogbookSchema::CreateBackupStampStatement()
{
    // One row in an automatic backup: the place of the backup in the row of all backups made beside
    // this log book, counted up from the highest there, and the moment it was taken (local time, ISO).
    // The count orders the backups whatever the clock said. A log book itself carries the row of the
    // backup it was restored from; nothing reads it there.
    return R"SQL(
CREATE TABLE IF NOT EXISTS Sicherung (
    Folge INTEGER NOT NULL CHECK (Folge >= 1),
    Zeitpunkt TEXT NOT NULL DEFAULT ''
);
)SQL";
}

bool CLogbookSchema::CreateLogbook(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink()) {
        error = QStringLiteral("Die Datei \"%1\" gibt es schon; sie bleibt unverändert.")
                    .arg(info.absoluteFilePath());
        return false;
    }
    sqlite3* db = nullptr;
    // SQLITE_OPEN_EXCLUSIVE is not honoured by sqlite3_open_v2, so the check above is the guard; the
    // file is written to a new name and moved into place only when it is complete.
    const QString partial =
        info.absoluteFilePath() + QStringLiteral(".%1.neu").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    int rc = sqlite3_open_v2(partial.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray script =
            QByteArray("BEGIN;\n") + CreateStatements() + CreateDefaultsStatement() +
            CreateWeaponsStatement() + CreateSeriesStatement() + CreateTargetsStatement() +
            CreateShotsStatement() + CreateBackupStampStatement() +
            "PRAGMA application_id = " + QByteArray::number(kApplicationId) +
            ";\nPRAGMA user_version = " + QByteArray::number(kUserVersion) + ";\nCOMMIT;";
        rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        error = QStringLiteral("Das Schießbuch \"%1\" konnte nicht angelegt werden: %2.")
                    .arg(info.absoluteFilePath(),
                         CDaoException::Reason(db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM));
        sqlite3_close(db);
        QFile::remove(partial);
        return false;
    }
    sqlite3_close(db);
    // rename() refuses to overwrite an existing target with QFile, which keeps a file that appeared in
    // the meantime untouched.
    if (!QFile::rename(partial, info.absoluteFilePath())) {
        QFile::remove(partial);
        error = QStringLiteral("Das Schießbuch \"%1\" konnte nicht angelegt werden.")
                    .arg(info.absoluteFilePath());
        return false;
    }
    return true;
}

QStringList CLogbookSchema::Columns(const QString& table)
{
    if (table == QLatin1String("Formular"))
        return {"ID",        "Veranstaltung", "Disziplin",      "Anlage",  "Datum",    "Koerpergewicht",
                "Bemerkung", "Resultate",     "Schussrichtung", "Distanz", "Ergebnis", "Bedingung",
                "Liegend",   "Stehend",       "Kniend",         "Prio"};
    if (table == QLatin1String("Disziplin")) {
        QStringList columns{QStringLiteral("ID")};
        for (const CSheetColumns::SColumn& column : CSheetColumns::All())
            columns << QString::fromLatin1(column.column);
        return columns;
    }
    if (table == QLatin1String("Standard")) {
        QStringList columns{QStringLiteral("Position")};
        for (const CSheetDefaults::SField& field : CSheetDefaults::EquipmentFields())
            columns << QString::fromLatin1(field.column);
        return columns;
    }
    if (table == QLatin1String("Waffen"))
        return {"Nummer", "Name", "Art", "Erlaubnispflichtig", "Kaliber", "Eintrag", "Ausgemustert"};
    if (table == QLatin1String("Serien"))
        return {"Blatt", "Nummer", "Wert"};
    if (table == QLatin1String("Scheiben"))
        return {"Nummer",    "Name",     "Ringbreite",     "Zehnerring",  "Ring1",
                "Innenzehn", "Geschoss", "Zehntelwertung", "Ausgemustert"};
    if (table == QLatin1String("Schuesse"))
        return {"Blatt", "Nummer", "Serie", "Probe", "Wert", "X", "Y", "Serienlaenge"};
    if (table == QLatin1String("Sicherung"))
        return {"Folge", "Zeitpunkt"};
    return {};
}

int CLogbookSchema::CheckLogbook(sqlite3* db, QString& missing)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(stmt);
    const int applicationId = rc == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        return rc;
    if (applicationId != kApplicationId && applicationId != 0) {
        missing = QStringLiteral("Sie gehört zu einem anderen Programm.");
        return SQLITE_NOTADB;
    }
    // [Standard], [Waffen], [Serien], [Scheiben], [Schuesse] and [Sicherung] are younger than the other
    // two tables, so a log book without them is still whole.
    for (const char* name :
         {"Formular", "Disziplin", "Standard", "Waffen", "Serien", "Scheiben", "Schuesse", "Sicherung"}) {
        const QString table = QString::fromLatin1(name);
        // Only a real table will do: a view or a virtual table of the same name and columns could run
        // any query for as long as it likes (a recursive view never ends and fills the disk).
        EStanding standing = EStanding::Nothing;
        rc = LookUpTable(db, name, standing);
        if (rc != SQLITE_OK)
            return rc;
        const bool bNoRealTable = standing == EStanding::View || standing == EStanding::VirtualTable;
        if (bNoRealTable) {
            missing = QStringLiteral("[%1] ist keine Tabelle.").arg(table);
            return SQLITE_NOTADB;
        }
        const QByteArray sql = "PRAGMA table_info(" + table.toUtf8() + ")";
        rc = sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        if (rc != SQLITE_OK)
            return rc;
        QStringList present;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            present << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return rc;
        if (present.isEmpty() && table != QLatin1String("Formular") && table != QLatin1String("Disziplin"))
            continue;
        if (present.isEmpty()) {
            missing = QStringLiteral("Die Tabelle [%1] fehlt.").arg(table);
            return SQLITE_NOTADB;
        }
        for (const QString& column : Columns(table)) {
            if (!present.contains(column, Qt::CaseInsensitive)) {
                missing = QStringLiteral("Die Spalte [%1] der Tabelle [%2] fehlt.").arg(column, table);
                return SQLITE_NOTADB;
            }
        }
    }
    return ForeignObject(db, missing);
}

bool CLogbookSchema::HasTable(sqlite3* db, const char* name)
{
    EStanding standing = EStanding::Nothing;
    if (const int rc = LookUpTable(db, name, standing); rc != SQLITE_OK)
        CSqlStatement::ThrowError(db, rc);
    return standing == EStanding::Table || standing == EStanding::VirtualTable;
}

void CLogbookSchema::UseForWorkspace()
{
    CDaoWorkspace::SetDatabase(CLogbookFile::DefaultName(), &CheckLogbook);
}
