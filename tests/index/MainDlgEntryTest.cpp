#include "entry/DisziplinDlg.h"
#include "entry/EditEntryDlg.h"
#include "entry/NewEntryDlg.h"
#include "index/MainDlg.h"
#include "res/DisziplinTemplate.h"
#include "res/EditEntryTemplate.h"
#include "res/MainTemplate.h"
#include "res/NewEntryTemplate.h"
#include "res/SerienrechnerTemplate.h"
#include "support/ListClicks.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"
#include "support/MultiLineTexts.h"
#include "support/Typing.h"

#include <QApplication>
#include <QTest>
#include <vector>

namespace {

// The new, edit and double-click commands of the index dialog, driven as a user drives them.
class MainDlgEntryTest : public CLogbookTest
{
protected:
    // The sheet dialog the next click opens: the result typed, then OK.
    static void AnswerSheet(const QString& strResult)
    {
        AnswerNextModal([strResult](QWidget* modal) {
            auto* sheet = qobject_cast<CDisziplinDlg*>(modal);
            ASSERT_NE(sheet, nullptr) << "no position dialog opened";
            QLineEdit* result = sheet->Edit(Disziplin::IDC_ERGEBNIS);
            result->setFocus();
            result->selectAll();
            QTest::keyClicks(result, strResult);
            QTest::mouseClick(sheet->Button(IDOK), Qt::LeftButton);
        });
    }

    // The sheet dialog the next click opens: "Ergebnis" opens the series calculator, which must show
    // shown (its fields from the first, the rest empty); each field with a text in typed is typed over,
    // then the calculator and the sheet are confirmed with OK.
    static void AnswerSheetSeries(const QStringList& shown, const QStringList& typed)
    {
        AnswerNextModal([shown, typed](QWidget* modal) {
            auto* sheet = qobject_cast<CDisziplinDlg*>(modal);
            ASSERT_NE(sheet, nullptr) << "no position dialog opened";
            AnswerNextModal([shown, typed](QWidget* w) {
                auto* calculator = static_cast<CDialog*>(w);
                QStringList fields;
                for (int i = 0; i < Serienrechner::kSerien; ++i)
                    fields << calculator->GetDlgItemText(Serienrechner::IDC_SERIE_1 + i);
                EXPECT_EQ(fields.mid(0, shown.size()), shown);
                EXPECT_EQ(fields.mid(shown.size()).join(QString()), QString()) << "the rest stays empty";
                for (int i = 0; i < typed.size(); ++i) {
                    if (typed[i].isEmpty())
                        continue;
                    QLineEdit* field = calculator->Edit(Serienrechner::IDC_SERIE_1 + i);
                    field->setFocus();
                    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(field, typed[i]);
                }
                QTest::mouseClick(calculator->Button(IDOK), Qt::LeftButton);
            });
            QTest::mouseClick(sheet->Button(Disziplin::IDC_SERIENRECHNER), Qt::LeftButton);
            QTest::mouseClick(sheet->Button(IDOK), Qt::LeftButton);
        });
    }

    // The kept series of the log book, "sheet:number:tenths" in the order of sheet and number.
    QString SeriesInFile() const
    {
        return log
            .Value(QStringLiteral("SELECT group_concat(Blatt||':'||Nummer||':'||Wert, ' ') FROM "
                                  "(SELECT * FROM Serien ORDER BY Blatt, Nummer)"))
            .toString();
    }

    // The edit dialog the next action opens, handed to answer; m_nEditOpened counts the openings.
    void AnswerEdit(std::function<void(CEditEntryDlg&)> answer, int timeoutMs = 5000)
    {
        AnswerNextModal(
            [this, answer](QWidget* modal) {
                auto* dlg = qobject_cast<CEditEntryDlg*>(modal);
                ASSERT_NE(dlg, nullptr) << "no edit dialog opened";
                ++m_nEditOpened;
                answer(*dlg);
            },
            timeoutMs);
    }

    // Watches for an edit dialog that should not open: one that does is closed and counted. The watch
    // ends before the test does.
    void ExpectNoEditDialog(const std::function<void()>& action)
    {
        AnswerEdit(
            [](CEditEntryDlg& edit) {
                QTest::mouseClick(edit.Button(EditEntry::IDC_ABBRECHEN), Qt::LeftButton);
            },
            200);
        action();
        QTest::qWait(300);
        EXPECT_EQ(m_nEditOpened, 0);
    }

    // The row of the list that shows entry id.
    static int RowOf(const CMainDlg& dlg, qint64 id)
    {
        for (int i = 0; i < dlg.m_List.GetItemCount(); ++i)
            if (dlg.m_List.GetItemText(i, 0) == QString::number(id))
                return i;
        return -1;
    }

    // Every column of an entry row and its sheets, to compare before and after.
    QString Snapshot(qint64 id) const
    {
        return log.Value(QStringLiteral("SELECT quote(Veranstaltung)||quote(Disziplin)||quote(Anlage)||"
                                        "quote(Datum)||quote(Koerpergewicht)||quote(Bemerkung)||"
                                        "quote(Resultate)||quote(Schussrichtung)||quote(Distanz)||"
                                        "quote(Ergebnis)||quote(Bedingung)||quote(Prio) FROM Formular "
                                        "WHERE ID = ?1"),
                         {id})
                   .toString() +
               log.Value(QStringLiteral("SELECT group_concat(ID||'/'||Ergebnis||'/'||Stand, ';') FROM "
                                        "(SELECT * FROM Disziplin WHERE ID / 10 = ?1 ORDER BY ID)"),
                         {id})
                   .toString();
    }

    // An entry with all its texts and, if asked, its three sheets.
    qint64 AddFullEntry(const QString& veranstaltung, long ergebnis, long prio, bool bSheets = true) const
    {
        const qint64 id = log.AddEntry(veranstaltung, QStringLiteral("Halle"), QStringLiteral("LG"), 45004.0,
                                       int(ergebnis), QStringLiteral("gut"));
        log.Exec(QStringLiteral("UPDATE Formular SET Koerpergewicht = '72', Resultate = 'Max', "
                                "Schussrichtung = 'Nord', Distanz = '10 m', Prio = ?2, Bedingung = 5 "
                                "WHERE ID = ?1"),
                 {id, qint64(prio)});
        const long results[3] = {950, 1003, 0};
        for (int p = 0; bSheets && p < 3; ++p)
            log.Exec(QStringLiteral("INSERT INTO Disziplin (ID, Ergebnis, Stand) VALUES (?1, ?2, ?3)"),
                     {id * 10 + p, qint64(results[p]), QStringLiteral("Stand %1").arg(p)});
        return id;
    }

    qint64 Entries() const { return log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")); }

    int m_nEditOpened = 0;
};

TEST_F(MainDlgEntryTest, EnterInASearchFieldOpensANewEntryThatLandsInFileAndList)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QApplication::setActiveWindow(&dlg);
    ASSERT_EQ(dlg.m_List.GetItemCount(), 0);

    bool bOpened = false;
    AnswerNextModal([&](QWidget* modal) {
        auto* entry = qobject_cast<CNewEntryDlg*>(modal);
        ASSERT_NE(entry, nullptr) << "no new entry dialog opened";
        bOpened = true;
        QApplication::setActiveWindow(entry);
        QWidget* field = entry->GetDlgItem(NewEntry::IDC_VERANSTALTUNG);
        field->setFocus();
        TypeText(field, QStringLiteral("Kreismeisterschaft"));
        QTest::keyClick(field, Qt::Key_Tab);
        TypeText(QApplication::focusWidget(), QStringLiteral("Schießstand"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TypeText(QApplication::focusWidget(), QStringLiteral("LG"));
        AnswerSheet(QStringLiteral("9,5"));
        QTest::mouseClick(entry->Button(NewEntry::IDC_LIEGEND), Qt::LeftButton);
        EXPECT_EQ(entry->GetDlgItemText(NewEntry::IDC_ERGEBNIS), QStringLiteral("9.5"));
        QTest::mouseClick(entry->Button(NewEntry::IDC_SPEICHERN), Qt::LeftButton);
        EXPECT_EQ(entry->GetDlgItemText(NewEntry::IDC_STATUS),
                  QStringLiteral("Eintrag in die Datenbank aufgenommen"));
        QTest::mouseClick(entry->Button(NewEntry::IDC_ABBRECHEN), Qt::LeftButton);
    });
    QWidget* search = dlg.GetDlgItem(IDC_SUCH_ANLAGE);
    search->setFocus();
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(bOpened);

    ASSERT_EQ(Entries(), 1);
    const qint64 id = log.LastEntryId();
    EXPECT_EQ(
        log.Value(QStringLiteral("SELECT Veranstaltung||'|'||Anlage||'|'||Disziplin||'|'||Ergebnis FROM "
                                 "Formular WHERE ID = ?1"),
                  {id})
            .toString(),
        QStringLiteral("Kreismeisterschaft|Schießstand|LG|95"));
    EXPECT_EQ(log.Value(QStringLiteral("SELECT group_concat(ID||':'||Ergebnis, ' ') FROM (SELECT * FROM "
                                       "Disziplin ORDER BY ID)"))
                  .toString(),
              QStringLiteral("%1:95 %2:0 %3:0").arg(id * 10).arg(id * 10 + 1).arg(id * 10 + 2));
    // The list was refilled and shows the new entry.
    ASSERT_EQ(dlg.m_List.GetItemCount(), 1);
    EXPECT_EQ(dlg.m_List.GetItemText(0, 0), QString::number(id));
    EXPECT_EQ(dlg.m_List.GetItemText(0, 5).trimmed(), QStringLiteral("9.5"));
    EXPECT_TRUE(messages.Messages().empty());
}

// The series a shooter adds up in the calculator of a new entry's sheet are kept with that sheet: the
// edit shows them in the calculator again, and a changed series is saved with the entry.
TEST_F(MainDlgEntryTest, TheSeriesOfTheCalculatorStayWithTheirSheet)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QApplication::setActiveWindow(&dlg);

    AnswerNextModal([](QWidget* modal) {
        auto* entry = qobject_cast<CNewEntryDlg*>(modal);
        ASSERT_NE(entry, nullptr) << "no new entry dialog opened";
        QApplication::setActiveWindow(entry);
        TypeText(entry->GetDlgItem(NewEntry::IDC_VERANSTALTUNG), QStringLiteral("Rundenwettkampf"));
        TypeText(entry->GetDlgItem(NewEntry::IDC_ANLAGE), QStringLiteral("Schützenhaus"));
        TypeText(entry->GetDlgItem(NewEntry::IDC_DISZIPLIN), QStringLiteral("LG"));
        AnswerSheetSeries({}, {QStringLiteral("98,5"), QStringLiteral("99.1"), QStringLiteral("100")});
        QTest::mouseClick(entry->Button(NewEntry::IDC_STEHEND), Qt::LeftButton);
        EXPECT_EQ(entry->GetDlgItemText(NewEntry::IDC_ERGEBNIS), QStringLiteral("297.6"));
        QTest::mouseClick(entry->Button(NewEntry::IDC_SPEICHERN), Qt::LeftButton);
        EXPECT_EQ(entry->GetDlgItemText(NewEntry::IDC_STATUS),
                  QStringLiteral("Eintrag in die Datenbank aufgenommen"));
        // The next entry starts without them: they belonged to the result just saved.
        AnswerSheetSeries({}, {QStringLiteral("90")});
        QTest::mouseClick(entry->Button(NewEntry::IDC_STEHEND), Qt::LeftButton);
        QTest::keyClick(entry, Qt::Key_Escape);
    });
    messages.AnswerQuestions({true});
    QTest::mouseClick(dlg.Button(IDC_NEUER_EINTRAG), Qt::LeftButton);
    ASSERT_EQ(Entries(), 1);
    const qint64 id = log.LastEntryId();
    const qint64 stehend = id * 10 + 1;
    EXPECT_EQ(SeriesInFile(), QStringLiteral("%1:1:985 %1:2:991 %1:3:1000").arg(stehend));

    // Reopened for editing, the calculator shows them; the second series mended.
    ClickRow(dlg.m_List, RowOf(dlg, id));
    AnswerEdit([](CEditEntryDlg& edit) {
        QApplication::setActiveWindow(&edit);
        AnswerSheetSeries({QStringLiteral("98.5"), QStringLiteral("99.1"), QStringLiteral("100.0")},
                          {QString(), QStringLiteral("97,4")});
        QTest::mouseClick(edit.Button(EditEntry::IDC_STEHEND), Qt::LeftButton);
        EXPECT_EQ(edit.GetDlgItemText(EditEntry::IDC_ERGEBNIS), QStringLiteral("295.9"));
        QTest::mouseClick(edit.Button(EditEntry::IDC_SPEICHERN), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton);
    EXPECT_EQ(m_nEditOpened, 1);
    EXPECT_EQ(SeriesInFile(), QStringLiteral("%1:1:985 %1:2:974 %1:3:1000").arg(stehend));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT Ergebnis FROM Disziplin WHERE ID = ?1"), {stehend}), 2959);

    // The edit shows the mended ones; confirmed unchanged, they are no change to ask about.
    ClickRow(dlg.m_List, RowOf(dlg, id));
    AnswerEdit([](CEditEntryDlg& edit) {
        QApplication::setActiveWindow(&edit);
        AnswerSheetSeries({QStringLiteral("98.5"), QStringLiteral("97.4"), QStringLiteral("100.0")}, {});
        QTest::mouseClick(edit.Button(EditEntry::IDC_STEHEND), Qt::LeftButton);
        QTest::mouseClick(edit.Button(EditEntry::IDC_ABBRECHEN), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton);
    EXPECT_EQ(m_nEditOpened, 2);
    EXPECT_EQ(SeriesInFile(), QStringLiteral("%1:1:985 %1:2:974 %1:3:1000").arg(stehend));
    // The one question was the new entry's, whose sheet held series not yet saved.
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              QStringLiteral("Die Eingaben wurden nicht gespeichert. Verwerfen?"));
}

TEST_F(MainDlgEntryTest, ClosingTheNewEntryDialogWithoutASaveLeavesTheListAlone)
{
    log.AddEntry(QStringLiteral("Alt"));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.m_List.GetItemCount(), 1);
    log.AddEntry(QStringLiteral("Dazwischen")); // only a refill would show it

    AnswerNextModal([](QWidget* modal) {
        auto* entry = qobject_cast<CNewEntryDlg*>(modal);
        ASSERT_NE(entry, nullptr);
        TypeText(entry->GetDlgItem(NewEntry::IDC_VERANSTALTUNG), QStringLiteral("nicht gespeichert"));
        QTest::mouseClick(entry->Button(NewEntry::IDC_SPEICHERN), Qt::LeftButton); // refused: no Anlage
        QTest::keyClick(entry, Qt::Key_Escape);
    });
    messages.AnswerQuestions({true});
    QTest::mouseClick(dlg.Button(IDC_NEUER_EINTRAG), Qt::LeftButton);
    EXPECT_EQ(dlg.m_List.GetItemCount(), 1);
    EXPECT_EQ(Entries(), 2);
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("Bitte die \"Anlage\" eingeben"));
    EXPECT_EQ(messages.Messages()[1].text,
              QStringLiteral("Die Eingaben wurden nicht gespeichert. Verwerfen?"));
}

TEST_F(MainDlgEntryTest, EditingWithoutASelectionOnlyWarns)
{
    log.AddEntry(QStringLiteral("Alt"));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ExpectNoEditDialog([&dlg] { QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton); });
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("Kein Eintrag ausgewählt"));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
}

// The keyboard alone: Tab into the list, a key that lands on a row selects it even when it was the
// current row already, Tab on to "Eintrag bearbeiten" and Space opens that entry.
TEST_F(MainDlgEntryTest, TheKeyboardAloneSelectsARowAndOpensIt)
{
    log.AddEntry(QStringLiteral("Älter"), {}, {}, 45000);
    log.AddEntry(QStringLiteral("Neuer"), {}, {}, 45001);
    log.AddEntry(QStringLiteral("Neuester"), {}, {}, 45002);
    const struct
    {
        std::vector<Qt::Key> keys;
        const char* opened;
    } cases[] = {{{Qt::Key_Home}, "Neuester"},
                 // The focus frame stands on the first row after tabbing in; the keys move from there.
                 {{Qt::Key_Down}, "Neuer"},
                 {{Qt::Key_Down, Qt::Key_Down}, "Älter"},
                 {{Qt::Key_End}, "Älter"},
                 {{Qt::Key_End, Qt::Key_Up}, "Neuer"},
                 {{Qt::Key_PageDown}, "Älter"},
                 {{Qt::Key_PageDown, Qt::Key_PageUp}, "Neuester"},
                 {{Qt::Key_Up}, "Neuester"}};
    for (const auto& c : cases) {
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.activateWindow();
        dlg.Edit(IDC_SUCH_DATUM)->setFocus();
        for (int i = 0; i < 30 && dlg.focusWidget() != &dlg.m_List; ++i)
            QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(dlg.focusWidget(), &dlg.m_List) << "Tab never reached the list";
        for (const Qt::Key key : c.keys)
            QTest::keyClick(&dlg.m_List, key);
        EXPECT_EQ(dlg.m_List.GetSelectedCount(), 1) << c.opened;
        for (int i = 0; i < 30 && dlg.focusWidget() != dlg.Button(IDC_EINTRAG_BEARBEITEN); ++i)
            QTest::keyClick(dlg.focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(dlg.focusWidget(), dlg.Button(IDC_EINTRAG_BEARBEITEN));
        QString shown;
        AnswerEdit([&shown](CEditEntryDlg& edit) {
            shown = edit.GetDlgItemText(EditEntry::IDC_VERANSTALTUNG);
            QTest::mouseClick(edit.Button(EditEntry::IDC_ABBRECHEN), Qt::LeftButton);
        });
        QTest::keyClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::Key_Space);
        EXPECT_EQ(shown, QString::fromUtf8(c.opened));
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgEntryTest, CancelWritesNothingAndDoesNotRefill)
{
    const qint64 id = AddFullEntry(QStringLiteral("Kreisliga"), 1953, 1);
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QString before = Snapshot(id);
    log.AddEntry(QStringLiteral("Dazwischen"));
    ClickRow(dlg.m_List, RowOf(dlg, id));
    AnswerEdit([](CEditEntryDlg& edit) {
        QWidget* field = edit.GetDlgItem(EditEntry::IDC_VERANSTALTUNG);
        field->setFocus();
        TypeText(field, QStringLiteral(" geändert"));
        QTest::mouseClick(edit.Button(EditEntry::IDC_ABBRECHEN), Qt::LeftButton);
    });
    messages.AnswerQuestions({true});
    QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton);
    EXPECT_EQ(m_nEditOpened, 1);
    EXPECT_EQ(Snapshot(id), before);
    EXPECT_EQ(dlg.m_List.GetItemCount(), 1);
    EXPECT_FALSE(dlg.m_Set.IsOpen());
    ASSERT_EQ(messages.Questions().size(), 1u);
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(MainDlgEntryTest, SavingWithoutAChangeRewritesTheSameValuesAndRefills)
{
    const qint64 id = AddFullEntry(QStringLiteral("Kreisliga"), 1953, 3);
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QString before = Snapshot(id);
    log.AddEntry(QStringLiteral("Dazwischen"));
    ClickRow(dlg.m_List, RowOf(dlg, id));
    AnswerEdit([](CEditEntryDlg& edit) {
        EXPECT_EQ(edit.GetDlgItemText(EditEntry::IDC_VERANSTALTUNG), QStringLiteral("Kreisliga"));
        EXPECT_EQ(edit.GetDlgItemText(EditEntry::IDC_DATUM), QStringLiteral("19.03.2023"));
        EXPECT_EQ(edit.Combo(EditEntry::IDC_PRIO)->currentText(), QStringLiteral("4"));
        EXPECT_EQ(edit.GetDlgItemText(EditEntry::IDC_ERGEBNIS), QStringLiteral("195.3"));
        EXPECT_EQ(edit.m_rsLiegend.m_Stand, QStringLiteral("Stand 0"));
        // The button shows itself pressed for a moment, then saves from the dialog's own loop.
        QApplication::setActiveWindow(&edit);
        QTest::keyClick(&edit, Qt::Key_S, Qt::AltModifier);
    });
    QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton);
    EXPECT_EQ(m_nEditOpened, 1);
    EXPECT_EQ(Snapshot(id), before);
    EXPECT_EQ(dlg.m_List.GetItemCount(), 2);
    EXPECT_EQ(dlg.m_List.GetSelectedCount(), 0);
    EXPECT_FALSE(dlg.m_Set.IsOpen());
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgEntryTest, WhatTheEditStores)
{
    struct Case
    {
        const char* what;
        long storedErgebnis;
        long storedPrio;
        bool bSheets;
        std::function<void(CEditEntryDlg&)> change;
        const char* expected; // Veranstaltung|Anlage|Ergebnis|Prio|sheet keys
    };
    const Case cases[] = {
        {"a stored total unlike the sheets gives way to their sum", 999, 1, true, [](CEditEntryDlg&) {},
         "Kreisliga|Halle|1953|1|0 1 2"},
        {"a priority outside the list is written back unchanged", 1953, 7, true,
         [](CEditEntryDlg& edit) { EXPECT_EQ(edit.Combo(EditEntry::IDC_PRIO)->currentIndex(), -1); },
         "Kreisliga|Halle|1953|7|0 1 2"},
        {"emptied required texts are stored empty", 1953, 1, true,
         [](CEditEntryDlg& edit) {
             for (int id : {EditEntry::IDC_VERANSTALTUNG, EditEntry::IDC_ANLAGE}) {
                 QWidget* field = edit.GetDlgItem(id);
                 field->setFocus();
                 QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                 QTest::keyClick(field, Qt::Key_Backspace);
             }
         },
         "||1953|1|0 1 2"},
        {"an entry without sheets shows empty ones and saving creates them", 500, 1, false,
         [](CEditEntryDlg& edit) {
             EXPECT_EQ(edit.m_rsLiegend.m_Ergebnis, 0);
             EXPECT_EQ(edit.m_rsLiegend.m_Stand, QString());
             EXPECT_EQ(edit.GetDlgItemText(EditEntry::IDC_ERGEBNIS), QStringLiteral("0.0"));
         },
         "Kreisliga|Halle|0|1|0 1 2"},
    };
    for (const Case& c : cases) {
        messages.Clear();
        m_nEditOpened = 0;
        // A first entry with filled sheets is edited before, so nothing of it may leak into the next.
        const qint64 other = AddFullEntry(QStringLiteral("Andere"), 1953, 2);
        const qint64 id =
            AddFullEntry(QStringLiteral("Kreisliga"), c.storedErgebnis, c.storedPrio, c.bSheets);
        CMainDlg dlg;
        ASSERT_TRUE(dlg.Create());
        ClickRow(dlg.m_List, RowOf(dlg, other));
        AnswerEdit([](CEditEntryDlg& edit) { QTest::keyClick(&edit, Qt::Key_Escape); });
        QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton);
        ClickRow(dlg.m_List, RowOf(dlg, id));
        AnswerEdit([&c](CEditEntryDlg& edit) {
            c.change(edit);
            QTest::mouseClick(edit.Button(EditEntry::IDC_SPEICHERN), Qt::LeftButton);
        });
        QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton);
        EXPECT_EQ(m_nEditOpened, 2) << c.what;
        const QString stored =
            log.Value(QStringLiteral("SELECT Veranstaltung||'|'||Anlage||'|'||Ergebnis||'|'||Prio FROM "
                                     "Formular WHERE ID = ?1"),
                      {id})
                .toString() +
            QLatin1Char('|') +
            log.Value(QStringLiteral("SELECT group_concat(ID - ?1 * 10, ' ') FROM (SELECT ID FROM Disziplin "
                                     "WHERE ID / 10 = ?1 ORDER BY ID)"),
                      {id})
                .toString();
        EXPECT_EQ(stored, QString::fromUtf8(c.expected)) << c.what;
        EXPECT_TRUE(messages.Messages().empty()) << c.what;
    }
}

TEST_F(MainDlgEntryTest, MultiLineTextsComeBackUnchangedWhenSavedUntouched)
{
    // The texts as the new entry form stores typed and pasted ones, and as a log book written on
    // another system holds them: Windows line ends, a lone carriage return, and texts that begin or end
    // with a break.
    const SMultiLineTexts cases[] = {
        {Joined({QStringLiteral("Wind 3"), kNbsp, QStringLiteral("m/s"), kParagraphSeparator,
                 QStringLiteral("böig\tvon links\r\n\nEnde")}),
         Joined({QStringLiteral("Ute 380"), kParagraphSeparator, QStringLiteral("Max"), kLineSeparator,
                 QStringLiteral("375"), kNbsp, QStringLiteral("Ringe")}),
         Joined({QStringLiteral("Korn 3,8"), kNbsp, QStringLiteral("mm"), kParagraphSeparator,
                 QStringLiteral("Iris\r2")})},
        {QStringLiteral("Wind\r\nböig\r\n"), QStringLiteral("Ute 380\r\nMax 375"),
         QStringLiteral("\r\nIris 2")},
        {QStringLiteral("alter\rMac"), QStringLiteral("\r"), QStringLiteral("a\r\r\nb\n\rc")},
        {Joined({QStringLiteral("10"), kNbsp, QStringLiteral("m"), kLineSeparator, QStringLiteral("Halle"),
                 kParagraphSeparator}),
         Joined({kParagraphSeparator, QStringLiteral("\t375\t")}),
         Joined({kNbsp, kLineSeparator, kParagraphSeparator, QStringLiteral("\r\n\n")})},
        {QString(), QStringLiteral("\n"), QStringLiteral("  ")},
    };
    std::vector<qint64> ids;
    for (const SMultiLineTexts& stored : cases) {
        const qint64 id = log.AddEntry(QStringLiteral("Training"), QStringLiteral("Halle"),
                                       QStringLiteral("LG"), 36000.0, 0, stored.strBemerkung);
        log.Exec(QStringLiteral("UPDATE Formular SET Resultate = ?2 WHERE ID = ?1"),
                 {id, stored.strResultate});
        log.Exec(QStringLiteral("INSERT INTO Disziplin (ID, Bemerkung) VALUES (?1, ?2)"),
                 {id * 10, stored.strLiegend});
        ids.push_back(id);
    }

    // One index dialog edits them all in turn, so that nothing of one entry may reach the next.
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << ids[i]);
        // What the three fields show, the sheet's remark in the sheet "Liegend", opened by its button
        // and confirmed untouched; then the entry is saved as it is.
        SMultiLineTexts shown;
        AnswerEdit([&shown](CEditEntryDlg& edit) {
            shown.strBemerkung = edit.GetDlgItemText(EditEntry::IDC_BEMERKUNG);
            shown.strResultate = edit.GetDlgItemText(EditEntry::IDC_RESULTATE);
            AnswerNextModal([&shown](QWidget* modal) {
                auto* sheet = qobject_cast<CDisziplinDlg*>(modal);
                ASSERT_NE(sheet, nullptr) << "no position dialog opened";
                shown.strLiegend = sheet->GetDlgItemText(Disziplin::IDC_BEMERKUNG);
                QTest::mouseClick(sheet->Button(IDOK), Qt::LeftButton);
            });
            QTest::mouseClick(edit.Button(EditEntry::IDC_LIEGEND), Qt::LeftButton);
            QTest::mouseClick(edit.Button(EditEntry::IDC_SPEICHERN), Qt::LeftButton);
        });
        ClickRow(dlg.m_List, RowOf(dlg, ids[i]));
        QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton);
        ASSERT_EQ(m_nEditOpened, int(i) + 1);
        ExpectSameTexts(shown, cases[i], "shown in the edit form");
        ExpectSameTexts(StoredTexts(log, ids[i]), cases[i], "saved untouched");
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << ids[i]);
        ExpectSameTexts(StoredTexts(log, ids[i]), cases[i], "after all the edits");
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgEntryTest, ADoubleClickOnARowEditsIt)
{
    const qint64 id = AddFullEntry(QStringLiteral("Kreisliga"), 1953, 1);
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QString shown;
    AnswerEdit([&shown](CEditEntryDlg& edit) {
        shown = edit.GetDlgItemText(EditEntry::IDC_VERANSTALTUNG);
        QTest::mouseClick(edit.Button(EditEntry::IDC_ABBRECHEN), Qt::LeftButton);
    });
    DoubleClickRow(dlg.m_List, RowOf(dlg, id));
    EXPECT_EQ(m_nEditOpened, 1);
    EXPECT_EQ(shown, QStringLiteral("Kreisliga"));
}

TEST_F(MainDlgEntryTest, AnEntryGoneFromTheLogBookIsAnInternalError)
{
    const qint64 id = AddFullEntry(QStringLiteral("Kreisliga"), 1953, 1);
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ClickRow(dlg.m_List, RowOf(dlg, id));
    log.Exec(QStringLiteral("DELETE FROM Formular WHERE ID = ?1"), {id});
    ExpectNoEditDialog([&dlg] { QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton); });
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              QStringLiteral("Interner Fehler\n\nKann Eintrag nicht in der Datenbank finden\noder die "
                             "Datenbank ist beschädigt"));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONSTOP);
    EXPECT_EQ(dlg.m_List.GetItemCount(), 1); // not refilled
    EXPECT_FALSE(dlg.m_Set.IsOpen());
}

TEST_F(MainDlgEntryTest, AFailedEditSaveKeepsTheEntryAsItWas)
{
    const qint64 id =
        log.AddEntry(QStringLiteral("Kreisliga"), QStringLiteral("Halle"), QStringLiteral("LG"));
    log.SetWriteRule(QStringLiteral("Disziplin"), QStringLiteral("Positionsblätter gesperrt"),
                     QStringLiteral("0"));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QString before = Snapshot(id);
    ClickRow(dlg.m_List, RowOf(dlg, id));
    AnswerEdit([](CEditEntryDlg& edit) {
        QWidget* field = edit.GetDlgItem(EditEntry::IDC_ANLAGE);
        field->setFocus();
        TypeText(field, QStringLiteral(" Nord"));
        QTest::mouseClick(edit.Button(EditEntry::IDC_SPEICHERN), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.Button(IDC_EINTRAG_BEARBEITEN), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.startsWith(QStringLiteral("JET Database Engine Error:")));
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("Positionsblätter gesperrt")));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(Snapshot(id), before);
    EXPECT_FALSE(dlg.m_Set.IsOpen());
}

} // namespace
