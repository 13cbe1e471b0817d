/*
 * Builds binary sort keys from text and compares texts through them. Each character is looked up
 * in a table of weights, filled on first use by classifying the code points of the Basic
 * Multilingual Plane; characters beyond it get their weight on the spot. One pass writes the base
 * weights straight into the key while accents and ignored marks gather in two per-thread buffers
 * that are appended afterwards. A difference in base characters therefore outweighs one in
 * accents, and that outweighs a hyphen.
 */
#include "dao/JetSortKey.h"

#include "dao/Utf8Reader.h"

#include <QChar>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Primary weights are two bytes, big-endian; a first byte of kEscapePunct or kEscapeLetter starts a
// four-byte weight that carries a code point of its own. Level ends are 0x01, below every weight.
constexpr unsigned char kLevelEnd = 0x01;
// The first byte sets the order of the groups: controls and blanks (0x02), punctuation (0x03, then
// 0x04), digits (0x10), a to z (0x20), and last the other letters (0xFE).
constexpr unsigned kControl = 0x0208;
constexpr unsigned kBlank = 0x0210;
constexpr unsigned kPunctBase = 0x0300; // + code point below 0x100
constexpr unsigned char kEscapePunct = 0x04;
constexpr unsigned kDigitBase = 0x1000;  // + digit
constexpr unsigned kLetterBase = 0x2000; // + 2 × (letter - 'a')
constexpr unsigned char kEscapeLetter = 0xFE;

enum Kind : unsigned char { Weighted, Ignored, EscapedPunct, EscapedLetter };

struct Weight
{
    unsigned short primary;  // first element
    unsigned short primary2; // second element of an expansion (ß → s s), or 0
    unsigned char secondary; // accent
    Kind kind;
    // Ignored entries keep their mark here too, because the third level writes it.
    char32_t base; // for escaped weights: the folded code point
};

// 0 is left to mean "no accent". Marks without a case of their own land in 0x20 to 0x5F, above the
// listed ones.
unsigned char AccentWeight(char32_t mark)
{
    switch (mark) {
    case 0x0301: // acute
        return 0x04;
    case 0x0300: // grave
        return 0x05;
    case 0x0302: // circumflex
        return 0x06;
    case 0x0308: // diaeresis: the German umlauts
        return 0x10;
    case 0x030A: // ring
        return 0x11;
    case 0x0303: // tilde
        return 0x12;
    case 0x0327: // cedilla
        return 0x13;
    default:
        return static_cast<unsigned char>(0x20 + (mark & 0x3F));
    }
}

// The order of the tests matters: the ligatures and ß have no canonical decomposition and would
// otherwise end as escaped letters. Takes only code points below 0x10000, since QChar holds 16
// bits.
Weight Classify(char32_t cp)
{
    const QChar qc(static_cast<char16_t>(cp));
    if (cp == U'-' || cp == U'\'' || cp == 0x00AD || cp == 0x2010 || cp == 0x2011 || cp == 0x2018 ||
        cp == 0x2019)
        return {0, 0, 0, Ignored, cp};
    if (cp == 0x00DF || cp == 0x1E9E) { // ß sorts as ss, after it on the accent level
        const unsigned short s = static_cast<unsigned short>(kLetterBase + 2 * (U's' - U'a'));
        return {s, s, 0x30, Weighted, 0};
    }
    if (cp == 0x00E6 || cp == 0x00C6)
        return {static_cast<unsigned short>(kLetterBase), static_cast<unsigned short>(kLetterBase + 8), 0x30,
                Weighted, 0};
    if (cp == 0x0153 || cp == 0x0152)
        return {static_cast<unsigned short>(kLetterBase + 2 * (U'o' - U'a')),
                static_cast<unsigned short>(kLetterBase + 8), 0x30, Weighted, 0};
    // Tested before the controls, so that tab and line feed count as blanks.
    if (qc.isSpace())
        return {kBlank, 0, 0, Weighted, 0};
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0))
        return {kControl, 0, 0, Weighted, 0};
    if (cp >= U'0' && cp <= U'9')
        return {static_cast<unsigned short>(kDigitBase + (cp - U'0')), 0, 0, Weighted, 0};
    // Digits of other scripts share the primary weight of 0-9 and differ only on the accent level.
    if (qc.isDigit())
        return {static_cast<unsigned short>(kDigitBase + qc.digitValue()), 0, 0x20, Weighted, 0};
    if (qc.isLetter() || qc.isMark()) {
        char32_t base = cp;
        unsigned char secondary = 0;
        // Ä splits into A and U+0308, giving the primary weight 0x2000 of a and the accent 0x10.
        if (qc.decompositionTag() == QChar::Canonical) {
            const QString parts = qc.decomposition();
            if (!parts.isEmpty()) {
                base = parts.at(0).unicode();
                if (parts.size() > 1)
                    secondary = AccentWeight(parts.at(1).unicode());
            }
        }
        base = QChar::toCaseFolded(base);
        if (base >= U'a' && base <= U'z')
            return {static_cast<unsigned short>(kLetterBase + 2 * (base - U'a')), 0, secondary, Weighted, 0};
        return {0, 0, secondary, EscapedLetter, base};
    }
    if (cp < 0x100)
        return {static_cast<unsigned short>(kPunctBase + cp), 0, 0, Weighted, 0};
    return {0, 0, 0, EscapedPunct, cp};
}

// Weights of the whole Basic Multilingual Plane, worked out once.
const Weight* Table()
{
    static const std::unique_ptr<Weight[]> table = [] {
        auto t = std::make_unique<Weight[]>(0x10000);
        for (char32_t cp = 0; cp < 0x10000; ++cp)
            t[cp] = (cp >= 0xD800 && cp < 0xE000) ? Weight{0, 0, 0, EscapedPunct, cp} : Classify(cp);
        return t;
    }();
    return table.get();
}

// The high byte goes first so that byte order equals numeric order; w must fit in 16 bits.
void PutWeight(std::string& key, unsigned w)
{
    key.push_back(static_cast<char>(w >> 8));
    key.push_back(static_cast<char>(w & 0xFF));
}

void PutEscaped(std::string& key, unsigned char escape, char32_t cp)
{
    key.push_back(static_cast<char>(escape));
    key.push_back(static_cast<char>((cp >> 16) & 0xFF));
    key.push_back(static_cast<char>((cp >> 8) & 0xFF));
    key.push_back(static_cast<char>(cp & 0xFF));
}

} // namespace

// Appends to key without clearing it. The result can contain zero bytes (a is 0x20 0x00), so it
// must be handled by its length.
void AppendJetSortKey(const unsigned char* utf8, std::size_t length, std::string& key)
{
    const Weight* table = Table();
    // Accents and ignored marks are rare; they are collected on the side and appended at the end.
    thread_local std::string accents;
    thread_local std::string marks;
    accents.clear();
    marks.clear();
    bool anyAccent = false;
    unsigned position = 0;
    CUtf8Reader reader(utf8, length);
    while (!reader.AtEnd()) {
        const char32_t cp = reader.Next();
        const Weight w = cp < 0x10000 ? table[cp] : Weight{0, 0, 0, EscapedLetter, cp};
        switch (w.kind) {
        case Weighted:
            PutWeight(key, w.primary);
            // Adding 2 keeps even an unaccented character above the level end 0x01. Each weight
            // gets one accent byte, so ß adds two.
            accents.push_back(static_cast<char>(w.secondary + 2));
            ++position;
            if (w.primary2) {
                PutWeight(key, w.primary2);
                accents.push_back(static_cast<char>(w.secondary + 2));
                ++position;
            }
            anyAccent = anyAccent || w.secondary != 0;
            break;
        case EscapedLetter:
        case EscapedPunct:
            PutEscaped(key, w.kind == EscapedLetter ? kEscapeLetter : kEscapePunct, w.base);
            accents.push_back(static_cast<char>(w.secondary + 2));
            anyAccent = anyAccent || w.secondary != 0;
            ++position;
            break;
        case Ignored:
            // The place is the number of weights written so far: "co-op" stores 0x0004 and 0x022D,
            // while "coop" stores nothing and sorts first.
            PutWeight(marks, position + 2);
            PutWeight(marks, (w.base & 0xFFFF) | 0x0200);
            break;
        }
    }
    key.push_back(static_cast<char>(kLevelEnd));
    // Texts without accents carry an empty accent level, which sorts before any accented one.
    if (anyAccent)
        key += accents;
    key.push_back(static_cast<char>(kLevelEnd));
    key += marks;
}

QByteArray JetSortKey(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string key;
    AppendJetSortKey(reinterpret_cast<const unsigned char*>(utf8.constData()), std::size_t(utf8.size()), key);
    return QByteArray(key.data(), qsizetype(key.size()));
}

int JetCompare(const QString& a, const QString& b)
{
    const QByteArray ka = JetSortKey(a);
    const QByteArray kb = JetSortKey(b);
    const int common =
        std::memcmp(ka.constData(), kb.constData(), std::size_t(std::min(ka.size(), kb.size())));
    if (common != 0)
        return common;
    // One key can be the beginning of the other, as "coop" is of "co-op"; the shorter one then
    // comes first.
    return ka.size() < kb.size() ? -1 : (ka.size() > kb.size() ? 1 : 0);
}
