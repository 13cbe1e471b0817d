#pragma once

#include "data/OleDateTime.h"

#include <QDate>
#include <QString>

// A range of days as a user writes it in German: "01.01.2024-31.03.2024", a day "05.03.2024", a month
// "03.2024", a year "2024", or an open end "ab 01.01.2024", "bis 31.12.2023" (each end may itself be a
// day, a month or a year). Both ends belong to the range.
class CDateRange
{
public:
    // Reads text; false, with the range unchanged, for a text that is none of the forms above or whose
    // end lies before its start.
    bool Parse(const QString& text);

    // Whether the day of a stored date lies in the range. An entry without a date (the value 0, a null
    // or an invalid value) lies in no range.
    bool Contains(const COleDateTime& datum) const;

    QDate First() const { return m_first; } // null: no lower end
    QDate Last() const { return m_last; }   // null: no upper end

private:
    QDate m_first;
    QDate m_last;
};
