// The German text order: the binary key and the comparison agree, and the order is a real order
// (a text equals itself, swapping swaps the sign, and it is transitive), for any text, damaged UTF-8
// included.
#include "FuzzSupport.h"
#include "dao/JetSortKey.h"

#include <string>

namespace {

int Sign(int n)
{
    return (n > 0) - (n < 0);
}

std::string Key(const QByteArray& utf8)
{
    std::string key;
    AppendJetSortKey(reinterpret_cast<const unsigned char*>(utf8.constData()), std::size_t(utf8.size()), key);
    return key;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray a, rest, b, c;
    FuzzSplit(data, size, a, rest);
    const QByteArray restCopy = rest;
    FuzzSplit(reinterpret_cast<const std::uint8_t*>(restCopy.constData()), std::size_t(restCopy.size()), b,
              c);

    const std::string keys[3] = {Key(a), Key(b), Key(c)};
    const QString texts[3] = {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
    FUZZ_CHECK(keys[0] == Key(a), "the key of a text changes");
    for (int i = 0; i < 3; ++i) {
        FUZZ_CHECK(JetCompare(texts[i], texts[i]) == 0, "a text differs from itself");
        const QByteArray qkey = JetSortKey(texts[i]);
        const QByteArray utf8 = texts[i].toUtf8();
        // Whole UTF-8 gives the same key by either road.
        if (utf8 == (i == 0 ? a : i == 1 ? b : c))
            FUZZ_CHECK(qkey == QByteArray::fromStdString(keys[i]), "two keys for \"%s\"", utf8.constData());
        for (int j = 0; j < 3; ++j) {
            const int ij = Sign(JetCompare(texts[i], texts[j]));
            FUZZ_CHECK(ij == -Sign(JetCompare(texts[j], texts[i])), "not antisymmetric");
            FUZZ_CHECK(ij == Sign(JetSortKey(texts[i]).compare(JetSortKey(texts[j]))),
                       "comparison and key disagree");
            for (int k = 0; k < 3; ++k) {
                if (ij <= 0 && Sign(JetCompare(texts[j], texts[k])) <= 0)
                    FUZZ_CHECK(JetCompare(texts[i], texts[k]) <= 0, "not transitive");
            }
        }
    }
    return 0;
}
