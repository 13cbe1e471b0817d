#include "logbook/SheetKey.h"

namespace {

QByteArray Column(const char* alias)
{
    return QByteArray(alias) + ".ID";
}

// entry.ID * 10 + nPosition, for an entry that fits.
QByteArray KeySql(const char* entry, int nPosition)
{
    return Column(entry) + " * 10 + " + QByteArray::number(nPosition);
}

QByteArray EntryFitsSql(const char* entry)
{
    return Column(entry) + " BETWEEN 0 AND " + QByteArray::number(CSheetKey::kLastEntry);
}

} // namespace

QByteArray CSheetKey::SheetAtSql(const char* sheet, const char* entry, int nPosition)
{
    return '(' + EntryFitsSql(entry) + " AND " + Column(sheet) + " = " + KeySql(entry, nPosition) + ')';
}

QByteArray CSheetKey::SheetsOfSql(const char* sheet, const char* entry)
{
    return '(' + EntryFitsSql(entry) + " AND " + Column(sheet) + " BETWEEN " + KeySql(entry, 0) + " AND " +
           KeySql(entry, kPositionCount - 1) + ')';
}

QByteArray CSheetKey::EntryOfSql(const char* sheet, const char* entry)
{
    const QByteArray key = Column(sheet);
    return '(' + key + " BETWEEN 0 AND " + QByteArray::number(kLastEntry * 10 + (kPositionCount - 1)) +
           " AND " + key + " % 10 < " + QByteArray::number(kPositionCount) + " AND " + Column(entry) + " = " +
           key + " / 10)";
}
