#include "dao/OleDateTime.h"

#include <QRegularExpression>
#include <cmath>

namespace {

constexpr qint64 kBaseJulianDay = 2415019; // 30 December 1899
constexpr qint64 kSecondsPerDay = 86400;
constexpr double kMinDays = -657434.0; // 1 January 100
constexpr double kMaxDays = 2958466.0; // 1 January 10000, the first day no longer allowed

// A value taken apart: its calendar day and the seconds into that day. The parts are computed on the
// calendar alone, never through the local time zone, so a time that a clock change skips or repeats
// (02:30 on the last Sunday of March in Germany) still has its hour.
struct Parts
{
    QDate date;
    int seconds = 0;
};

// Negative values count their days backwards from the base date but their time forwards, so -1.25 is
// 29 December 1899, 06:00. The time is rounded to the nearest second.
bool SplitValue(double dt, Parts& parts)
{
    // Before the base date the day counts backwards and its time forwards, so every number above the
    // day before 1 January 100 (-657434.5 is that day, 12:00) lies in the calendar.
    if (!std::isfinite(dt) || dt <= kMinDays - 1.0 || dt >= kMaxDays)
        return false;
    const double days = std::trunc(dt);
    qint64 dayNumber = static_cast<qint64>(days);
    qint64 secs = std::llround(std::fabs(dt - days) * static_cast<double>(kSecondsPerDay));
    // The time runs forwards on either side of the base date, so a time rounded up to midnight is
    // the start of the next calendar day, before the base date as after it.
    if (secs >= kSecondsPerDay) {
        secs -= kSecondsPerDay;
        ++dayNumber;
    }
    parts.date = QDate::fromJulianDay(kBaseJulianDay + dayNumber);
    parts.seconds = static_cast<int>(secs);
    // Rounding up the last second of 31 December 9999 would leave the range.
    return parts.date.isValid() && parts.date.year() >= 100 && parts.date.year() <= 9999;
}

double JoinValue(const QDate& date, int seconds)
{
    const double days = static_cast<double>(date.toJulianDay() - kBaseJulianDay);
    const double fraction = seconds / static_cast<double>(kSecondsPerDay);
    return days < 0 ? days - fraction : days + fraction;
}

QString Digits(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

} // namespace

COleDateTime::COleDateTime(double dt) : m_dt(dt)
{
    Parts parts;
    if (!SplitValue(dt, parts))
        m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return FromQDateTime(QDateTime::currentDateTime());
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const bool timeOk = hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
    if (!date.isValid() || year < 100 || year > 9999 || !timeOk) {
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
    Parts parts;
    if (m_status != valid || !SplitValue(m_dt, parts))
        return {};
    return QDateTime(parts.date, QTime(0, 0).addSecs(parts.seconds));
}

COleDateTime COleDateTime::FromQDateTime(const QDateTime& dateTime)
{
    COleDateTime value;
    if (!dateTime.isValid()) {
        value.m_status = invalid;
        return value;
    }
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    value.SetDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
    return value;
}

namespace {

// The parts of a valid value, or nothing.
bool PartsOf(const COleDateTime& value, Parts& parts)
{
    return value.m_status == COleDateTime::valid && SplitValue(value.m_dt, parts);
}

} // namespace

int COleDateTime::GetYear() const
{
    Parts parts;
    return PartsOf(*this, parts) ? parts.date.year() : -1;
}

int COleDateTime::GetMonth() const
{
    Parts parts;
    return PartsOf(*this, parts) ? parts.date.month() : -1;
}

int COleDateTime::GetDay() const
{
    Parts parts;
    return PartsOf(*this, parts) ? parts.date.day() : -1;
}

int COleDateTime::GetHour() const
{
    Parts parts;
    return PartsOf(*this, parts) ? parts.seconds / 3600 : -1;
}

int COleDateTime::GetMinute() const
{
    Parts parts;
    return PartsOf(*this, parts) ? parts.seconds / 60 % 60 : -1;
}

int COleDateTime::GetSecond() const
{
    Parts parts;
    return PartsOf(*this, parts) ? parts.seconds % 60 : -1;
}

bool COleDateTime::GetParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const
{
    Parts parts;
    if (!PartsOf(*this, parts))
        return false;
    parts.date.getDate(&year, &month, &day);
    hour = parts.seconds / 3600;
    minute = parts.seconds / 60 % 60;
    second = parts.seconds % 60;
    return true;
}

bool COleDateTime::GetTime(int& hour, int& minute, int& second) const
{
    if (m_status != valid)
        return false;
    qint64 secs = 0;
    if (m_dt > kMinDays && m_dt < kMaxDays - 1.0) {
        // Every such value is a day of the calendar, also when its time rounds up to the next day; the
        // seconds are taken as SplitValue takes them.
        const double days = std::trunc(m_dt);
        secs = std::llround(std::fabs(m_dt - days) * static_cast<double>(kSecondsPerDay));
        if (secs >= kSecondsPerDay)
            secs -= kSecondsPerDay;
    } else {
        Parts parts;
        if (!PartsOf(*this, parts))
            return false;
        secs = parts.seconds;
    }
    hour = int(secs / 3600);
    minute = int(secs / 60 % 60);
    second = int(secs % 60);
    return true;
}

QString COleDateTime::Format(const QString& format) const
{
    Parts parts;
    if (!PartsOf(*this, parts))
        return {};
    QString out;
    out.reserve(format.size() + 4);
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%' || i + 1 == format.size()) {
            out += c;
            continue;
        }
        const QChar code = format[++i];
        switch (code.unicode()) {
        case u'd':
            out += Digits(parts.date.day(), 2);
            break;
        case u'm':
            out += Digits(parts.date.month(), 2);
            break;
        case u'Y':
            // Always four digits, so a date text keeps the length of the date fields' mask.
            out += Digits(parts.date.year(), 4);
            break;
        case u'y':
            out += Digits(parts.date.year() % 100, 2);
            break;
        case u'H':
            out += Digits(parts.seconds / 3600, 2);
            break;
        case u'M':
            out += Digits(parts.seconds / 60 % 60, 2);
            break;
        case u'S':
            out += Digits(parts.seconds % 60, 2);
            break;
        case u'%':
            out += u'%';
            break;
        default:
            out += u'%';
            out += code;
            break;
        }
    }
    return out;
}

bool COleDateTime::ParseDateTime(const QString& text)
{
    // Day before month before year, separated alike by '.', '/' or '-'; hours:minutes[:seconds]; a
    // blank between date and time. A missing year is the current one. Two-digit years follow the
    // usual window of the desktop's date reader: 00-29 are 2000-2029, 30-99 are 1930-1999. Only the
    // digits 0-9 count, so a look-alike digit of another script never becomes a number silently.
    static const QRegularExpression kForm(
        QStringLiteral(R"(^\s*(?:([0-9]{1,2})([./-])([0-9]{1,2})(?:\2([0-9]{1,4}))?(?=\s|$))?\s*)"
                       R"((?:([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = kForm.match(text);
    const bool hasDate = m.hasMatch() && !m.captured(1).isEmpty();
    const bool hasTime = m.hasMatch() && !m.captured(5).isEmpty();
    if (!hasDate && !hasTime) {
        m_dt = 0.0;
        m_status = invalid;
        return false;
    }
    int year = 1899, month = 12, day = 30;
    if (hasDate) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        const QString yearText = m.captured(4);
        if (yearText.isEmpty()) {
            year = QDate::currentDate().year();
        } else {
            year = yearText.toInt();
            if (yearText.size() <= 2)
                year += year < 30 ? 2000 : 1900;
        }
    }
    const int hour = hasTime ? m.captured(5).toInt() : 0;
    const int minute = hasTime ? m.captured(6).toInt() : 0;
    const int second = hasTime && !m.captured(7).isEmpty() ? m.captured(7).toInt() : 0;
    return SetDateTime(year, month, day, hour, minute, second) == 0;
}

QString FormatListDate(const COleDateTime& datum)
{
    if (datum.m_dt == 0.0 || datum.GetStatus() != COleDateTime::valid)
        return QStringLiteral("01.01.1998");
    return datum.Format(QStringLiteral("%d.%m.%Y"));
}
