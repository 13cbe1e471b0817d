#include "logbook/LogbookSchema.h"
#include "logbook/RawLogbook.h"
#include "support/TempLogbook.h"

#include <gtest/gtest.h>

// The younger tables are looked for before they are read or written: in any case, as the engine finds
// tables, and never a view, which a statement for a table cannot write.
TEST(LogbookSchemaTest, HasTableFindsATableInAnyCaseAndNoView)
{
    CTempLogbook log;
    log.Exec(QStringLiteral("DROP TABLE Serien"));
    log.Exec(QStringLiteral("CREATE TABLE Notizen (Text TEXT)"));
    log.Exec(QStringLiteral("CREATE VIEW Sicht AS SELECT ID FROM Formular"));
    CRawLogbook book;
    QString error;
    ASSERT_TRUE(book.Open(log.Path(), error)) << error.toStdString();
    const struct
    {
        const char* name;
        bool bTable;
    } cases[] = {
        {"Formular", true}, {"formular", true}, {"SCHUESSE", true}, {"Notizen", true},
        {"Serien", false},  {"Sicht", false},   {"Formula", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CLogbookSchema::HasTable(book.Handle(), c.name), c.bTable) << c.name;
}
