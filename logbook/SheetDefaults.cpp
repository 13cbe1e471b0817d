#include "logbook/SheetDefaults.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "dao/SqlStatement.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"

#include <QByteArray>
#include <sqlite3.h>
#include <type_traits>
#include <vector>

namespace {

const CSheetDefaults::SField kEquipment[] = {
    {"Scheibe", &CRSDisziplin::m_Scheibe},         {"Waffe", &CRSDisziplin::m_Waffe},
    {"Schusszahl", &CRSDisziplin::m_Schusszahl},   {"Stand", &CRSDisziplin::m_Stand},
    {"Munition", &CRSDisziplin::m_Munition},       {"Ringkorn", &CRSDisziplin::m_Ringkorn},
    {"Diopter", &CRSDisziplin::m_Diopter},         {"Iris", &CRSDisziplin::m_Iris},
    {"Filter", &CRSDisziplin::m_Filter},           {"Visiererhoehung", &CRSDisziplin::m_Visiererhoehung},
    {"Brillenglas", &CRSDisziplin::m_Brillenglas}, {"Handstop", &CRSDisziplin::m_Handstop},
    {"Riemen", &CRSDisziplin::m_Riemen},           {"Backen", &CRSDisziplin::m_Backen},
    {"Schaft", &CRSDisziplin::m_Schaft},           {"Laufgewicht", &CRSDisziplin::m_Laufgewicht},
    {"Hackenkappe", &CRSDisziplin::m_Hackenkappe}, {"Abzugsgewicht", &CRSDisziplin::m_Abzugsgewicht},
    {"Drehmoment", &CRSDisziplin::m_Drehmoment},
};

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
    for (const CSheetDefaults::SField& field : kEquipment)
        columns += QByteArray(", ") + field.column;
    return columns;
}

} // namespace

std::span<const CSheetDefaults::SField> CSheetDefaults::EquipmentFields()
{
    return kEquipment;
}

void CSheetDefaults::CopyEquipment(const CRSDisziplin& from, CRSDisziplin& to)
{
    for (const SField& field : kEquipment)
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
    for (int i = 0; i < int(std::size(kEquipment)); ++i)
        placeholders += ", ?" + QByteArray::number(i + 2);
    {
        CSqlStatement write(db, "INSERT OR REPLACE INTO Standard (Position" + ColumnList() + ") VALUES (" +
                                    placeholders + ")");
        write.BindNumber(1, nPosition);
        int index = 2;
        for (const SField& field : kEquipment)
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
            for (int c = 0; c < int(std::size(kEquipment)); ++c) {
                if (std::holds_alternative<long CRSDisziplin::*>(kEquipment[c].member))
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
            kEquipment[i].member);
    return true;
}
