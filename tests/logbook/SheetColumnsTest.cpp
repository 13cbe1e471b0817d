#include "logbook/SheetColumns.h"
#include "logbook/RSDisziplin.h"
#include "support/TempLogbook.h"

#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The table of a new log book is written by hand as SQL; the list of columns must match it name for
// name, in order, and with the kind of value the member holds, or the record set, the check and the
// export would read a column that is not there.
TEST(SheetColumnsTest, TheListIsTheSheetTableOfANewLogBook)
{
    CTempLogbook log;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(log.Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name, type FROM pragma_table_info('Disziplin') ORDER BY cid", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    QStringList names;
    QStringList types;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        types << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.takeFirst(), QStringLiteral("ID"));
    types.removeFirst();
    QStringList listed;
    QStringList expectedTypes;
    for (const CSheetColumns::SColumn& column : CSheetColumns::All()) {
        listed << QString::fromLatin1(column.column);
        expectedTypes << (std::holds_alternative<QString CRSDisziplin::*>(column.member)
                              ? QStringLiteral("TEXT")
                          : std::holds_alternative<long CRSDisziplin::*>(column.member)
                              ? QStringLiteral("INTEGER")
                              : QStringLiteral("REAL"));
    }
    EXPECT_EQ(listed, names) << "a column of the table is missing from the list, or one too many";
    EXPECT_EQ(expectedTypes, types);
}

// Code that names one column goes by its enumerator; each must stand for the column of its name.
TEST(SheetColumnsTest, EveryEnumeratorNamesItsColumn)
{
    struct SCase
    {
        CSheetColumns::EColumn column;
        const char* name;
    };
    const SCase cases[] = {
        {CSheetColumns::Uhrzeit, "Uhrzeit"},
        {CSheetColumns::Dauer, "Dauer"},
        {CSheetColumns::Scheibe, "Scheibe"},
        {CSheetColumns::Waffe, "Waffe"},
        {CSheetColumns::Schusszahl, "Schusszahl"},
        {CSheetColumns::Stand, "Stand"},
        {CSheetColumns::Ergebnis, "Ergebnis"},
        {CSheetColumns::Munition, "Munition"},
        {CSheetColumns::Ringkorn, "Ringkorn"},
        {CSheetColumns::Diopter, "Diopter"},
        {CSheetColumns::Iris, "Iris"},
        {CSheetColumns::Filter, "Filter"},
        {CSheetColumns::Visiererhoehung, "Visiererhoehung"},
        {CSheetColumns::Brillenglas, "Brillenglas"},
        {CSheetColumns::Handstop, "Handstop"},
        {CSheetColumns::Riemen, "Riemen"},
        {CSheetColumns::Backen, "Backen"},
        {CSheetColumns::Schaft, "Schaft"},
        {CSheetColumns::Laufgewicht, "Laufgewicht"},
        {CSheetColumns::Hackenkappe, "Hackenkappe"},
        {CSheetColumns::Abzugsgewicht, "Abzugsgewicht"},
        {CSheetColumns::Drehmoment, "Drehmoment"},
        {CSheetColumns::Bemerkung, "Bemerkung"},
        {CSheetColumns::Wetter, "Wetter"},
        {CSheetColumns::Bewoelkung, "Bewoelkung"},
        {CSheetColumns::Wind, "Wind"},
        {CSheetColumns::Beleuchtung, "Beleuchtung"},
        {CSheetColumns::Temperatur, "Temperatur"},
        {CSheetColumns::Befinden, "Befinden"},
    };
    ASSERT_EQ(std::size(cases), std::size_t(CSheetColumns::Count));
    for (const SCase& c : cases)
        EXPECT_STREQ(CSheetColumns::Name(c.column), c.name) << "enumerator " << int(c.column);
}

// Two columns bound to one member would store one value twice and lose the other; two columns of one
// heading could not be told apart in a spreadsheet.
TEST(SheetColumnsTest, NoMemberAndNoHeadingServesTwoColumns)
{
    const auto columns = CSheetColumns::All();
    QSet<QString> headings;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_FALSE(headings.contains(QString::fromUtf8(columns[i].heading))) << columns[i].heading;
        headings.insert(QString::fromUtf8(columns[i].heading));
        for (std::size_t j = i + 1; j < columns.size(); ++j)
            EXPECT_FALSE(columns[i].member == columns[j].member)
                << columns[i].column << " and " << columns[j].column;
    }
}

TEST(SheetColumnsTest, NameListJoinsTheColumnsInTheirOrderAfterAPrefix)
{
    const QByteArray list = CSheetColumns::NameList("d.");
    EXPECT_TRUE(list.startsWith("d.Uhrzeit, d.Dauer, d.Scheibe, ")) << list.constData();
    EXPECT_TRUE(list.endsWith(", d.Temperatur, d.Befinden")) << list.constData();
    EXPECT_EQ(list.count(','), CSheetColumns::Count - 1);
    EXPECT_EQ(CSheetColumns::NameList().left(15), QByteArray("Uhrzeit, Dauer,"));
}

} // namespace
