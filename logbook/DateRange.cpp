#include "logbook/DateRange.h"

#include <QRegularExpression>

namespace {

const QDate s_base(1899, 12, 30);
// The day after 31.12.9999, the last day a stored date can name.
constexpr qint64 s_nBeyondLastDay = 2958466;

// A year as typed: four digits as they are, two digits between 1930 and 2029.
int Year(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() != 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// One end: a day, a month or a year, of any year the calendar knows. first and last are the first and
// last day it covers.
bool ReadEnd(const QString& text, QDate& first, QDate& last)
{
    static const QRegularExpression s_day(
        QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4}|[0-9]{2})$"));
    static const QRegularExpression s_month(QStringLiteral("^([0-9]{1,2})\\.([0-9]{4})$"));
    static const QRegularExpression s_year(QStringLiteral("^([0-9]{4})$"));
    const QString t = text.trimmed();
    if (const auto m = s_day.match(t); m.hasMatch()) {
        first = QDate(Year(m.captured(3)), m.captured(2).toInt(), m.captured(1).toInt());
        last = first;
    } else if (const auto m = s_month.match(t); m.hasMatch()) {
        first = QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1);
        last = first.isValid() ? first.addMonths(1).addDays(-1) : QDate();
    } else if (const auto m = s_year.match(t); m.hasMatch()) {
        first = QDate(m.captured(1).toInt(), 1, 1);
        last = QDate(m.captured(1).toInt(), 12, 31);
    } else {
        return false;
    }
    return first.isValid() && last.isValid();
}

bool WithinYears(const QDate& first, const QDate& last)
{
    return first.year() >= CDateRange::kFirstYear && last.year() <= CDateRange::kLastYear;
}

// One end that the program takes: its days lie in the years it accepts.
bool ParseEnd(const QString& text, QDate& first, QDate& last)
{
    return ReadEnd(text, first, last) && WithinYears(first, last);
}

// How a text is built: an open end behind a word or an operator, two ends around a dash, or one end.
struct SShape
{
    enum Kind { From, Until, Between, Single } kind = Single;
    QString strFirst;
    QString strLast;
};

SShape Shape(const QString& text)
{
    static const QRegularExpression s_from(QStringLiteral("^(?:ab\\s+|>=\\s*)(.*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression s_until(QStringLiteral("^(?:bis\\s+|<=\\s*)(.*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString t = text.trimmed();
    if (const auto m = s_from.match(t); m.hasMatch())
        return {SShape::From, m.captured(1), {}};
    if (const auto m = s_until.match(t); m.hasMatch())
        return {SShape::Until, {}, m.captured(1)};
    if (const qsizetype dash = t.indexOf(u'-'); dash >= 0)
        return {SShape::Between, t.left(dash), t.mid(dash + 1)};
    return {SShape::Single, t, t};
}

// The value a stored date has at the start of day.
qint64 OleDay(const QDate& day)
{
    return s_base.daysTo(day);
}

QString JetDate(const QDate& day)
{
    return QStringLiteral("#%1/%2/%3#")
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.year(), 4, 10, QLatin1Char('0'));
}

} // namespace

bool CDateRange::Parse(const QString& text)
{
    const SShape shape = Shape(text);
    QDate first;
    QDate last;
    QDate unused;
    switch (shape.kind) {
    case SShape::From:
        if (!ParseEnd(shape.strFirst, first, unused))
            return false;
        break;
    case SShape::Until:
        if (!ParseEnd(shape.strLast, unused, last))
            return false;
        break;
    case SShape::Between:
        if (!ParseEnd(shape.strFirst, first, unused) || !ParseEnd(shape.strLast, unused, last) ||
            last < first)
            return false;
        break;
    case SShape::Single:
        if (!ParseEnd(shape.strFirst, first, last))
            return false;
        break;
    }
    m_first = first;
    m_last = last;
    return true;
}

QString CDateRange::FormsMessage(const QString& text)
{
    // A pasted page of text is not repeated whole in a message box.
    constexpr qsizetype nShown = 40;
    QString shown = text.trimmed();
    if (shown.size() > nShown)
        shown = shown.left(nShown) + QChar(0x2026);

    const SShape shape = Shape(text);
    QDate first;
    QDate last;
    QDate unused;
    if (shape.kind == SShape::Between && ParseEnd(shape.strFirst, first, unused) &&
        ParseEnd(shape.strLast, unused, last) && last < first)
        return QStringLiteral("Der Zeitraum \"%1\" endet vor seinem Anfang. Bitte geben Sie den früheren Tag "
                              "zuerst an, zum Beispiel 01.01.2024-31.03.2024.")
            .arg(shown);
    const QString forms = QStringLiteral(
        "Möglich sind: ein Tag (05.03.2024 oder 5.3.24), ein Monat (03.2024), ein Jahr (2024), ein Zeitraum "
        "(01.01.2024-31.03.2024) und alles ab oder bis zu einem Tag (ab 01.01.2024, bis 31.12.2023, "
        ">=01.01.2024, <=31.12.2023).");
    // Real days, but one of a year the program does not take (15.01.0001): the user needs to hear which
    // years it takes, not that the form is wrong.
    bool bReadable = true;
    bool bOutside = false;
    for (const QString& end : {shape.strFirst, shape.strLast}) {
        if (end.isEmpty() && shape.kind != SShape::Between && shape.kind != SShape::Single)
            continue; // the open end of "ab" or "bis"
        bReadable = bReadable && ReadEnd(end, first, last);
        bOutside = bOutside || (bReadable && !WithinYears(first, last));
    }
    if (bReadable && bOutside)
        return QStringLiteral("\"%1\" liegt außerhalb der Jahre %2 bis %3, die das Programm als Datum "
                              "annimmt. ")
                   .arg(shown)
                   .arg(kFirstYear)
                   .arg(kLastYear) +
               forms;
    return QStringLiteral("\"%1\" ist als Datum nicht zu lesen. ").arg(shown) + forms;
}

bool CDateRange::Contains(const COleDateTime& datum) const
{
    if (datum.GetStatus() != COleDateTime::valid || datum.m_dt <= 0.0)
        return false;
    const QDate day(datum.GetYear(), datum.GetMonth(), datum.GetDay());
    return (m_first.isNull() || day >= m_first) && (m_last.isNull() || day <= m_last);
}

QString CDateRange::Condition(const QString& column) const
{
    // An entry without a date (0 or below) and a value beyond any real day lie in no range, as in
    // Contains; a bound on a real day leaves them out by itself.
    const QString lower = !m_first.isNull() && OleDay(m_first) > 0
                              ? column + QStringLiteral(" >= ") + JetDate(m_first)
                              : column + QStringLiteral(" > 0");
    const QString upper = !m_last.isNull() && OleDay(m_last) + 1 < s_nBeyondLastDay
                              ? column + QStringLiteral(" < ") + JetDate(m_last.addDays(1))
                              : column + QStringLiteral(" < ") + QString::number(s_nBeyondLastDay);
    return lower + QStringLiteral(" AND ") + upper;
}
