// Like patterns and their matching: the matcher answers as a slow, obvious model does (every way of
// letting the stars take text tried), from UTF-8 as SQLite hands it over and from a QString alike.
#include "FuzzSupport.h"
#include "dao/JetPattern.h"

#include <QList>
#include <vector>

namespace {

// The pattern read as the Like operator of the log book reads it, one token per character it takes.
struct ModelToken
{
    enum Kind { Literal, Any, Digit, Star, List };

    ModelToken(Kind k, char32_t c = 0) : kind(k), ch(c) {}

    Kind kind;
    char32_t ch = 0;
    bool bNegated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;

    bool Takes(char32_t c) const
    {
        switch (kind) {
        case Literal:
            return JetFoldCase(c) == ch;
        case Any:
            return true;
        case Digit:
            return c >= U'0' && c <= U'9';
        case List: {
            const char32_t f = JetFoldCase(c);
            bool in = false;
            for (const auto& r : ranges)
                in = in || (f >= r.first && f <= r.second);
            return in != bNegated;
        }
        case Star:
            break;
        }
        return false;
    }
};

// False when the pattern matches nothing at all (a "[" without its "]").
bool ReadModel(const std::vector<char32_t>& p, std::vector<ModelToken>& tokens)
{
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            tokens.push_back({ModelToken::Star});
        } else if (c == U'?') {
            tokens.push_back({ModelToken::Any});
        } else if (c == U'#') {
            tokens.push_back({ModelToken::Digit});
        } else if (c == U'[') {
            std::size_t close = i + 1;
            while (close < p.size() && p[close] != U']')
                ++close;
            if (close == p.size())
                return false;
            ModelToken list(ModelToken::List);
            std::size_t j = i + 1;
            if (j < close && p[j] == U'!' && j + 1 < close) {
                list.bNegated = true;
                ++j;
            }
            for (; j < close; ++j) {
                if (j + 2 < close && p[j + 1] == U'-') {
                    list.ranges.emplace_back(JetFoldCase(p[j]), JetFoldCase(p[j + 2]));
                    j += 2;
                } else {
                    list.ranges.emplace_back(JetFoldCase(p[j]), JetFoldCase(p[j]));
                }
            }
            if (!list.ranges.empty() || list.bNegated)
                tokens.push_back(list);
            i = close;
        } else {
            tokens.push_back({ModelToken::Literal, JetFoldCase(c)});
        }
    }
    return true;
}

// Every split tried: matches[i][j] says whether tokens i.. match text j...
bool ModelMatches(const std::vector<ModelToken>& tokens, const std::vector<char32_t>& text)
{
    const std::size_t m = tokens.size();
    const std::size_t n = text.size();
    std::vector<std::vector<char>> matches(m + 1, std::vector<char>(n + 1, 0));
    matches[m][n] = 1;
    for (std::size_t i = m; i-- > 0;) {
        for (std::size_t j = n + 1; j-- > 0;) {
            if (tokens[i].kind == ModelToken::Star)
                matches[i][j] = matches[i + 1][j] || (j < n && matches[i][j + 1]);
            else
                matches[i][j] = j < n && tokens[i].Takes(text[j]) && matches[i + 1][j + 1];
        }
    }
    return matches[0][0];
}

std::vector<char32_t> CodePoints(const QString& s)
{
    std::vector<char32_t> out;
    for (char32_t c : s.toUcs4())
        out.push_back(c);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    QByteArray patternBytes, textBytes;
    FuzzSplit(data, size, patternBytes, textBytes);
    // Valid UTF-8 only: the model reads QStrings, the matcher also the bytes.
    const QString pattern = QString::fromUtf8(patternBytes);
    const QString text = QString::fromUtf8(textBytes);
    if (pattern.toUtf8() != patternBytes || text.toUtf8() != textBytes)
        return 0;

    const CJetPattern compiled(pattern);
    const bool bMatches = compiled.Matches(text);
    const CJetPattern fromUtf8(reinterpret_cast<const unsigned char*>(patternBytes.constData()),
                               std::size_t(patternBytes.size()));
    FUZZ_CHECK(fromUtf8.Matches(reinterpret_cast<const unsigned char*>(textBytes.constData()),
                                std::size_t(textBytes.size())) == bMatches,
               "UTF-8 and QString differ: '%s' Like '%s'", textBytes.constData(), patternBytes.constData());

    std::vector<ModelToken> tokens;
    const bool bModel = ReadModel(CodePoints(pattern), tokens) && ModelMatches(tokens, CodePoints(text));
    FUZZ_CHECK(bModel == bMatches, "'%s' Like '%s': matcher %d, model %d", textBytes.constData(),
               patternBytes.constData(), int(bMatches), int(bModel));
    return 0;
}
