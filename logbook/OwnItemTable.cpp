#include "logbook/OwnItemTable.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RawLogbook.h"

#include <QFileInfo>
#include <sqlite3.h>

QString COwnItemTable::NameKey(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

void COwnItemTable::RequireFreeName(const QString& name, long nNummer, const QStringList& fixed,
                                    const QList<SNamed>& own, const QString& strNoun)
{
    if (name.isEmpty())
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("Eine %1 braucht einen Namen.").arg(strNoun));
    const QString key = NameKey(name);
    for (const QString& fixedName : fixed) {
        if (!fixedName.isEmpty() && NameKey(fixedName) == key)
            throw CDaoException(CDaoException::DuplicateKey,
                                QStringLiteral("\"%1\" ist schon der Name einer %2 der festen Liste; "
                                               "bitte einen anderen Namen wählen.")
                                    .arg(fixedName, strNoun));
    }
    for (const SNamed& item : own) {
        if (item.first != nNummer && NameKey(item.second) == key)
            throw CDaoException(CDaoException::DuplicateKey,
                                QStringLiteral("Eine %1 mit dem Namen \"%2\" gibt es schon (Nr. %3); "
                                               "bitte einen anderen Namen wählen.")
                                    .arg(strNoun, item.second)
                                    .arg(item.first));
    }
}

void COwnItemTable::RaiseSequence(sqlite3* db, const char* table, const char* sheetColumn, long nLastFixed)
{
    // Table and column are the program's own names, never a user's text; the floor is a number.
    const QByteArray floor = "MAX(" + QByteArray::number(qlonglong(nLastFixed)) + ", (SELECT IFNULL(MAX(" +
                             sheetColumn + "), 0) FROM Disziplin))";
    const QByteArray sql = QByteArray("UPDATE sqlite_sequence SET seq = MAX(seq, ") + floor +
                           ") WHERE name = '" + table + "';INSERT INTO sqlite_sequence (name, seq) SELECT '" +
                           table + "', " + floor +
                           " WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = '" + table + "');";
    CSqlStatement::Exec(db, sql.constData());
}

qint64 COwnItemTable::CountSheets(sqlite3* db, const char* sheetColumn, long nNummer)
{
    CSqlStatement count(db, QByteArray("SELECT COUNT(*) FROM Disziplin WHERE ") + sheetColumn + " = ?1");
    count.BindNumber(1, nNummer);
    count.Step();
    return count.Number(0);
}

QList<COwnItemTable::SNamed> COwnItemTable::ReadNamed(sqlite3* db, const SKind& kind)
{
    QList<SNamed> named;
    if (!CLogbookSchema::HasTable(db, kind.table))
        return named;
    CSqlStatement read(db, QByteArray("SELECT Nummer, Name FROM ") + kind.table + " ORDER BY Nummer");
    while (read.Step() == SQLITE_ROW)
        named.append({long(read.Number(0)), read.Text(1)});
    return named;
}

QString COwnItemTable::RequireOwn(const SKind& kind, long nNummer, const QList<SNamed>& own)
{
    if (nNummer >= 1 && nNummer < kind.nFirstOwn)
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("\"%1\" gehört zur festen Liste der %2 und lässt sich weder "
                                           "ändern noch löschen.")
                                .arg(CItemNames::Name(kind.list, nNummer), QLatin1String(kind.plural)));
    for (const SNamed& item : own) {
        if (item.first == nNummer)
            return item.second;
    }
    throw CDaoException(CDaoException::NoCurrentRecord,
                        QStringLiteral("Die %1 Nr. %2 gibt es im Schießbuch nicht.")
                            .arg(QLatin1String(kind.noun))
                            .arg(nNummer));
}

void COwnItemTable::SetRetired(const SKind& kind, long nNummer, bool bRetired)
{
    CLogbookSchema::UseForWorkspace();
    CDaoTransaction trans;
    CDaoWorkspace::SettleQueries();
    sqlite3* db = CDaoWorkspace::Handle();
    RequireOwn(kind, nNummer, ReadNamed(db, kind));
    {
        CSqlStatement write(db,
                            QByteArray("UPDATE ") + kind.table + " SET Ausgemustert = ?1 WHERE Nummer = ?2");
        write.BindNumber(1, bRetired ? 1 : 0);
        write.BindNumber(2, nNummer);
        write.Step();
    }
    trans.Commit();
}

void COwnItemTable::Remove(const SKind& kind, long nNummer)
{
    CLogbookSchema::UseForWorkspace();
    CDaoTransaction trans;
    CDaoWorkspace::SettleQueries();
    sqlite3* db = CDaoWorkspace::Handle();
    const QString name = RequireOwn(kind, nNummer, ReadNamed(db, kind));
    if (const qint64 nSheets = CountSheets(db, kind.sheetColumn, nNummer); nSheets > 0)
        throw CDaoException(
            CDaoException::InvalidOperation,
            QStringLiteral("Die %1 \"%2\" steht auf %3 und kann nicht gelöscht werden. Stattdessen lässt "
                           "sie sich ausmustern (\"Ausmustern\"): dann bleibt sie für die alten Blätter "
                           "lesbar und wird für neue nicht mehr angeboten.")
                .arg(QLatin1String(kind.noun), name,
                     nSheets == 1 ? QStringLiteral("1 Blatt") : QStringLiteral("%1 Blättern").arg(nSheets)));
    {
        CSqlStatement erase(db, QByteArray("DELETE FROM ") + kind.table + " WHERE Nummer = ?1");
        erase.BindNumber(1, nNummer);
        erase.Step();
    }
    trans.Commit();
}

qint64 COwnItemTable::UsageCount(const SKind& kind, long nNummer)
{
    CLogbookSchema::UseForWorkspace();
    CDaoTransaction trans;
    const qint64 nSheets = CountSheets(CDaoWorkspace::Handle(), kind.sheetColumn, nNummer);
    trans.Commit();
    return nSheets;
}

long COwnItemTable::Add(const SKind& kind, const QString& name, const SWrite& write)
{
    CLogbookSchema::UseForWorkspace();
    CDaoTransaction trans;
    CDaoWorkspace::SettleQueries();
    sqlite3* db = CDaoWorkspace::Handle();
    RequireFreeName(name, 0, CItemNames::Lines(kind.list), ReadNamed(db, kind),
                    QString::fromLatin1(kind.noun));
    if (write.check)
        write.check();
    if (!CLogbookSchema::HasTable(db, kind.table))
        CSqlStatement::Exec(db, write.createTable);
    // A number a sheet already carries is never given to a new item: the old sheet would then name it.
    RaiseSequence(db, kind.table, kind.sheetColumn, kind.nFirstOwn - 1);
    {
        CSqlStatement insert(db, write.insert);
        write.bind(insert);
        insert.Step();
    }
    const long nNummer = long(sqlite3_last_insert_rowid(db));
    trans.Commit();
    return nNummer;
}

void COwnItemTable::Change(const SKind& kind, long nNummer, const QString& name, const SWrite& write)
{
    CLogbookSchema::UseForWorkspace();
    CDaoTransaction trans;
    CDaoWorkspace::SettleQueries();
    sqlite3* db = CDaoWorkspace::Handle();
    const QList<SNamed> own = ReadNamed(db, kind);
    RequireOwn(kind, nNummer, own);
    RequireFreeName(name, nNummer, CItemNames::Lines(kind.list), own, QString::fromLatin1(kind.noun));
    if (write.check)
        write.check();
    {
        CSqlStatement update(db, write.update);
        write.bind(update);
        update.BindNumber(write.nNumberBind, nNummer);
        update.Step();
    }
    trans.Commit();
}

void COwnItemTable::OpenFile(CRawLogbook& logbook, const QString& path)
{
    QString error;
    if (!logbook.Open(path, error))
        throw CDaoException(
            QFileInfo(path).exists() ? CDaoException::CannotOpen : CDaoException::FileNotFound, error);
}
