#include "controls/EntryListRows.h"

#include "controls/OwnerDrawListCtrl.h"
#include "dao/OleDateTime.h"
#include "logbook/Score.h"

CEntryListRows::CEntryListRows(std::vector<Field> columns) : m_columns(std::move(columns))
{
}

std::optional<CDaoException> CEntryListRows::Fill(COwnerDrawListCtrl& list, CCompleteSet& set)
{
    list.DeleteAllItems();
    std::vector<qint64> keys;
    std::optional<CDaoException> failure;
    try {
        if (set.IsOpen())
            set.Close();
        set.ReadKeys(keys);
    } catch (const CDaoException& e) {
        // The next refill runs the query again.
        failure = e;
    }
    set.Close();
    // A fresh reader for the fresh keys: nothing read for the list before stays.
    m_RowSet.Close();
    m_vKeys = std::move(keys);
    list.SetItemCountEx(int(m_vKeys.size()),
                        [this](int nFirst, int nCount, std::vector<std::vector<QString>>& rows) {
                            ReadRows(nFirst, nCount, rows);
                        });
    return failure;
}

void CEntryListRows::ReadRows(int nFirst, int nCount, std::vector<std::vector<QString>>& rows)
{
    bool bFailed = false;
    for (int i = nFirst; i < nFirst + nCount && i >= 0 && i < int(m_vKeys.size()); ++i) {
        const qint64 nKey = m_vKeys[std::size_t(i)];
        std::vector<QString> row(m_columns.size());
        // A row gone since the refill (deleted by another program) shows its key and nothing else; so
        // do the rest of a page once one read fails, rather than wait on a locked file row after row.
        // The list is painting: no message here, the next refill reports what is wrong.
        bool bRead = false;
        if (!bFailed) {
            try {
                bRead = m_RowSet.ReadRow(nKey);
            } catch (const CDaoException&) {
                bFailed = true;
            }
        }
        for (std::size_t nCol = 0; nCol < m_columns.size(); ++nCol) {
            if (m_columns[nCol] == Nr) {
                row[nCol] = QString::number(nKey);
                continue;
            }
            if (!bRead)
                continue;
            switch (m_columns[nCol]) {
            case Nr:
                break;
            case Datum:
                row[nCol] = FormatListDate(m_RowSet.m_Datum);
                break;
            case Veranstaltung:
                row[nCol] = m_RowSet.m_Veranstaltung;
                break;
            case Anlage:
                row[nCol] = m_RowSet.m_Anlage;
                break;
            case Disziplin:
                row[nCol] = m_RowSet.m_Disziplin;
                break;
            case Ergebnis:
                row[nCol] = FormatScoreColumn(m_RowSet.m_Ergebnis);
                break;
            case Bemerkung:
                row[nCol] = m_RowSet.m_Bemerkung;
                break;
            }
        }
        rows.push_back(std::move(row));
    }
}
