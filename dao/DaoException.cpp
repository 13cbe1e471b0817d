#include "dao/DaoException.h"

#include <sqlite3.h>

CDaoException::CDaoException(long nErrorCode, const QString& strDescription)
    : m_nErrorCode(nErrorCode), m_strDescription(strDescription),
      m_strWhat(QStringLiteral("%1: %2").arg(nErrorCode).arg(strDescription).toStdString())
{
}

CDaoException CDaoException::FromSqlite(int rc, const QString& engineText, const QString& path)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {Locked, QStringLiteral("Das Schießbuch \"%1\" wird gerade von einem anderen Programm benutzt "
                                       "und ist gesperrt. Bitte das andere Programm beenden und es noch "
                                       "einmal versuchen.")
                            .arg(path)};
    case SQLITE_READONLY:
        return {ReadOnly, QStringLiteral("Das Schießbuch \"%1\" ist schreibgeschützt. Es kann gelesen, aber "
                                         "nicht geändert werden.")
                              .arg(path)};
    case SQLITE_FULL:
        return {DiskFull, QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei. Das Schießbuch "
                                         "\"%1\" konnte nicht geändert werden.")
                              .arg(path)};
    case SQLITE_CORRUPT:
        return {
            Damaged,
            QStringLiteral("Das Schießbuch \"%1\" ist beschädigt und kann nicht gelesen werden.").arg(path)};
    case SQLITE_NOTADB:
        return {NotALogbook,
                QStringLiteral("Die Datei \"%1\" ist kein Schießbuch dieses Programms.").arg(path)};
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL:
        return {DiskError,
                QStringLiteral("Das Schießbuch \"%1\" konnte nicht gelesen oder geschrieben werden: "
                               "Fehler beim Zugriff auf den Datenträger oder das Netzwerk.")
                    .arg(path)};
    case SQLITE_NOLFS:
        return {DiskFull, QStringLiteral("Das Schießbuch \"%1\" ist zu groß für den Datenträger oder für "
                                         "dieses Programm.")
                              .arg(path)};
    case SQLITE_NOMEM:
        return {OutOfMemory,
                QStringLiteral("Für das Schießbuch \"%1\" reicht der Arbeitsspeicher nicht.").arg(path)};
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        // The engine's "unable to open database file" says no more than the sentence itself; what the
        // user can check is the file's and the folder's rights.
        return {
            CannotOpen,
            QStringLiteral("Das Schießbuch \"%1\" kann nicht geöffnet werden: %2.").arg(path, Reason(rc))};
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE)
            return {DuplicateKey,
                    QStringLiteral("Der Schlüssel ist im Schießbuch schon vergeben (%1).").arg(engineText)};
        break;
    default:
        break;
    }
    return {long(rc), engineText};
}

QString CDaoException::Reason(int rc)
{
    QString reason;
    switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
        reason =
            QStringLiteral("Die Datei oder ihr Ordner ist nicht zugänglich (fehlende Rechte, oder im Ordner "
                           "kann die Hilfsdatei für Änderungen nicht angelegt werden)");
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        reason = QStringLiteral("Es fehlt die Berechtigung");
        break;
    case SQLITE_READONLY:
        reason = QStringLiteral("Die Datei oder der Datenträger ist schreibgeschützt");
        break;
    case SQLITE_FULL:
        reason = QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei");
        break;
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL:
        reason = QStringLiteral("Fehler beim Zugriff auf den Datenträger oder das Netzwerk");
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        reason = QStringLiteral("Die Datei ist beschädigt oder kein Schießbuch");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        reason = QStringLiteral("Die Datei ist von einem anderen Programm gesperrt");
        break;
    case SQLITE_NOMEM:
        reason = QStringLiteral("Der Arbeitsspeicher reicht nicht");
        break;
    default:
        reason = QStringLiteral("Fehler der Datenbank");
        break;
    }
    return reason + QStringLiteral(" (SQLite-Fehler %1)").arg(rc);
}

QString DatabaseErrorText(const CDaoException& e)
{
    return QStringLiteral("JET Database Engine Error:\n\n Error Code: ") + QString::number(e.m_nErrorCode) +
           QStringLiteral("\nDescription: ") + e.m_strDescription;
}
