#pragma once

#include "dao/DaoException.h"
#include "logbook/CompleteSet.h"

#include <QString>
#include <optional>
#include <vector>

class COwnerDrawListCtrl;

// The rows of a list of entries, read as the list needs them: a refill reads only the keys of the
// entries a record set selects, in its order, and a row's texts are read when the list first shows
// it. A refill costs the same for the rows on the screen whether the log book holds a hundred entries
// or a million.
class CEntryListRows
{
public:
    // What a column shows.
    enum Field { Nr, Datum, Veranstaltung, Anlage, Disziplin, Ergebnis, Bemerkung };

    explicit CEntryListRows(std::vector<Field> columns);

    // The fields of a dialog's column table, whose rows each carry theirs in a member `field`.
    template <class TColumn, std::size_t N> static std::vector<Field> FieldsOf(const TColumn (&columns)[N])
    {
        std::vector<Field> fields;
        for (const TColumn& column : columns)
            fields.push_back(column.field);
        return fields;
    }

    // Reads the keys of the entries set selects with its filter and sort and makes list a virtual list
    // of them; set is closed afterwards. The keys read before a failure stay listed, and the failure
    // comes back for the caller to show once the list is drawn.
    std::optional<CDaoException> Fill(COwnerDrawListCtrl& list, CCompleteSet& set);

    const std::vector<qint64>& Keys() const { return m_vKeys; }

private:
    void ReadRows(int nFirst, int nCount, std::vector<std::vector<QString>>& rows);

    std::vector<Field> m_columns;
    std::vector<qint64> m_vKeys;
    // Reads the rows the list shows; never opened, so it never keeps a query running.
    CCompleteSet m_RowSet;
};
