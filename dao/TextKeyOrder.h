#pragma once

#include <QtGlobal>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Puts the keys of many rows into the German text order of one of their columns, ties by key, as
// "ORDER BY jet_sortkey(column), rowid" does, without the engine's sorter: a log book has few distinct
// texts in a column (a few hundred events among a million entries), so each text's sort key is made
// once and the rows are placed by counting, in one pass. Rows may come in any order; those of one
// text in key order, as an index on the column gives them, need no sorting at all.
class CTextKeyOrder
{
public:
    // A row's key and its column's text; utf8 nullptr for NULL, which sorts before every text.
    void Add(qint64 nKey, const unsigned char* utf8, std::size_t length);

    // The keys in that order, ascending or descending in text and key alike.
    std::vector<qint64> Keys(bool bDescending) const;

private:
    // Looks texts up by a view of the engine's memory: no copy for the many rows whose text is known.
    struct SHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    std::unordered_map<std::string, int, SHash, std::equal_to<>> m_distinct; // text -> index in m_texts
    std::vector<const std::string*> m_texts;
    std::vector<qint64> m_keys;
    std::vector<int> m_textOf; // per row: the index of its text, -1 for NULL
};
