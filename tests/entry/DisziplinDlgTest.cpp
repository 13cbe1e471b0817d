/*
 * Drives the position sheet's dialog through its controls and checks what it shows, what it
 * refuses and what it hands back. Some tests create the dialog directly and look at its fields;
 * the others go through RunSheet, which runs it on a CRSDisziplin and returns the button that
 * closed it. Values pass from the sheet into the controls and return to the sheet only on OK. The
 * conditions dialog sits one level deeper: its OK changes the position dialog, not yet the sheet.
 * Refused input is read from the recorded messages, which are cleared before each check that
 * counts them after earlier input.
 */
#include "entry/DisziplinDlgFixture.h"
#include "res/BedingungTemplate.h"
#include "support/Typing.h"

#include <QApplication>

using namespace Disziplin;

using DisziplinDlgTest = CDisziplinDlgFixture;

TEST_F(DisziplinDlgTest, ControlsStandInTabOrderWithTheirLabelsAndLists)
{
    CDisziplinDlg dlg;
    ASSERT_TRUE(dlg.Create());

    // The order Tab must follow, which differs from the order on screen: the conditions and the
    // series calculator come after OK and Cancel.
    const int tabOrder[] = {IDC_UHRZEIT,       IDC_SCHEIBE,     IDC_WAFFE,        IDC_WAFFEN,
                            IDC_SCHUSSZAHL,    IDC_STAND,       IDC_MUNITION,     IDC_RINGKORN,
                            IDC_DIOPTER,       IDC_IRIS,        IDC_FILTER,       IDC_VISIERERHOEHUNG,
                            IDC_DAUER,         IDC_BRILLENGLAS, IDC_HANDSTOP,     IDC_RIEMEN,
                            IDC_BACKEN,        IDC_SCHAFT,      IDC_LAUFGEWICHT,  IDC_HACKENKAPPE,
                            IDC_ABZUGSGEWICHT, IDC_DREHMOMENT,  IDC_ERGEBNIS,     IDC_BEMERKUNG,
                            IDC_ALS_STANDARD,  IDC_TREFFERBILD, IDC_VON_STANDARD, IDOK,
                            IDCANCEL,          IDC_BEDINGUNGEN, IDC_SERIENRECHNER};
    QWidget* widget = dlg.GetDlgItem(tabOrder[0]);
    for (int id : tabOrder) {
        ASSERT_EQ(widget, dlg.GetDlgItem(id)) << "next in tab order should be " << id;
        widget = widget->nextInFocusChain();
        // Labels and other widgets that take no Tab focus are in the chain too and are skipped.
        // The chain is a ring, so the search after the last control ends at the first one at the
        // latest.
        while (!(widget->focusPolicy() & Qt::TabFocus))
            widget = widget->nextInFocusChain();
    }

    // The rectangles are in dialog units; Units() turns them into pixels for the dialog's font, so
    // the check does not depend on a fixed pixel size.
    EXPECT_EQ(dlg.Units().ToPixels(QRect(213, 75, 87, 13)), dlg.GetDlgItem(IDC_SCHAFT)->geometry());
    EXPECT_EQ(dlg.Units().ToPixels(QRect(61, 165, 239, 46)), dlg.GetDlgItem(IDC_BEMERKUNG)->geometry());
    // "Trefferbild…" stands on the row of the two default buttons, clear of both.
    const QRect trefferbild = dlg.GetDlgItem(IDC_TREFFERBILD)->geometry();
    EXPECT_EQ(trefferbild.top(), dlg.GetDlgItem(IDC_ALS_STANDARD)->geometry().top());
    EXPECT_LT(dlg.GetDlgItem(IDC_ALS_STANDARD)->geometry().right(), trefferbild.left());
    EXPECT_LT(trefferbild.right(), dlg.GetDlgItem(IDC_VON_STANDARD)->geometry().left());
    EXPECT_EQ(dlg.Button(IDC_TREFFERBILD)->text(), QStringLiteral("Trefferbild…"));
    QStringList labels;
    for (QWidget* w : dlg.TemplateWidgets())
        if (auto* label = qobject_cast<QLabel*>(w))
            labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Schaftverläng.::")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Irisblende:")));

    const QStringList scheiben = {"",
                                  "Luftgewehr 10m",
                                  "Kleinkaliber 50m",
                                  "Zimmerstutzen 15m",
                                  "Luftpistole 10m",
                                  "Kleinkaliber 12m",
                                  "Armbrust 10m",
                                  "Kleinkaliber 100m"};
    const QStringList waffen = {
        "",        "Luftgewehr", "Kleinkaliber frei", "Kleinkaliber standard", "Zimmerstutzen", "Luftpistole",
        "Armbrust"};
    for (auto [list, items] : {std::pair{&dlg.m_cbScheibe, scheiben}, std::pair{&dlg.m_cbWaffe, waffen}}) {
        ASSERT_EQ(list->count(), items.size());
        for (int i = 0; i < items.size(); ++i)
            EXPECT_EQ(list->itemText(i), items[i]);
        EXPECT_FALSE(list->isEditable()) << "only the line's number is kept, so nothing can be typed";
    }
}

TEST_F(DisziplinDlgTest, AnInitialSheetOpensEmptyWithZerosAndTheCaptionGiven)
{
    CRSDisziplin sheet;
    CDisziplinDlg dlg;
    dlg.SetTitle(QStringLiteral(" Kimmwerk Zielheft - Disziplin Kniend"));
    // The sheet is loaded before Create, so the controls take their first texts from it.
    dlg.LoadSheet(sheet);
    ASSERT_TRUE(dlg.Create());

    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Disziplin Kniend"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_UHRZEIT), QStringLiteral("00:00"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DAUER), QStringLiteral("00:00"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SCHUSSZAHL), QStringLiteral("0"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("0.0"));
    EXPECT_EQ(dlg.m_cbScheibe.currentIndex(), 0);
    EXPECT_EQ(dlg.m_cbWaffe.currentIndex(), 0);
    for (int id : {IDC_STAND, IDC_MUNITION, IDC_DREHMOMENT, IDC_BEMERKUNG})
        EXPECT_TRUE(dlg.GetDlgItemText(id).isEmpty()) << id;
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_UHRZEIT));
}

TEST_F(DisziplinDlgTest, TheResultBecomesCanonicalWhenTheFieldIsLeft)
{
    struct Case
    {
        // What is typed, what the field shows after Tab, and the value in tenths of a ring that
        // the dialog then holds.
        const char* typed;
        const char* shown;
        long tenths;
    };
    // A comma counts as a decimal point, and text after the number is ignored, so "10,5 Ringe"
    // gives 105. A second decimal does not round up: "10.25" gives 102, not 103. Empty input and
    // input without a number both give 0.
    const Case cases[] = {{"9,5", "9.5", 95}, {"10.25", "10.2", 102},      {"95", "95.0", 950},
                          {"", "0.0", 0},     {"10,5 Ringe", "10.5", 105}, {"a", "0.0", 0}};
    for (const Case& c : cases) {
        CDisziplinDlg dlg;
        ASSERT_TRUE(dlg.Create());
        QLineEdit* result = dlg.Edit(IDC_ERGEBNIS);
        // The field is read when it loses the focus, so it must have it before Tab is pressed.
        Focus(result);
        result->clear();
        QTest::keyClicks(result, QString::fromUtf8(c.typed));
        QTest::keyClick(result, Qt::Key_Tab);

        EXPECT_EQ(result->text(), QString::fromUtf8(c.shown)) << "typed: " << c.typed;
        EXPECT_EQ(dlg.m_nErgebnis, c.tenths) << "typed: " << c.typed;
        EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_BEMERKUNG)) << "Tab goes on to the remark";
    }
}

TEST_F(DisziplinDlgTest, ARefusedShotCountKeepsTheDialogOpenAndEverythingTyped)
{
    struct Case
    {
        const char* typed;
        const char* message;
    };
    // Even "+0" is refused as no integer. 201 is one above the upper end of the range, so it gets
    // the range message instead.
    const Case cases[] = {{"", "Please enter an integer."},
                          {"abc", "Please enter an integer."},
                          {"+0", "Please enter an integer."},
                          {"201", "Please enter an integer between 0 and 200."}};
    for (const Case& c : cases) {
        // Messages pile up over the cases; without this the count of one below would fail from the
        // second case on.
        messages.Clear();
        CRSDisziplin sheet;
        const int result = RunSheet(sheet, [&](CDisziplinDlg* dlg) {
            // Leaving the result field also checks the shot count, as the next test shows. With
            // the focus here, the press on OK gives two occasions for the same complaint, and only
            // one message may come of it.
            Focus(dlg->Edit(IDC_ERGEBNIS));
            dlg->Edit(IDC_SCHUSSZAHL)->setText(QString::fromUtf8(c.typed));
            QTest::keyClicks(dlg->Edit(IDC_MUNITION), QStringLiteral("RWS R10"));
            QTest::keyClicks(dlg->Edit(IDC_ERGEBNIS), QStringLiteral("7"));
            QTest::mouseClick(dlg->Button(IDOK), Qt::LeftButton);

            EXPECT_TRUE(dlg->isVisible()) << "typed: " << c.typed;
            EXPECT_EQ(dlg->focusWidget(), dlg->GetDlgItem(IDC_SCHUSSZAHL)) << "typed: " << c.typed;
            // The refused text is selected as a whole, so the next key typed replaces it.
            EXPECT_EQ(dlg->Edit(IDC_SCHUSSZAHL)->selectedText(), QString::fromUtf8(c.typed));
            EXPECT_EQ(dlg->GetDlgItemText(IDC_SCHUSSZAHL), QString::fromUtf8(c.typed));
            EXPECT_EQ(dlg->GetDlgItemText(IDC_MUNITION), QStringLiteral("RWS R10"));
            // The field opened with "0.0" and the 7 was added at its end. That it still reads
            // "0.07" shows that the refusal came before the result was rewritten in its canonical
            // form.
            EXPECT_EQ(dlg->GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("0.07"));
            // The refusal left the dialog open, so it has to be cancelled for RunSheet to return.
            dlg->Button(IDCANCEL)->click();
        });
        EXPECT_EQ(result, IDCANCEL);
        ASSERT_EQ(messages.Messages().size(), 1u) << "one message for one press, typed: " << c.typed;
        EXPECT_EQ(messages.Messages()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
    }
}

TEST_F(DisziplinDlgTest, LeavingTheResultWithARefusedShotCountKeepsEveryFieldAsTyped)
{
    CDisziplinDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.Edit(IDC_SCHUSSZAHL)->setText(QStringLiteral("x"));
    // Only messages caused by leaving the result field may count below.
    messages.Clear();
    QLineEdit* result = dlg.Edit(IDC_ERGEBNIS);
    Focus(result);
    result->setText(QStringLiteral("9,5"));
    QTest::keyClick(result, Qt::Key_Tab);

    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("Please enter an integer."));
    // With a valid shot count Tab would have turned this into "9.5" and gone on to the remark. The
    // refused count stops both and draws the focus to itself.
    EXPECT_EQ(result->text(), QStringLiteral("9,5")) << "the result is left as typed";
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_SCHUSSZAHL));
}

TEST_F(DisziplinDlgTest, OkHandsBackEveryValueAndCancelNone)
{
    CRSDisziplin sheet;
    FillSheet(sheet);
    CRSDisziplin untouched;
    // A second sheet with the same values, since the dialog works on the first one and a change
    // there could not be noticed otherwise.
    untouched.CopyValues(sheet);

    // Cancel after changing fields and confirming new conditions: the sheet stays exactly as it was.
    EXPECT_EQ(RunSheet(sheet,
                       [](CDisziplinDlg* dlg) {
                           dlg->Edit(IDC_STAND)->setText(QStringLiteral("anders"));
                           dlg->m_cbWaffe.setCurrentIndex(1);
                           AnswerNextModal([](QWidget* w) {
                               auto* conditions = static_cast<CDialog*>(w);
                               conditions->Combo(Bedingung::IDC_WETTER)->setCurrentIndex(8);
                               conditions->Button(IDOK)->click();
                           });
                           dlg->Button(IDC_BEDINGUNGEN)->click();
                           // The confirmed conditions have reached the position dialog, so the
                           // Cancel that follows has something to discard.
                           EXPECT_EQ(dlg->m_nWetter, 8);
                           dlg->Button(IDCANCEL)->click();
                       }),
              IDCANCEL);
    ExpectSameSheet(sheet, untouched);

    // OK without touching anything hands back what came in.
    EXPECT_EQ(RunSheet(sheet, [](CDisziplinDlg* dlg) { dlg->Button(IDOK)->click(); }), IDOK);
    ExpectSameSheet(sheet, untouched);

    // OK after changes hands back each of them, the conditions included; the key stays the caller's.
    EXPECT_EQ(RunSheet(sheet,
                       [](CDisziplinDlg* dlg) {
                           dlg->m_edUhrzeit.setFocus();
                           // Home puts the cursor on the first digit; the four digits then
                           // overwrite the time and pass over the colon, giving 14:15.
                           QTest::keyClick(&dlg->m_edUhrzeit, Qt::Key_Home);
                           QTest::keyClicks(&dlg->m_edUhrzeit, QStringLiteral("1415"));
                           dlg->m_cbScheibe.setCurrentIndex(7);
                           // Blanks around the number are accepted, unlike the other texts refused
                           // above; 40 is stored.
                           dlg->Edit(IDC_SCHUSSZAHL)->setText(QStringLiteral(" 40 "));
                           // The text is added to what FillSheet put there: "Wert 15 ä" becomes
                           // "Wert 15 ä 3 Nm".
                           TypeText(dlg->Edit(IDC_DREHMOMENT), QStringLiteral(" 3 Nm"));
                           dlg->Edit(IDC_ERGEBNIS)->setText(QStringLiteral("387,4"));
                           AnswerNextModal([](QWidget* w) {
                               auto* conditions = static_cast<CDialog*>(w);
                               conditions->Combo(Bedingung::IDC_BEFINDEN)->setCurrentIndex(6);
                               conditions->Button(IDOK)->click();
                           });
                           dlg->Button(IDC_BEDINGUNGEN)->click();
                           // Return confirms while the result field still has its unread text, so
                           // OK itself must read it: "387,4" becomes 3874 tenths.
                           QTest::keyClick(dlg->Edit(IDC_ERGEBNIS), Qt::Key_Return);
                       }),
              IDOK);
    EXPECT_EQ(sheet.m_ID, 4711);
    EXPECT_EQ(sheet.m_Uhrzeit.Format(QStringLiteral("%H:%M")), QStringLiteral("14:15"));
    EXPECT_EQ(sheet.m_Scheibe, 7);
    EXPECT_EQ(sheet.m_Schusszahl, 40);
    EXPECT_EQ(sheet.m_Drehmoment, QStringLiteral("Wert 15 ä 3 Nm"));
    EXPECT_EQ(sheet.m_Ergebnis, 3874) << "Enter in the result field still reads it";
    EXPECT_EQ(sheet.m_Befinden, 6);
    EXPECT_EQ(sheet.m_Wetter, 1) << "a rating left alone keeps its number";
}

// Numbers no line stands for open with no choice. Confirmed untouched, the target and the ratings then
// store "no choice" (-1), and so does a negative weapon number; a weapon number from 7 up is kept (see
// the weapons' own tests), since another copy of the log book may know its weapon.
TEST_F(DisziplinDlgTest, NumbersThatNameNoLineOpenEmpty)
{
    CRSDisziplin sheet;
    // Fixed targets end at 7, so 8 has no line. The list shows -1, yet OK must hand back 8 and not
    // the index.
    sheet.m_Scheibe = 8;
    sheet.m_Waffe = -3;
    sheet.m_Wetter = 9;
    sheet.m_Befinden = 2;
    EXPECT_EQ(RunSheet(sheet,
                       [](CDisziplinDlg* dlg) {
                           EXPECT_EQ(dlg->m_cbScheibe.currentIndex(), -1);
                           EXPECT_EQ(dlg->m_cbWaffe.currentIndex(), -1);
                           AnswerNextModal([](QWidget* w) {
                               auto* conditions = static_cast<CDialog*>(w);
                               EXPECT_EQ(conditions->Combo(Bedingung::IDC_WETTER)->currentIndex(), -1);
                               EXPECT_EQ(conditions->Combo(Bedingung::IDC_BEFINDEN)->currentText(),
                                         QStringLiteral("leicht krank"));
                               // Confirming reads both ratings back from their lists. The weather
                               // has no line chosen and returns as -1, while the 2 for the health
                               // has a line and returns as 2.
                               conditions->Button(IDOK)->click();
                           });
                           dlg->Button(IDC_BEDINGUNGEN)->click();
                           dlg->Button(IDOK)->click();
                       }),
              IDOK);
    EXPECT_EQ(sheet.m_Scheibe, 8) << "a number from 8 up may be an own target another copy knows";
    EXPECT_EQ(sheet.m_Waffe, -1) << "a negative weapon number names nothing and becomes no choice";
    EXPECT_EQ(sheet.m_Wetter, -1) << "confirmed untouched, an unknown rating becomes no choice";
    EXPECT_EQ(sheet.m_Befinden, 2);
}

TEST_F(DisziplinDlgTest, BothDialogsReopenWhereTheyWereLeft)
{
    CRSDisziplin sheet;
    QPoint conditionsCorner;
    RunSheet(sheet, [&](CDisziplinDlg* dlg) {
        dlg->move(111, 77);
        AnswerNextModal([&](QWidget* w) {
            w->move(300, 222);
            // The corner is read back after the move instead of assumed, so the second run
            // compares with the place where the window really stood.
            conditionsCorner = w->frameGeometry().topLeft();
            static_cast<CDialog*>(w)->Button(IDCANCEL)->click();
        });
        dlg->Button(IDC_BEDINGUNGEN)->click();
        // Both dialogs are left by Cancel in the first run: the place of a window is remembered
        // even when its values are discarded.
        dlg->Button(IDCANCEL)->click();
    });

    RunSheet(sheet, [&](CDisziplinDlg* dlg) {
        EXPECT_EQ(dlg->frameGeometry().topLeft(), QPoint(111, 77));
        AnswerNextModal([&](QWidget* w) {
            EXPECT_EQ(w->frameGeometry().topLeft(), conditionsCorner);
            static_cast<CDialog*>(w)->Button(IDCANCEL)->click();
        });
        dlg->Button(IDC_BEDINGUNGEN)->click();
        dlg->Button(IDOK)->click();
    });
}
