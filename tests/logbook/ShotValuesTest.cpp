#include "logbook/ShotValues.h"

#include <gtest/gtest.h>

namespace {

constexpr long kRefused = -1;

// The typed value in tenths on a target scored in tenths and on one that counts whole rings.
TEST(ShotValuesTest, ATypedValueIsReadInTenthsWithinItsTargetsRange)
{
    const struct
    {
        const char* typed;
        long nDecimal;
        long nWhole;
    } cases[] = {
        {"10,4", 104, kRefused},
        {"10.4", 104, kRefused},
        {"9", 90, 90},
        {"09", 90, 90},
        {" 8,7\t", 87, kRefused},
        {"\u00A09\u00A0", 90, 90}, // blanks of any kind around it
        {"0", 0, 0},
        {"0,0", 0, 0},
        {"10,0", 100, 100},
        {"10", 100, 100},
        {"10,9", 109, kRefused},
        {"11", kRefused, kRefused},
        {"99,9", kRefused, kRefused},
        {"10,95", kRefused, kRefused},
        {"9,50", kRefused, kRefused},
        {"-1", kRefused, kRefused},
        {"+9", kRefused, kRefused},
        {"9,", kRefused, kRefused},
        {",5", kRefused, kRefused},
        {"9 5", kRefused, kRefused},
        {"110", kRefused, kRefused},
        {"neun", kRefused, kRefused},
        {"\u0669", kRefused, kRefused},   // an Arabic-Indic nine
        {"\uFF19", kRefused, kRefused},   // a full-width nine
        {"9\u060C5", kRefused, kRefused}, // an Arabic comma
        {"", kRefused, kRefused},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(CShotValues::Parse(typed, true).value_or(kRefused), c.nDecimal) << "in tenths: " << c.typed;
        EXPECT_EQ(CShotValues::Parse(typed, false).value_or(kRefused), c.nWhole)
            << "whole rings: " << c.typed;
    }
}

// A pasted list gives its values in order, or the first bad one with its place.
TEST(ShotValuesTest, APastedListGivesItsValuesOrItsFirstBadOne)
{
    const struct
    {
        const char* pasted;
        QList<long> values;
        qsizetype nBad;
        const char* bad;
    } cases[] = {
        {"10,4 9,8 10.1", {104, 98, 101}, -1, ""},
        {"10,4;9,8;\n10,1\r\n8", {104, 98, 101, 80}, -1, ""},
        {"  7\t 6;;5  ", {70, 60, 50}, -1, ""},
        {"\v9\f8", {90, 80}, -1, ""},
        {"10,4; 9,8; 11,0; zehn", {104, 98}, 2, "11,0"},
        {"zehn 9", {}, 0, "zehn"},
        {"10,4,9,8", {}, 0, "10,4,9,8"},
        {"9\u00A08", {}, 0, "9\u00A08"}, // a blank that does not separate
        {"", {}, -1, ""},
        {" ;\n ", {}, -1, ""},
    };
    for (const auto& c : cases) {
        const CShotValues::SList list = CShotValues::ParseList(QString::fromUtf8(c.pasted), true);
        EXPECT_EQ(list.values, c.values) << c.pasted;
        EXPECT_EQ(list.nBad, c.nBad) << c.pasted;
        EXPECT_EQ(list.strBad, QString::fromUtf8(c.bad)) << c.pasted;
        EXPECT_EQ(list.IsEmpty(), c.values.isEmpty() && c.nBad < 0) << c.pasted;
    }
    EXPECT_EQ(CShotValues::ParseList(QStringLiteral("10 9,5"), false).nBad, 1) << "whole rings only";
}

} // namespace
