/*
 * Keeps a moment as one double, whole days from a base date with the time of day as the fraction,
 * next to a status. Calendar parts come in through SetDateTime, which the constructor,
 * FromQDateTime and ParseDateTime all use and which checks them before storing. They go out
 * through ToQDateTime, on which the getters and Format rest. Both directions work in whole
 * seconds.
 */
#include "data/OleDateTime.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr qint64 kBaseJulianDay = 2415019; // 30 December 1899
constexpr double kSecondsPerDay = 86400.0;
constexpr double kMaxDays = 2958465.999999; // 31 December 9999, as the original type allows
constexpr double kMinDays = -657434.0;      // 1 January 100

// Splits an OLE value into its day and its seconds into that day. Negative values count their days
// backwards from the base date, but their time forwards, so -1.25 is 29 December 1899, 06:00.
bool SplitValue(double dt, QDate& date, int& seconds)
{
    // NaN is neither above nor below a limit, so the comparisons alone would let it through.
    if (!std::isfinite(dt) || dt > kMaxDays || dt < kMinDays)
        return false;
    const double days = std::trunc(dt);
    double fraction = std::fabs(dt - days);
    // Rounds instead of cutting off, because most times have no exact binary fraction and could
    // otherwise come out one second early.
    qint64 secs = std::llround(fraction * kSecondsPerDay);
    qint64 dayNumber = static_cast<qint64>(days);
    if (secs >= 86400) {
        secs -= 86400;
        dayNumber += dt < 0 ? -1 : 1;
    }
    date = QDate::fromJulianDay(kBaseJulianDay + dayNumber);
    seconds = static_cast<int>(secs);
    return date.isValid();
}

double JoinValue(const QDate& date, int seconds)
{
    const double days = static_cast<double>(date.toJulianDay() - kBaseJulianDay);
    const double fraction = seconds / kSecondsPerDay;
    // Before the base date the time is subtracted, to keep day and time apart as SplitValue reads
    // them: 28 December 1899, 18:00 is -2 - 0.75 = -2.75.
    return days < 0 ? days - fraction : days + fraction;
}

QString TwoDigits(int n)
{
    return QString::asprintf("%02d", n);
}

} // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return FromQDateTime(QDateTime::currentDateTime());
}

// Returns 0 for success and 1 for refusal, the reverse of a bool.
int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const bool timeOk = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (!date.isValid() || year < 100 || year > 9999 || !timeOk) {
        // The value 0 is also a real moment, the base date at midnight, so only the status tells a
        // refusal from it.
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    m_dt = JoinValue(date, hour * 3600 + minute * 60 + second);
    m_status = valid;
    return 0;
}

QDateTime COleDateTime::ToQDateTime() const
{
    QDate date;
    int seconds = 0;
    if (m_status != valid || !SplitValue(m_dt, date, seconds))
        return {};
    return QDateTime(date, QTime(0, 0).addSecs(seconds));
}

COleDateTime COleDateTime::FromQDateTime(const QDateTime& dateTime)
{
    COleDateTime value;
    const QTime time = dateTime.time();
    // Milliseconds are dropped. An invalid QDateTime has no valid date to give, so SetDateTime
    // refuses it and the result is marked invalid.
    value.SetDateTime(dateTime.date().year(), dateTime.date().month(), dateTime.date().day(), time.hour(),
                      time.minute(), time.second());
    return value;
}

int COleDateTime::GetYear() const
{
    const QDateTime dt = ToQDateTime();
    // -1 marks a missing value because 0 would not do for every part: midnight has hour 0.
    return dt.isValid() ? dt.date().year() : -1;
}

int COleDateTime::GetMonth() const
{
    const QDateTime dt = ToQDateTime();
    return dt.isValid() ? dt.date().month() : -1;
}

int COleDateTime::GetDay() const
{
    const QDateTime dt = ToQDateTime();
    return dt.isValid() ? dt.date().day() : -1;
}

int COleDateTime::GetHour() const
{
    const QDateTime dt = ToQDateTime();
    return dt.isValid() ? dt.time().hour() : -1;
}

int COleDateTime::GetMinute() const
{
    const QDateTime dt = ToQDateTime();
    return dt.isValid() ? dt.time().minute() : -1;
}

int COleDateTime::GetSecond() const
{
    const QDateTime dt = ToQDateTime();
    return dt.isValid() ? dt.time().second() : -1;
}

QString COleDateTime::Format(const QString& format) const
{
    const QDateTime dt = ToQDateTime();
    if (!dt.isValid())
        return {};
    QString out;
    out.reserve(format.size() + 4);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A percent sign at the very end has no code after it and is copied as it stands.
        if (c != u'%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const QChar code = format[++i];
        switch (code.unicode()) {
        case u'd':
            out += TwoDigits(dt.date().day());
            break;
        case u'm':
            out += TwoDigits(dt.date().month());
            break;
        case u'Y':
            out += QString::number(dt.date().year());
            break;
        case u'y':
            out += TwoDigits(dt.date().year() % 100);
            break;
        case u'H':
            out += TwoDigits(dt.time().hour());
            break;
        case u'M':
            out += TwoDigits(dt.time().minute());
            break;
        case u'S':
            out += TwoDigits(dt.time().second());
            break;
        case u'%':
            out += u'%';
            break;
        default:
            // An unknown code is kept together with its percent sign, so "%j" comes out as "%j".
            out += u'%';
            out += code;
            break;
        }
    }
    return out;
}

bool COleDateTime::ParseDateTime(const QString& text)
{
    // Day before month before year; '.', '/' and '-' separate the date, ':' the time. Two-digit years
    // follow the usual window: 00-29 are 2000-2029, 30-99 are 1930-1999.
    static const QRegularExpression kForm(
        QStringLiteral(R"(^\s*(?:(\d{1,2})[./-](\d{1,2})(?:[./-](\d{1,4}))?)?\s*)"
                       R"((?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = kForm.match(text);
    const bool hasDate = m.hasMatch() && !m.captured(1).isEmpty();
    const bool hasTime = m.hasMatch() && !m.captured(4).isEmpty();
    // Both halves of the form are optional, so a blank text matches it too and is refused only
    // here.
    if (!hasDate && !hasTime) {
        m_dt = 0.0;
        m_status = invalid;
        return false;
    }
    // A time without a date falls on the base date, which leaves just the fraction: "06:00"
    // becomes 0.25.
    int year = 1899, month = 12, day = 30;
    if (hasDate) {
        day = m.captured(1).toInt();
        month = m.captured(2).toInt();
        if (m.captured(3).isEmpty()) {
            // Day and month alone mean the current year, so "29.2" is accepted only in a leap
            // year.
            year = QDate::currentDate().year();
        } else {
            year = m.captured(3).toInt();
            // The number of digits decides, not the value: "24" becomes 2024 and "95" becomes
            // 1995, while "0024" stays 24 and is refused by SetDateTime as a year below 100.
            if (m.captured(3).size() <= 2)
                year += year < 30 ? 2000 : 1900;
        }
    }
    const int hour = hasTime ? m.captured(4).toInt() : 0;
    const int minute = hasTime ? m.captured(5).toInt() : 0;
    const int second = hasTime && !m.captured(6).isEmpty() ? m.captured(6).toInt() : 0;
    // The form checks only digits and separators; "31.2.2024" or "25:00" gets this far and is
    // refused by SetDateTime.
    return SetDateTime(year, month, day, hour, minute, second) == 0;
}
