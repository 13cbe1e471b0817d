#include "logbook/EntryRowReader.h"

#include "dao/DaoException.h"
#include "dao/JetCriteria.h"
#include "dao/JetFunctions.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookFile.h"
#include "logbook/RawLogbook.h"
#include "logbook/SheetColumns.h"
#include "logbook/SheetKey.h"

#include <QFileInfo>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <sqlite3.h>

namespace {

const QDate s_oleBase(1899, 12, 30);

// The sheet's columns a row carries after the sheet's key, by the one list of a sheet's columns, in the
// order they are read below: result, shot count, target, weapon, the six conditions, ammunition.
const CSheetColumns::EColumn kSheetColumns[] = {
    CSheetColumns::Ergebnis,   CSheetColumns::Schusszahl, CSheetColumns::Scheibe, CSheetColumns::Waffe,
    CSheetColumns::Wetter,     CSheetColumns::Bewoelkung, CSheetColumns::Wind,    CSheetColumns::Beleuchtung,
    CSheetColumns::Temperatur, CSheetColumns::Befinden,   CSheetColumns::Munition};

// The entry's columns, then one sheet row per position; an entry without sheet rows comes once, with
// NULL sheet columns. The entries are read in the order of the table and sorted afterwards: walking the
// date index instead jumps through the file for every entry and takes twice as long.
QByteArray SelectSql()
{
    QByteArray sql = "SELECT f.ID, f.Datum, f.Veranstaltung, f.Anlage, f.Disziplin, f.Ergebnis, d.ID";
    for (const CSheetColumns::EColumn column : kSheetColumns)
        sql += QByteArray(", d.") + CSheetColumns::Name(column);
    return sql + " FROM Formular f NOT INDEXED LEFT JOIN Disziplin d ON " + CSheetKey::SheetsOfSql("d", "f");
}
const char* const kByDate = " ORDER BY f.Datum, f.ID, d.ID";
const char* const kByKey = " ORDER BY f.ID, d.ID";

long Long(const CSqlStatement& stmt, int nCol)
{
    return long(std::clamp<qint64>(stmt.Number(nCol), INT32_MIN, INT32_MAX));
}

// The day of a stored date; null for 0 and below ("no date", as a date range reads them) and for
// values beyond any calendar.
QDate Day(double datum)
{
    if (!(datum > 0.0 && datum < 2958466.0))
        return {};
    return s_oleBase.addDays(qint64(datum));
}

// The columns of Formular a condition may name; the memos and pictures are left out.
const CJetCriteria::Column* FormularColumn(const QString& name)
{
    static const CJetCriteria::Column s_columns[] = {
        {QStringLiteral("ID"), false},       {QStringLiteral("Veranstaltung"), true},
        {QStringLiteral("Disziplin"), true}, {QStringLiteral("Anlage"), true},
        {QStringLiteral("Datum"), false},    {QStringLiteral("Koerpergewicht"), true},
        {QStringLiteral("Bemerkung"), true}, {QStringLiteral("Schussrichtung"), true},
        {QStringLiteral("Distanz"), true},   {QStringLiteral("Ergebnis"), false},
        {QStringLiteral("Resultate"), true}, {QStringLiteral("Bedingung"), false},
        {QStringLiteral("Prio"), false}};
    for (const CJetCriteria::Column& column : s_columns)
        if (column.strName.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    return nullptr;
}

} // namespace

void CEntryRowReader::Read(const SFilter& filter, const std::function<bool(const SEntryRow&)>& visit,
                           const QString& path, Order order)
{
    const QString file = CLogbookFile::NamedOrDefault(path);
    CRawLogbook logbook;
    QString error;
    if (!logbook.Open(file, error)) {
        const QFileInfo info(file);
        throw CDaoException(!info.exists() ? CDaoException::FileNotFound : CDaoException::CannotOpen, error);
    }
    Read(filter, visit, logbook, order);
}

void CEntryRowReader::Read(const SFilter& filter, const std::function<bool(const SEntryRow&)>& visit,
                           const CRawLogbook& logbook, Order order)
{
    if (const int rc = RegisterJetFunctions(logbook.Handle()); rc != SQLITE_OK)
        CSqlStatement::ThrowError(logbook.Handle(), rc);

    QByteArray sql = SelectSql();
    QVariantList binds;
    const auto addCondition = [&](const char* condition, const QVariant& value) {
        sql += binds.isEmpty() ? " WHERE " : " AND ";
        sql += condition;
        binds << value;
    };
    if (!filter.strVeranstaltung.isEmpty())
        addCondition("jet_like(f.Veranstaltung, ?)", filter.strVeranstaltung);
    if (!filter.strAnlage.isEmpty())
        addCondition("jet_like(f.Anlage, ?)", filter.strAnlage);
    if (!filter.strDisziplin.isEmpty())
        addCondition("jet_like(f.Disziplin, ?)", filter.strDisziplin);
    if (!filter.strCriteria.isEmpty()) {
        // The conditions name the entry's columns, some of which the sheets share (ID, Ergebnis); asked
        // of the entries alone, they cannot mean a sheet's.
        QVariantList criteriaBinds;
        const QString condition =
            CJetCriteria::TranslateCondition(filter.strCriteria, FormularColumn, criteriaBinds);
        sql += binds.isEmpty() ? " WHERE " : " AND ";
        sql += "f.ID IN (SELECT ID FROM Formular WHERE " + condition.toUtf8() + ')';
        binds << criteriaBinds;
    }
    if (filter.range) {
        // Half-open on whole days, so that a stored time of day still counts. An entry without a date (0
        // or below) and a value beyond any calendar lie in no range.
        addCondition("f.Datum > ?", 0.0);
        addCondition("f.Datum < ?", double(s_oleBase.daysTo(QDate(9999, 12, 31)) + 1));
        if (!filter.range->First().isNull())
            addCondition("f.Datum >= ?", double(s_oleBase.daysTo(filter.range->First())));
        if (!filter.range->Last().isNull())
            addCondition("f.Datum < ?", double(s_oleBase.daysTo(filter.range->Last()) + 1));
    }
    sql += order == ByDate ? kByDate : kByKey;

    CSqlStatement stmt(logbook.Handle(), sql);
    stmt.Bind(binds);

    SEntryRow row;
    bool bHaveRow = false;
    while (stmt.Step() == SQLITE_ROW) {
        const long nID = Long(stmt, 0);
        if (!bHaveRow || nID != row.nID) {
            if (bHaveRow && !visit(row))
                return;
            row = SEntryRow();
            bHaveRow = true;
            row.nID = nID;
            const double datum = stmt.Double(1);
            row.datum = Day(datum);
            row.strVeranstaltung = stmt.Text(2);
            row.strAnlage = stmt.Text(3);
            row.strDisziplin = stmt.Text(4);
            row.nErgebnis = Long(stmt, 5);
        }
        if (stmt.IsNull(6))
            continue;
        const qint64 nKey = stmt.Number(6);
        if (!CSheetKey::IsKey(nKey) || CSheetKey::EntryOf(nKey) != nID)
            continue;
        SEntryRow::SSheet& sheet = row.sheets[size_t(CSheetKey::PositionOf(nKey))];
        sheet.bPresent = true;
        sheet.nErgebnis = Long(stmt, 7);
        sheet.nSchusszahl = Long(stmt, 8);
        sheet.nScheibe = Long(stmt, 9);
        sheet.nWaffe = Long(stmt, 10);
        for (int i = 0; i < 6; ++i)
            sheet.conditions[size_t(i)] = Long(stmt, 11 + i);
        sheet.strMunition = stmt.Text(17);
    }
    if (bHaveRow)
        visit(row);
}
