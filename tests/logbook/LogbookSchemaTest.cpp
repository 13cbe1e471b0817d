#include "logbook/LogbookSchema.h"
#include "logbook/RawLogbook.h"
#include "support/TempLogbook.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

// The younger tables are looked for before they are read or written: in any case, as the engine finds
// tables, and never a view, which a statement for a table cannot write.
TEST(LogbookSchemaTest, HasTableFindsATableInAnyCaseAndNoView)
{
    CTempLogbook log;
    log.Exec(QStringLiteral("DROP TABLE Serien"));
    log.Exec(QStringLiteral("CREATE TABLE Notizen (Text TEXT)"));
    log.Exec(QStringLiteral("CREATE VIEW Sicht AS SELECT ID FROM Formular"));
    // The file holds what the program would not open; the probe itself looks at any connection.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(log.Path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    const struct
    {
        const char* name;
        bool bTable;
    } cases[] = {
        {"Formular", true}, {"formular", true}, {"SCHUESSE", true}, {"Notizen", true},
        {"Serien", false},  {"Sicht", false},   {"Formula", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLogbookSchema::HasTable(db, c.name), c.bTable) << c.name;
    sqlite3_close(db);
}

// A trigger runs statements of its own on every save (one that deletes empties the log book at the next
// entry); a view, a table or an index of another program is nothing the program keeps. The file is
// refused at the open, naming what it holds, whatever the object does; what the engine itself makes
// is the engine's.
TEST(LogbookSchemaTest, AnObjectTheProgramDoesNotMakeIsRefusedAtTheOpenByName)
{
    struct SCase
    {
        QString what;
        QString sql;
        QString named; // in the refusal; empty when the file is to be opened
    };
    std::vector<SCase> cases;
    for (const char* table :
         {"Formular", "Disziplin", "Standard", "Waffen", "Serien", "Scheiben", "Schuesse", "Sicherung"}) {
        const QString name = QString::fromLatin1(table);
        cases.push_back(
            {QStringLiteral("a trigger that empties [%1]").arg(name),
             QStringLiteral("CREATE TRIGGER leeren AFTER INSERT ON %1 BEGIN DELETE FROM %1; END").arg(name),
             QStringLiteral("den Trigger \"leeren\" an der Tabelle [%1]").arg(name)});
    }
    cases.push_back({QStringLiteral("a trigger that only looks"),
                     QStringLiteral("CREATE TRIGGER schauen AFTER UPDATE ON Formular BEGIN SELECT 1; END"),
                     QStringLiteral("den Trigger \"schauen\" an der Tabelle [Formular]")});
    cases.push_back({QStringLiteral("a view"), QStringLiteral("CREATE VIEW Sicht AS SELECT ID FROM Formular"),
                     QStringLiteral("die Sicht \"Sicht\"")});
    cases.push_back({QStringLiteral("a table of another program"),
                     QStringLiteral("CREATE TABLE Notizen (Text TEXT)"),
                     QStringLiteral("die Tabelle \"Notizen\"")});
    cases.push_back({QStringLiteral("an index of another program"),
                     QStringLiteral("CREATE INDEX Eigen ON Formular (Prio)"),
                     QStringLiteral("den Index \"Eigen\" an der Tabelle [Formular]")});
    cases.push_back({QStringLiteral("the engine's statistics"), QStringLiteral("ANALYZE"), {}});
    cases.push_back(
        {QStringLiteral("an own index under another case"), QStringLiteral("REINDEX formulardatum"), {}});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        CTempLogbook log;
        log.Exec(c.sql);
        CRawLogbook book;
        QString error;
        const bool bOpened = book.Open(log.Path(), error);
        EXPECT_EQ(bOpened, c.named.isEmpty()) << error.toStdString();
        if (!c.named.isEmpty()) {
            EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
            EXPECT_TRUE(error.contains(log.Path())) << error.toStdString();
            EXPECT_EQ(book.OpenError(), SQLITE_NOTADB);
        }
    }
}
