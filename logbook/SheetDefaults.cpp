#include "logbook/SheetDefaults.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetColumns.h"

#include <QByteArray>
#include <sqlite3.h>
#include <type_traits>
#include <vector>

namespace {

// The equipment columns of a sheet, taken once from the one list of its columns.
const std::vector<CSheetDefaults::SField>& Equipment()
{
    static const std::vector<CSheetDefaults::SField> s_fields = [] {
        std::vector<CSheetDefaults::SField> fields;
        for (const CSheetColumns::SColumn& column : CSheetColumns::All()) {
            if (!column.bEquipment)
                continue;
            if (const auto* number = std::get_if<long CRSDisziplin::*>(&column.member))
                fields.push_back({column.column, *number});
            else
                fields.push_back({column.column, std::get<QString CRSDisziplin::*>(column.member)});
        }
        return fields;
    }();
    return s_fields;
}

using Value = std::variant<long, QString>;

void RequirePosition(int nPosition)
{
    if (nPosition < 0 || nPosition > 2)
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("Die Stellung %1 gibt es nicht; einen Standard gibt es nur für "
                                           "0 (Liegend), 1 (Stehend) und 2 (Kniend).")
                                .arg(nPosition));
}

QByteArray ColumnList()
{
    QByteArray columns;
    for (const CSheetDefaults::SField& field : Equipment())
        columns += QByteArray(", ") + field.column;
    return columns;
}

} // namespace

std::span<const CSheetDefaults::SField> CSheetDefaults::EquipmentFields()
{
    return Equipment();
}

void CSheetDefaults::CopyEquipment(const CRSDisziplin& from, CRSDisziplin& to)
{
    for (const SField& field : Equipment())
        std::visit([&](auto member) { to.*member = from.*member; }, field.member);
}

void CSheetDefaults::Save(int nPosition, const CRSDisziplin& sheet)
{
    RequirePosition(nPosition);
    // The table and its row land together or not at all; a refused write leaves the file as it was.
    CDaoTransaction trans;
    CDaoWorkspace::SettleQueries();
    sqlite3* db = CDaoWorkspace::Handle();
    if (!CLogbookSchema::HasTable(db, "Standard"))
        CSqlStatement::Exec(db, CLogbookSchema::CreateDefaultsStatement().constData());
    QByteArray placeholders = "?1";
    for (int i = 0; i < int(Equipment().size()); ++i)
        placeholders += ", ?" + QByteArray::number(i + 2);
    {
        CSqlStatement write(db, "INSERT OR REPLACE INTO Standard (Position" + ColumnList() + ") VALUES (" +
                                    placeholders + ")");
        write.BindNumber(1, nPosition);
        int index = 2;
        for (const SField& field : Equipment())
            std::visit(
                [&](auto member) {
                    if constexpr (std::is_same_v<decltype(member), long CRSDisziplin::*>)
                        write.BindNumber(index++, sheet.*member);
                    else
                        write.BindText(index++, sheet.*member);
                },
                field.member);
        write.Step();
    }
    trans.Commit();
}

bool CSheetDefaults::Load(int nPosition, CRSDisziplin& sheet)
{
    RequirePosition(nPosition);
    // The transaction only holds the connection for the read; it writes nothing.
    CDaoTransaction trans;
    sqlite3* db = CDaoWorkspace::Handle();
    std::vector<Value> values;
    if (CLogbookSchema::HasTable(db, "Standard")) {
        CSqlStatement read(db, "SELECT " + ColumnList().mid(2) + " FROM Standard WHERE Position = ?1");
        read.BindNumber(1, nPosition);
        if (read.Step() == SQLITE_ROW) {
            for (int c = 0; c < int(Equipment().size()); ++c) {
                if (std::holds_alternative<long CRSDisziplin::*>(Equipment()[c].member))
                    values.emplace_back(long(read.Number(c)));
                else
                    values.emplace_back(read.Text(c));
            }
        }
    }
    trans.Commit();
    if (values.empty())
        return false;
    // Only now, with the read complete, does the sheet change: a failure leaves it untouched.
    for (std::size_t i = 0; i < values.size(); ++i)
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(sheet.*member)>;
                sheet.*member = std::get<T>(values[i]);
            },
            Equipment()[i].member);
    return true;
}
