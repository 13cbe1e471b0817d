/*
 * Compiles a Like pattern once into a list of tokens and then runs any number of texts against it.
 * Compile folds the case of literals and list ranges, and Matches folds the text in the same way,
 * so TokenMatches can compare plain code points. MatchFolded walks text and tokens side by side
 * and backs up to the latest star on a mismatch. Texts given as QString are converted to UTF-8
 * first, so both kinds share one path.
 */
#include "data/JetPattern.h"

#include "data/Utf8Reader.h"

#include <QChar>
#include <QList>
#include <array>

namespace {

std::vector<char32_t> Decode(const unsigned char* utf8, std::size_t length)
{
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the byte count is always room enough.
    out.reserve(length);
    CUtf8Reader reader(utf8, length);
    while (!reader.AtEnd())
        out.push_back(reader.Next());
    return out;
}

std::vector<char32_t> Decode(const QString& text)
{
    std::vector<char32_t> out;
    out.reserve(std::size_t(text.size()));
    for (char32_t c : text.toUcs4())
        out.push_back(c);
    return out;
}

// ASCII folding by table: most log-book text is ASCII, and Like runs once per row.
const std::array<char32_t, 128>& AsciiFold()
{
    static const std::array<char32_t, 128> table = [] {
        std::array<char32_t, 128> t{};
        for (char32_t c = 0; c < 128; ++c)
            t[c] = (c >= U'A' && c <= U'Z') ? c + 32 : c;
        return t;
    }();
    return table;
}

} // namespace

char32_t JetFoldCase(char32_t c)
{
    if (c < 128)
        return AsciiFold()[c];
    // Folds one character to one character, so the length stays the same and ß does not become ss.
    return QChar::toCaseFolded(c);
}

CJetPattern::CJetPattern(const QString& pattern)
{
    Compile(Decode(pattern));
}

CJetPattern::CJetPattern(const unsigned char* utf8, std::size_t length)
{
    Compile(Decode(utf8, length));
}

void CJetPattern::Compile(const std::vector<char32_t>& p)
{
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        switch (c) {
        case U'*':
            // Runs of stars mean the same as one.
            if (m_vTokens.empty() || m_vTokens.back().kind != Star)
                m_vTokens.push_back({Star, 0, 0});
            break;
        case U'?':
            m_vTokens.push_back({AnyChar, 0, 0});
            break;
        case U'#':
            m_vTokens.push_back({Digit, 0, 0});
            break;
        case U'[': {
            std::size_t close = i + 1;
            while (close < n && p[close] != U']')
                ++close;
            if (close == n) {
                // The tokens gathered so far stay behind, so Matches has to ask this flag before
                // it looks at them.
                m_bMatchesNothing = true;
                return;
            }
            CharList list{false, {}};
            std::size_t j = i + 1;
            // "[!]" is the exclamation mark itself; "[!x]" is everything but x.
            if (j < close && p[j] == U'!' && j + 1 < close) {
                list.bNegated = true;
                ++j;
            }
            for (; j < close; ++j) {
                // A dash makes a range only with a character on both sides: "[a-]" lists a and the
                // dash. Both ends are folded like the text, so "[A-F]" is kept as a to f; a range
                // whose folded start lies above its end matches no character.
                if (j + 2 < close && p[j + 1] == U'-') {
                    list.ranges.push_back({JetFoldCase(p[j]), JetFoldCase(p[j + 2])});
                    j += 2;
                } else {
                    const char32_t folded = JetFoldCase(p[j]);
                    list.ranges.push_back({folded, folded});
                }
            }
            // "[]" stands for nothing at all.
            if (!list.ranges.empty() || list.bNegated) {
                m_vLists.push_back(std::move(list));
                m_vTokens.push_back({List, 0, int(m_vLists.size() - 1)});
            }
            // The loop's own step then moves past the closing bracket.
            i = close;
            break;
        }
        default:
            m_vTokens.push_back({Literal, JetFoldCase(c), 0});
            break;
        }
    }
}

bool CJetPattern::TokenMatches(const Token& token, char32_t c) const
{
    switch (token.kind) {
    case Literal:
        return token.ch == c;
    case AnyChar:
        return true;
    case Digit:
        return c >= U'0' && c <= U'9';
    case List: {
        const CharList& list = m_vLists[std::size_t(token.nList)];
        bool inList = false;
        for (const Range& r : list.ranges) {
            if (c >= r.from && c <= r.to) {
                inList = true;
                break;
            }
        }
        return inList != list.bNegated;
    }
    case Star:
        break;
    }
    return false;
}

// Every token but the star takes exactly one character, so one remembered star is enough to back up to.
bool CJetPattern::MatchFolded(const char32_t* s, std::size_t n) const
{
    const std::size_t m = m_vTokens.size();
    std::size_t i = 0;
    std::size_t j = 0;
    // The value m, which is no token's index, means that no star has been met yet.
    std::size_t starToken = m;
    std::size_t starText = 0;
    while (i < n) {
        if (j < m && m_vTokens[j].kind == Star) {
            starToken = j++;
            starText = i;
        } else if (j < m && TokenMatches(m_vTokens[j], s[i])) {
            ++i;
            ++j;
        } else if (starToken != m) {
            // Lets the star swallow one more character and tries the tokens behind it again. With
            // "*ab" on "aab", the b fails at index 1, so starText goes from 0 to 1 and the a is
            // tried there; a and b then match to the end.
            j = starToken + 1;
            i = ++starText;
        } else {
            return false;
        }
    }
    // The text is used up, and only a star can stand for no characters, so any other token left
    // means no match.
    while (j < m && m_vTokens[j].kind == Star)
        ++j;
    return j == m;
}

bool CJetPattern::Matches(const QString& text) const
{
    const QByteArray utf8 = text.toUtf8();
    return Matches(reinterpret_cast<const unsigned char*>(utf8.constData()), std::size_t(utf8.size()));
}

bool CJetPattern::Matches(const unsigned char* utf8, std::size_t length) const
{
    if (m_bMatchesNothing)
        return false;
    // One buffer per thread: clear() keeps its memory, so later rows seldom allocate, and threads
    // do not share it.
    thread_local std::vector<char32_t> folded;
    folded.clear();
    const auto& ascii = AsciiFold();
    CUtf8Reader reader(utf8, length);
    while (!reader.AtEnd()) {
        const char32_t c = reader.Next();
        folded.push_back(c < 128 ? ascii[c] : JetFoldCase(c));
    }
    return MatchFolded(folded.data(), folded.size());
}
