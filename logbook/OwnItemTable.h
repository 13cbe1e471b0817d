#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "logbook/ItemNames.h"

struct sqlite3;
class CRawLogbook;
class CSqlStatement;

// What the tables of the shooter's own items ([Waffen], [Scheiben]) do alike. Each shares a sheet
// column's number space with a fixed list: own items are numbered after it, a number is never given
// twice, and a name is taken only once, regardless of letter case. Everything here runs on a connection
// inside the caller's transaction and throws CDaoException.
class COwnItemTable
{
public:
    // One own item by number and name, as the name check needs it.
    using SNamed = QPair<long, QString>;

    // Two names are the same when they differ only in letter case, umlauts included ("ÄRA" and "ära"),
    // or in how a composed letter is stored. The engine's NOCASE knows only A to Z, so the comparison
    // is ours.
    static QString NameKey(const QString& name);

    // Refuses an empty name and one that another item has, own or of the fixed list; nNummer is the
    // item being changed, which may keep its own name in another spelling. strNoun names the kind in
    // the messages ("Waffe", "Scheibe"; both read with "eine").
    static void RequireFreeName(const QString& name, long nNummer, const QStringList& fixed,
                                const QList<SNamed>& own, const QString& strNoun);

    // Sets the table's sequence so that the next number lies above the fixed list (nLastFixed) and
    // above every number a sheet already carries in sheetColumn: an old sheet would otherwise name the
    // new item. That also covers a file whose sequence lost its row (a copy made table by table), which
    // would otherwise start again at 1, an item of the fixed list.
    static void RaiseSequence(sqlite3* db, const char* table, const char* sheetColumn, long nLastFixed);

    // How many position sheets carry nNummer in sheetColumn.
    static qint64 CountSheets(sqlite3* db, const char* sheetColumn, long nNummer);

    // What tells one table of own items from the other.
    struct SKind
    {
        const char* table;       // "Waffen"
        const char* sheetColumn; // the sheets' column that carries the number: "Waffe"
        CItemNames::List list;   // the fixed list the numbers follow
        long nFirstOwn;          // the first number after it
        const char* noun;        // "Waffe", read with "die" and "eine"
        const char* plural;      // "Waffen"
    };

    // Refuses a number of the fixed list and one that names no item of own; the name of the item.
    static QString RequireOwn(const SKind& kind, long nNummer, const QList<SNamed>& own);

    // Each of these runs in a transaction of its own on the shared connection (or becomes part of the
    // caller's) and refuses what RequireOwn refuses.
    // Marks own item nNummer as retired or in use again.
    static void SetRetired(const SKind& kind, long nNummer, bool bRetired);
    // Deletes own item nNummer unless a sheet carries it; then the refusal counts the sheets and points
    // to retiring it. Counted inside the transaction that deletes, so no sheet can take the item in
    // between.
    static void Remove(const SKind& kind, long nNummer);
    // How many position sheets carry nNummer, for any number.
    static qint64 UsageCount(const SKind& kind, long nNummer);

    // What a kind writes of one item besides the name checks, which are the same for every kind.
    struct SWrite
    {
        const char* createTable; // the statements that make the table on the first item
        const char* insert;      // INSERT with the name as ?1 and the values after it
        const char* update;      // UPDATE with the name as ?1, the values after it, the number last
        int nNumberBind;         // the place of the number in update
        // Binds the (trimmed) name as ?1 and the item's values after it.
        std::function<void(CSqlStatement&)> bind;
        // Refuses values the kind does not take; runs after the name is checked. May be empty.
        std::function<void()> check;
    };
    // Adds an item named name (trimmed), making the table on the first; returns its number. The
    // table, the check of the name and the row land together or not at all, so two programs on one
    // file cannot both take a name.
    static long Add(const SKind& kind, const QString& name, const SWrite& write);
    // Changes own item nNummer to the name and values write binds.
    static void Change(const SKind& kind, long nNummer, const QString& name, const SWrite& write);

    // Opens the log book at path on a connection of its own, or throws why it cannot.
    static void OpenFile(CRawLogbook& logbook, const QString& path);

private:
    static QList<SNamed> ReadNamed(sqlite3* db, const SKind& kind);
};
