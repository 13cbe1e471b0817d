/*
 * Drives masked date and time edits with real Qt key, clipboard, drop, input method and menu
 * events and compares what they show. Many cases run as Start, some input, then Expect: Start sets
 * a value through the field's setter and zeroes the beep count, and Expect compares the text, the
 * caret, the beeps and the field's own getter in one go. Most cases sit in tables, one per row,
 * and the test behind a table loops over it. Other tests cover the conversion between text and
 * COleDateTime, the field without a mask, and the drawn frame.
 */
#include "controls/MaskEdit.h"
#include "controls/DateEdit.h"
#include "controls/TimeEdit.h"
#include "support/RecordingMessages.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Texts in failure messages as text, not as code units.
static void PrintTo(const QString& text, std::ostream* pOut)
{
    *pOut << '"' << text.toStdString() << '"';
}

namespace {

using Kind = CMaskEdit::FieldKind;

// A date or time field shown on its own, as the user meets it, with beeps recorded.
class MaskEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_date.resize(200, 30);
        m_time.resize(200, 30);
        m_date.show();
        m_time.show();
        // The clipboard belongs to the whole application and can still hold what an earlier test
        // put there. EmptyClipboardPastesNothing relies on finding it empty.
        QGuiApplication::clipboard()->clear();
    }

    // The cast on one branch gives the conditional operator a common type, as the two members have
    // different classes. Both branches stay lvalues, so the reference names the member itself and
    // nothing is copied.
    CMaskEdit& Field(Kind kind) { return kind == Kind::Date ? static_cast<CMaskEdit&>(m_date) : m_time; }

    // Puts a value into the field through its setter and the caret where the case wants it.
    void Start(Kind kind, const QString& text, int caret)
    {
        // The text has to be a date or time that exists. A start of "39.03.2001" would parse as
        // invalid, the setter would show "01.01.1998" for it, and the assertion below would fail.
        // Tests that need day 39 or month 00 type it instead.
        const COleDateTime value = CMaskEdit::ParseFieldText(text);
        if (kind == Kind::Date)
            m_date.SetDateValue(value);
        else
            m_time.SetTimeValue(value);
        // A failed ASSERT leaves only this helper, not the test that called it. The caret is then
        // not placed and the beeps are not cleared, so further failures of the same case merely
        // follow from this one.
        ASSERT_EQ(Field(kind).text(), text) << "start value did not show as " << text.toStdString();
        // This comes after the setter, which moves the caret to the start itself. The beeps are
        // cleared last, so that nothing from the preparation is counted.
        Field(kind).setCursorPosition(caret);
        messages.Clear();
    }

    // Asks the getter of the concrete class instead of text(), which lets Expect notice a field
    // whose getter disagrees with its display.
    QString Kept(Kind kind) const { return kind == Kind::Date ? m_date.GetDateText() : m_time.GetTimeText(); }

    // What the user sees, where the caret stands, how often it beeped, and that the field returns
    // what it shows.
    void Expect(Kind kind, const QString& text, int caret, int beeps, const std::string& what)
    {
        EXPECT_EQ(Field(kind).text(), text) << what;
        EXPECT_EQ(Field(kind).cursorPosition(), caret) << what;
        // The count runs on from the last Start. A test that calls Expect several times passes the
        // total so far, not the beeps of the latest step.
        EXPECT_EQ(messages.Beeps(), beeps) << what;
        EXPECT_EQ(Kept(kind), Field(kind).text()) << what << ": the field returns another text than it shows";
    }

    // Declared before the fields, so it is constructed before them and destroyed after them and
    // can record for as long as they live.
    CRecordingMessages messages;
    CDateEdit m_date;
    CTimeEdit m_time;
};

std::string Name(Kind kind)
{
    return kind == Kind::Date ? "date" : "time";
}

// --- the worked example -------------------------------------------------------------------------------

struct StepCase
{
    // The rows are not independent: each key is typed into the text and at the caret that the row
    // before it left behind.
    char key;
    const char* text;
    int caret;
};

const StepCase kWorkedExample[] = {
    {'1', "15.03.2001", 1}, // day tens
    {'2', "12.03.2001", 3}, // day units, then the field types the point itself
    {'1', "12.13.2001", 4}, // month tens 1 is taken although 13 is no month yet
    {'3', "12.13.2001", 4}, // month units 3 after tens 1: refused without a beep
    {'2', "12.12.2001", 6}, // accepted, the caret steps over the second point
};

TEST_F(MaskEditTest, WorkedExampleKeyByKey)
{
    Start(Kind::Date, "05.03.2001", 0);
    for (const auto& step : kWorkedExample) {
        // One key at a time, because the state between the keys matters here: "12.13.2001" is gone
        // again once the last key is typed.
        QTest::keyClick(&m_date, step.key);
        Expect(Kind::Date, step.text, step.caret, 0, std::string("after key ") + step.key);
    }
    const COleDateTime value = m_date.GetDateValue();
    EXPECT_EQ(value.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(value.Format("%d.%m.%Y"), "12.12.2001");
}

TEST_F(MaskEditTest, EveryTakenDigitChangesTheTextOnceAndRefusedOnesNotAtAll)
{
    Start(Kind::Date, "05.03.2001", 0);
    // Attached after Start, so the change made by the setter is not counted.
    QSignalSpy changes(&m_date, &QLineEdit::textChanged);
    QTest::keyClicks(&m_date, "12");  // two changes; the point written over itself is none
    QTest::keyClicks(&m_date, "1");   // one
    QTest::keyClicks(&m_date, "3x5"); // 3 refused, x refused with a beep, 5 refused by the rule
    // Traced: 05 becomes 15, then 12, and month 03 becomes 13, which makes three signals. The
    // refused 3, x and 5 emit none, so a refusal must not write the old text back in a way that
    // signals a change.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(m_date.text(), "12.13.2001");
    EXPECT_EQ(messages.Beeps(), 1);
}

// --- the range rules ----------------------------------------------------------------------------------

struct RangeCase
{
    Kind kind;
    const char* start;
    int pos;
    const char* taken; // the digits accepted at pos; all others are refused silently
};

// What a position takes depends on the digit to its left, not on the one to its right. Day units
// take 0 and 1 after tens 3 but any digit after 0 to 2, and hour units stop at 3 after tens 2.
// Tens are judged alone, so 3 is taken as day tens whatever the units are.
const RangeCase kRanges[] = {
    {Kind::Date, "15.06.2001", 0, "0123"},
    {Kind::Date, "30.06.2001", 1, "01"},
    {Kind::Date, "20.06.2001", 1, "0123456789"},
    {Kind::Date, "05.06.2001", 1, "0123456789"},
    {Kind::Date, "15.06.2001", 3, "01"},
    {Kind::Date, "15.10.2001", 4, "012"},
    {Kind::Date, "15.06.2001", 4, "0123456789"},
    {Kind::Date, "15.06.2001", 6, "0123456789"},
    {Kind::Date, "15.06.2001", 7, "0123456789"},
    {Kind::Date, "15.06.2001", 8, "0123456789"},
    {Kind::Date, "15.06.2001", 9, "0123456789"},
    {Kind::Time, "12:30", 0, "012"},
    {Kind::Time, "20:30", 1, "0123"},
    {Kind::Time, "12:30", 1, "0123456789"},
    {Kind::Time, "12:30", 3, "012345"},
    {Kind::Time, "12:30", 4, "0123456789"},
};

TEST_F(MaskEditTest, RangeRulesPerFieldAndPosition)
{
    for (const auto& c : kRanges) {
        const QString start = QString::fromLatin1(c.start);
        // An underscore stands for a digit position, anything else for a separator. The test uses
        // it only to work out where the caret should land.
        const QString mask = c.kind == Kind::Date ? "__.__.____" : "__:__";
        for (char digit = '0'; digit <= '9'; ++digit) {
            const std::string what =
                Name(c.kind) + " " + c.start + ", digit " + digit + " at " + std::to_string(c.pos);
            // Each digit starts afresh, because a taken one changes the text and moves the caret.
            Start(c.kind, start, c.pos);
            QTest::keyClick(&Field(c.kind), digit);
            if (QByteArray(c.taken).contains(digit)) {
                QString typed = start;
                typed[c.pos] = QLatin1Char(digit);
                // At position 1 of a date the caret would come to 2, a point, so 3 is expected. At
                // position 9 it comes to 10, the end of the text, and the size check keeps the
                // mask from being read beyond its last character.
                int caret = c.pos + 1;
                if (caret < mask.size() && mask[caret] != u'_')
                    ++caret;
                Expect(c.kind, typed, caret, 0, what + " (taken)");
            } else {
                Expect(c.kind, start, c.pos, 0, what + " (refused)");
            }
        }
        // Anything but a digit is a mistake the user hears.
        for (char key : {'x', ' ', '-', '.', ':', '+'}) {
            // The separators are among these keys as well: a point typed on a digit position is
            // refused with a beep and does not move the caret.
            Start(c.kind, start, c.pos);
            QTest::keyClick(&Field(c.kind), key);
            Expect(c.kind, start, c.pos, 1, Name(c.kind) + " " + c.start + ", key '" + key + "'");
        }
    }
}

// --- edge cases ---------------------------------------------------------------------------------------

struct EdgeCase
{
    const char* what;
    Kind kind;
    const char* start;
    int caret;
    // May hold several keys. The expected text and caret are those after the last one, and the
    // beeps are the sum over all of them.
    const char* keys;
    const char* text;
    int caretAfter;
    int beeps;
};

// A key typed on a separator first moves the caret behind it and is judged there. With the caret
// at 2, a 1 becomes the month tens and leaves the caret at 4, while a 5 is refused but still
// leaves it at 3. At the end of the text there is no position left, so even a digit beeps. New
// tens do not correct the units: 3 typed over day 29 gives 39.
const EdgeCase kEdges[] = {
    {"any key at the end beeps", Kind::Date, "05.03.2001", 10, "5", "05.03.2001", 10, 1},
    {"a letter at the end beeps", Kind::Date, "05.03.2001", 10, "x", "05.03.2001", 10, 1},
    {"at the end of a time", Kind::Time, "07:30", 5, "0", "07:30", 5, 1},
    {"letter on a point: stepped over, then refused", Kind::Date, "05.03.2001", 2, "x", "05.03.2001", 3, 1},
    {"digit on a point goes behind it", Kind::Date, "05.03.2001", 2, "1", "05.13.2001", 4, 0},
    {"digit on the second point", Kind::Date, "05.03.2001", 5, "1", "05.03.1001", 7, 0},
    {"digit on the colon", Kind::Time, "07:30", 2, "4", "07:40", 4, 0},
    {"refused digit on a point still steps over it", Kind::Date, "05.03.2001", 2, "5", "05.03.2001", 3, 0},
    {"day tens 3 takes units 1", Kind::Date, "30.03.2001", 1, "1", "31.03.2001", 3, 0},
    {"day tens 3 refuses units 2", Kind::Date, "30.03.2001", 1, "2", "30.03.2001", 1, 0},
    {"tens 3 over units 9 gives day 39", Kind::Date, "29.03.2001", 0, "3", "39.03.2001", 1, 0},
    {"month 00", Kind::Date, "05.10.2001", 3, "00", "05.00.2001", 6, 0},
    {"23:59 refuses 3 as hour tens", Kind::Time, "23:59", 0, "3", "23:59", 0, 0},
    {"23:59 takes 2, then refuses 4", Kind::Time, "23:59", 0, "24", "23:59", 1, 0},
    {"23:59 refuses 6 as minute tens", Kind::Time, "23:59", 3, "6", "23:59", 3, 0},
    {"the longest duration", Kind::Time, "00:00", 0, "2359", "23:59", 5, 0},
    {"a whole date typed over", Kind::Date, "01.01.1998", 0, "24122002", "24.12.2002", 10, 0},
    {"typing on past the end", Kind::Date, "01.01.1998", 0, "241220021", "24.12.2002", 10, 1},
};

TEST_F(MaskEditTest, EdgeCases)
{
    for (const auto& c : kEdges) {
        Start(c.kind, QString::fromLatin1(c.start), c.caret);
        QTest::keyClicks(&Field(c.kind), c.keys);
        Expect(c.kind, c.text, c.caretAfter, c.beeps, c.what);
    }
}

TEST_F(MaskEditTest, ImpossibleDatesAreTypedButReadAsInvalid)
{
    for (const char* keys : {"39", "0500"}) { // day 39; month 00
        Start(Kind::Date, "29.10.2001", keys[0] == '3' ? 0 : 0);
        // With "39" the 3 turns day 29 into 39, and the 9 is then refused, since units after tens
        // 3 take only 0 and 1; the 9 that stays is the old one. With "0500" day 29 becomes 05 and
        // month 10 becomes 00.
        QTest::keyClicks(&m_date, keys);
        // Both ways of reading must report the status invalid for such a text, so a caller has to
        // look at the status before using the value.
        EXPECT_EQ(m_date.GetDateValue().GetStatus(), COleDateTime::invalid) << m_date.text().toStdString();
        EXPECT_EQ(m_date.ReadDateFromWindow().GetStatus(), COleDateTime::invalid)
            << m_date.text().toStdString();
        EXPECT_EQ(messages.Beeps(), 0);
    }
}

struct SelectionCase
{
    const char* what;
    int start;
    int length; // negative: selected from right to left, the caret at the left end
    const char* text;
    int caret;
};

// The key goes to the left end of the selection, wherever the caret is. With the year selected
// from left to right the caret stands at 10, where a key would beep, yet the 1 must land at 6 and
// leave the caret at 7. A selection that begins on a point follows the rule for separators, so its
// digit lands at 3.
const SelectionCase kSelections[] = {
    {"all of it", 0, 10, "15.03.2001", 1},
    {"all of it, backwards", 10, -10, "15.03.2001", 1},
    {"the year", 6, 4, "05.03.1001", 7},
    {"the year, backwards", 10, -4, "05.03.1001", 7},
    {"from the first point on", 2, 5, "05.13.2001", 4},
};

TEST_F(MaskEditTest, TypingOverASelectionReplacesOneCharacterOnly)
{
    for (const auto& c : kSelections) {
        Start(Kind::Date, "05.03.2001", 0);
        // Has to follow Start, which places the caret and so would drop the selection.
        m_date.setSelection(c.start, c.length);
        QTest::keyClick(&m_date, '1');
        Expect(Kind::Date, c.text, c.caret, 0, c.what);
        EXPECT_FALSE(m_date.hasSelectedText()) << c.what;
    }
}

TEST_F(MaskEditTest, ShiftSelectionThenTypingStartsWhereTheSelectionBegan)
{
    Start(Kind::Date, "05.03.2001", 6);
    // The selection is now anchored at 6 with the caret at 10. The 9 must go to the anchor side
    // and replace just the first digit of the year.
    QTest::keyClick(&m_date, Qt::Key_End, Qt::ShiftModifier);
    ASSERT_EQ(m_date.selectedText(), "2001");
    QTest::keyClick(&m_date, '9');
    Expect(Kind::Date, "05.03.9001", 7, 0, "year selected with Shift+End");
}

TEST_F(MaskEditTest, EmptyFieldBuildsTheWholeTextWithItsSeparators)
{
    CDateEdit date;
    date.show();
    // No value was set, so the text starts out empty and grows with the keys. The field adds the
    // points itself: four digits give six characters, with the caret behind the second point.
    QTest::keyClicks(&date, "0503");
    EXPECT_EQ(date.text(), "05.03.");
    EXPECT_EQ(date.cursorPosition(), 6);
    QTest::keyClicks(&date, "2001");
    EXPECT_EQ(date.text(), "05.03.2001");
    EXPECT_EQ(date.GetDateText(), "05.03.2001");
    EXPECT_EQ(date.GetDateValue().Format("%d.%m.%Y"), "05.03.2001");
    EXPECT_EQ(messages.Beeps(), 0);
}

TEST_F(MaskEditTest, ReadOnlyFieldTakesNothing)
{
    for (Kind kind : {Kind::Date, Kind::Time}) {
        const QString start = kind == Kind::Date ? "05.03.2001" : "07:30";
        Start(kind, start, 0);
        Field(kind).setReadOnly(true);
        // This text would fit the mask, so if the paste below changes nothing, the read-only state
        // is the reason.
        QGuiApplication::clipboard()->setText(kind == Kind::Date ? "24.12.2002" : "22:15");
        // In a writable field the x would beep. A read-only one ignores it silently, like the
        // digit and the paste.
        QTest::keyClicks(&Field(kind), "1x");
        QTest::keyClick(&Field(kind), Qt::Key_V, Qt::ControlModifier);
        Expect(kind, start, 0, 0, Name(kind) + ", read only");
        Field(kind).setReadOnly(false);
    }
    // Without a mask the keys are handled as in an ordinary edit, and the read-only state must
    // hold on that path too.
    CMaskEdit plain;
    plain.show();
    plain.setReadOnly(true);
    QTest::keyClicks(&plain, "ab");
    QTest::keyClick(&plain, Qt::Key_Backspace);
    EXPECT_EQ(plain.text(), "");
}

TEST_F(MaskEditTest, TabbingIntoTheFieldSelectsItAndTheFirstKeyOverwritesTheDay)
{
    QWidget dialog;
    // Qt's default tab order follows the order in which the children are created, so this field
    // must come first for Tab to lead to the date field.
    auto* pFirst = new QLineEdit(&dialog);
    auto* pDate = new CDateEdit(&dialog);
    pDate->move(0, 40);
    pDate->SetDateValue(COleDateTime(2001, 3, 5, 0, 0, 0));
    dialog.show();
    // Keyboard focus exists only in the active window. Without this call the Tab key might not
    // give the date field the focus.
    QApplication::setActiveWindow(&dialog);
    pFirst->setFocus();
    QTest::keyClick(pFirst, Qt::Key_Tab);
    ASSERT_TRUE(pDate->hasFocus());
    EXPECT_EQ(pDate->selectedText(), "05.03.2001");
    // Tab selected the whole text and put the caret at its end. The 1 still has to replace the day
    // tens at the start of the selection.
    QTest::keyClick(pDate, '1');
    EXPECT_EQ(pDate->text(), "15.03.2001");
    EXPECT_EQ(pDate->cursorPosition(), 1);
    EXPECT_FALSE(pDate->hasSelectedText());
    EXPECT_EQ(messages.Beeps(), 0);
}

// --- keys that would shorten the text -----------------------------------------------------------------

struct KeyCase
{
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

// In an ordinary line edit many of these delete a character, a word or more, and others cut, copy
// or paste. The masked text has a fixed length, so the field ignores them all, and without the
// beep that a wrong character gets.
const KeyCase kDeadKeys[] = {
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier},
    {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier},
    {"Delete", Qt::Key_Delete, Qt::NoModifier},
    {"Shift+Delete", Qt::Key_Delete, Qt::ShiftModifier},
    {"Ctrl+Delete", Qt::Key_Delete, Qt::ControlModifier},
    {"Insert", Qt::Key_Insert, Qt::NoModifier},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier},
    {"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier},
    {"Ctrl+X", Qt::Key_X, Qt::ControlModifier},
    {"Ctrl+K", Qt::Key_K, Qt::ControlModifier},
    {"Ctrl+U", Qt::Key_U, Qt::ControlModifier},
    {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
    {"Ctrl+H", Qt::Key_H, Qt::ControlModifier},
};

TEST_F(MaskEditTest, KeysThatWouldShortenTheTextChangeNothing)
{
    for (Kind kind : {Kind::Date, Kind::Time}) {
        const QString start = kind == Kind::Date ? "05.03.2001" : "07:30";
        for (const auto& c : kDeadKeys) {
            for (bool selected : {false, true}) {
                const std::string what = Name(kind) + ", " + c.what + (selected ? ", all selected" : "");
                // A fitting text on the clipboard shows that Shift+Insert does not paste it either.
                QGuiApplication::clipboard()->setText(kind == Kind::Date ? "24.12.2002" : "22:15");
                Start(kind, start, 4);
                if (selected)
                    Field(kind).selectAll();
                QTest::keyClick(&Field(kind), c.key, c.mods);
                // Selecting everything puts the caret at the end, at 10 for a date and 5 for a
                // time. The ignored key must leave both the caret and the selection as they were.
                Expect(kind, start, selected ? static_cast<int>(start.size()) : 4, 0, what);
                EXPECT_EQ(Field(kind).hasSelectedText(), selected) << what;
                // Catches Ctrl+X, Shift+Delete and Ctrl+Insert, which could otherwise put the
                // selected start text on the clipboard even if the field itself stayed unchanged.
                EXPECT_EQ(QGuiApplication::clipboard()->text(), kind == Kind::Date ? "24.12.2002" : "22:15")
                    << what << ": the clipboard changed";
            }
        }
    }
}

TEST_F(MaskEditTest, CaretKeysStillMoveAndSelect)
{
    Start(Kind::Date, "05.03.2001", 0);
    QTest::keyClick(&m_date, Qt::Key_End);
    EXPECT_EQ(m_date.cursorPosition(), 10);
    QTest::keyClick(&m_date, Qt::Key_Left);
    QTest::keyClick(&m_date, Qt::Key_Left);
    EXPECT_EQ(m_date.cursorPosition(), 8);
    // Selects from 8 back to 0, eight characters with the points counted.
    QTest::keyClick(&m_date, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(m_date.selectedText(), "05.03.20");
    // Ctrl+C works although Ctrl+Insert is ignored: copying leaves the text as it is.
    QTest::keyClick(&m_date, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "05.03.20");
    QTest::keyClick(&m_date, Qt::Key_End);
    EXPECT_EQ(m_date.cursorPosition(), 10);
    EXPECT_FALSE(m_date.hasSelectedText());
    EXPECT_EQ(m_date.text(), "05.03.2001");
    EXPECT_EQ(messages.Beeps(), 0);
}

// --- characters beyond ASCII --------------------------------------------------------------------------

struct ForeignCase
{
    const char* utf8;
    int beeps;
};

// A beep counts per character, not per UTF-16 code unit: U+1F3AF takes two units in a QString but
// beeps once, while two umlauts beep twice. U+0661 is a decimal digit in Unicode and U+00B2 a
// superscript two, yet neither is taken, so the field must compare with 0 to 9 and not ask Unicode
// whether a character is a digit.
const ForeignCase kForeign[] = {
    {"\u00e4", 1}, {"\u00df", 1},     {"\u20ac", 1},       {"\u00b2", 1},
    {"\u0661", 1}, {"\U0001F3AF", 1}, {"\u00e4\u00f6", 2},
};

TEST_F(MaskEditTest, CharactersBeyondAsciiAreRefusedWithABeep)
{
    for (const auto& c : kForeign) {
        const QString typed = QString::fromUtf8(c.utf8);
        Start(Kind::Date, "05.03.2001", 3);
        // The event carries the text itself with an unknown key code, so the field has to go by
        // the text. The two umlauts arrive together in one event.
        QTest::sendKeyEvent(QTest::Click, &m_date, Qt::Key_unknown, typed, Qt::NoModifier);
        Expect(Kind::Date, "05.03.2001", 3, c.beeps, "typed " + typed.toStdString());
        EXPECT_EQ(m_date.ReadDateFromWindow().Format("%d.%m.%Y"), "05.03.2001");
    }
    Start(Kind::Time, "07:30", 1);
    QTest::sendKeyEvent(QTest::Click, &m_time, Qt::Key_Adiaeresis, QString::fromUtf8("\u00e4"),
                        Qt::NoModifier);
    Expect(Kind::Time, "07:30", 1, 1, "time, typed a-umlaut");
}

// --- paste, drop, input methods -----------------------------------------------------------------------

struct PasteCase
{
    Kind kind;
    const char* clipboard;
    const char* text; // nullptr: refused with a beep
};

// A pasted text is checked position by position with the typing rules, after the blanks around it
// are cut off. "39.12.2002" fails because 9 cannot follow 3, even though typing 3 over day 29
// leaves 39. "2412.2002x" has the right length of ten but the wrong characters. Short years and
// slashes are refused here, although ParseFieldText reads them.
const PasteCase kPastes[] = {
    {Kind::Date, "24.12.2002", "24.12.2002"}, {Kind::Date, "  24.12.2002\n", "24.12.2002"},
    {Kind::Date, "29.02.2001", "29.02.2001"}, // typeable, so pasteable; read as invalid
    {Kind::Date, "24.12.02", nullptr},        {Kind::Date, "4.12.2002", nullptr},
    {Kind::Date, "39.12.2002", nullptr},      {Kind::Date, "24.13.2002", nullptr},
    {Kind::Date, "24/12/2002", nullptr},      {Kind::Date, "24.12.2002 10:00", nullptr},
    {Kind::Date, "2412.2002x", nullptr},      {Kind::Date, "24.1\u00e4.2002", nullptr},
    {Kind::Date, "Weihnachten", nullptr},     {Kind::Time, "07:45", "07:45"},
    {Kind::Time, "23:59", "23:59"},           {Kind::Time, "24:00", nullptr},
    {Kind::Time, "12:60", nullptr},           {Kind::Time, "7:45", nullptr},
    {Kind::Time, "07.45", nullptr},
};

TEST_F(MaskEditTest, PasteTakesOnlyAWholeFittingText)
{
    for (const auto& c : kPastes) {
        const QString start = c.kind == Kind::Date ? "05.03.2001" : "12:00";
        const std::string what = Name(c.kind) + ", clipboard \"" + c.clipboard + "\"";
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
        // The caret stands inside the text to show that a paste replaces all of it instead of
        // inserting at the caret. An accepted paste moves the caret to the end, a refused one
        // leaves it at 3.
        Start(c.kind, start, 3);
        QTest::keyClick(&Field(c.kind), Qt::Key_V, Qt::ControlModifier);
        if (c.text)
            Expect(c.kind, c.text, static_cast<int>(start.size()), 0, what);
        else
            Expect(c.kind, start, 3, 1, what);
    }
}

TEST_F(MaskEditTest, EmptyClipboardPastesNothing)
{
    // An empty clipboard is treated like a text that does not fit: nothing changes and the field
    // beeps once.
    Start(Kind::Date, "05.03.2001", 3);
    QTest::keyClick(&m_date, Qt::Key_V, Qt::ControlModifier);
    Expect(Kind::Date, "05.03.2001", 3, 1, "empty clipboard");
}

// The context menu as the window asks for it when the user clicks the right mouse button.
QMenu* OpenContextMenu(QWidget* pField)
{
    // The menu must open without blocking, because the caller works with it after sendEvent has
    // returned. The result is null when no popup is open or the open one is not a menu.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), pField->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pField, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Looks for the object name and not the visible label, so the language of the menu does not
// matter. Returns null when no action has that name.
QAction* MenuAction(QMenu* pMenu, const char* name)
{
    for (QAction* pAction : pMenu->actions()) {
        if (pAction->objectName() == QLatin1String(name))
            return pAction;
    }
    return nullptr;
}

void ClickMenuItem(QMenu* pMenu, QAction* pAction)
{
    // The item's rectangle is in the menu's own coordinates. Clicking an enabled item triggers it
    // and closes the menu, so the next OpenContextMenu finds its own menu as the active popup.
    QTest::mouseClick(pMenu, Qt::LeftButton, Qt::NoModifier, pMenu->actionGeometry(pAction).center());
}

TEST_F(MaskEditTest, ContextMenuPastesThroughTheMaskAndOffersNoCutOrDelete)
{
    Start(Kind::Date, "05.03.2001", 0);
    // Gives cut, copy and delete something to work on. If cut and delete are disabled now, it is
    // not for want of a selection.
    m_date.selectAll();
    QGuiApplication::clipboard()->setText("24.12.2002");
    QMenu* pMenu = OpenContextMenu(&m_date);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_NE(MenuAction(pMenu, "edit-cut"), nullptr);
    EXPECT_FALSE(MenuAction(pMenu, "edit-cut")->isEnabled());
    EXPECT_FALSE(MenuAction(pMenu, "edit-delete")->isEnabled());
    EXPECT_TRUE(MenuAction(pMenu, "edit-copy")->isEnabled());
    ASSERT_TRUE(MenuAction(pMenu, "edit-paste")->isEnabled());
    ClickMenuItem(pMenu, MenuAction(pMenu, "edit-paste"));
    Expect(Kind::Date, "24.12.2002", 10, 0, "pasted from the menu");

    // This text also has ten characters, so it is refused for its content and not for its length.
    QGuiApplication::clipboard()->setText("kein Datum");
    pMenu = OpenContextMenu(&m_date);
    ASSERT_NE(pMenu, nullptr);
    ClickMenuItem(pMenu, MenuAction(pMenu, "edit-paste"));
    Expect(Kind::Date, "24.12.2002", 10, 1, "refused paste from the menu");

    // The menu's undo takes back the paste, and nothing before the value was set.
    pMenu = OpenContextMenu(&m_date);
    ASSERT_NE(pMenu, nullptr);
    ASSERT_TRUE(MenuAction(pMenu, "edit-undo")->isEnabled());
    // The refused paste left no undo step, so a single undo leads straight back to "05.03.2001".
    // The one beep expected below is still that of the refused paste.
    ClickMenuItem(pMenu, MenuAction(pMenu, "edit-undo"));
    Expect(Kind::Date, "05.03.2001", 10, 1,
           "undone from the menu: all was selected, so the caret stood at the end");
    pMenu = OpenContextMenu(&m_date);
    ASSERT_NE(pMenu, nullptr);
    EXPECT_FALSE(MenuAction(pMenu, "edit-undo")->isEnabled());
    EXPECT_TRUE(MenuAction(pMenu, "edit-redo")->isEnabled());
    // No item was clicked this time, so the menu would otherwise stay open as the active popup.
    pMenu->close();
}

TEST_F(MaskEditTest, DropTakesOnlyAWholeFittingTextAsACopy)
{
    const QPointF where(10, 10);
    struct DropCase
    {
        const char* dropped;
        const char* text;
    };
    const DropCase drops[] = {{"24.12.2002", "24.12.2002"}, {"24.12", nullptr}, {"ab\u00e4", nullptr}};
    for (const auto& c : drops) {
        Start(Kind::Date, "05.03.2001", 0);
        QMimeData mime;
        mime.setText(QString::fromUtf8(c.dropped));
        QDragEnterEvent enter(where.toPoint(), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&m_date, &enter);
        EXPECT_EQ(enter.isAccepted(), c.text != nullptr) << c.dropped;
        // Sent even after a refused drag enter, so the drop handling has to leave the text alone
        // by itself. A refused drop stays silent, unlike a refused paste.
        QDropEvent drop(where, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_date, &drop);
        if (c.text) {
            Expect(Kind::Date, c.text, 10, 0, std::string("dropped ") + c.dropped);
            EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "a move would cut the text out of its source";
        } else {
            // Refused already when the drag entered: the pointer shows it, and no drop arrives.
            Expect(Kind::Date, "05.03.2001", 0, 0, std::string("dropped ") + c.dropped);
        }
    }
}

TEST_F(MaskEditTest, InputMethodTextIsTypedCharacterByCharacter)
{
    Start(Kind::Date, "05.03.2001", 0);
    QInputMethodEvent preedit(QStringLiteral("12"), {});
    QApplication::sendEvent(&m_date, &preedit);
    Expect(Kind::Date, "05.03.2001", 0, 0, "composing text is not shown in the field");

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("125"));
    QApplication::sendEvent(&m_date, &commit);
    Expect(Kind::Date, "12.03.2001", 3, 0, "committed 1, 2, 5: 5 refused as month tens, no beep");

    QInputMethodEvent foreign;
    // Asks to replace the two characters before the caret, which are "2." at positions 1 and 2. An
    // ordinary line edit would remove them first; the masked field must ignore the range and judge
    // only the committed character.
    foreign.setCommitString(QString::fromUtf8("\u00e4"), -2, 2);
    QApplication::sendEvent(&m_date, &foreign);
    Expect(Kind::Date, "12.03.2001", 3, 1, "committed a-umlaut with a replacement");
}

// --- undo and redo ------------------------------------------------------------------------------------

TEST_F(MaskEditTest, UndoAndRedoStepThroughWhatWasTyped)
{
    Start(Kind::Date, "05.03.2001", 0);
    QTest::keyClicks(&m_date, "12");
    ASSERT_EQ(m_date.text(), "12.03.2001");

    // The steps form a sequence, each starting where the one before ended. Undo puts the caret
    // back where it stood before the key, redo where it stood after it, so redoing the 2 leads to
    // 3, behind the point. Ctrl+Y and Ctrl+Shift+Z both redo, and a step with nothing left to undo
    // or redo is silent.
    const struct
    {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
        int caret;
    } steps[] = {
        {"undo the 2", Qt::Key_Z, Qt::ControlModifier, "15.03.2001", 1},
        {"undo the 1", Qt::Key_Z, Qt::ControlModifier, "05.03.2001", 0},
        {"nothing before the set value", Qt::Key_Z, Qt::ControlModifier, "05.03.2001", 0},
        {"redo the 1", Qt::Key_Y, Qt::ControlModifier, "15.03.2001", 1},
        {"redo the 2", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "12.03.2001", 3},
        {"nothing more to redo", Qt::Key_Y, Qt::ControlModifier, "12.03.2001", 3},
    };
    for (const auto& s : steps) {
        QTest::keyClick(&m_date, s.key, s.mods);
        Expect(Kind::Date, s.text, s.caret, 0, s.what);
    }
}

TEST_F(MaskEditTest, SettingAValueLeavesNothingToUndo)
{
    Start(Kind::Time, "07:30", 0);
    // Creates an undo step by turning "07:30" into "17:30". The new value has to discard it, or
    // Ctrl+Z would bring back a text from before that value.
    QTest::keyClicks(&m_time, "1");
    m_time.SetTimeValue(CMaskEdit::ParseFieldText("22:15"));
    QTest::keyClick(&m_time, Qt::Key_Z, Qt::ControlModifier);
    Expect(Kind::Time, "22:15", 0, 0, "undo after a new value");

    // Text the program writes itself counts as a new value too.
    QTest::keyClicks(&m_time, "1");
    m_time.setText("06:45");
    QTest::keyClick(&m_time, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_time.text(), "06:45");
    EXPECT_EQ(m_time.GetTimeText(), "06:45");
    EXPECT_EQ(m_time.GetTimeValue().Format("%H:%M"), "06:45");
}

TEST_F(MaskEditTest, UndoTakesBackAPaste)
{
    Start(Kind::Date, "05.03.2001", 4);
    QGuiApplication::clipboard()->setText("24.12.2002");
    QTest::keyClick(&m_date, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&m_date, Qt::Key_Z, Qt::ControlModifier);
    // The whole paste is one undo step, and undoing it also returns the caret to 4, where it stood
    // before.
    Expect(Kind::Date, "05.03.2001", 4, 0, "paste undone");
    QTest::keyClick(&m_date, Qt::Key_Y, Qt::ControlModifier);
    Expect(Kind::Date, "24.12.2002", 10, 0, "paste redone");
}

// --- values in and out --------------------------------------------------------------------------------

COleDateTime WithStatus(COleDateTime::DateTimeStatus status)
{
    // A real date and time are kept beneath the status. Formatting that ignored the status would
    // show "01.03.2001" and "14:05" and not the expected defaults.
    COleDateTime value(2001, 3, 1, 14, 5, 0);
    value.SetStatus(status);
    return value;
}

struct FormatCase
{
    const char* what;
    COleDateTime value;
    const char* date;
    const char* time;
};

// A value that cannot be shown falls back to "01.01.1998" and "00:00". So does exactly zero,
// although it is a valid COleDateTime, midnight of 30.12.1899; 0.5 is noon of the same day and is
// shown. In a negative value the whole part picks the day and the fraction still counts forward
// from midnight: -1.25 is 29.12.1899 at 06:00. Seconds are cut off, not rounded, so 23:59:59 does
// not become 24:00.
const FormatCase kFormats[] = {
    {"null", WithStatus(COleDateTime::null), "01.01.1998", "00:00"},
    {"invalid", WithStatus(COleDateTime::invalid), "01.01.1998", "00:00"},
    {"zero", COleDateTime(0.0), "01.01.1998", "00:00"},
    {"1 March 2001 14:05", COleDateTime(2001, 3, 1, 14, 5, 0), "01.03.2001", "14:05"},
    {"midnight", COleDateTime(2001, 3, 5, 0, 0, 0), "05.03.2001", "00:00"},
    {"noon of the base date", COleDateTime(0.5), "30.12.1899", "12:00"},
    {"before the base date", COleDateTime(-1.25), "29.12.1899", "06:00"},
    {"seconds are dropped", COleDateTime(2001, 3, 1, 23, 59, 59), "01.03.2001", "23:59"},
    {"out of the calendar", COleDateTime(1e9), "01.01.1998", "00:00"},
};

TEST_F(MaskEditTest, ValuesShowAsDateAndTimeText)
{
    for (const auto& c : kFormats) {
        EXPECT_EQ(CMaskEdit::FormatFieldText(c.value, Kind::Date), c.date) << c.what;
        EXPECT_EQ(CMaskEdit::FormatFieldText(c.value, Kind::Time), c.time) << c.what;
        m_date.SetDateValue(c.value);
        m_time.SetTimeValue(c.value);
        EXPECT_EQ(m_date.text(), c.date) << c.what;
        EXPECT_EQ(m_date.GetDateText(), c.date) << c.what;
        EXPECT_EQ(m_date.cursorPosition(), 0) << c.what;
        EXPECT_EQ(m_time.text(), c.time) << c.what;
        EXPECT_EQ(m_time.GetTimeText(), c.time) << c.what;
    }
}

struct TypedValueCase
{
    Kind kind;
    const char* keys; // typed from the start of "01.01.1998" or "00:00"
    double dt;        // the value read back; NAN: invalid
};

// Day numbers count from 30.12.1899. 1 January 2000 is 36526, and 366 days later 1 January 2001 is
// 36892; 31 + 28 + 4 more days lead to 36955 for 5 March. Times are fractions of a day: 7.5 / 24 =
// 0.3125. Midnight reads as a valid 0.0 and must not be confused with invalid.
const TypedValueCase kTypedValues[] = {
    {Kind::Date, "05032001", 36955.0}, // 5 March 2001, 00:00
    {Kind::Date, "31022001", NAN},
    {Kind::Date, "29022000", 36585.0},
    {Kind::Date, "00002001", NAN},
    {Kind::Time, "0730", 0.3125}, // 07:30 on the base date
    {Kind::Time, "2359", (23 * 60 + 59) / 1440.0},
    {Kind::Time, "0000", 0.0},
};

TEST_F(MaskEditTest, TypedTextIsReadAsValue)
{
    for (const auto& c : kTypedValues) {
        Start(c.kind, c.kind == Kind::Date ? "01.01.1998" : "00:00", 0);
        QTest::keyClicks(&Field(c.kind), c.keys);
        const COleDateTime value = c.kind == Kind::Date ? m_date.GetDateValue() : m_time.GetTimeValue();
        const std::string what = Name(c.kind) + " typed " + c.keys;
        // NAN compares unequal even to itself, so the marker has to be tested with isnan.
        if (std::isnan(c.dt)) {
            EXPECT_EQ(value.GetStatus(), COleDateTime::invalid) << what;
            continue;
        }
        EXPECT_EQ(value.GetStatus(), COleDateTime::valid) << what;
        // 23:59 is 1439/1440 of a day, which no double holds exactly. The tolerance is less than a
        // tenth of a millisecond, far below the minute the field can show.
        EXPECT_NEAR(value.m_dt, c.dt, 1e-9) << what;
        if (c.kind == Kind::Date) {
            EXPECT_EQ(m_date.ReadDateFromWindow(), value) << what;
            // Set back, the value shows as typed.
            m_date.SetDateValue(value);
            EXPECT_EQ(m_date.text(), CMaskEdit::ParseFieldText(m_date.text()).Format("%d.%m.%Y")) << what;
        }
    }
}

struct ReaderCase
{
    const char* text;
    const char* read; // "%d.%m.%Y %H:%M", or nullptr for invalid
};

// The reader takes more than the fields produce: whatever a user could mean by a German date, so a
// text that reaches it from elsewhere (a window text set by a dialog) is not lost to a formality.
const ReaderCase kReader[] = {
    {"05.03.2001", "05.03.2001 00:00"},
    {"07:30", "30.12.1899 07:30"},
    {"31.02.2001", nullptr},
    {"5.3.2001", "05.03.2001 00:00"},
    {"05.03.01", "05.03.2001 00:00"},
    {"05.03.29", "05.03.2029 00:00"},
    {"05.03.30", "05.03.1930 00:00"},
    {"05/03/2001", "05.03.2001 00:00"},
    {"05.03.2001 14:05", "05.03.2001 14:05"},
    {" 05.03.2001 ", "05.03.2001 00:00"},
    {"7:05", "30.12.1899 07:05"},
    {"39.03.2001", nullptr},
    {"05.00.2001", nullptr},
    {"24:00", nullptr},
    {"", nullptr},
    {"05.0\u00e43.2001", nullptr},
};

TEST_F(MaskEditTest, ReaderTakesTheGermanFormsAndRefusesTheRest)
{
    for (const auto& c : kReader) {
        // A time alone is placed on the base date, 30.12.1899. Two-digit years up to 29 belong to
        // this century and from 30 on to the last one: 29 reads as 2029, 30 as 1930.
        const COleDateTime value = CMaskEdit::ParseFieldText(QString::fromUtf8(c.text));
        if (!c.read) {
            EXPECT_EQ(value.GetStatus(), COleDateTime::invalid) << c.text;
            continue;
        }
        EXPECT_EQ(value.GetStatus(), COleDateTime::valid) << c.text;
        EXPECT_EQ(value.Format("%d.%m.%Y %H:%M"), c.read) << c.text;
    }
    // Only the first 100 characters are read.
    const QString blanks(89, u' ');
    // The date has 10 characters and the blanks 89, so the x is the 100th character, still read,
    // and spoils the text.
    EXPECT_EQ(CMaskEdit::ParseFieldText("05.03.2001" + blanks + "x").GetStatus(), COleDateTime::invalid);
    // One more blank makes the x the 101st character, which is ignored, so the date counts.
    EXPECT_EQ(CMaskEdit::ParseFieldText("05.03.2001" + blanks + " x").GetStatus(), COleDateTime::valid);
}

TEST_F(MaskEditTest, TextWrittenByTheProgramIsWhatTheFieldReturns)
{
    Start(Kind::Date, "05.03.2001", 0);
    // Bypasses SetDateValue, so the getters have to follow the text and not a value remembered
    // from the last setter call.
    m_date.setText("24.12.2002");
    EXPECT_EQ(m_date.GetDateText(), "24.12.2002");
    EXPECT_EQ(m_date.GetDateValue().Format("%d.%m.%Y"), "24.12.2002");
    EXPECT_EQ(m_date.ReadDateFromWindow(), m_date.GetDateValue());
    // setText leaves the caret at the end, where the next key would only beep.
    m_date.setCursorPosition(0);
    QTest::keyClick(&m_date, '1');
    Expect(Kind::Date, "14.12.2002", 1, 0, "typed after a program text");
}

// --- the plain field and the frame --------------------------------------------------------------------

TEST_F(MaskEditTest, WithoutAMaskTheFieldIsAnOrdinaryEdit)
{
    CMaskEdit plain;
    plain.show();
    QTest::keyClicks(&plain, "Abc 12");
    QTest::sendKeyEvent(QTest::Click, &plain, Qt::Key_unknown, QString::fromUtf8("\u00e4"), Qt::NoModifier);
    EXPECT_EQ(plain.text(), QString::fromUtf8("Abc 12\u00e4"));
    QTest::keyClick(&plain, Qt::Key_Backspace);
    QTest::keyClick(&plain, Qt::Key_Home);
    QTest::keyClick(&plain, Qt::Key_Delete);
    EXPECT_EQ(plain.text(), "bc 12");
    QTest::keyClick(&plain, Qt::Key_End);
    // Removes the word before the caret, "12", and keeps the blank. The undo below brings the word
    // back in one step.
    QTest::keyClick(&plain, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(plain.text(), "bc ");
    QTest::keyClick(&plain, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(plain.text(), "bc 12");
    EXPECT_EQ(messages.Beeps(), 0);
    // Each class needs its own Q_OBJECT for this. Without it metaObject() would answer with the
    // name of the nearest base class that has one.
    EXPECT_STREQ(plain.metaObject()->className(), "CMaskEdit");
    EXPECT_STREQ(m_date.metaObject()->className(), "CDateEdit");
    EXPECT_STREQ(m_time.metaObject()->className(), "CTimeEdit");
    EXPECT_TRUE(m_date.inherits("CMaskEdit"));
}

TEST_F(MaskEditTest, FieldsWorkInsideAParent)
{
    QWidget dialog;
    auto* pDate = new CDateEdit(&dialog);
    auto* pTime = new CTimeEdit(&dialog);
    pTime->move(0, 40);
    dialog.show();
    pDate->SetDateValue(COleDateTime(2001, 3, 5, 0, 0, 0));
    // 0.3125 of a day is 07:30, so the 1 typed over the hour tens gives 17:30.
    pTime->SetTimeValue(COleDateTime(0.3125));
    QTest::keyClicks(pDate, "1");
    QTest::keyClicks(pTime, "1");
    EXPECT_EQ(pDate->text(), "15.03.2001");
    EXPECT_EQ(pTime->text(), "17:30");
    EXPECT_EQ(messages.Beeps(), 0);
}

// The date field draws the desktop's sunken edit frame itself, after the line edit painted its surface and
// text: it must look exactly like an ordinary line edit of the same size, frame included, and draw no
// frame when it has none.
TEST_F(MaskEditTest, DateFieldDrawsTheDesktopEditFrame)
{
    Start(Kind::Date, "05.03.2001", 0);
    QTest::keyClick(&m_date, '1');
    QLineEdit plain;
    plain.resize(m_date.size());
    // The two edits must agree in size, text and caret, or the pixels would differ for reasons
    // that have nothing to do with the frame.
    plain.setText(m_date.text());
    plain.setCursorPosition(m_date.cursorPosition());
    plain.show();
    for (bool framed : {true, false}) {
        m_date.setFrame(framed);
        plain.setFrame(framed);
        const QImage field = m_date.grab().toImage();
        const QImage reference = plain.grab().toImage();
        // The loops below read both images with the size of the first, so different sizes have to
        // end the test here.
        ASSERT_EQ(field.size(), reference.size());
        const QColor base = m_date.palette().color(QPalette::Base);
        int differing = 0;
        int edgePixels = 0; // pixels on the outer two rows that are not the field's surface colour
        for (int x = 0; x < field.width(); ++x) {
            for (int y = 0; y < field.height(); ++y)
                differing += field.pixel(x, y) != reference.pixel(x, y);
            // Samples the two top and two bottom rows. Comparing with the plain edit is not
            // enough, as both could lack a frame and still look alike.
            for (int y : {0, 1, field.height() - 2, field.height() - 1})
                edgePixels += QColor(field.pixel(x, y)) != base;
        }
        EXPECT_EQ(differing, 0) << (framed ? "framed" : "frameless")
                                << ": the field looks unlike a line edit";
        // At a width of 200 the four rows hold 800 pixels, and more than 200 of them, over one
        // full row, must differ from the surface colour. Without a frame not a single one may.
        if (framed)
            EXPECT_GT(edgePixels, field.width()) << "no frame drawn";
        else
            EXPECT_EQ(edgePixels, 0) << "a frame drawn although the field has none";
    }
}

} // namespace
