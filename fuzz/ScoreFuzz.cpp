// Score texts: whatever is typed into a result field becomes a score value that is never negative and
// whose canonical text reads back as the same value.
#include "FuzzSupport.h"
#include "logbook/Score.h"

#include <climits>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString typed = FuzzText(data, size);
    const long value = ParseScore(typed);
    FUZZ_CHECK(value >= 0 && value <= INT32_MAX, "%ld from \"%s\"", value, qPrintable(typed));
    const QString shown = FormatScore(value);
    FUZZ_CHECK(ParseScore(shown) == value, "%ld shown as %s", value, qPrintable(shown));
    FUZZ_CHECK(FormatScoreColumn(value).trimmed() == shown, "%ld", value);

    // Any value from 0 up survives its text; a negative one keeps its sign.
    if (size >= sizeof(std::int32_t)) {
        std::int32_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        const long any = raw;
        if (any >= 0)
            FUZZ_CHECK(ParseScore(FormatScore(any)) == any, "%ld", any);
        else
            FUZZ_CHECK(FormatScore(any).startsWith(u'-'), "%ld", any);
        const long total = EntryTotal(any, any, any);
        FUZZ_CHECK(total >= INT32_MIN && total <= INT32_MAX, "%ld", total);
    }
    return 0;
}
