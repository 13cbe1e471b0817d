#include "dao/JetPattern.h"

#include "dao/Utf8Reader.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <array>

namespace {

std::vector<char32_t> Decode(const unsigned char* utf8, std::size_t length)
{
    std::vector<char32_t> out;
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
            i = close;
            break;
        }
        default:
            m_vTokens.push_back({Literal, JetFoldCase(c), 0});
            break;
        }
    }
    // The runs between the stars, the first and the last one possibly empty.
    std::size_t nFirst = 0;
    for (std::size_t i = 0; i < m_vTokens.size(); ++i) {
        if (m_vTokens[i].kind == Star) {
            m_bHasStar = true;
            AddSegment(nFirst, i);
            nFirst = i + 1;
        }
    }
    AddSegment(nFirst, m_vTokens.size());
}

void CJetPattern::AddSegment(std::size_t nFirst, std::size_t nEnd)
{
    Segment segment;
    segment.nFirst = nFirst;
    segment.nLength = nEnd - nFirst;
    segment.nWords = (segment.nLength + 63) / 64;
    segment.vAscii.assign(128 * segment.nWords, 0);
    segment.vAny.assign(segment.nWords, 0);
    for (std::size_t k = 0; k < segment.nLength; ++k) {
        const Token& token = m_vTokens[nFirst + k];
        const std::uint64_t bit = std::uint64_t(1) << (k % 64);
        const std::size_t word = k / 64;
        for (char32_t c = 0; c < 128; ++c)
            if (TokenMatches(token, c))
                segment.vAscii[c * segment.nWords + word] |= bit;
        if (token.kind == AnyChar)
            segment.vAny[word] |= bit;
        else if (token.kind == Literal && token.ch >= 128)
            segment.vLiterals.emplace_back(token.ch, k);
        else if (token.kind == List)
            segment.vLists.push_back(k);
    }
    std::sort(segment.vLiterals.begin(), segment.vLiterals.end());
    m_nMinLength += segment.nLength;
    m_vSegments.push_back(std::move(segment));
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

bool CJetPattern::MatchesAt(const Segment& segment, const char32_t* s) const
{
    for (std::size_t k = 0; k < segment.nLength; ++k)
        if (!TokenMatches(m_vTokens[segment.nFirst + k], s[k]))
            return false;
    return true;
}

// The tokens of the segment that fit the character, one bit each.
void CJetPattern::MaskOf(const Segment& segment, char32_t c, std::uint64_t* mask) const
{
    const std::size_t nWords = segment.nWords;
    if (c < 128) {
        std::copy_n(segment.vAscii.data() + c * nWords, nWords, mask);
        return;
    }
    std::copy_n(segment.vAny.data(), nWords, mask);
    auto literal = std::lower_bound(segment.vLiterals.begin(), segment.vLiterals.end(),
                                    std::pair<char32_t, std::size_t>(c, 0));
    for (; literal != segment.vLiterals.end() && literal->first == c; ++literal)
        mask[literal->second / 64] |= std::uint64_t(1) << (literal->second % 64);
    for (std::size_t k : segment.vLists)
        if (TokenMatches(m_vTokens[segment.nFirst + k], c))
            mask[k / 64] |= std::uint64_t(1) << (k % 64);
}

// Where the first place in text[from, to) that the segment fits ends, or npos. All places are followed
// at once, one bit per token (shift-and), so the time grows with the text times the segment's length
// in words of 64 tokens, not times its length.
std::size_t CJetPattern::Find(const Segment& segment, const char32_t* s, std::size_t from,
                              std::size_t to) const
{
    const std::size_t nWords = segment.nWords;
    std::vector<std::uint64_t> state(nWords, 0);
    std::vector<std::uint64_t> mask(nWords, 0);
    const std::size_t last = segment.nLength - 1;
    const std::uint64_t lastBit = std::uint64_t(1) << (last % 64);
    for (std::size_t i = from; i < to; ++i) {
        MaskOf(segment, s[i], mask.data());
        std::uint64_t carry = 1;
        for (std::size_t w = 0; w < nWords; ++w) {
            const std::uint64_t next = (state[w] << 1) | carry;
            carry = state[w] >> 63;
            state[w] = next & mask[w];
        }
        if (state[last / 64] & lastBit)
            return i + 1;
    }
    return std::size_t(-1);
}

// Every token but the star takes exactly one character. So the text must begin with the run before
// the first star and end with the run after the last one; the runs in between are found from the left,
// each as early as it fits after the one before: an earlier place never leaves less room for the rest.
bool CJetPattern::MatchFolded(const char32_t* s, std::size_t n) const
{
    if (n < m_nMinLength)
        return false;
    const Segment& first = m_vSegments.front();
    if (!m_bHasStar)
        return n == first.nLength && MatchesAt(first, s);
    const Segment& last = m_vSegments.back();
    if (!MatchesAt(first, s) || !MatchesAt(last, s + (n - last.nLength)))
        return false;
    std::size_t pos = first.nLength;
    const std::size_t end = n - last.nLength;
    for (std::size_t i = 1; i + 1 < m_vSegments.size(); ++i) {
        const Segment& middle = m_vSegments[i];
        if (middle.nLength == 0)
            continue;
        pos = Find(middle, s, pos, end);
        if (pos == std::size_t(-1))
            return false;
    }
    return true;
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
