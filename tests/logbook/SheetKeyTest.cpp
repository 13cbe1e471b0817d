#include "logbook/SheetKey.h"
#include "support/TempLogbook.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();

// An entry and a position, and the key of that sheet; none where the entry carries no sheets or there is
// no such position.
const struct
{
    qint64 nEntry;
    int nPosition;
    bool bFits; // the entry carries sheets
    std::optional<qint64> key;
} kKeys[] = {
    {0, 0, true, 0},
    {0, 2, true, 2},
    {12, 1, true, 121},
    {214748364, 0, true, 2147483640},
    {214748364, 2, true, 2147483642}, // the last key that fits 32 bits
    {214748365, 0, false, std::nullopt},
    {-1, 0, false, std::nullopt},
    {-1, 2, false, std::nullopt},
    {-214748364, 2, false,
     std::nullopt}, // its key would fit 32 bits, but its digit would not be the position
    {INT32_MAX, 1, false, std::nullopt},
    {kInt64Max / 10, 2, false, std::nullopt},
    {kInt64Max, 0, false, std::nullopt}, // × 10 would overflow
    {kInt64Max, 2, false, std::nullopt},
    {kInt64Min, 0, false, std::nullopt},
    {5, 3, true, std::nullopt}, // there is no fourth position
    {5, -1, true, std::nullopt},
};

// A key and the sheet it names; none where it names no sheet of an entry that can carry sheets.
const struct
{
    qint64 nKey;
    std::optional<std::pair<qint64, int>> sheet;
} kSheets[] = {
    {0, std::pair{0, 0}},       {121, std::pair{12, 1}}, {2147483642, std::pair{214748364, 2}},
    {123, std::nullopt},        // digit 3 is no position
    {2147483643, std::nullopt}, // likewise, just below 2147483647
    {2147483650, std::nullopt}, // entry 214748365
    {-1, std::nullopt},         {-30, std::nullopt},     {kInt64Max, std::nullopt},
    {kInt64Min, std::nullopt},
};

} // namespace

TEST(SheetKeyTest, OnlyEntriesFromZeroWhoseLastKeyFits32BitsCarrySheets)
{
    for (const auto& c : kKeys) {
        EXPECT_EQ(CSheetKey::Fits(c.nEntry), c.bFits) << c.nEntry;
        EXPECT_EQ(CSheetKey::Of(c.nEntry, c.nPosition), c.key) << c.nEntry << " position " << c.nPosition;
        if (!c.key)
            continue;
        EXPECT_TRUE(CSheetKey::IsKey(*c.key)) << *c.key;
        EXPECT_EQ(CSheetKey::EntryOf(*c.key), c.nEntry) << *c.key;
        EXPECT_EQ(CSheetKey::PositionOf(*c.key), c.nPosition) << *c.key;
    }
}

TEST(SheetKeyTest, AKeyNamesItsEntryAndPositionOnlyWhenThatEntryCarriesSheets)
{
    for (const auto& c : kSheets) {
        EXPECT_EQ(CSheetKey::IsKey(c.nKey), c.sheet.has_value()) << c.nKey;
        if (!c.sheet)
            continue;
        EXPECT_EQ(CSheetKey::EntryOf(c.nKey), c.sheet->first) << c.nKey;
        EXPECT_EQ(CSheetKey::PositionOf(c.nKey), c.sheet->second) << c.nKey;
        EXPECT_EQ(CSheetKey::Of(c.sheet->first, c.sheet->second), c.nKey);
    }
}

// The engine computes keys in 64 bits, or in floating point beyond them: the conditions must still
// pair exactly the rows the C++ rules pair, at the edges as in the middle.
TEST(SheetKeyTest, TheSqlConditionsPairTheRowsTheRulesPair)
{
    CTempLogbook log;
    const qint64 entries[] = {0, 7, 214748364, 214748365, -3, kInt64Max, kInt64Min};
    // The rows a writer that only multiplies would give them where that does not overflow, and some
    // that belong to nobody.
    const qint64 sheets[] = {0,          1,   2,          70,         71,         72,         73,
                             13,         -1,  2147483640, 2147483641, 2147483642, 2147483650, 2147483651,
                             2147483652, -30, -29,        -28,        kInt64Max,  kInt64Min};
    for (const qint64 id : entries)
        log.Exec(QStringLiteral("INSERT INTO Formular (ID) VALUES (?1)"), {id});
    for (const qint64 id : sheets)
        log.Exec(QStringLiteral("INSERT INTO Disziplin (ID) VALUES (?1)"), {id});

    const auto pairs = [](const std::vector<std::pair<qint64, qint64>>& list) {
        QStringList text;
        for (const auto& [entry, sheet] : list)
            text << QStringLiteral("%1:%2").arg(entry).arg(sheet);
        return text.join(u' ');
    };
    const std::vector<std::pair<qint64, qint64>> expected = {{0, 0},
                                                             {0, 1},
                                                             {0, 2},
                                                             {7, 70},
                                                             {7, 71},
                                                             {7, 72},
                                                             {214748364, 2147483640},
                                                             {214748364, 2147483641},
                                                             {214748364, 2147483642}};
    std::vector<std::pair<qint64, qint64>> byRules;
    for (const qint64 entry : entries)
        for (const qint64 sheet : sheets)
            if (CSheetKey::IsKey(sheet) && CSheetKey::EntryOf(sheet) == entry)
                byRules.emplace_back(entry, sheet);
    std::sort(byRules.begin(), byRules.end());
    ASSERT_EQ(pairs(byRules), pairs(expected));

    // The pairs a join on the condition gives, in the order of entry and sheet.
    const auto joined = [&](const QByteArray& from) {
        return log
            .Value(QStringLiteral(
                       "SELECT GROUP_CONCAT(pair, ' ') FROM (SELECT f.ID || ':' || d.ID AS pair FROM %1 "
                       "ORDER BY f.ID, d.ID)")
                       .arg(QString::fromUtf8(from)))
            .toString();
    };
    EXPECT_EQ(joined("Formular f JOIN Disziplin d ON " + CSheetKey::SheetsOfSql("d", "f")), pairs(expected));
    EXPECT_EQ(joined("Disziplin d JOIN Formular f ON " + CSheetKey::EntryOfSql("d", "f")), pairs(expected));
    for (int position = 0; position < CSheetKey::kPositionCount; ++position) {
        std::vector<std::pair<qint64, qint64>> atPosition;
        for (const auto& pair : expected)
            if (CSheetKey::PositionOf(pair.second) == position)
                atPosition.push_back(pair);
        EXPECT_EQ(joined("Formular f JOIN Disziplin d ON " + CSheetKey::SheetAtSql("d", "f", position)),
                  pairs(atPosition))
            << "position " << position;
    }
}
