#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// Turns the three kinds of text the program hands to a record set into SQL that SQLite runs:
//   criteria and filters  conditions joined by " AND ", each one of
//                           "[Column] Like 'pattern'"   a single quote of the pattern written twice
//                           "[Column] = 123"            a whole number, optionally negative
//                           "[Column] >= #01/31/2024#"  a date as Jet writes it, month first, four-digit
//                                                       year; it stands for the stored value of that
//                                                       day at 00:00 (days since 30.12.1899)
//                         with the comparisons =, <>, <, <=, > and >= and a whole number or a date on
//                         the right. A text column takes only Like and "= number".
//   sort texts            "[Column]" or "[Column] DESC"
// The reading is strict: a column must be one the record set binds, every value becomes a bound
// parameter, and anything else (a second statement, a comment, a subquery, two sort columns, ...)
// throws a CDaoException before any of it reaches the engine.
class CJetCriteria
{
public:
    struct Column
    {
        QString strName;
        bool bText; // text columns sort in the German order, the others by value
    };
    // Finds a bound column by name, in any case; nullptr for an unknown one.
    using ColumnLookup = std::function<const Column*(const QString&)>;

    // An SQL condition with "?" placeholders; the values to bind are appended to binds in order.
    static QString TranslateCondition(const QString& text, const ColumnLookup& lookup, QVariantList& binds);

    // A sort as read: one column, ascending or descending.
    struct Sort
    {
        Column column;
        bool bDescending = false;
    };
    static Sort ReadSort(const QString& text, const ColumnLookup& lookup);

    // The ORDER BY list. Rows that are equal in the order keep the order of their keys (rowid), in
    // the same direction, so a list is always the same for the same data.
    static QString TranslateSort(const QString& text, const ColumnLookup& lookup);
};
