#include "logbook/SheetCarry.h"
#include "logbook/LogbookSchema.h"
#include "logbook/RSDisziplin.h"
#include "support/SheetFill.h"

#include <gtest/gtest.h>

namespace {

// The next entry keeps the equipment and starts the training anew: written out here by hand, not
// taken from the table under test.
TEST(SheetCarryTest, TheNextEntryKeepsTheEquipmentAndClearsTheTraining)
{
    CRSDisziplin sheet;
    FillDistinct(sheet, 3);
    sheet.m_Serien = {981, 1004};
    sheet.m_Schuesse = {5, {{1, false, 104, QPoint(30, -40)}, {1, false, 97, std::nullopt}}};
    CRSDisziplin expected;
    expected.CopyValues(sheet);
    expected.m_Serien.clear();
    expected.m_Schuesse = {};
    expected.m_Uhrzeit = COleDateTime(0.0);
    expected.m_Dauer = COleDateTime(0.0);
    expected.m_Schusszahl = 0;
    expected.m_Ergebnis = 0;
    expected.m_Bemerkung.clear();
    for (long CRSDisziplin::*condition :
         {&CRSDisziplin::m_Wetter, &CRSDisziplin::m_Bewoelkung, &CRSDisziplin::m_Wind,
          &CRSDisziplin::m_Beleuchtung, &CRSDisziplin::m_Temperatur, &CRSDisziplin::m_Befinden})
        expected.*condition = -1;

    CSheetCarry::StartNextEntry(sheet);
    ExpectSameSheet(sheet, expected);
    EXPECT_TRUE(sheet.m_Serien.isEmpty()) << "the series belong to the result";
    EXPECT_TRUE(sheet.m_Schuesse.IsEmpty()) << "so do the shots";
    EXPECT_EQ(sheet.m_Schuesse.nSeriesLength, 10);
    EXPECT_EQ(sheet.m_Uhrzeit.GetStatus(), COleDateTime::valid);

    // A second start changes nothing more.
    CSheetCarry::StartNextEntry(sheet);
    ExpectSameSheet(sheet, expected);
}

TEST(SheetCarryTest, TheTableNamesEveryColumnOfASheetButItsKeyOnce)
{
    QStringList columns;
    for (const CSheetCarry::SValue& value : CSheetCarry::Values())
        columns << QString::fromLatin1(value.column);
    QStringList expected = CLogbookSchema::Columns(QStringLiteral("Disziplin"));
    expected.removeOne(QStringLiteral("ID"));
    EXPECT_EQ(columns, expected);

    // No member stands for two columns.
    const auto values = CSheetCarry::Values();
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (std::size_t j = i + 1; j < values.size(); ++j)
            EXPECT_FALSE(values[i].member == values[j].member)
                << values[i].column << " and " << values[j].column;
    }
}

// Every single value that differs makes two sheets differ; the key alone does not.
TEST(SheetCarryTest, SameValuesSeesEveryValueButTheKey)
{
    CRSDisziplin base;
    FillDistinct(base, 1);
    CRSDisziplin other;
    FillDistinct(other, 2);

    CRSDisziplin keyOnly;
    keyOnly.CopyValues(base);
    keyOnly.m_ID = base.m_ID + 10;
    EXPECT_TRUE(CSheetCarry::SameValues(base, keyOnly));

    for (const CSheetCarry::SValue& value : CSheetCarry::Values()) {
        CRSDisziplin changed;
        changed.CopyValues(base);
        std::visit([&](auto member) { changed.*member = other.*member; }, value.member);
        EXPECT_FALSE(CSheetCarry::SameValues(base, changed)) << value.column;
        EXPECT_FALSE(CSheetCarry::SameValues(changed, base)) << value.column;
    }

    // The series count as well: more, fewer, another value, another order.
    base.m_Serien = {990, 1000};
    const QList<long> otherSeries[] = {{}, {990}, {990, 1000, 1010}, {990, 1001}, {1000, 990}};
    for (const QList<long>& series : otherSeries) {
        CRSDisziplin changed;
        changed.CopyValues(base);
        EXPECT_TRUE(CSheetCarry::SameValues(base, changed)) << "a copy is the same";
        changed.m_Serien = series;
        EXPECT_FALSE(CSheetCarry::SameValues(base, changed)) << series.size() << " series";
    }

    // And the shots: any of their values, their number and the series length.
    using SShot = CSheetShots::SShot;
    base.m_Schuesse = {10, {{1, true, 95, QPoint(100, 200)}, {1, false, 103, std::nullopt}}};
    const CSheetShots::SShots otherShots[] = {
        {},
        {5, base.m_Schuesse.shots},
        {10, {base.m_Schuesse.shots[0]}},
        {10, {SShot{1, false, 95, QPoint(100, 200)}, base.m_Schuesse.shots[1]}},
        {10, {SShot{1, true, 95, QPoint(100, 201)}, base.m_Schuesse.shots[1]}},
        {10, {base.m_Schuesse.shots[0], SShot{2, false, 103, std::nullopt}}},
        {10, {base.m_Schuesse.shots[0], SShot{1, false, 103, QPoint(0, 0)}}},
    };
    for (const CSheetShots::SShots& shots : otherShots) {
        CRSDisziplin changed;
        changed.CopyValues(base);
        EXPECT_TRUE(CSheetCarry::SameValues(base, changed)) << "a copy is the same";
        changed.m_Schuesse = shots;
        EXPECT_FALSE(CSheetCarry::SameValues(base, changed)) << shots.shots.size() << " shots";
    }
}

} // namespace
