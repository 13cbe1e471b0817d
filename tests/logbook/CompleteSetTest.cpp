/*
 * Runs CCompleteSet against the table Formular of a temporary SQLite logbook: opening, walking,
 * searching, adding, editing and deleting. Rows are mostly prepared through log, and results are
 * read back with plain SQL besides the set's own members, so a wrong write cannot be hidden by an
 * equally wrong read. A set takes m_strFilter and m_strSort at Open and shows the current row in
 * its m_ members. A change runs from Edit or AddNew over the members to Update. The record sets
 * share one connection, held by CDaoWorkspace.
 */
#include "logbook/CompleteSet.h"
#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "support/TempLogbook.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class CompleteSetTest : public ::testing::Test
{
protected:
    // Collects keys from the current row onwards, not from the first, and leaves the set at its
    // end. A caller that wants another walk has to reposition or reopen the set.
    std::vector<long> Walk(CCompleteSet& set)
    {
        std::vector<long> ids;
        for (; !set.IsEOF(); set.MoveNext())
            ids.push_back(set.m_ID);
        return ids;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own logbook and
    // can count on small keys such as 2 or 3.
    CTempLogbook log;
};

} // namespace

TEST_F(CompleteSetTest, NamesItsTableFileAndSixteenColumns)
{
    CCompleteSet set;
    EXPECT_STREQ(set.GetRuntimeClassName(), "CCompleteSet");
    EXPECT_EQ(set.GetDefaultDBName(), QStringLiteral("Zheft.mdb"));
    EXPECT_EQ(set.GetDefaultSQL(), QStringLiteral("[Formular]"));
    EXPECT_FALSE(set.IsOpen());
    EXPECT_EQ(set.m_ID, 0);
    EXPECT_EQ(set.m_Datum.m_dt, 0.0);
    EXPECT_EQ(set.m_Datum.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(set.m_rsKniend.m_Uhrzeit.GetStatus(), COleDateTime::valid);
    set.Open();
    // Without m_strSort the statement still orders by rowid, which gives an unsorted walk a
    // defined order. The bracketed table name arrives in double quotes.
    EXPECT_EQ(
        set.GetSQL(),
        QStringLiteral("SELECT rowid, \"ID\", \"Veranstaltung\", \"Disziplin\", \"Anlage\", "
                       "\"Datum\", \"Koerpergewicht\", \"Bemerkung\", \"Resultate\", "
                       "\"Schussrichtung\", \"Distanz\", \"Ergebnis\", \"Bedingung\", "
                       "\"Liegend\", \"Stehend\", \"Kniend\", \"Prio\" FROM \"Formular\" ORDER BY rowid"));
}

TEST_F(CompleteSetTest, WalksTheRowsOfItsFilterInItsOrder)
{
    const long a = long(log.AddEntry(QStringLiteral("Kreismeisterschaft"), {}, {}, 36000.0));
    const long b = long(log.AddEntry(QStringLiteral("Training"), {}, {}, 38000.0));
    const long c = long(log.AddEntry(QStringLiteral("Bezirksmeisterschaft"), {}, {}, 37000.0));

    CCompleteSet set;
    set.Open();
    EXPECT_EQ(Walk(set), (std::vector<long>{a, b, c})) << "no sort: the order of the keys";
    // The set is closed before filter and sort change, because they go into the statement that
    // Open builds.
    set.Close();
    set.m_strSort = QStringLiteral("[Datum] DESC");
    set.m_strFilter = QStringLiteral("[Veranstaltung] Like '*meister*'");
    set.Open();
    EXPECT_FALSE(set.IsBOF()) << "standing on the first row";
    // The filter drops b, "Training". Of the other two, c with date 37000 comes before a with
    // 36000, because the sort is descending.
    EXPECT_EQ(Walk(set), (std::vector<long>{c, a}));
    EXPECT_THROW(set.MoveNext(), CDaoException) << "past the end";
    set.Close();
    // A closed set reports its end, so a loop on IsEOF does not run at all.
    EXPECT_TRUE(set.IsEOF());
    set.m_strFilter = QStringLiteral("[Veranstaltung] Like 'nichts'");
    set.Open();
    EXPECT_TRUE(set.IsEOF()) << "an empty result stands at the end at once";
    EXPECT_TRUE(set.IsBOF());
}

TEST_F(CompleteSetTest, ReadsEveryColumnAndLongTextsWhole)
{
    // The ending after 10000 characters shows at once whether a long text was cut.
    const QString longText = QString(10000, u'x') + QStringLiteral("Ende");
    log.Exec(
        QStringLiteral("INSERT INTO Formular (Veranstaltung, Disziplin, Anlage, Datum, Koerpergewicht, "
                       "Bemerkung, Resultate, Schussrichtung, Distanz, Ergebnis, Bedingung, Liegend, Prio) "
                       "VALUES ('Kreismeisterschaft', 'KK 3x20', 'Schützenhaus', 37000.5, '72,5 kg', ?1, "
                       "'Max 570\nMoritz 565', 'Nord', '50 m', 1957, 7, ?2, 4)"),
        {longText, QByteArray("\x01\x02\x00\x03", 4)});
    CCompleteSet set;
    set.Open();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_Veranstaltung, QStringLiteral("Kreismeisterschaft"));
    EXPECT_EQ(set.m_Disziplin, QStringLiteral("KK 3x20"));
    EXPECT_EQ(set.m_Anlage, QStringLiteral("Schützenhaus"));
    EXPECT_EQ(set.m_Datum.m_dt, 37000.5);
    EXPECT_EQ(set.m_Koerpergewicht, QStringLiteral("72,5 kg"));
    EXPECT_EQ(set.m_Bemerkung, longText);
    EXPECT_EQ(set.m_Resultate, QStringLiteral("Max 570\nMoritz 565"));
    EXPECT_EQ(set.m_Schussrichtung, QStringLiteral("Nord"));
    EXPECT_EQ(set.m_Distanz, QStringLiteral("50 m"));
    EXPECT_EQ(set.m_Ergebnis, 1957);
    EXPECT_EQ(set.m_Bedingung, 7);
    // The length 4 is given explicitly because the data hold a zero byte, where a plain C string
    // would end.
    EXPECT_EQ(set.m_Liegend.m_Data, QByteArray("\x01\x02\x00\x03", 4));
    // Stehend was left out of the INSERT; its NULL reads as empty data.
    EXPECT_TRUE(set.m_Stehend.m_Data.isEmpty());
    EXPECT_EQ(set.m_Prio, 4);
}

TEST_F(CompleteSetTest, TextsReadBackExactlyAsStoredEveryCharacter)
{
    // Characters that a text decoder likes to drop or change: a leading U+FEFF (taken for a byte-order
    // mark), several of them, a NUL inside the text, blanks at both ends.
    const QString kTexts[] = {
        QStringLiteral("\uFEFFKreismeisterschaft"),
        QStringLiteral("\uFEFF\uFEFFzwei"),
        QStringLiteral("\uFEFF"),
        QStringLiteral("Ende\uFEFF"),
        QString::fromUtf16(u"mit\0Null", 8),
        QStringLiteral("  Blanks  "),
    };
    for (const QString& text : kTexts) {
        log.Exec(QStringLiteral("DELETE FROM Formular"));
        // Once written by another tool, once through the record set itself.
        log.Exec(QStringLiteral("INSERT INTO Formular (Veranstaltung) VALUES (?1)"), {text});
        {
            CCompleteSet set;
            set.Open();
            set.AddNew();
            set.m_Veranstaltung = text;
            set.m_Bemerkung = text;
            set.Update();
        }
        // The comparison happens in the database, so both ways of writing must have stored the
        // same text.
        EXPECT_EQ(log.Count(QStringLiteral("SELECT count(*) FROM Formular WHERE Veranstaltung = ?1"), {text}),
                  2)
            << text.toStdString();
        CCompleteSet set;
        set.Open();
        // The walk follows rowid: row 0 is the one inserted by SQL, with no Bemerkung, and row 1
        // is the one from the record set.
        for (int row = 0; row < 2; ++row, set.MoveNext()) {
            ASSERT_FALSE(set.IsEOF());
            EXPECT_EQ(set.m_Veranstaltung, text) << "row " << row << ": " << text.toStdString();
            EXPECT_EQ(set.m_Bemerkung, row == 1 ? text : QString()) << text.toStdString();
        }
        // The search sees what the list shows: a pattern made from the text read back finds both rows.
        set.Close();
        // replace() changes the string in place, so it works on a copy and text stays whole for
        // the messages. Doubling a single quote keeps it from ending the SQL literal.
        QString pattern = text;
        set.m_strFilter = QStringLiteral("[Veranstaltung] Like '%1*'")
                              .arg(pattern.replace(QStringLiteral("'"), QStringLiteral("''")));
        set.Open();
        EXPECT_EQ(Walk(set).size(), 2u) << text.toStdString();
    }
}

TEST_F(CompleteSetTest, FindFirstMakesTheRowCurrentOrSaysNo)
{
    log.AddEntry(QStringLiteral("eins"));
    const long two = long(log.AddEntry(QStringLiteral("zwei")));
    log.AddEntry(QStringLiteral("drei"));
    CCompleteSet set;
    set.Open();
    EXPECT_TRUE(set.FindFirst(QStringLiteral("[ID] = %1").arg(two)));
    EXPECT_EQ(set.m_Veranstaltung, QStringLiteral("zwei"));
    set.MoveNext();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_Veranstaltung, QStringLiteral("drei")) << "the walk goes on after the found row";
    // A key that does not exist gives false and no exception.
    EXPECT_FALSE(set.FindFirst(QStringLiteral("[ID] = 4711")));

    // Only the rows of the set's own filter are searched.
    set.Close();
    set.m_strFilter = QStringLiteral("[Veranstaltung] Like 'e*'");
    set.Open();
    // Row two is still in the table, but the filter 'e*' lets only "eins" through.
    EXPECT_FALSE(set.FindFirst(QStringLiteral("[ID] = %1").arg(two)));
}

TEST_F(CompleteSetTest, AddedRowGetsItsKeyFromTheDatabase)
{
    log.AddEntry(QStringLiteral("alt"));
    // The deleted row had key 1. On an empty table SQLite would hand out 1 again unless the key is
    // AUTOINCREMENT, so the 2 expected below proves that the counter outlives the row.
    log.Exec(QStringLiteral("DELETE FROM Formular"));
    CCompleteSet set;
    set.Open();
    set.AddNew();
    set.m_Datum = COleDateTime(2001, 3, 1, 0, 0, 0);
    set.m_Veranstaltung = QStringLiteral("Kreismeisterschaft");
    set.m_Anlage = QStringLiteral("Schützenhaus");
    set.m_Ergebnis = 1957;
    set.m_Prio = 2;
    set.Update();
    // Update alone does not make the added row current; going to its bookmark loads the members,
    // including the key the database chose.
    set.SetBookmark(set.GetLastModifiedBookmark());
    EXPECT_EQ(set.m_ID, 2) << "a deleted key is never given again";
    EXPECT_EQ(set.m_Veranstaltung, QStringLiteral("Kreismeisterschaft"));
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Anlage FROM Formular WHERE ID = 2")).toString(),
              QStringLiteral("Schützenhaus"));
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Disziplin FROM Formular WHERE ID = 2")), QVariant(QString()))
        << "an unset text is empty, not absent";
    // Unlike texts, a number and a binary that were not set stay NULL.
    EXPECT_TRUE(log.Value(QStringLiteral("SELECT Bedingung FROM Formular WHERE ID = 2")).isNull());
    EXPECT_TRUE(log.Value(QStringLiteral("SELECT Liegend FROM Formular WHERE ID = 2")).isNull());
}

TEST_F(CompleteSetTest, UpdateWritesOnlyTheColumnsThatChanged)
{
    const long id = long(log.AddEntry(QStringLiteral("Training"), QStringLiteral("Halle")));
    // The three binaries cover a short value, a large one and NULL; none of them may change in an
    // edit that leaves them alone.
    log.Exec(QStringLiteral("UPDATE Formular SET Bedingung = 3, Liegend = ?1, Stehend = ?2, Kniend = NULL"),
             {QByteArray("liegend"), QByteArray(40000, 's')});
    CCompleteSet set;
    set.Open();
    ASSERT_TRUE(set.FindFirst(QStringLiteral("[ID] = %1").arg(id)));
    // Another program changes the range meanwhile; our edit does not touch that column.
    log.Exec(QStringLiteral("UPDATE Formular SET Anlage = 'Neue Halle'"));
    set.Edit();
    set.m_Veranstaltung = QStringLiteral("Kreismeisterschaft");
    set.m_Ergebnis = 955;
    set.Update();
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Veranstaltung FROM Formular")).toString(),
              QStringLiteral("Kreismeisterschaft"));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT Ergebnis FROM Formular")), 955);
    // Writing the whole row from the members read by FindFirst would bring "Halle" back.
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Anlage FROM Formular")).toString(),
              QStringLiteral("Neue Halle"));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT Bedingung FROM Formular")), 3);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Liegend FROM Formular")).toByteArray(), QByteArray("liegend"));
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Stehend FROM Formular")).toByteArray(),
              QByteArray(40000, 's'));
    EXPECT_TRUE(log.Value(QStringLiteral("SELECT Kniend FROM Formular")).isNull());

    // The first Update ended the edit, so a second one has nothing to write and throws.
    EXPECT_THROW(set.Update(), CDaoException) << "Update without Edit or AddNew";
}

TEST_F(CompleteSetTest, DeleteThenMoveFirstAlsoWhenTheLastRowWent)
{
    const long one = long(log.AddEntry(QStringLiteral("eins")));
    const long two = long(log.AddEntry(QStringLiteral("zwei")));
    CCompleteSet set;
    set.Open();
    ASSERT_TRUE(set.FindFirst(QStringLiteral("[ID] = %1").arg(one)));
    set.Delete();
    // After Delete the set stands on no row until it is moved; MoveFirst then reaches the next
    // remaining one.
    EXPECT_THROW(set.Edit(), CDaoException) << "a deleted row is no longer current";
    set.MoveFirst();
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_ID, two);
    set.Delete();
    EXPECT_NO_THROW(set.MoveFirst()) << "an empty set stands at its end";
    EXPECT_TRUE(set.IsEOF());
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 0);
    EXPECT_FALSE(set.FindFirst(QStringLiteral("[ID] = %1").arg(two)));
}

TEST_F(CompleteSetTest, WritingDuringAWalkNeitherSkipsNorRepeatsRows)
{
    // Row i gets key i + 1 and date 36000 + i, so the descending sort visits the keys from 50 down
    // to 1.
    for (int i = 0; i < 50; ++i)
        log.AddEntry(QStringLiteral("Eintrag %1").arg(i), {}, {}, 36000.0 + i);
    CCompleteSet set;
    CCompleteSet other;
    other.Open();
    set.m_strSort = QStringLiteral("[Datum] DESC");
    set.Open();
    std::vector<long> seen;
    for (; !set.IsEOF(); set.MoveNext()) {
        // The key is noted before the row is deleted or changed.
        seen.push_back(set.m_ID);
        if (set.m_ID % 2 == 0) {
            set.Delete();
        } else {
            set.Edit();
            set.m_Datum = COleDateTime(0.5); // would move the row to the end of a live walk
            set.Update();
        }
        // Key 25 is odd, so its own edit is complete here. The added row has the date 1.0, which
        // sorts behind the rows still to come, yet the walk must not meet it.
        if (set.m_ID == 25) { // through another record set on the same connection
            other.AddNew();
            other.m_Veranstaltung = QStringLiteral("neu");
            other.m_Datum = COleDateTime(1.0);
            other.Update();
        }
    }
    std::vector<long> expected;
    for (long id = 50; id >= 1; --id)
        expected.push_back(id);
    EXPECT_EQ(seen, expected);
    // Of 50 rows the 25 with even keys are gone and one was added, which makes 26. The 25 with odd
    // keys carry the date 0.5.
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 26);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular WHERE Datum = 0.5")), 25);
}

TEST_F(CompleteSetTest, AWriteWhileOnTheFirstRowNeitherSkipsNorRepeatsRows)
{
    // A walk still on its first row is settled without reading its rest; it must go on exactly as a
    // walk further in does.
    struct Case
    {
        const char* what;
        // Gets both sets, so a case can write through the walking set itself or through the other
        // one.
        std::function<void(CCompleteSet& set, CCompleteSet& other)> write;
        std::vector<long> expected;
    };
    const Case cases[] = {
        {"first row deleted", [](CCompleteSet& set, CCompleteSet&) { set.Delete(); }, {5, 4, 3, 2, 1}},
        {"first row moved to the end of the order",
         [](CCompleteSet& set, CCompleteSet&) {
             set.Edit();
             set.m_Datum = COleDateTime(0.5);
             set.Update();
         },
         {5, 4, 3, 2, 1}},
        {"a row ahead deleted through another set",
         [](CCompleteSet&, CCompleteSet& other) {
             // ASSERT_TRUE returns from the lambda only; the test goes on and fails at the
             // comparison of the walk.
             ASSERT_TRUE(other.FindFirst(QStringLiteral("[ID] = 3")));
             other.Delete();
         },
         {5, 4, 2, 1}},
    };
    for (const Case& c : cases) {
        log.Exec(QStringLiteral("DELETE FROM Formular"));
        // SQLite keeps the last key given in sqlite_sequence. Without this the second case would
        // get the keys 7 to 12, while the cases count on 1 to 6.
        log.Exec(QStringLiteral("DELETE FROM sqlite_sequence"));
        for (int i = 1; i <= 6; ++i)
            log.AddEntry(QStringLiteral("Eintrag %1").arg(i), {}, {}, 36000.0 + i);
        CCompleteSet other;
        other.Open();
        CCompleteSet set;
        set.m_strSort = QStringLiteral("[Datum] DESC");
        set.Open();
        ASSERT_EQ(set.m_ID, 6) << c.what;
        c.write(set, other);
        // Leaves row 6, on which the write happened, so the expected keys start at 5 or below.
        set.MoveNext();
        EXPECT_EQ(Walk(set), c.expected) << c.what;
    }
}

TEST_F(CompleteSetTest, AfterDeletingAFoundRowTheWalkGoesOnWithTheNextOne)
{
    // The dates fall as the keys rise, from 35999 for key 1 to 35995 for key 5. Sorted by date the
    // order is 5, 4, 3, 2, 1, so 2 and 1 follow the found row 3, whereas in key order 4 and 5 do.
    for (int i = 1; i <= 5; ++i)
        log.AddEntry(QStringLiteral("Eintrag %1").arg(i), {}, {}, 36000.0 - i);
    struct Case
    {
        const char* sort;
        std::vector<long> expected;
    };
    // In key order, and sorted so that the order differs from the keys.
    const Case cases[] = {{"", {4, 5}}, {"[Datum]", {2, 1}}};
    for (const Case& c : cases) {
        CCompleteSet set;
        set.m_strSort = QString::fromLatin1(c.sort);
        set.Open();
        ASSERT_TRUE(set.FindFirst(QStringLiteral("[ID] = 3"))) << c.sort;
        set.Delete();
        set.MoveNext();
        EXPECT_EQ(Walk(set), c.expected) << c.sort;
        log.AddEntry(QStringLiteral("wieder"), {}, {}, 35997.0); // the next case needs five rows again
        // The new row received a fresh key and is put back to 3. Its date 35997 is 36000 - 3, so
        // it also takes the old place in the sorted order.
        log.Exec(QStringLiteral("UPDATE Formular SET ID = 3 WHERE Veranstaltung = 'wieder'"));
    }
}

TEST_F(CompleteSetTest, ClosedSetRefusesWorkAndOneConnectionServesAll)
{
    log.AddEntry(QStringLiteral("eins"));
    {
        CCompleteSet set;
        EXPECT_THROW(set.MoveNext(), CDaoException);
        EXPECT_THROW(set.AddNew(), CDaoException);
        // AddEntry has already written a row by now, so log does not use the connection of the
        // workspace.
        EXPECT_FALSE(CDaoWorkspace::IsOpen()) << "the first Open opens the file";
        set.Open();
        EXPECT_TRUE(CDaoWorkspace::IsOpen());
        set.Close();
        EXPECT_TRUE(CDaoWorkspace::IsOpen()) << "Close keeps the connection";
        EXPECT_THROW(set.FindFirst(QStringLiteral("[ID] = 1")), CDaoException);
        CCompleteSet second;
        second.Open();
        EXPECT_FALSE(second.IsEOF());
    }
    // Both sets have left the block; Close did not end the connection, only their destruction did.
    EXPECT_FALSE(CDaoWorkspace::IsOpen()) << "the last record object closes it";
}

TEST_F(CompleteSetTest, LongBinariesAreWrittenOnlyWhenMarkedDirty)
{
    log.AddEntry(QStringLiteral("eins"));
    CCompleteSet set;
    set.Open();
    set.Edit();
    set.m_Liegend.m_Data = QByteArray("ungefragt");
    set.Update();
    EXPECT_TRUE(log.Value(QStringLiteral("SELECT Liegend FROM Formular")).isNull())
        << "a binding without the field cache is not compared";
    set.Edit();
    set.m_Stehend.m_Data = QByteArray("gewollt");
    // The mark is set between Edit and Update, and it names the field by the address of its
    // member.
    set.SetFieldDirty(&set.m_Stehend);
    set.Update();
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Stehend FROM Formular")).toByteArray(), QByteArray("gewollt"));
    // The second Update must not carry along the unmarked data given to m_Liegend earlier.
    EXPECT_TRUE(log.Value(QStringLiteral("SELECT Liegend FROM Formular")).isNull());
}

TEST_F(CompleteSetTest, NumbersBeyondThirtyTwoBitsAreRefusedNotCut)
{
    // With a 32-bit long the value below could not even be formed: the addition would overflow.
    if (sizeof(long) < 8)
        GTEST_SKIP() << "long holds only 32 bits here";
    log.AddEntry(QStringLiteral("eins"), {}, {}, 0.0, 5);
    CCompleteSet set;
    set.Open();
    set.Edit();
    // The cast comes before the addition so that it is done in 64 bits. The result is 2147483648,
    // which would turn into -2147483648 if cut to 32 bits.
    set.m_Ergebnis = static_cast<long>(INT32_MAX) + 1;
    // A plain EXPECT_THROW could not look into the exception, whose code and column name matter
    // here.
    try {
        set.Update();
        ADD_FAILURE() << "wrote a value beyond 32 bits";
    } catch (const CDaoException& e) {
        EXPECT_EQ(e.m_nErrorCode, CDaoException::NumericOverflow);
        EXPECT_TRUE(e.m_strDescription.contains(QStringLiteral("[Ergebnis]")));
    }
    // The old value 5 shows that the refused Update left the row alone.
    EXPECT_EQ(log.Count(QStringLiteral("SELECT Ergebnis FROM Formular")), 5);
}

// A date number outside the calendar, as a file written by other means may hold, reads as an invalid
// date, so the lists show it like any other invalid date; an edit that does not touch it keeps it.
TEST_F(CompleteSetTest, DatesOutsideTheCalendarReadAsInvalidAndStayUntouched)
{
    // The OLE calendar runs from year 100 to 9999, that is from day -657434 to day 2958465. So 1e7
    // lies beyond its end and -1e6 before its start, while 36955 is an ordinary day.
    const long far = long(log.AddEntry(QStringLiteral("fern"), {}, {}, 1e7));
    const long early = long(log.AddEntry(QStringLiteral("früh"), {}, {}, -1e6));
    const long good = long(log.AddEntry(QStringLiteral("gut"), {}, {}, 36955.0));
    const struct
    {
        long id;
        COleDateTime::DateTimeStatus status;
    } cases[] = {{far, COleDateTime::invalid}, {early, COleDateTime::invalid}, {good, COleDateTime::valid}};
    CCompleteSet set;
    set.Open();
    for (const auto& c : cases) {
        ASSERT_TRUE(set.FindFirst(QStringLiteral("[ID] = %1").arg(c.id)));
        EXPECT_EQ(set.m_Datum.GetStatus(), c.status) << c.id;
        set.Edit();
        set.m_Bemerkung = QStringLiteral("geändert");
        set.Update();
    }
    // The member could only show an invalid date, yet the number in the file is unchanged, because
    // Update wrote just the changed Bemerkung.
    EXPECT_EQ(log.Value(QStringLiteral("SELECT Datum FROM Formular WHERE ID = ?1"), {qint64(far)}).toDouble(),
              1e7);
    EXPECT_EQ(
        log.Value(QStringLiteral("SELECT Datum FROM Formular WHERE ID = ?1"), {qint64(early)}).toDouble(),
        -1e6);
    // All three edits went through; an invalid date does not block changes to other columns.
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular WHERE Bemerkung = 'geändert'")), 3);
}
