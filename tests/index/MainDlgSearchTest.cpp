/*
 * Drives the search fields of CMainDlg and checks the filter they build, the entries found and the
 * messages for text that is refused. A test types into the fields, clicks IDC_STARTE_SUCHE and
 * compares the keys in dlg.m_List. The filter in dlg.m_Set.m_strFilter is set by a successful
 * search and stays in force for sorting and refills until the next one or until the mask is
 * cleared. A date that cannot be used or a text that is too long stops the search before the
 * filter changes, so the list keeps its earlier rows.
 */
#include "index/MainDlg.h"
#include "res/MainTemplate.h"
#include "support/ListClicks.h"
#include "support/LogbookTest.h"
#include "support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

namespace {

// Every test starts with the same five entries, written by the constructor before a dialog exists.
// Entries added inside a test get keys from 6 on.
class MainDlgSearchTest : public CLogbookTest
{
protected:
    MainDlgSearchTest()
    {
        // The dates run down from 45004 to 45000, that is from 19.03.2023 to 15.03.2023, so newest
        // first is simply 1, 2, 3, 4, 5. Most expected lists depend on this; a new entry here
        // would change them.
        log.AddEntry(QStringLiteral("Kreismeisterschaft"), QStringLiteral("Halle"), QStringLiteral("LG"),
                     45004, 950, QStringLiteral("gut"));
        log.AddEntry(QStringLiteral("Kreisliga"), QStringLiteral("Altheim"), QStringLiteral("KK"), 45003,
                     1047, QStringLiteral("Wind"));
        log.AddEntry(QStringLiteral("Gauliga"), QStringLiteral("Halle"), QStringLiteral("LG"), 45002, 880,
                     QStringLiteral("Regen"));
        // The apostrophe tests quoting in the filter, and the three blanks test that a range made
        // of spaces can be searched for.
        log.AddEntry(QStringLiteral("O'Brien Cup"), QStringLiteral("   "), QStringLiteral("LP"), 45001, 990,
                     QStringLiteral("gut"));
        // The umlauts test matching without regard to case, and the brackets in the discipline are
        // pattern characters that occur in stored text.
        log.AddEntry(QStringLiteral("Größe Ärger"), QStringLiteral("Zell"), QStringLiteral("[LG]"), 45000,
                     1002, QStringLiteral("Sonne"));
    }

    static QStringList Ids(const CMainDlg& dlg) { return ColumnTexts(dlg.m_List, 0); }

    // Types text key by key, umlauts included.
    static void Type(CMainDlg& dlg, int id, const QString& text) { TypeText(dlg.Edit(id), text); }

    static void Click(CMainDlg& dlg, int id) { QTest::mouseClick(dlg.Button(id), Qt::LeftButton); }

    // Opens the dialog and searches the Anlage "Halle", which finds entries 1 and 3.
    static void ShowHalle(CMainDlg& dlg)
    {
        // A failing ASSERT leaves only this function, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a dialog that is not in the
        // expected state.
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        Type(dlg, IDC_SUCH_ANLAGE, QStringLiteral("Halle"));
        Click(dlg, IDC_STARTE_SUCHE);
        ASSERT_EQ(Ids(dlg), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    }

    qint64 EntryCount() const { return log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")); }
};

QStringList L(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list;
}

// Checks the filter text as well as the rows found, since two different filters could pick the
// same entries from so small a log book.
TEST_F(MainDlgSearchTest, TheFieldsBecomeLikeConditionsJoinedByAnd)
{
    struct Case
    {
        const char* datum;
        const char* veranstaltung;
        const char* anlage;
        const char* disziplin;
        const char* bemerkung;
        const char* filter;
        QStringList ids; // newest first
    };
    // An empty field adds no condition. Blanks count as empty in the date field, while in Anlage
    // they are a pattern of their own. The conditions come in the order Datum, Veranstaltung,
    // Anlage, Bemerkung, Disziplin. A day becomes a range that ends before the next one, with the
    // month written first: 17.03.2023 gives >= 03/17/2023 and < 03/18/2023. An apostrophe is
    // doubled. "Kreis" without a star finds nothing, because no event consists of that word alone.
    const Case cases[] = {
        {"", "", "", "", "", "", L({"1", "2", "3", "4", "5"})},
        {"", "", "Halle", "", "", "[Anlage] Like 'Halle'", L({"1", "3"})},
        {"", "Kreis*", "", "LG", "", "[Veranstaltung] Like 'Kreis*' AND [Disziplin] Like 'LG'", L({"1"})},
        {"", "", "", "LG", "gut", "[Bemerkung] Like 'gut' AND [Disziplin] Like 'LG'", L({"1"})},
        {"2023", "*", "H*", "L?", "*",
         "[Datum] >= #01/01/2023# AND [Datum] < #01/01/2024# AND [Veranstaltung] Like '*' AND [Anlage] Like "
         "'H*' AND [Bemerkung] Like '*' AND [Disziplin] Like 'L?'",
         L({"1", "3"})},
        {"", "", "   ", "", "", "[Anlage] Like '   '", L({"4"})},
        {"17.03.2023", "", "", "", "", "[Datum] >= #03/17/2023# AND [Datum] < #03/18/2023#", L({"3"})},
        {"ab 18.3.23", "Kreis*", "", "", "",
         "[Datum] >= #03/18/2023# AND [Datum] < 2958466 AND [Veranstaltung] Like 'Kreis*'", L({"1", "2"})},
        {"  ", "", "", "", "", "", L({"1", "2", "3", "4", "5"})},
        {"", "O'Brien*", "", "", "", "[Veranstaltung] Like 'O''Brien*'", L({"4"})},
        {"", "kreisliga", "", "", "", "[Veranstaltung] Like 'kreisliga'", L({"2"})},
        {"", "Kreis", "", "", "", "[Veranstaltung] Like 'Kreis'", {}},
    };
    for (const Case& c : cases) {
        // A new dialog per case starts with empty fields and no filter, so nothing is left over
        // from the case before.
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        Type(dlg, IDC_SUCH_DATUM, QString::fromUtf8(c.datum));
        Type(dlg, IDC_SUCH_VERANSTALTUNG, QString::fromUtf8(c.veranstaltung));
        Type(dlg, IDC_SUCH_ANLAGE, QString::fromUtf8(c.anlage));
        Type(dlg, IDC_SUCH_DISZIPLIN, QString::fromUtf8(c.disziplin));
        Type(dlg, IDC_SUCH_BEMERKUNG, QString::fromUtf8(c.bemerkung));
        Click(dlg, IDC_STARTE_SUCHE);
        EXPECT_EQ(dlg.m_Set.m_strFilter, QString::fromUtf8(c.filter));
        EXPECT_EQ(Ids(dlg), c.ids) << "filter " << c.filter;
        EXPECT_TRUE(messages.Messages().empty()) << "filter " << c.filter;
    }
}

// A pattern has to cover the whole field: a star stands for any run of characters, and text
// without one must equal the field apart from upper and lower case.
TEST_F(MainDlgSearchTest, AStarFindsTheBeginningInAnyCaseAndAPlainWordOnlyItself)
{
    log.AddEntry(QStringLiteral("MEISTER"), {}, {}, 45010);
    log.AddEntry(QStringLiteral("meisterhaft"), {}, {}, 45011);
    log.AddEntry(QStringLiteral("Meister"), {}, {}, 45012);
    log.AddEntry(QStringLiteral("Vereinsmeister"), {}, {}, 45013);
    struct Case
    {
        const char* typed;
        QStringList ids;
    };
    // "Meister*" finds entries 8, 7 and 6 but not "Vereinsmeister", which merely ends that way.
    // "*meister" finds 9, 8 and 6 but not "meisterhaft". Entry 1, "Kreismeisterschaft", has the
    // word in its middle and matches neither.
    const Case cases[] = {
        {"Meister*", L({"8", "7", "6"})}, {"Meister", L({"8", "6"})}, {"*meister", L({"9", "8", "6"})}};
    for (const Case& c : cases) {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        Type(dlg, IDC_SUCH_VERANSTALTUNG, QString::fromUtf8(c.typed));
        Click(dlg, IDC_STARTE_SUCHE);
        EXPECT_EQ(Ids(dlg), c.ids) << c.typed;
    }
}

// Quotes, brackets, percent signs and pieces of SQL must reach the query as pattern text: they may
// find nothing, but they must not cause an error or alter the log book.
TEST_F(MainDlgSearchTest, WhateverIsTypedIsOnlyAPattern)
{
    struct Case
    {
        QString typed;
        QStringList ids;
    };
    // "[G]*" is a set of one letter and finds Gauliga and Größe Ärger. An opening bracket without
    // its closing one finds nothing and raises no error. The percent sign is an ordinary
    // character: as an SQL wildcard, "%" would find all five entries and "Kreis%" two. "größe*"
    // finds entry 5 although it is stored with a capital letter. The 255 letters of the last case
    // are the longest text a search accepts.
    const Case cases[] = {
        {QStringLiteral("'"), {}},
        {QStringLiteral("O'*"), L({"4"})},
        {QStringLiteral("\""), {}},
        {QStringLiteral("["), {}},
        {QStringLiteral("[Kreis*"), {}},
        {QStringLiteral("]"), {}},
        {QStringLiteral("*]*"), {}},
        {QStringLiteral("[G]*"), L({"3", "5"})},
        {QStringLiteral("*"), L({"1", "2", "3", "4", "5"})},
        {QStringLiteral("#"), {}},
        {QStringLiteral("%"), {}},
        {QStringLiteral("Kreis%"), {}},
        {QStringLiteral("größe*"), L({"5"})},
        {QStringLiteral("'; DROP TABLE Formular; --"), {}},
        {QStringLiteral("' OR '1'='1"), {}},
        {QString(255, QLatin1Char('x')), {}},
    };
    for (const Case& c : cases) {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        if (c.typed.size() > 100)
            dlg.Edit(IDC_SUCH_VERANSTALTUNG)->setText(c.typed); // pasted: typing it would take long
        else
            Type(dlg, IDC_SUCH_VERANSTALTUNG, c.typed);
        Click(dlg, IDC_STARTE_SUCHE);
        const std::string what = c.typed.left(30).toStdString();
        EXPECT_EQ(Ids(dlg), c.ids) << what;
        EXPECT_TRUE(messages.Messages().empty()) << what;
        // The count and the integrity check are read from the log book itself, so damage would be
        // noticed even if the list still looked right.
        EXPECT_EQ(EntryCount(), 5) << what;
        EXPECT_EQ(log.Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"))
            << what;
    }
    // A pattern in the discipline field, whose stored text holds brackets itself.
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // "[[]" is a set holding just the opening bracket, and "LG]" is then taken literally, so the
    // pattern matches the stored "[LG]". Typed plainly, [LG] would stand for a single letter, L or
    // G.
    Type(dlg, IDC_SUCH_DISZIPLIN, QStringLiteral("[[]LG]"));
    Click(dlg, IDC_STARTE_SUCHE);
    EXPECT_EQ(Ids(dlg), L({"5"}));
}

// A search never keeps the window waiting: a pasted text longer than a search field takes is refused
// with a message that names the field, the list stays as it was and the field keeps the text.
TEST_F(MainDlgSearchTest, SearchTextsLongerThanTheFieldTakesAreRefusedWithAMessage)
{
    const struct
    {
        int nId;
        const char* label;
    } fields[] = {{IDC_SUCH_VERANSTALTUNG, "Veranstaltung"},
                  {IDC_SUCH_ANLAGE, "Anlage"},
                  {IDC_SUCH_DISZIPLIN, "Disziplin"},
                  {IDC_SUCH_BEMERKUNG, "Bemerkung"}};
    for (const auto& field : fields) {
        // 256 is the first length to be refused, and 10000 is far beyond it. Both must get the
        // same message with their own number in it.
        for (const qsizetype length : {256, 10000}) {
            messages.Clear();
            CMainDlg dlg;
            ASSERT_NO_FATAL_FAILURE(ShowHalle(dlg));
            // The star counts as one character, so length - 1 letters follow it to reach the exact
            // length that the message has to state.
            const QString pasted = QStringLiteral("*") + QString(length - 1, u'a');
            QLineEdit* edit = dlg.Edit(field.nId);
            // ShowHalle left "Halle" in the Anlage field. Without clearing it the paste would be
            // added to that text, and its length would be wrong.
            edit->clear();
            QGuiApplication::clipboard()->setText(pasted);
            edit->setFocus();
            // Goes through the clipboard and Ctrl+V as a user would, because setText could get
            // round a limit that the field puts on input. The ASSERT below makes sure that nothing
            // was cut off.
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(edit->text(), pasted) << field.label;
            // Moves the focus away first, so that finding it on the overlong field afterwards
            // proves that the dialog put it there.
            dlg.Edit(IDC_SUCH_DATUM)->setFocus();
            Click(dlg, IDC_STARTE_SUCHE);
            ASSERT_EQ(messages.Messages().size(), 1u) << field.label;
            EXPECT_EQ(messages.Messages()[0].text,
                      QStringLiteral("Der Suchtext im Feld \"%1\" ist %2 Zeichen lang. Ein Suchtext darf "
                                     "höchstens 255 Zeichen haben; bitte kürzen Sie ihn.")
                          .arg(QString::fromLatin1(field.label))
                          .arg(length));
            EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
            EXPECT_EQ(Ids(dlg), L({"1", "3"})) << "the list keeps the last search";
            EXPECT_EQ(edit->text(), pasted);
            EXPECT_EQ(dlg.focusWidget(), edit) << field.label;
        }
    }
    // 255 characters are still a search.
    messages.Clear();
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // One star and 254 more make 255 characters, the longest text allowed. Stars match any remark,
    // so all five entries are found.
    dlg.Edit(IDC_SUCH_BEMERKUNG)->setText(QStringLiteral("*") + QString(254, u'*'));
    Click(dlg, IDC_STARTE_SUCHE);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(Ids(dlg).size(), 5);
}

// A search that finds nothing says so in the empty list, with a hint when a field's text has no
// pattern character: such a text must match the whole field, which is easy to forget.
TEST_F(MainDlgSearchTest, SearchWithoutMatchesSaysSoInTheListWithAHintForAPlainText)
{
    // The hint appears when nothing was found and the text has no pattern character. "Bezirk*"
    // already has its star and gets the short sentence, and a search with matches, such as "L?"
    // with its three entries, leaves the text empty.
    const struct
    {
        int nField;
        const char* text;
        int nFound;
        const char* shown; // in the empty list
    } cases[] = {
        {IDC_SUCH_VERANSTALTUNG, "Kreis", 0,
         "Keine Einträge gefunden. Tipp: „Kreis*“ findet alles, was mit „Kreis“ beginnt."},
        {IDC_SUCH_ANLAGE, "Nirgendwo", 0,
         "Keine Einträge gefunden. Tipp: „Nirgendwo*“ findet alles, was mit „Nirgendwo“ beginnt."},
        {IDC_SUCH_VERANSTALTUNG, "Kreis*", 2, ""},
        {IDC_SUCH_VERANSTALTUNG, "Bezirk*", 0, "Keine Einträge gefunden."},
        {IDC_SUCH_DISZIPLIN, "L?", 3, ""},
        {IDC_SUCH_VERANSTALTUNG, "Gauliga", 1, ""},
    };
    for (const auto& c : cases) {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        Type(dlg, c.nField, QString::fromUtf8(c.text));
        Click(dlg, IDC_STARTE_SUCHE);
        EXPECT_EQ(dlg.m_List.GetItemCount(), c.nFound) << c.text;
        EXPECT_EQ(dlg.m_List.GetEmptyText(), QString::fromUtf8(c.shown)) << c.text;
        // The text is painted where the rows would be.
        if (c.nFound == 0) {
            // Counts the pixels that differ from the top left one, which is taken as background.
            // More than 50 of them means that the text is really drawn and not just stored in the
            // list.
            const QImage shown = dlg.m_List.viewport()->grab().toImage();
            int nInk = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    nInk += shown.pixel(x, y) != shown.pixel(0, 0);
            EXPECT_GT(nInk, 50) << c.text;
        }
        Click(dlg, IDC_SUCHMASKE_LOESCHEN);
        EXPECT_TRUE(dlg.m_List.GetEmptyText().isEmpty()) << "a cleared mask lists everything again";
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgSearchTest, TheFilterSurvivesSortingAndRefills)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Finds the disciplines LG and LP, that is entries 1, 3 and 4. The "[LG]" of entry 5 begins
    // with a bracket and stays out.
    Type(dlg, IDC_SUCH_DISZIPLIN, QStringLiteral("L*"));
    Click(dlg, IDC_STARTE_SUCHE);
    ASSERT_EQ(Ids(dlg), L({"1", "3", "4"}));

    // The results 990, 950 and 880 belong to entries 4, 1 and 3. The click refills the list under
    // the same filter, so entries 2 and 5 must not come back.
    ClickHeader(dlg.m_List, 5); // Ergebnis, descending
    EXPECT_EQ(Ids(dlg), L({"4", "1", "3"}));
    // Both new entries have the result 99.9 and would come first, but just entry 6 has a matching
    // discipline; entry 7 with KK must stay out after the refill.
    log.AddEntry(QStringLiteral("Neu"), QStringLiteral("Dorf"), QStringLiteral("LG"), 45100, 999);
    log.AddEntry(QStringLiteral("Neu"), QStringLiteral("Dorf"), QStringLiteral("KK"), 45101, 999);
    dlg.FillList();
    EXPECT_EQ(Ids(dlg), L({"6", "4", "1", "3"}));
    EXPECT_EQ(dlg.m_Set.m_strFilter, QStringLiteral("[Disziplin] Like 'L*'"));

    // Editing a field does nothing until the search starts again.
    Type(dlg, IDC_SUCH_DISZIPLIN, QStringLiteral("P"));
    // The click toggles to ascending and fills the list again, still with the filter of the last
    // search and not with the text now in the field.
    ClickHeader(dlg.m_List, 5);
    EXPECT_EQ(Ids(dlg), L({"3", "1", "4", "6"}));
}

// Searching and clearing the mask change which entries are listed but not the column or direction
// of the sort.
TEST_F(MainDlgSearchTest, ASearchKeepsAnAscendingSortAndClearingTheMaskKeepsItToo)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickHeader(dlg.m_List, 3);
    ClickHeader(dlg.m_List, 3); // Anlage, ascending
    Type(dlg, IDC_SUCH_DATUM, QStringLiteral("2023"));
    // Just Kreisliga and Gauliga contain an l, so the event decides the result here; the other
    // fields match all entries. By date entry 2 would come first as well, so the ascending sort
    // shows more clearly in the full list below.
    Type(dlg, IDC_SUCH_VERANSTALTUNG, QStringLiteral("*l*"));
    Type(dlg, IDC_SUCH_ANLAGE, QStringLiteral("*"));
    Type(dlg, IDC_SUCH_DISZIPLIN, QStringLiteral("*"));
    Type(dlg, IDC_SUCH_BEMERKUNG, QStringLiteral("*"));
    Click(dlg, IDC_STARTE_SUCHE);
    EXPECT_EQ(Ids(dlg), L({"2", "3"})) << "Altheim before Halle";

    Click(dlg, IDC_SUCHMASKE_LOESCHEN);
    for (int id :
         {IDC_SUCH_DATUM, IDC_SUCH_VERANSTALTUNG, IDC_SUCH_ANLAGE, IDC_SUCH_DISZIPLIN, IDC_SUCH_BEMERKUNG})
        EXPECT_EQ(dlg.Edit(id)->text(), QString()) << "field " << id;
    EXPECT_EQ(dlg.m_Set.m_strFilter, QString());
    // Compares the ranges instead of the keys, because "Halle" occurs twice and the order of those
    // two entries is not part of what is tested. The three blanks sort before any letter.
    QStringList ranges;
    for (int i = 0; i < dlg.m_List.GetItemCount(); ++i)
        ranges << dlg.m_List.GetItemText(i, 3);
    EXPECT_EQ(ranges, L({"   ", "Altheim", "Halle", "Halle", "Zell"}))
        << "all entries, still ascending by range";
}

// The date field takes days, months, years and ranges in the German way of writing them; an entry
// without a date (listed as 01.01.1998) is found by none of them, and a time of day stays on its day.
TEST_F(MainDlgSearchTest, TheDateFieldKeepsTheEntriesOfItsDaysMonthsAndYears)
{
    // Its value 0 is smaller than any upper limit, so an open range such as "bis 2023" would
    // include this entry if the search set no lower limit too.
    log.AddEntry(QStringLiteral("Ohne Datum"), QStringLiteral("Halle"), QStringLiteral("LG"), 0.0); // 6
    log.AddEntry(QStringLiteral("Abendtraining"), QStringLiteral("Halle"), QStringLiteral("LG"),
                 45002.875); // 7: 17.03.2023, 21:00
    struct Case
    {
        const char* datum;
        QStringList ids; // newest first
    };
    // Entry 7, at 21:00 on the 17th, must be found with that day and at the end of a range, so the
    // upper limit is the start of the following day. It comes before entry 3, which has the same
    // day without a time. "16.3.23 - 18.3.23" includes both ends and finds 2, 7, 3 and 4.
    // "01.01.1998" finds nothing, although entry 6 is listed with that date. Two-digit years and
    // missing leading zeros are accepted.
    const Case cases[] = {
        {"2023", L({"1", "2", "7", "3", "4", "5"})},
        {"03.2023", L({"1", "2", "7", "3", "4", "5"})},
        {"3.2023", L({"1", "2", "7", "3", "4", "5"})},
        {"17.03.2023", L({"7", "3"})},
        {"17.3.23", L({"7", "3"})},
        {"16.3.23 - 18.3.23", L({"2", "7", "3", "4"})},
        {"16.03.2023-16.03.2023", L({"4"})},
        {"ab 18.03.2023", L({"1", "2"})},
        {">= 18.3.23", L({"1", "2"})},
        {"bis 16.03.2023", L({"4", "5"})},
        {"<=16.3.2023", L({"4", "5"})},
        {"bis 2023", L({"1", "2", "7", "3", "4", "5"})},
        {"2024", {}},
        {"02.2023", {}},
        {"01.01.1998", {}},
        {"1998", {}},
    };
    for (const Case& c : cases) {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        Type(dlg, IDC_SUCH_DATUM, QString::fromUtf8(c.datum));
        Click(dlg, IDC_STARTE_SUCHE);
        EXPECT_EQ(Ids(dlg), c.ids) << c.datum;
        EXPECT_TRUE(messages.Messages().empty()) << c.datum;

        // Without the date filter the undated entry is back. Its value 0 puts it last, although
        // its shown date would not give that away.
        Click(dlg, IDC_SUCHMASKE_LOESCHEN);
        EXPECT_EQ(dlg.Edit(IDC_SUCH_DATUM)->text(), QString()) << c.datum;
        EXPECT_EQ(Ids(dlg), L({"1", "2", "7", "3", "4", "5", "6"})) << c.datum;
    }
}

// A date the field cannot read changes nothing: the message names the forms it takes, the list keeps
// the last search, and the text stays selected in the field to be typed over.
TEST_F(MainDlgSearchTest, ADateTheFieldCannotReadLeavesTheListAndSaysWhatItTakes)
{
    // The %1 takes the typed text. The messages for years out of range reuse the part from
    // "Möglich" on, which leaves out the first sentence along with its placeholder.
    const QString forms = QStringLiteral(
        "\"%1\" ist als Datum nicht zu lesen. Möglich sind: ein Tag (05.03.2024 oder 5.3.24), ein "
        "Monat (03.2024), ein Jahr (2024), ein Zeitraum (01.01.2024-31.03.2024) und alles ab oder "
        "bis zu einem Tag (ab 01.01.2024, bis 31.12.2023, >=01.01.2024, <=31.12.2023).");
    struct Case
    {
        const char* datum;
        QString message;
    };
    // 2023 has no 29 February, and April has 30 days, so these are refused rather than moved on to
    // the next month. "3.24" is no month either, since a month needs a four-digit year here. A
    // range that ends before it starts gets its own message and is not turned round.
    const Case cases[] = {
        {"29.02.2023", forms.arg(QStringLiteral("29.02.2023"))},
        {"31.04.2024", forms.arg(QStringLiteral("31.04.2024"))},
        {"gestern", forms.arg(QStringLiteral("gestern"))},
        {"3.24", forms.arg(QStringLiteral("3.24"))},
        {"' OR 1=1 --", forms.arg(QStringLiteral("' OR 1=1 --"))},
        {"#01/01/2023#", forms.arg(QStringLiteral("#01/01/2023#"))},
        // A real day, but of a year no log book holds: the message says which years the field takes.
        {"15.01.0001",
         QStringLiteral("\"15.01.0001\" liegt außerhalb der Jahre 1900 bis 9999, die das Programm als "
                        "Datum annimmt. ") +
             forms.mid(forms.indexOf(QStringLiteral("Möglich")))},
        {"bis 1899",
         QStringLiteral("\"bis 1899\" liegt außerhalb der Jahre 1900 bis 9999, die das Programm als "
                        "Datum annimmt. ") +
             forms.mid(forms.indexOf(QStringLiteral("Möglich")))},
        {"19.3.23-15.3.23",
         QStringLiteral("Der Zeitraum \"19.3.23-15.3.23\" endet vor seinem Anfang. Bitte geben "
                        "Sie den früheren Tag zuerst an, zum Beispiel 01.01.2024-31.03.2024.")},
    };
    for (const Case& c : cases) {
        messages.Clear();
        CMainDlg dlg;
        ASSERT_NO_FATAL_FAILURE(ShowHalle(dlg));

        Type(dlg, IDC_SUCH_DATUM, QString::fromUtf8(c.datum));
        // This field is valid on its own. The unchanged filter and list below show that a bad date
        // stops the whole search and not just its own condition.
        Type(dlg, IDC_SUCH_VERANSTALTUNG, QStringLiteral("Gau*"));
        Click(dlg, IDC_STARTE_SUCHE);
        ASSERT_EQ(messages.Messages().size(), 1u) << c.datum;
        EXPECT_EQ(messages.Messages()[0].text, c.message);
        EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
        EXPECT_EQ(Ids(dlg), L({"1", "3"})) << c.datum << ": the list keeps the last search";
        EXPECT_EQ(dlg.m_Set.m_strFilter, QStringLiteral("[Anlage] Like 'Halle'")) << c.datum;
        QLineEdit* edit = dlg.Edit(IDC_SUCH_DATUM);
        EXPECT_EQ(dlg.focusWidget(), edit) << c.datum;
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.datum));
        // The text must be selected as a whole, so that the next key typed replaces it.
        EXPECT_EQ(edit->selectedText(), QString::fromUtf8(c.datum));
        EXPECT_EQ(EntryCount(), 5);

        // Typed over, the search runs with every field.
        Type(dlg, IDC_SUCH_DATUM, QStringLiteral("17.03.2023"));
        Click(dlg, IDC_STARTE_SUCHE);
        EXPECT_EQ(messages.Messages().size(), 1u) << c.datum;
        EXPECT_EQ(Ids(dlg), L({"3"})) << c.datum;
    }
}

} // namespace
