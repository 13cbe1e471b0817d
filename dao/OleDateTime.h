#pragma once

#include <QDateTime>
#include <QString>

// A date and time as the log book stores it: days since 30 December 1899 as a double, the time of day
// as its fraction. 0 is the base date itself and stands for "no date" in the entry lists.
class COleDateTime
{
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    // A value outside 1 January 100 to 31 December 9999 (or not a number) is invalid.
    COleDateTime(double dt);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    static COleDateTime GetCurrentTime();

    // Sets the value from its parts; an impossible date or time leaves the value invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    void SetStatus(DateTimeStatus status) { m_status = status; }
    DateTimeStatus GetStatus() const { return m_status; }

    // The parts of a valid value; -1 (AFX_OLE_DATETIME_ERROR) for one that is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    // All parts of a valid value in one go, for an export that writes millions of them; false, with
    // the parts unchanged, for a value that is not valid.
    bool GetParts(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
    // The time of day alone, the same as GetHour, GetMinute and GetSecond give, without working out the
    // day for a value well inside the calendar.
    bool GetTime(int& hour, int& minute, int& second) const;

    // strftime-like: %d %m %Y %y %H %M %S and %% are understood, other characters are copied. %Y
    // always gives four digits. A value that is not valid formats as an empty text.
    QString Format(const QString& format) const;

    // Reads a date, a time or both in the German order (day.month.year or day/month/year, then
    // hours:minutes[:seconds]). On success the value is valid and true is returned; otherwise the
    // status becomes invalid and false is returned. A text with only a time lies on the base date.
    bool ParseDateTime(const QString& text);

    QDateTime ToQDateTime() const;
    static COleDateTime FromQDateTime(const QDateTime& dateTime);

    operator double() const { return m_dt; }
    bool operator==(const COleDateTime& other) const = default;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;
};

// The entry lists' form of a date, "%d.%m.%Y" (05.03.2001); a missing date (the value 0) and one that
// is not valid show as the program's base date "01.01.1998".
QString FormatListDate(const COleDateTime& datum);
