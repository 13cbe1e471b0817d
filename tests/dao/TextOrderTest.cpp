/*
 * Checks that sorted record sets list the log book in German text order with NULL first, and that
 * numbers and dates sort by value. Each test fills a temporary log book, sets the sort on a
 * CCompleteSet before Open, walks it to the end and compares what it met with the expected list.
 * JetCompare is also tried directly on pairs of texts. The last test holds the walk against the
 * keys from ReadKeys, so that the two ways of reading a list cannot drift apart.
 */
#include "dao/JetSortKey.h"
#include "logbook/CompleteSet.h"
#include "support/TempLogbook.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// In German order, each a step after the one before.
const char* const kOrdered[] = {
    "",       " Anfang", "1. Runde",   "10er Serie", "9er",    "Ahorn",    "Bar",    "Bär",    "Baren",
    "Bären",  "coop",    "co-op",      "Cooper",     "Mahler", "Mueller",  "Muller", "Müller", "Mullerin",
    "Oneida", "O'Neill", "Strasbourg", "Strasse",    "Straße", "Strasser", "Zürich",
};

// The names as listed by a record set sorted by sort; NULL shows as "<NULL>".
QStringList Listed(const QString& sort, qint64 nullId)
{
    CCompleteSet set;
    set.m_strSort = sort;
    set.Open();
    QStringList names;
    // The NULL row is told by its number, since the list also holds an entry with an empty name
    // and the text alone might not separate the two.
    for (; !set.IsEOF(); set.MoveNext())
        names << (set.m_ID == nullId ? QStringLiteral("<NULL>") : set.m_Veranstaltung);
    return names;
}

} // namespace

TEST(TextOrderTest, SortingByATextColumnFollowsTheGermanOrder)
{
    CTempLogbook log;
    QStringList expected{QStringLiteral("<NULL>")};
    for (const char* name : kOrdered)
        expected << QString::fromUtf8(name);
    // Inserted in an order unlike the expected one, so that the keys do not give it away.
    std::vector<int> order(std::size(kOrdered));
    // The 25 names share no factor with the step of 7, so the indexes 0, 7, 14, 21, 3 and so on
    // reach each name exactly once. If the number of names became a multiple of 7, some would be
    // added repeatedly and others not at all.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int((i * 7) % order.size());
    for (int i : order)
        log.AddEntry(QString::fromUtf8(kOrdered[i]));
    // Added after all the others, so its place at the front of the ascending list can only come
    // from the sort.
    const qint64 nullId = log.AddEntry(QStringLiteral("x"));
    log.Exec(QStringLiteral("UPDATE Formular SET Veranstaltung = NULL WHERE ID = ?1"), {nullId});

    EXPECT_EQ(Listed(QStringLiteral("[Veranstaltung]"), nullId), expected);

    QStringList reversed = expected;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Listed(QStringLiteral("[Veranstaltung] DESC"), nullId), reversed)
        << "NULL last when descending";
}

TEST(TextOrderTest, CaseIsIgnoredAndEqualNamesKeepTheOrderOfTheirNumbers)
{
    const struct
    {
        const char* a;
        const char* b;
        int sign;
    } pairs[] = {
        {"MÜLLER", "müller", 0},
        {"ÄRGER", "ärger", 0},
        {"Kreis", "KREIS", 0},
        {"muller", "MÜLLER", -1},
        {"STRASSE", "Straße", -1},
        {"Straße", "STRASSER", -1},
        {"coop", "CO-OP", -1},
        {"a", "Ä", -1},
        {"Ä", "b", -1},
    };
    for (const auto& c : pairs) {
        const int result = JetCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        // Only the sign of the result counts, whatever its size: -7 gives 0 - 1 = -1, and 0 stays
        // 0.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " / " << c.b;
        const int reverse = JetCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b << " / " << c.a;
    }

    CTempLogbook log;
    const qint64 upper = log.AddEntry(QStringLiteral("KREIS"));
    const qint64 lower = log.AddEntry(QStringLiteral("kreis"));
    const qint64 mixed = log.AddEntry(QStringLiteral("Kreis"));
    // The three spellings tie as texts, so the number decides. Descending turns the ties round as
    // well, which makes that list the exact mirror of the ascending one.
    for (const auto& [sort, ids] :
         {std::pair{QStringLiteral("[Veranstaltung]"), std::vector{upper, lower, mixed}},
          std::pair{QStringLiteral("[Veranstaltung] DESC"), std::vector{mixed, lower, upper}}}) {
        CCompleteSet set;
        set.m_strSort = sort;
        set.Open();
        std::vector<qint64> listed;
        for (; !set.IsEOF(); set.MoveNext())
            listed.push_back(set.m_ID);
        EXPECT_EQ(listed, ids) << sort.toStdString();
    }
}

TEST(TextOrderTest, NumbersAndDatesSortByValue)
{
    CTempLogbook log;
    // The results are chosen so that sorting them as text would show: as text they run -15, 10,
    // 100, 5, by value -15, 5, 10, 100.
    const qint64 hundred = log.AddEntry(QStringLiteral("a"), {}, {}, 36526.0, 100);
    const qint64 five = log.AddEntry(QStringLiteral("b"), {}, {}, 0.0, 5);
    const qint64 ten = log.AddEntry(QStringLiteral("c"), {}, {}, 36160.5, 10);
    const qint64 negative = log.AddEntry(QStringLiteral("d"), {}, {}, 40000.0, -15);

    const struct
    {
        const char* sort;
        std::vector<qint64> ids;
    } cases[] = {
        {"[Ergebnis]", {negative, five, ten, hundred}}, {"[Ergebnis] DESC", {hundred, ten, five, negative}},
        {"[Datum]", {five, ten, hundred, negative}},    {"[Datum] DESC", {negative, hundred, ten, five}},
        {"[ID] DESC", {negative, ten, five, hundred}},
    };
    for (const auto& c : cases) {
        CCompleteSet set;
        set.m_strSort = QString::fromUtf8(c.sort);
        set.Open();
        std::vector<qint64> listed;
        for (; !set.IsEOF(); set.MoveNext())
            listed.push_back(set.m_ID);
        EXPECT_EQ(listed, c.ids) << c.sort;
    }
}

// The list reads its keys in one go and orders texts itself, without the engine's sort: it must give
// exactly the walk's order, ties, NULLs and filters included.
TEST(TextOrderTest, TheKeysOfAListComeInTheOrderOfTheWalk)
{
    CTempLogbook log;
    // Every name three times in different cases, so that ties by sort key are decided by the number.
    const std::size_t n = std::size(kOrdered);
    for (std::size_t round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < n; ++i) {
            // Steps of 11 over 25 names reach each name once a round, and each round starts 5
            // names further on: in round 1, i = 2 gives (22 + 5) % 25 = 2. The order of the
            // numbers thus gives no hint of the order of the names.
            QString name = QString::fromUtf8(kOrdered[(i * 11 + round * 5) % n]);
            if (round == 1)
                name = name.toUpper();
            log.AddEntry(name, QString::fromUtf8(kOrdered[(i * 3) % n]));
        }
    }
    // Three NULL rows instead of one, so that the order among NULLs is tested too.
    for (int i = 0; i < 3; ++i) {
        const qint64 id = log.AddEntry(QStringLiteral("x"));
        log.Exec(QStringLiteral("UPDATE Formular SET Veranstaltung = NULL WHERE ID = ?1"), {id});
    }

    for (const char* filter : {"", "[Veranstaltung] Like 'M*'", "[Anlage] Like '*a*'"}) {
        for (const char* sort :
             {"[Veranstaltung]", "[Veranstaltung] DESC", "[Anlage]", "[Anlage] DESC", "[Ergebnis] DESC"}) {
            CCompleteSet set;
            set.m_strFilter = QString::fromUtf8(filter);
            set.m_strSort = QString::fromUtf8(sort);
            set.Open();
            std::vector<qint64> walked;
            for (; !set.IsEOF(); set.MoveNext())
                walked.push_back(set.m_ID);
            set.Close();
            std::vector<qint64> read;
            // Filter and sort are still set on the closed set, and ReadKeys has to work from them
            // without another Open.
            set.ReadKeys(read);
            EXPECT_EQ(read, walked) << filter << " / " << sort;
            // Two empty lists would compare equal, so each filter must let some rows through for
            // the comparison to mean anything.
            EXPECT_FALSE(walked.empty()) << filter << " / " << sort;
        }
    }
}
