// Date and time texts and numbers: what the reader accepts is a valid value whose text reads back as
// the same value; any number either is invalid or has parts that make it again to the second.
#include "FuzzSupport.h"
#include "controls/MaskEdit.h"
#include "dao/OleDateTime.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = FuzzText(data, size);
    COleDateTime parsed;
    if (parsed.ParseDateTime(text)) {
        FUZZ_CHECK(parsed.GetStatus() == COleDateTime::valid, "\"%s\"", qPrintable(text));
        const QString shown = parsed.Format(QStringLiteral("%d.%m.%Y %H:%M:%S"));
        COleDateTime again;
        FUZZ_CHECK(again.ParseDateTime(shown) && again.m_dt == parsed.m_dt, "\"%s\" shown as %s",
                   qPrintable(text), qPrintable(shown));
    } else {
        FUZZ_CHECK(parsed.GetStatus() == COleDateTime::invalid, "\"%s\"", qPrintable(text));
    }

    // The fields' own conversions: their text of any value reads back as that text.
    const COleDateTime field = CMaskEdit::ParseFieldText(text);
    for (const auto kind : {CMaskEdit::FieldKind::Date, CMaskEdit::FieldKind::Time}) {
        const QString fieldText = CMaskEdit::FormatFieldText(field, kind);
        FUZZ_CHECK(fieldText.size() == (kind == CMaskEdit::FieldKind::Date ? 10 : 5), "%s",
                   qPrintable(fieldText));
        // A date field shows the base date's own day for a value of less than a day, which reads back
        // as zero; every other text is its own value's text.
        if (kind == CMaskEdit::FieldKind::Time || std::fabs(field.m_dt) >= 1.0)
            FUZZ_CHECK(CMaskEdit::FormatFieldText(CMaskEdit::ParseFieldText(fieldText), kind) == fieldText,
                       "%s", qPrintable(fieldText));
    }

    if (size >= sizeof(double)) {
        double number = 0;
        std::memcpy(&number, data, sizeof number);
        const COleDateTime value(number);
        if (value.GetStatus() == COleDateTime::valid) {
            const COleDateTime rebuilt(value.GetYear(), value.GetMonth(), value.GetDay(), value.GetHour(),
                                       value.GetMinute(), value.GetSecond());
            FUZZ_CHECK(rebuilt.GetStatus() == COleDateTime::valid, "%.17g", number);
            // The same instant to the nearest second: compare as seconds on a forward time line.
            const auto line = [](double dt) {
                const double days = std::trunc(dt);
                return days * 86400.0 + std::fabs(dt - days) * 86400.0;
            };
            FUZZ_CHECK(std::fabs(line(rebuilt.m_dt) - line(number)) <= 0.5 + 1e-6 * std::fabs(number) + 1e-6,
                       "%.17g becomes %.17g", number, rebuilt.m_dt);
        } else {
            FUZZ_CHECK(value.Format(QStringLiteral("%d")).isEmpty(), "%.17g", number);
        }
    }
    return 0;
}
