#pragma once

#include <QByteArray>

// A long binary column's value. The log book carries three of them per entry without ever looking
// inside; an absent value is empty.
class CLongBinary
{
public:
    qsizetype GetSize() const { return m_Data.size(); }
    bool operator==(const CLongBinary& other) const = default;

    QByteArray m_Data;
};
