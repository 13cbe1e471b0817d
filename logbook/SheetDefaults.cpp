#include "logbook/SheetDefaults.h"

#include "dao/DaoException.h"
#include "dao/DaoTransaction.h"
#include "dao/DaoWorkspace.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"

#include <QByteArray>
#include <sqlite3.h>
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

// A prepared statement on the shared connection, finalized when it goes; every failure throws.
class CStatement
{
public:
    CStatement(sqlite3* db, const QByteArray& sql)
    {
        const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_pStmt, nullptr);
        if (rc != SQLITE_OK)
            CDaoWorkspace::ThrowError(rc);
    }
    ~CStatement() { sqlite3_finalize(m_pStmt); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;

    sqlite3_stmt* Get() const { return m_pStmt; }

    void Bind(int index, const Value& value)
    {
        int rc;
        if (const long* number = std::get_if<long>(&value)) {
            rc = sqlite3_bind_int64(m_pStmt, index, *number);
        } else {
            const QByteArray utf8 = std::get<QString>(value).toUtf8();
            rc = sqlite3_bind_text(m_pStmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            CDaoWorkspace::ThrowError(rc);
    }

    // SQLITE_ROW or SQLITE_DONE; anything else throws.
    int Step()
    {
        const int rc = sqlite3_step(m_pStmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            CDaoWorkspace::ThrowError(rc);
        return rc;
    }

private:
    sqlite3_stmt* m_pStmt = nullptr;
};

void RequirePosition(int nPosition)
{
    if (nPosition < 0 || nPosition > 2)
        throw CDaoException(CDaoException::InvalidOperation,
                            QStringLiteral("Die Stellung %1 gibt es nicht; einen Standard gibt es nur für "
                                           "0 (Liegend), 1 (Stehend) und 2 (Kniend).")
                                .arg(nPosition));
}

bool TableExists(sqlite3* db)
{
    CStatement query(db,
                     "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Standard' COLLATE NOCASE");
    return query.Step() == SQLITE_ROW;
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
    if (!TableExists(db)) {
        const int rc = sqlite3_exec(db, CLogbookSchema::CreateDefaultsStatement().constData(), nullptr,
                                    nullptr, nullptr);
        if (rc != SQLITE_OK)
            CDaoWorkspace::ThrowError(rc);
    }
    QByteArray placeholders = "?1";
    for (int i = 0; i < int(std::size(kEquipment)); ++i)
        placeholders += ", ?" + QByteArray::number(i + 2);
    CStatement write(db, "INSERT OR REPLACE INTO Standard (Position" + ColumnList() + ") VALUES (" +
                             placeholders + ")");
    write.Bind(1, long(nPosition));
    int index = 2;
    for (const SField& field : kEquipment)
        std::visit([&](auto member) { write.Bind(index++, Value(sheet.*member)); }, field.member);
    write.Step();
    trans.Commit();
}

bool CSheetDefaults::Load(int nPosition, CRSDisziplin& sheet)
{
    RequirePosition(nPosition);
    // The transaction only holds the connection for the read; it writes nothing.
    CDaoTransaction trans;
    sqlite3* db = CDaoWorkspace::Handle();
    std::vector<Value> values;
    if (TableExists(db)) {
        CStatement read(db, "SELECT " + ColumnList().mid(2) + " FROM Standard WHERE Position = ?1");
        read.Bind(1, long(nPosition));
        if (read.Step() == SQLITE_ROW) {
            sqlite3_stmt* st = read.Get();
            for (int c = 0; c < int(std::size(kEquipment)); ++c) {
                if (std::holds_alternative<long CRSDisziplin::*>(kEquipment[c].member)) {
                    values.emplace_back(long(sqlite3_column_int64(st, c)));
                } else {
                    // An absent text reads as the empty text, as in every record set.
                    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                    values.emplace_back(QString::fromUtf8(text, sqlite3_column_bytes(st, c)));
                }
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
