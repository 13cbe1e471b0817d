#pragma once

#include <QtGlobal>

// Names one row of a record set's table for as long as the row exists (its rowid).
class CDaoBookmark
{
public:
    CDaoBookmark() = default;
    explicit CDaoBookmark(qint64 nRowId) : m_nRowId(nRowId), m_bValid(true) {}

    bool IsValid() const { return m_bValid; }
    qint64 RowId() const { return m_nRowId; }
    bool operator==(const CDaoBookmark& other) const = default;

private:
    qint64 m_nRowId = 0;
    bool m_bValid = false;
};
