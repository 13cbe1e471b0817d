#pragma once

#include "dao/OleDateTime.h"

#include <QDate>
#include <QString>

// A range of days as a user writes it in German:
//   a day          "05.03.2024" or "5.3.24"
//   a month        "03.2024" or "3.2024" (the year always with four digits: "3.24" could as well be
//                  meant as the 3rd of some month)
//   a year         "2024"
//   a range        "01.01.2024-31.03.2024", "1.1.24 - 31.3.24"; each end a day, a month or a year
//   an open end    "ab 01.01.2024", "bis 31.12.2023", ">=01.01.2024", "<= 31.12.2023"; the end may
//                  again be a day, a month or a year
// A year of two digits lies between 1930 and 2029: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to
// 1999. Both ends belong to the range. Every day lies in the years 1900 to 9999: an earlier one is a
// typing error (15.01.0001), and no log book of a living shooter goes back further.
class CDateRange
{
public:
    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 9999;

    // Reads text; false, with the range unchanged, for a text that is none of the forms above, names
    // a day that does not exist (29.02.2023) or lies outside the years above, or whose end lies
    // before its start.
    bool Parse(const QString& text);

    // What to tell the user who typed text that Parse refused: the forms it takes (for a day outside
    // the years above, first the years), or, for a range that ends before it starts, just that.
    static QString FormsMessage(const QString& text);

    // Whether the day of a stored date lies in the range. An entry without a date (the value 0 or
    // below, a null or an invalid value) lies in no range.
    bool Contains(const COleDateTime& datum) const;

    // The same test as a record-set filter on column (such as "[Datum]"), made only of literals
    // formatted here: "[Datum] >= #01/01/2024# AND [Datum] < #01/01/2025#". The upper bound is the
    // day after the last one, so a stored time of day still counts.
    QString Condition(const QString& column) const;

    QDate First() const { return m_first; } // null: no lower end
    QDate Last() const { return m_last; }   // null: no upper end

private:
    QDate m_first;
    QDate m_last;
};
