#include "logbook/ShotValues.h"

#include "logbook/SheetShots.h"

#include <QRegularExpression>

std::optional<long> CShotValues::Parse(const QString& text, bool bDecimal)
{
    // Without Unicode properties \d is 0 to 9 only: a digit of another script is no value here.
    static const QRegularExpression s_value(QStringLiteral("^(\\d{1,2})(?:[.,](\\d))?$"));
    const QRegularExpressionMatch match = s_value.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const long nDecimal = match.hasCaptured(2) ? match.captured(2).toLong() : 0;
    const long nTenths = match.captured(1).toLong() * 10 + nDecimal;
    if (bDecimal ? nTenths > CSheetShots::kMaxTenths : nTenths > 100 || nDecimal != 0)
        return std::nullopt;
    return nTenths;
}

CShotValues::SList CShotValues::ParseList(const QString& text, bool bDecimal)
{
    static const QRegularExpression s_separators(QStringLiteral("[\\s;]+"));
    SList list;
    const QStringList parts = text.split(s_separators, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const std::optional<long> value = Parse(part, bDecimal);
        if (!value) {
            list.nBad = list.values.size();
            list.strBad = part;
            break;
        }
        list.values << *value;
    }
    return list;
}
