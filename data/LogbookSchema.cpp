#include "data/LogbookSchema.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

const char* CLogbookSchema::CreateStatements()
{
    // Column names and order are those the record classes bind. [ID] of an entry is never reused,
    // like a Jet counter; a sheet's [ID] is given by its entry (entry × 10 + position).
    return R"SQL(
CREATE TABLE Formular (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Veranstaltung TEXT,
    Disziplin TEXT,
    Anlage TEXT,
    Datum REAL,
    Koerpergewicht TEXT,
    Bemerkung TEXT,
    Resultate TEXT,
    Schussrichtung TEXT,
    Distanz TEXT,
    Ergebnis INTEGER,
    Bedingung INTEGER,
    Liegend BLOB,
    Stehend BLOB,
    Kniend BLOB,
    Prio INTEGER
);
CREATE INDEX FormularDatum ON Formular (Datum);
CREATE INDEX FormularVeranstaltung ON Formular (Veranstaltung);
CREATE INDEX FormularAnlage ON Formular (Anlage);
CREATE INDEX FormularDisziplin ON Formular (Disziplin);
CREATE INDEX FormularErgebnis ON Formular (Ergebnis);
CREATE INDEX FormularBemerkung ON Formular (Bemerkung);
CREATE TABLE Disziplin (
    ID INTEGER PRIMARY KEY,
    Uhrzeit REAL,
    Dauer REAL,
    Scheibe INTEGER,
    Waffe INTEGER,
    Schusszahl INTEGER,
    Stand TEXT,
    Ergebnis INTEGER,
    Munition TEXT,
    Ringkorn TEXT,
    Diopter TEXT,
    Iris TEXT,
    Filter TEXT,
    Visiererhoehung TEXT,
    Brillenglas TEXT,
    Handstop TEXT,
    Riemen TEXT,
    Backen TEXT,
    Schaft TEXT,
    Laufgewicht TEXT,
    Hackenkappe TEXT,
    Abzugsgewicht TEXT,
    Drehmoment TEXT,
    Bemerkung TEXT,
    Wetter INTEGER,
    Bewoelkung INTEGER,
    Wind INTEGER,
    Beleuchtung INTEGER,
    Temperatur INTEGER,
    Befinden INTEGER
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
    const QString partial = info.absoluteFilePath() + QStringLiteral(".neu");
    QFile::remove(partial);
    int rc = sqlite3_open_v2(partial.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray script =
            QByteArray("BEGIN;\n") + CreateStatements() + QByteArray("PRAGMA application_id = ") +
            QByteArray::number(kApplicationId) +
            ";\nPRAGMA user_version = " + QByteArray::number(kUserVersion) + ";\nCOMMIT;";
        rc = sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        error =
            QStringLiteral("Das Schießbuch \"%1\" konnte nicht angelegt werden: %2")
                .arg(info.absoluteFilePath(), QString::fromUtf8(db ? sqlite3_errmsg(db) : "kein Speicher"));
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
