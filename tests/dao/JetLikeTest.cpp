#include "dao/JetPattern.h"
#include "logbook/CompleteSet.h"
#include "support/TempLogbook.h"

#include <QElapsedTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

struct LikeCase
{
    const char* pattern;
    const char* text;
    bool matches;
};

const LikeCase kLikeCases[] = {
    // "*" any run, also an empty one
    {"*meister*", "Kreismeisterschaft", true},
    {"*meister*", "Meister", true},
    {"*meister*", "Meistr", false},
    {"*", "", true},
    {"a*", "", false},
    {"**a", "bba", true},
    {"a*a", "a", false},
    {"*aa", "a", false},
    {"*?", "", false},
    {"*ab*abc", "ababcabc", true},
    {"*ab*abc", "abcab", false},
    {"a*b?d*e", "axbcdbxde", true},
    {"*[0-9]#*#", "Runde 12 von 3", true},
    {"*[0-9]#*#", "Runde 1 von 3", false},
    // "?" exactly one character
    {"S?hützenhaus*", "Schützenhaus Nord", true},
    {"S?hützenhaus*", "Shützenhaus", false},
    {"???", "abcd", false},
    {"???", "äöü", true},
    // "#" one digit
    {"KK ##m", "KK 50m", true},
    {"KK ##m", "KK 5am", false},
    // lists, ranges, negation
    {"[BL]and*", "Landesmeisterschaft", true},
    {"[BL]and*", "Sand", false},
    {"[a-c]x", "Bx", true},
    {"[a-c]x", "dx", false},
    {"[!a-c]x", "dx", true},
    {"[!a-c]x", "ax", false},
    {"[!]", "!", true},
    {"x[-]y", "x-y", true},
    // brackets that make wildcards plain characters
    {"[*]", "*", true},
    {"[*]", "a", false},
    {"[?]", "?", true},
    {"[#]", "#", true},
    {"[#]", "1", false},
    {"[[]1]", "[1]", true},
    {"a]b", "a]b", true},
    // SQL's wildcards are plain characters here
    {"100%", "100%", true},
    {"100%", "1000", false},
    {"a_b", "a_b", true},
    {"a_b", "axb", false},
    {"Hallo!", "Hallo!", true},
    // a "[" without its "]" matches nothing, not even itself
    {"[abc", "[abc", false},
    {"a[", "a[", false},
    // case is ignored for every letter, umlauts included, but an umlaut is not its base letter
    {"müller", "MÜLLER", true},
    {"Ä*", "äpfel", true},
    {"a*", "Äpfel", false},
    {"[ä]", "Ä", true},
    {"straße", "STRASSE", false},
    // blanks count, trailing ones too
    {"Training", "Training ", false},
    {"Training ", "Training ", true},
    {"Training*", "Training ", true},
    {" Training", "Training", false},
    // a quote is a plain character
    {"Rock'n'Roll", "rock'n'roll", true},
    {"'; DROP TABLE Formular; --", "Kreismeisterschaft", false},
};

} // namespace

TEST(JetLikeTest, PatternsHaveTheJetMeaning)
{
    for (const auto& c : kLikeCases) {
        const CJetPattern pattern(QString::fromUtf8(c.pattern));
        EXPECT_EQ(pattern.Matches(QString::fromUtf8(c.text)), c.matches)
            << "'" << c.text << "' Like '" << c.pattern << "'";
    }
}

// The same patterns through the whole road: the filter text with its quotes written twice, the parser,
// the bound parameter and the function on the connection.
TEST(JetLikeTest, FilterTextsFindTheRowsThePatternsMatch)
{
    CTempLogbook log;
    for (const auto& c : kLikeCases) {
        log.Exec(QStringLiteral("DELETE FROM Formular"));
        const qint64 id = log.AddEntry(QString::fromUtf8(c.text));
        log.AddEntry(QStringLiteral("ganz etwas anderes"));
        CCompleteSet set;
        QString pattern = QString::fromUtf8(c.pattern);
        pattern.replace(u'\'', QStringLiteral("''"));
        set.m_strFilter = QStringLiteral("[Veranstaltung] Like '") + pattern + u'\'';
        set.Open();
        std::set<long> found;
        for (; !set.IsEOF(); set.MoveNext())
            found.insert(set.m_ID);
        EXPECT_EQ(found.count(long(id)) == 1, c.matches) << "'" << c.text << "' Like '" << c.pattern << "'";
    }
}

TEST(JetLikeTest, EmptyColumnMatchesOnlyTheStarAndNullMatchesNothing)
{
    CTempLogbook log;
    const qint64 empty = log.AddEntry(QStringLiteral("leer"), QString());
    const qint64 absent = log.AddEntry(QStringLiteral("fehlt"));
    log.Exec(QStringLiteral("UPDATE Formular SET Anlage = NULL WHERE ID = ?1"), {absent});

    const struct
    {
        const char* filter;
        std::set<long> ids;
    } cases[] = {
        {"[Anlage] Like '*'", {long(empty)}},
        {"[Anlage] Like ''", {long(empty)}},
        {"[Anlage] Like '?*'", {}},
        {"[Anlage] Like '[!x]*'", {}},
    };
    for (const auto& c : cases) {
        CCompleteSet set;
        set.m_strFilter = QString::fromUtf8(c.filter);
        set.Open();
        std::set<long> found;
        for (; !set.IsEOF(); set.MoveNext())
            found.insert(set.m_ID);
        EXPECT_EQ(found, c.ids) << c.filter;
    }
}

TEST(JetLikeTest, ConditionsJoinedByAndMustAllHold)
{
    CTempLogbook log;
    const qint64 both =
        log.AddEntry(QStringLiteral("Kreismeisterschaft"), QStringLiteral("Schützenhaus Nord"));
    log.AddEntry(QStringLiteral("Kreismeisterschaft"), QStringLiteral("Halle Süd"));
    log.AddEntry(QStringLiteral("Training"), QStringLiteral("Schützenhaus Nord"));

    CCompleteSet set;
    set.m_strFilter = QStringLiteral("[Veranstaltung] Like '*meister*' AND [Anlage] Like 'S?hützenhaus*'");
    set.Open();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_ID, both);
    set.MoveNext();
    EXPECT_TRUE(set.IsEOF());
}

// A search never keeps the window waiting: the time of a Like grows with the text's length times the
// pattern's length in words of 64 characters, never with the product of both lengths, even for patterns
// as long as a search field takes (255 characters) that are made to make a matcher back up at every
// character of a long text.
TEST(JetLikeTest, SearchTimeStaysNearLinearForLongTextsAndLongPatterns)
{
    CTempLogbook log;
    const QString text(1000000, u'a');
    const qint64 plain = log.AddEntry(QStringLiteral("ohne"), {}, {}, 0.0, 0, text);
    const qint64 endsInB = log.AddEntry(QStringLiteral("mit"), {}, {}, 0.0, 0, text + u'b');
    const QString run(252, u'a');
    const struct
    {
        QString pattern;
        std::set<long> ids;
    } cases[] = {
        {u'*' + run + QStringLiteral("b"), {long(endsInB)}},
        {u'*' + run + QStringLiteral("b*"), {long(endsInB)}},
        {u'*' + QString(252, u'?') + QStringLiteral("b*"), {long(endsInB)}},
        {u'*' + run.left(248) + QStringLiteral("[!a]*"), {long(endsInB)}},
        {QStringLiteral("*[a-z]").repeated(42) + QStringLiteral("b"), {long(endsInB)}},
        {u'*' + run + QStringLiteral("c*"), {}},
        {u'*' + run + u'*', {long(plain), long(endsInB)}},
    };
    // What reading both rows and matching them against the simplest pattern costs on this machine and
    // build (sanitizers make all of it slower); a near-linear matcher stays within a few times that.
    const auto search = [](const QString& pattern, std::set<long>& found) {
        QElapsedTimer clock;
        clock.start();
        CCompleteSet set;
        set.m_strFilter = QStringLiteral("[Bemerkung] Like '") + pattern + u'\'';
        set.Open();
        for (; !set.IsEOF(); set.MoveNext())
            found.insert(set.m_ID);
        return clock.elapsed();
    };
    std::set<long> all;
    const qint64 baseline = search(QStringLiteral("*"), all);
    ASSERT_EQ(all.size(), 2u);
    for (const auto& c : cases) {
        ASSERT_LE(c.pattern.size(), 255);
        std::set<long> found;
        const qint64 elapsed = search(c.pattern, found);
        EXPECT_EQ(found, c.ids) << c.pattern.left(20).toStdString();
        EXPECT_LT(elapsed, std::max<qint64>(1000, 4 * baseline))
            << c.pattern.left(20).toStdString() << ", reading alone took " << baseline << " ms";
    }
}
