/*
 * Turns a typed German date text into a first and a last day and tests stored dates against them.
 * Parse looks for an open end, then for a dash, then for a single date, and has ParseEnd widen
 * each piece to the days it covers. The members change only after the whole text is accepted.
 */
#include "data/DateRange.h"

#include <QRegularExpression>

namespace {

// One end: a day, a month or a year. first and last are the first and last day it covers.
bool ParseEnd(const QString& text, QDate& first, QDate& last)
{
    static const QRegularExpression s_day(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression s_month(QStringLiteral("^(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression s_year(QStringLiteral("^(\\d{4})$"));
    const QString t = text.trimmed();
    if (const auto m = s_day.match(t); m.hasMatch()) {
        first = QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        last = first;
    } else if (const auto m = s_month.match(t); m.hasMatch()) {
        first = QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
        // The day before the first of the next month, so month lengths and leap years need no
        // table: 02.2024 ends on 29.02.2024.
        last = first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
    } else if (const auto m = s_year.match(t); m.hasMatch()) {
        first = QDate(m.captured(1).toInt(), 1, 1);
        last = QDate(m.captured(1).toInt(), 12, 31);
    } else {
        return false;
    }
    return first.isValid() && last.isValid() && first.year() >= 100;
}

} // namespace

bool CDateRange::Parse(const QString& text)
{
    const QString t = text.trimmed();
    QDate first;
    QDate last;
    QDate unused;
    if (t.startsWith(QLatin1String("ab "), Qt::CaseInsensitive)) {
        if (!ParseEnd(t.mid(3), first, unused))
            return false;
    } else if (t.startsWith(QLatin1String("bis "), Qt::CaseInsensitive)) {
        if (!ParseEnd(t.mid(4), unused, last))
            return false;
    } else if (const qsizetype dash = t.indexOf(u'-'); dash >= 0) {
        // Uses the start of the left end and the finish of the right one: "2023-03.2024" runs from
        // 01.01.2023 to 31.03.2024.
        if (!ParseEnd(t.left(dash), first, unused) || !ParseEnd(t.mid(dash + 1), unused, last))
            return false;
        if (last < first)
            return false;
    } else if (!ParseEnd(t, first, last)) {
        return false;
    }
    m_first = first;
    m_last = last;
    return true;
}

bool CDateRange::Contains(const COleDateTime& datum) const
{
    if (datum.GetStatus() != COleDateTime::valid || datum.m_dt == 0.0)
        return false;
    // The time of day is dropped, so an entry at 18:00 on the last day still counts.
    const QDate day(datum.GetYear(), datum.GetMonth(), datum.GetDay());
    return (m_first.isNull() || day >= m_first) && (m_last.isNull() || day <= m_last);
}
