// Shot values as the shooter types or pastes them: each typed text is read exactly as a small model of the
// rule reads it (one or two digits 0-9, at most one decimal after a comma or point, blanks around it),
// within the target's range; a pasted list is its parts read one by one; and what the dialog shows of a
// value reads back as that value.
#include "FuzzSupport.h"
#include "analysis/ShotFiguresText.h"
#include "logbook/SheetShots.h"
#include "logbook/ShotValues.h"

namespace {

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The rule written out by hand, without a regular expression.
std::optional<long> Model(const QString& text, bool bDecimal)
{
    const QString t = text.trimmed();
    qsizetype nDigits = 0;
    while (nDigits < t.size() && IsAsciiDigit(t[nDigits]))
        ++nDigits;
    if (nDigits < 1 || nDigits > 2)
        return std::nullopt;
    long nTenths = t.left(nDigits).toLong() * 10;
    if (nDigits != t.size()) {
        if (t.size() != nDigits + 2 || (t[nDigits] != u',' && t[nDigits] != u'.') || !IsAsciiDigit(t.back()))
            return std::nullopt;
        nTenths += t.back().unicode() - u'0';
    }
    const long nMax = bDecimal ? CSheetShots::kMaxTenths : 100;
    if (nTenths > nMax || (!bDecimal && nTenths % 10 != 0))
        return std::nullopt;
    return nTenths;
}

// The separators of a pasted list: the ASCII blanks, tab, line breaks and the semicolon.
bool IsSeparator(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == u';';
}

QStringList ModelParts(const QString& text)
{
    QStringList parts;
    QString part;
    for (QChar c : text) {
        if (!IsSeparator(c)) {
            part += c;
        } else if (!part.isEmpty()) {
            parts << part;
            part.clear();
        }
    }
    if (!part.isEmpty())
        parts << part;
    return parts;
}

QString Shown(const std::optional<long>& value)
{
    return value ? QString::number(*value) : QStringLiteral("keiner");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool bDecimal = (data[0] & 1) == 0;
    const QString text = FuzzText(data + 1, size - 1);

    const std::optional<long> value = CShotValues::Parse(text, bDecimal);
    const std::optional<long> model = Model(text, bDecimal);
    FUZZ_CHECK(value == model, "\"%s\" (%s) gives %s, the rule %s", qPrintable(text),
               bDecimal ? "Zehntel" : "Ringe", qPrintable(Shown(value)), qPrintable(Shown(model)));
    if (value) {
        FUZZ_CHECK(*value >= 0 && *value <= (bDecimal ? CSheetShots::kMaxTenths : 100), "%ld", *value);
        const QString shown = CShotFiguresText::Value(*value, bDecimal);
        FUZZ_CHECK(CShotValues::Parse(shown, bDecimal) == value, "%ld shown as \"%s\"", *value,
                   qPrintable(shown));
    }

    const CShotValues::SList list = CShotValues::ParseList(text, bDecimal);
    const QStringList parts = ModelParts(text);
    qsizetype nBad = -1;
    QList<long> values;
    for (const QString& part : parts) {
        const std::optional<long> partValue = Model(part, bDecimal);
        if (!partValue) {
            nBad = values.size();
            break;
        }
        values << *partValue;
    }
    FUZZ_CHECK(list.values == values && list.nBad == nBad,
               "list \"%s\": %lld values, bad at %lld; model %lld, %lld", qPrintable(text),
               qlonglong(list.values.size()), qlonglong(list.nBad), qlonglong(values.size()),
               qlonglong(nBad));
    FUZZ_CHECK(nBad < 0 || list.strBad == parts[nBad], "bad part \"%s\"", qPrintable(list.strBad));
    FUZZ_CHECK(list.IsEmpty() == parts.isEmpty(), "\"%s\"", qPrintable(text));
    if (nBad < 0 && !values.isEmpty()) {
        // The values as the dialog's list shows them, pasted again, give the same values.
        QStringList shown;
        for (long v : values)
            shown << CShotFiguresText::Value(v, bDecimal);
        const CShotValues::SList again = CShotValues::ParseList(shown.join(QStringLiteral("; ")), bDecimal);
        FUZZ_CHECK(again.values == values && again.nBad < 0, "\"%s\"", qPrintable(shown.join(u' ')));
    }
    return 0;
}
