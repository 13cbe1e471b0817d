// Key sequences typed into the date and time fields: whatever is typed, pasted, undone or selected,
// the field shows what it returns, keeps the length of its mask and its separators, and holds digits
// in every digit place.
#include "FuzzSupport.h"
#include "controls/DateEdit.h"
#include "controls/TimeEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <memory>

namespace {

// One key press as it is handed to QTest. The text must end in a null character, since
// QString::fromUtf16 gets no length.
struct SKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char16_t* text;
};

// The index in this table is the low seven bits of an input byte, so inserting or reordering rows
// changes what a stored input types.
const SKey kKeys[] = {
    {Qt::Key_0, {}, u"0"},
    {Qt::Key_1, {}, u"1"},
    {Qt::Key_2, {}, u"2"},
    {Qt::Key_3, {}, u"3"},
    {Qt::Key_4, {}, u"4"},
    {Qt::Key_5, {}, u"5"},
    {Qt::Key_6, {}, u"6"},
    {Qt::Key_9, {}, u"9"},
    {Qt::Key_Period, {}, u"."},
    {Qt::Key_Colon, Qt::ShiftModifier, u":"},
    {Qt::Key_X, {}, u"x"},
    {Qt::Key_Space, {}, u" "},
    {Qt::Key_Adiaeresis, {}, u"\u00e4"},
    {Qt::Key_Backspace, {}, u"\b"},
    {Qt::Key_Delete, {}, u"\u007f"},
    {Qt::Key_Insert, {}, u""},
    {Qt::Key_Left, {}, u""},
    {Qt::Key_Right, {}, u""},
    {Qt::Key_Home, {}, u""},
    {Qt::Key_End, {}, u""},
    {Qt::Key_Left, Qt::ShiftModifier, u""},
    {Qt::Key_Right, Qt::ShiftModifier, u""},
    {Qt::Key_End, Qt::ShiftModifier, u""},
    {Qt::Key_A, Qt::ControlModifier, u"\u0001"},
    {Qt::Key_X, Qt::ControlModifier, u"\u0018"},
    {Qt::Key_V, Qt::ControlModifier, u"\u0016"},
    {Qt::Key_Z, Qt::ControlModifier, u"\u001a"},
    {Qt::Key_Y, Qt::ControlModifier, u"\u0019"},
    {Qt::Key_Insert, Qt::ShiftModifier, u""},
    {Qt::Key_Delete, Qt::ShiftModifier, u""},
    {Qt::Key_Backspace, Qt::ControlModifier, u""},
};

const QString kClipboards[] = {
    QStringLiteral("05.03.2001"),
    QStringLiteral(" 12:30 "),
    QStringLiteral("39.19.0000"),
    QStringLiteral("1"),
    QStringLiteral("ab.cd.efgh"),
    QStringLiteral("\u00e4\u00e4:\u00e4\u00e4"),
    QString(),
};

QApplication& App()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static like the application itself.
    static int argc = 1;
    static char name[] = "fuzz_maskedit";
    static char* argv[] = {name, nullptr};
    static QApplication* s_pApp = [] {
        // Qt reads the platform name while the application is constructed, so it has to be set
        // before; offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *s_pApp;
}

// A 0 in the mask marks a digit place; every other mask character must show unchanged at its
// position.
void Check(const CMaskEdit& field, const QString& kept, const QString& mask)
{
    const QString shown = field.text();
    FUZZ_CHECK(shown == kept, "shows \"%s\", returns \"%s\"", qPrintable(shown), qPrintable(kept));
    // Compared before the loop, which indexes the shown text by positions in the mask.
    FUZZ_CHECK(shown.size() == mask.size(), "\"%s\" for the mask %s", qPrintable(shown), qPrintable(mask));
    for (qsizetype i = 0; i < mask.size(); ++i) {
        // isDigit also accepts digits of other scripts; the bound of 128 leaves only 0 to 9.
        if (mask[i] == u'0')
            FUZZ_CHECK(shown[i].isDigit() && shown[i].unicode() < 128, "\"%s\"", qPrintable(shown));
        else
            FUZZ_CHECK(shown[i] == mask[i], "\"%s\"", qPrintable(shown));
    }
    FUZZ_CHECK(field.cursorPosition() >= 0 && field.cursorPosition() <= shown.size(), "caret %d",
               field.cursorPosition());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Widgets can only be constructed once a QApplication exists.
    App();
    if (size > 512)
        return 0;
    CDateEdit date;
    CTimeEdit time;
    date.SetDateValue(COleDateTime(2001, 3, 5, 0, 0, 0));
    time.SetTimeValue(COleDateTime(1899, 12, 30, 23, 59, 0));
    // Each byte is one step: the top bit picks the field, the rest a key or, past the key table, a
    // clipboard text. 0x89 types the colon (row 9) into the time field; 0x1f is 31, one past the
    // last key, and puts text 31 % 7 = 3, "1", on the clipboard.
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = data[i];
        CMaskEdit& field = (byte & 0x80) ? static_cast<CMaskEdit&>(time) : date;
        const std::size_t choice = byte & 0x7f;
        if (choice >= std::size(kKeys)) {
            QGuiApplication::clipboard()->setText(kClipboards[choice % std::size(kClipboards)]);
            continue;
        }
        const SKey& key = kKeys[choice];
        QTest::sendKeyEvent(QTest::Click, &field, key.key, QString::fromUtf16(key.text), key.modifiers);
        // Both fields are checked after each key, so a key sent to one that disturbs the other
        // shows up too.
        Check(date, date.GetDateText(), QStringLiteral("00.00.0000"));
        Check(time, time.GetTimeText(), QStringLiteral("00:00"));
        // The value getters take whatever is there.
        (void)date.GetDateValue();
        (void)date.ReadDateFromWindow();
        (void)time.GetTimeValue();
    }
    return 0;
}
