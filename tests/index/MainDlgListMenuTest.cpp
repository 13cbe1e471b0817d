/*
 * Drives the context menu of the entry list from the event that opens it to the files, database
 * rows and messages it leaves behind. WithMenu opens the menu, Choose walks to a log book command
 * and answers its file dialog, and ChooseOnRow picks a command for one entry. Menus and dialogs
 * run their own event loops inside the call that opens them, so answers are set up beforehand, the
 * innermost from within the lambda of the outer one. The tests share a log book of four entries
 * with three sheets each, sheet numbers being ten times the entry's number plus 0 to 2.
 */
#include "FourEntriesTest.h"
#include "backup/LogbookBackup.h"
#include "entry/EditEntryDlg.h"
#include "entry/WaffenDlg.h"
#include "evaluation/NachweisDlg.h"
#include "index/MainDlg.h"
#include "res/EditEntryTemplate.h"
#include "res/MainTemplate.h"
#include "support/MenuAnswer.h"
#include "support/ModalAnswer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <sqlite3.h>

namespace {

// The entry list's context menu: export of what the list shows and a backup copy, each through a file
// dialog.
class MainDlgListMenuTest : public CFourEntriesTest
{
protected:
    QString In(const QString& name) const { return QDir(log.Dir()).filePath(name); }

    // Opens the list's context menu as a right click on the first row or the menu key does, and hands
    // the open menu to use. False when no menu opened.
    static bool WithMenu(CMainDlg& dlg, QContextMenuEvent::Reason reason,
                         const std::function<void(QMenu&)>& use, int nRow = 0)
    {
        // Has to exist before the event is sent: the menu runs inside sendEvent, and use is called
        // while it is open. Answered() is read after that.
        const CMenuAnswer menu(use);
        dlg.m_List.setFocus();
        if (reason == QContextMenuEvent::Mouse) {
            // Aims at the middle of row nRow. With an empty list there is no row to aim at, so the
            // point lies 4 pixels above the lower edge of the viewport.
            const QPoint at(80, dlg.m_List.GetItemCount() > 0 ? dlg.m_List.GetItemRect(nRow).center().y()
                                                              : dlg.m_List.viewport()->height() - 4);
            // A mouse event goes to the viewport and carries its coordinates; the keyboard event
            // below goes to the list itself.
            QContextMenuEvent event(reason, at, dlg.m_List.viewport()->mapToGlobal(at));
            QApplication::sendEvent(dlg.m_List.viewport(), &event);
        } else {
            // What the window system makes of the menu key: a context menu event for the focus widget
            // at its cursor rectangle (the offscreen platform does not turn the key into one itself).
            const QPoint at = dlg.m_List.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            QContextMenuEvent event(reason, at, dlg.m_List.mapToGlobal(at));
            QApplication::sendEvent(&dlg.m_List, &event);
        }
        return menu.Answered();
    }

    static QStringList Texts(const QMenu& menu)
    {
        QStringList texts;
        // A separator is an action with an empty text, so it appears in the result as an empty
        // string.
        for (const QAction* action : menu.actions())
            texts << action->text();
        return texts;
    }

    // Chooses the menu's nth command with the keyboard; answer then handles the file dialog it opens.
    static void Choose(CMainDlg& dlg, int nth, const std::function<void(QFileDialog&)>& answer)
    {
        // Stays false when no dialog came or when it was not a file dialog, so the check at the
        // end catches both.
        bool bAsked = false;
        const bool bShown = WithMenu(dlg, QContextMenuEvent::Keyboard, [&](QMenu& menu) {
            // Registered while the menu is still open, because the Return key below starts the
            // command that opens the file dialog.
            AnswerNextModal([&](QWidget* w) {
                auto* files = qobject_cast<QFileDialog*>(w);
                if (!files) {
                    // An unexpected dialog is closed so that the test goes on and fails on bAsked
                    // and does not hang.
                    w->close();
                    return;
                }
                bAsked = true;
                answer(*files);
            });
            // On an entry the menu starts with the entry's three commands.
            const int nFirst = Texts(menu).contains(QStringLiteral("Bearbeiten…")) ? 3 : 0;
            // The first Down selects the first command and separators are skipped, so nFirst + nth
            // + 1 presses are needed. For nth 0 that is one press on a menu without the entry's
            // commands, and four on a menu with them: Bearbeiten, Drucken, Löschen, CSV.
            for (int i = 0; i <= nFirst + nth; ++i)
                QTest::keyClick(&menu, Qt::Key_Down);
            QTest::keyClick(&menu, Qt::Key_Return);
        });
        EXPECT_TRUE(bShown) << "no context menu";
        EXPECT_TRUE(bAsked) << "no file dialog";
    }
};

TEST_F(MainDlgListMenuTest, RightClickAndMenuKeyOfferTheEntryThenExportBackupProofAndWeapons)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QStringList always{QStringLiteral("Als CSV exportieren…"),
                             QStringLiteral("Sicherungskopie anlegen…"),
                             QStringLiteral("Sicherung zurückspielen…"), QStringLiteral("Schießnachweis…"),
                             QStringLiteral("Waffen und Scheiben verwalten…")};
    // The empty string stands for the separator between the entry's commands and those for the log
    // book.
    const QStringList onEntry = QStringList{QStringLiteral("Bearbeiten…"), QStringLiteral("Drucken…"),
                                            QStringLiteral("Löschen…"), QString()} +
                                always;
    for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        QStringList texts;
        EXPECT_TRUE(WithMenu(dlg, reason,
                             [&](QMenu& menu) {
                                 texts = Texts(menu);
                                 // Escape closes the menu without choosing a command, which lets
                                 // sendEvent return.
                                 QTest::keyClick(&menu, Qt::Key_Escape);
                             }))
            << "reason " << int(reason);
        EXPECT_EQ(texts, onEntry) << "reason " << int(reason);
        // The entry the menu is about is the one selected.
        EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), 0);
        // The menu key's round runs on the selection that the right click made, and must leave it
        // at one row.
        EXPECT_EQ(dlg.m_List.GetSelectedCount(), 1);
    }

    // Off the rows (an empty list), only what concerns the whole log book.
    QTest::keyClicks(dlg.Edit(IDC_SUCH_VERANSTALTUNG), "Nichts");
    QTest::mouseClick(dlg.Button(IDC_STARTE_SUCHE), Qt::LeftButton);
    ASSERT_EQ(dlg.m_List.GetItemCount(), 0);
    QStringList texts;
    EXPECT_TRUE(WithMenu(dlg, QContextMenuEvent::Mouse, [&](QMenu& menu) {
        texts = Texts(menu);
        QTest::keyClick(&menu, Qt::Key_Escape);
    }));
    EXPECT_EQ(texts, always);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgListMenuTest, ExportWritesTheRowsTheListShowsInItsOrder)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Fits Gauliga (3) and Kreisliga (2) and leaves out two entries, so an export of the whole log
    // book would show as extra lines.
    QTest::keyClicks(dlg.Edit(IDC_SUCH_VERANSTALTUNG), "*liga*");
    QTest::mouseClick(dlg.Button(IDC_STARTE_SUCHE), Qt::LeftButton);
    ClickHeader(dlg.m_List, Anlage); // descending by range: another order than the keys' and the dates'
    ASSERT_EQ(Keys(dlg), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));

    QString proposed;
    Choose(dlg, 0, [&](QFileDialog& files) {
        // Read before selectFile replaces it: the name the dialog proposes, made from the log
        // book's Zheft.mdb.
        proposed = files.selectedFiles().value(0);
        files.selectFile(In("Liga.csv"));
        QTest::keyClick(&files, Qt::Key_Return);
    });
    EXPECT_EQ(proposed, In("Zheft.csv"));

    QFile file(In("Liga.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Three lines with a line end each split into four parts, the last one empty.
    ASSERT_EQ(lines.size(), 4); // header, two records, nothing after the last line end
    // The file starts with the UTF-8 byte order mark, followed directly by the first column title.
    EXPECT_TRUE(lines.at(0).startsWith("\xEF\xBB\xBFNr.;Datum;Prio;Veranstaltung"));
    EXPECT_TRUE(lines.at(1).startsWith("3;17.03.2023;1;Gauliga;Zell;LG;")) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith("2;18.03.2023;1;Kreisliga;Altheim;KK;")) << lines.at(2).toStdString();
    // An exact list of the folder also shows up a temporary file left behind by the export.
    EXPECT_EQ(QDir(log.Dir()).entryList(QDir::Files), (QStringList{"Liga.csv", "Zheft.mdb"}));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              QStringLiteral("2 Einträge nach \"%1\" exportiert.").arg(In("Liga.csv")));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONINFORMATION);
    EXPECT_EQ(Keys(dlg), (QStringList{QStringLiteral("3"), QStringLiteral("2")}))
        << "the list stays as it was";
}

// A search by date reaches the export as the list shows it: the open end keeps out the entry without a
// date, the time of day keeps an entry on its day.
TEST_F(MainDlgListMenuTest, ExportWithADateSearchWritesTheRowsTheListShows)
{
    log.AddEntry(QStringLiteral("Ohne Datum"), QStringLiteral("Halle"), QStringLiteral("LG"), 0.0); // 5
    // 45002 is 17.03.2023 and .75 of a day is 18:00, so this entry lies after the start of the
    // last day searched for and must still be found.
    log.AddEntry(QStringLiteral("Abend"), QStringLiteral("Halle"), QStringLiteral("LG"), 45002.75); // 6
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QTest::keyClicks(dlg.Edit(IDC_SUCH_DATUM), "bis 17.3.23");
    QTest::mouseClick(dlg.Button(IDC_STARTE_SUCHE), Qt::LeftButton);
    // Newest first: the evening entry 6 stands above 3 of the same day. Entry 2 of 18.03.2023 is
    // past the end of the search, and entry 5 has no date.
    ASSERT_EQ(Keys(dlg), (QStringList{QStringLiteral("6"), QStringLiteral("3"), QStringLiteral("4")}));

    Choose(dlg, 0, [&](QFileDialog& files) {
        files.selectFile(In("Bis.csv"));
        QTest::keyClick(&files, Qt::Key_Return);
    });
    QFile file(In("Bis.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5); // header, three records, nothing after the last line end
    EXPECT_TRUE(lines.at(1).startsWith("6;17.03.2023;1;Abend;")) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.at(2).startsWith("3;17.03.2023;1;Gauliga;")) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).startsWith("4;16.03.2023;1;Pokal;")) << lines.at(3).toStdString();
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text,
              QStringLiteral("3 Einträge nach \"%1\" exportiert.").arg(In("Bis.csv")));
}

TEST_F(MainDlgListMenuTest, BackupProposesTheDatedNameBesideTheLogBook)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QString dated = In(QStringLiteral("Zheft-%1.mdb").arg(QDate::currentDate().toString("yyyy-MM-dd")));
    QString proposed;
    Choose(dlg, 1, [&](QFileDialog& files) {
        proposed = files.selectedFiles().value(0);
        // Return accepts the proposed name as it stands, so the copy must appear under exactly
        // that name.
        QTest::keyClick(&files, Qt::Key_Return);
    });
    EXPECT_EQ(proposed, dated);
    ASSERT_TRUE(QFile::exists(dated));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(
        messages.Messages()[0].text,
        QStringLiteral("Sicherungskopie \"%1\" angelegt und geprüft: 4 Einträge, 12 Blätter.").arg(dated));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONINFORMATION);
    EXPECT_EQ(QDir(log.Dir()).entryList(QDir::Files),
              (QStringList{QFileInfo(dated).fileName(), "Zheft.mdb"}));
}

TEST_F(MainDlgListMenuTest, ProofOpensTheNachweisDialogModally)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QString title;
    bool bModal = false;
    // Choose would report a failure here because it expects a file dialog, so the menu is walked
    // by hand.
    const bool bShown = WithMenu(dlg, QContextMenuEvent::Keyboard, [&](QMenu& menu) {
        AnswerNextModal([&](QWidget* w) {
            auto* proof = qobject_cast<CNachweisDlg*>(w);
            if (proof) {
                title = proof->windowTitle();
                bModal = proof->isModal();
            }
            // Closed whatever its type; a wrong dialog leaves title empty and bModal false.
            w->close();
        });
        // Four presses: CSV, backup, restore, Schießnachweis. The count holds for a menu that has
        // no entry commands in front, as Choose takes into account with nFirst.
        for (int i = 0; i <= 3; ++i)
            QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    EXPECT_TRUE(bShown);
    EXPECT_EQ(title, QStringLiteral(" Kimmwerk Zielheft - Schießnachweis"));
    EXPECT_TRUE(bModal);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgListMenuTest, WeaponsOpensTheListOfOwnWeaponsModally)
{
    CWeapons::SWeapon weapon;
    weapon.strName = QStringLiteral("Walther GSP");
    // Stored before the dialog opens, so the name can reach its list from the stored weapons.
    CWeapons::Add(weapon);
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    QStringList names;
    bool bModal = false;
    const bool bShown = WithMenu(dlg, QContextMenuEvent::Keyboard, [&](QMenu& menu) {
        AnswerNextModal([&](QWidget* w) {
            if (auto* weapons = qobject_cast<CWaffenDlg*>(w)) {
                names = ColumnTexts(weapons->m_List, 0);
                bModal = weapons->isModal();
            }
            w->close();
        });
        // Five presses, one more than for the Schießnachweis, reach the last of the log book
        // commands.
        for (int i = 0; i <= 4; ++i)
            QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    EXPECT_TRUE(bShown);
    EXPECT_EQ(names, QStringList{QStringLiteral("Walther GSP")});
    EXPECT_TRUE(bModal);
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgListMenuTest, CancellingTheFileDialogWritesNothing)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The three commands that ask for a file: export, backup and restore. They run on one dialog
    // in turn, so cancelling one must leave the next usable.
    for (int nth : {0, 1, 2}) {
        Choose(dlg, nth, [](QFileDialog& files) { files.reject(); });
        EXPECT_EQ(QDir(log.Dir()).entryList(QDir::Files), QStringList{"Zheft.mdb"}) << nth;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgListMenuTest, RestoreAsksWithTheBackupsDateAndCountsThenRefillsTheList)
{
    // A backup of the four entries; then two of them go.
    CLogbookBackup::SResult copied;
    QString error;
    ASSERT_TRUE(CLogbookBackup::Copy(log.Path(), In("Vier.mdb"), false, copied, error))
        << error.toStdString();
    {
        // The date the question names is the file's.
        QFile file(In("Vier.mdb"));
        // setFileTime works on an open file. The surrounding braces close it again before the
        // restore reads it.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(18, 5)),
                                     QFileDevice::FileModificationTime));
    }
    log.Exec(QStringLiteral("DELETE FROM Formular WHERE ID > 2"));
    // Sheets 10 to 12 and 20 to 22 remain, the six of entries 1 and 2 that the closing message
    // counts.
    log.Exec(QStringLiteral("DELETE FROM Disziplin WHERE ID > 22"));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.m_List.GetItemCount(), 2);

    // The question comes up while Choose is still running, so its answer has to be given in
    // advance.
    messages.AnswerQuestions({true});
    QString folder;
    Choose(dlg, 2, [&](QFileDialog& files) {
        folder = files.directory().absolutePath();
        files.selectFile(In("Vier.mdb"));
        QTest::keyClick(&files, Qt::Key_Return);
    });
    EXPECT_EQ(folder, log.Dir()) << "without a folder of backups the dialog starts beside the log book";
    const QString backups = In("Sicherungen");
    ASSERT_EQ(messages.Questions().size(), 1u);
    const CRecordingMessages::Message question = messages.Questions().at(0);
    EXPECT_EQ(question.text,
              QStringLiteral(
                  "Die Sicherung \"Vier.mdb\" vom 14.12.2026, 18:05 Uhr mit 4 Einträgen ersetzt das "
                  "Schießbuch mit seinen 2 Einträgen.\n\nDas Schießbuch, wie es jetzt ist, wird vorher im "
                  "Ordner \"%1\" gesichert.")
                  .arg(backups));
    EXPECT_EQ(question.strDo, QStringLiteral("Zurückspielen"));
    EXPECT_EQ(question.strKeep, QStringLiteral("Abbrechen"));

    EXPECT_EQ(Keys(dlg).size(), 4) << "the list shows the restored content";
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin")), 12);
    // The start of the name is left open in the pattern; the real name is taken from the folder
    // and then looked for in the message.
    const QStringList saved = QDir(backups).entryList({QStringLiteral("*-vor-Wiederherstellung.mdb")});
    ASSERT_EQ(saved.size(), 1);
    // Questions are recorded among the messages too: index 0 is the question and index 1 the
    // result.
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_EQ(
        messages.Messages()[1].text,
        QStringLiteral("Die Sicherung \"Vier.mdb\" ist zurückgespielt: 4 Einträge, 12 Blätter (bisher 2 "
                       "Einträge, 6 Blätter). Das bisherige Schießbuch liegt als \"%1\" im Ordner \"%2\".")
            .arg(saved.at(0), backups));
    EXPECT_EQ(messages.Messages()[1].icon, MB_ICONINFORMATION);

    // The next time the dialog starts in the folder of backups.
    Choose(dlg, 2, [&](QFileDialog& files) {
        folder = files.directory().absolutePath();
        files.reject();
    });
    EXPECT_EQ(folder, backups);
}

TEST_F(MainDlgListMenuTest, RestoreAnsweredWithCancelChangesNothing)
{
    CLogbookBackup::SResult copied;
    QString error;
    ASSERT_TRUE(CLogbookBackup::Copy(log.Path(), In("Vier.mdb"), false, copied, error))
        << error.toStdString();
    // Makes the log book differ from its backup, three entries against four, so a restore despite
    // the cancel would show in the counts below.
    log.Exec(QStringLiteral("DELETE FROM Formular WHERE ID = 4"));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    messages.AnswerQuestions({false});
    Choose(dlg, 2, [&](QFileDialog& files) {
        files.selectFile(In("Vier.mdb"));
        QTest::keyClick(&files, Qt::Key_Return);
    });
    EXPECT_EQ(messages.Questions().size(), 1u);
    EXPECT_EQ(messages.Messages().size(), 1u) << "only the question";
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 3);
    EXPECT_EQ(Keys(dlg).size(), 3);
    // The copy of the present log book is made after the consent, so a cancelled restore does not
    // create the folder either.
    EXPECT_FALSE(QFileInfo::exists(In("Sicherungen")));
}

// A backup with findings the program reads around (an entry without one of its sheets, as every
// automatic backup of such a log book has) is named in the question and goes back only on "Zurückspielen".
TEST_F(MainDlgListMenuTest, BackupWithFindingsNamesThemInTheQuestionAndGoesBackOnlyWhenAsked)
{
    CLogbookBackup::SResult copied;
    QString error;
    ASSERT_TRUE(CLogbookBackup::Copy(log.Path(), In("Luecke.mdb"), false, copied, error))
        << error.toStdString();
    sqlite3* db = nullptr;
    // Opened with SQLite directly, so that the backup can be changed without going through the
    // program's own code.
    ASSERT_EQ(sqlite3_open_v2(In("Luecke.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // Entry 3 owns sheets 30 to 32, so this takes its third one, the sheet "Kniend" named in the
    // question.
    sqlite3_exec(db, "DELETE FROM Disziplin WHERE ID = 32", nullptr, nullptr, nullptr);
    // Closed before the program opens the same file for the restore.
    sqlite3_close(db);
    log.Exec(QStringLiteral("DELETE FROM Formular WHERE ID = 4"));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // The refusal goes first: it must leave three entries and no folder, which is the state the
    // second round starts from. The other way round, the restored log book would hide whether the
    // cancel had any effect.
    for (const bool bAnswer : {false, true}) {
        SCOPED_TRACE(bAnswer ? "Zurückspielen" : "Abbrechen");
        // Drops what the previous round recorded, so the count of one question belongs to this
        // round.
        messages.Clear();
        messages.AnswerQuestions({bAnswer});
        Choose(dlg, 2, [&](QFileDialog& files) {
            files.selectFile(In("Luecke.mdb"));
            QTest::keyClick(&files, Qt::Key_Return);
        });
        ASSERT_EQ(messages.Questions().size(), 1u);
        const QString question = messages.Questions().at(0).text;
        EXPECT_TRUE(
            question.contains(QStringLiteral("Die Sicherung \"%1\" hat 1 Befund(e)").arg(In("Luecke.mdb"))))
            << question.toStdString();
        EXPECT_TRUE(question.endsWith(QStringLiteral("\n\nEintrag 3: es fehlt das Blatt Kniend.")))
            << question.toStdString();
        // The backup lacks a sheet but still has its four entries, so 4 means restored and 3 means
        // left alone.
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), bAnswer ? 4 : 3);
        EXPECT_EQ(Keys(dlg).size(), bAnswer ? 4 : 3);
        EXPECT_EQ(QFileInfo::exists(In("Sicherungen")), bAnswer);
    }
}

// What cannot go back is refused before anything is asked: a backup the program would not open (here
// one carrying a trigger that empties the log book at the next save), and the log book itself.
TEST_F(MainDlgListMenuTest, DamagedBackupAndTheLogBookItselfAreRefusedBeforeAnyQuestion)
{
    CLogbookBackup::SResult copied;
    QString error;
    ASSERT_TRUE(CLogbookBackup::Copy(log.Path(), In("Ausloeser.mdb"), false, copied, error))
        << error.toStdString();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(In("Ausloeser.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    // Creating the trigger does not run it: the backup keeps its four entries, and its structure
    // is what gives it away.
    sqlite3_exec(db, "CREATE TRIGGER leeren AFTER INSERT ON Formular BEGIN DELETE FROM Formular; END",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const struct
    {
        const char* what;
        QString file;
        QString told;
    } cases[] = {
        {"a backup with a trigger", In("Ausloeser.mdb"),
         QStringLiteral(
             "Die Sicherung \"%1\" ist beschädigt und wird nicht zurückgespielt; das Schießbuch "
             "bleibt unverändert.\n\nDie Datei \"%1\" ist kein Schießbuch dieses Programms. Sie enthält "
             "den Trigger \"leeren\" an der Tabelle [Formular], den dieses Programm nicht anlegt; er "
             "könnte beim Speichern Einträge ändern oder löschen.")
             .arg(In("Ausloeser.mdb"))},
        {"the log book itself", log.Path(),
         QStringLiteral("Die Sicherung \"%1\" ist das Schießbuch selbst; es bleibt unverändert.")
             .arg(log.Path())},
    };
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.Clear();
        // A consent is ready although no question should come. If one did, the restore would go
        // ahead and leave its traces, and the check for no questions would fail.
        messages.AnswerQuestions({true});
        Choose(dlg, 2, [&](QFileDialog& files) {
            files.selectFile(c.file);
            QTest::keyClick(&files, Qt::Key_Return);
        });
        EXPECT_TRUE(messages.Questions().empty());
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, c.told);
        EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 4);
        // The backup holds four entries as well, so the count above could not tell a restore from
        // a refusal; the missing folder can.
        EXPECT_FALSE(QFileInfo::exists(In("Sicherungen")));
    }
}

// The file is for a spreadsheet: a text that it would take for a formula gets an apostrophe in front,
// so it shows as typed; numbers and dates stay numbers and dates.
TEST_F(MainDlgListMenuTest, ExportGuardsTextsThatASpreadsheetWouldTakeForFormulas)
{
    // Three texts begin with =, + and -, and the result of -15 tenths is a negative number, which
    // is the case to tell apart from "-LG".
    log.AddEntry(QStringLiteral("=SUMME(A1)"), QStringLiteral("+49 Halle"), QStringLiteral("-LG"), 45005.0,
                 -15); // 5
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    Choose(dlg, 0, [&](QFileDialog& files) {
        files.selectFile(In("Formeln.csv"));
        QTest::keyClick(&files, Qt::Key_Return);
    });
    QFile file(In("Formeln.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 7); // header, five records, nothing after the last line end
    // Day 45005 is 20.03.2023, newer than the other entries, so the record comes first. The texts
    // carry the apostrophe, while -1,5 begins with a minus too and stays bare because it is a
    // number.
    EXPECT_TRUE(lines.at(1).startsWith("5;20.03.2023;1;'=SUMME(A1);'+49 Halle;'-LG;-1,5;"))
        << lines.at(1).toStdString();
}

TEST_F(MainDlgListMenuTest, ALongExportShowsItsProgressAndCanBeStopped)
{
    // Adds the numbers 5 to 40000 to the four entries there are, which makes the 40000 rows
    // expected as the maximum of the progress dialog.
    log.Exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO Formular (ID, Veranstaltung, Datum) SELECT i, 'Training ' || i, 45000 FROM n"));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    bool bProgressShown = false;
    Choose(dlg, 0, [&](QFileDialog& files) {
        // Set up from within the file dialog's answer, because accepting that dialog starts the
        // export and with it the progress dialog.
        AnswerNextModal(
            [&](QWidget* w) {
                auto* progress = qobject_cast<QProgressDialog*>(w);
                if (!progress) {
                    w->close();
                    return;
                }
                bProgressShown = true;
                EXPECT_EQ(progress->labelText(), QStringLiteral("Die Einträge werden exportiert…"));
                EXPECT_EQ(progress->maximum(), 40000);
                // The button found in the progress dialog is the one that cancels it.
                QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
            },
            60000);
        files.selectFile(In("alle.csv"));
        QTest::keyClick(&files, Qt::Key_Return);
    });
    EXPECT_TRUE(bProgressShown);
    EXPECT_EQ(QDir(log.Dir()).entryList(QDir::Files), QStringList{"Zheft.mdb"})
        << "a stopped export leaves no file";
    EXPECT_TRUE(messages.Messages().empty());
}

} // namespace

namespace {

// The first three commands of the menu on a row: on that entry, which the menu selects first.
class MainDlgEntryMenuTest : public MainDlgListMenuTest
{
protected:
    // Right-clicks row nRow and chooses the menu's command nth (0 "Bearbeiten…") with the keyboard.
    static void ChooseOnRow(CMainDlg& dlg, int nRow, int nth)
    {
        // Makes nth + 1 presses, as the entry's commands stand at the top of the menu: one for
        // Bearbeiten, two for Drucken, three for Löschen. The dialog a command opens is the
        // caller's to answer, and that must be set up before this call.
        const bool bShown = WithMenu(
            dlg, QContextMenuEvent::Mouse,
            [&](QMenu& menu) {
                for (int i = 0; i <= nth; ++i)
                    QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Return);
            },
            nRow);
        EXPECT_TRUE(bShown) << "no context menu";
    }

    // Counts by number range, so entry 2 covers sheets 20 to 22. It does not look at Formular and
    // therefore also finds sheets whose entry is gone.
    qint64 SheetsOf(int id) const
    {
        return log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin WHERE ID BETWEEN ?1 AND ?2"),
                         {id * 10, id * 10 + 2});
    }
};

} // namespace

TEST_F(MainDlgEntryMenuTest, EditOpensTheEntryUnderThePointer)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Fixes which entry stands on which row, since the menu is opened by row: row 2 is entry 3,
    // the Gauliga.
    ASSERT_EQ(Keys(dlg), (QStringList{"1", "2", "3", "4"}));
    QString shown;
    AnswerNextModal([&](QWidget* modal) {
        auto* edit = qobject_cast<CEditEntryDlg*>(modal);
        ASSERT_NE(edit, nullptr) << "no edit dialog opened";
        shown = edit->GetDlgItemText(EditEntry::IDC_VERANSTALTUNG);
        // Leaves the edit dialog by its cancel button, which must bring up no message.
        QTest::mouseClick(edit->Button(EditEntry::IDC_ABBRECHEN), Qt::LeftButton);
    });
    ChooseOnRow(dlg, 2, 0);
    EXPECT_EQ(shown, QStringLiteral("Gauliga"));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainDlgEntryMenuTest, DeleteAsksAndRemovesTheEntryWithItsSheetsOnlyWhenAnsweredYes)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());

    messages.AnswerQuestions({false});
    // Row 1 is entry 2, and command 2 is Löschen.
    ChooseOnRow(dlg, 1, 2);
    ASSERT_EQ(messages.Questions().size(), 1u);
    EXPECT_EQ(messages.Questions()[0].text,
              QStringLiteral("Den Eintrag vom 18.03.2023 \"Kreisliga\" endgültig löschen?"));
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 4) << "kept when answered no";
    EXPECT_EQ(SheetsOf(2), 3);

    messages.AnswerQuestions({true});
    ChooseOnRow(dlg, 1, 2);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular WHERE ID = 2")), 0);
    EXPECT_EQ(SheetsOf(2), 0) << "the sheets go with their entry";
    // Sheets 30 to 32 lie right behind the deleted range, so a range that is too wide would show
    // here.
    EXPECT_EQ(SheetsOf(3), 3) << "the neighbours stay";
    EXPECT_EQ(Keys(dlg), (QStringList{"1", "3", "4"}));
    // The entry that took the deleted one's place is selected, so the shooter stays where he was.
    EXPECT_EQ(dlg.m_List.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(messages.Messages().size(), 2u) << "the two questions and no message";
}

TEST_F(MainDlgEntryMenuTest, PrintShowsTheEntryAsKeptInThePreview)
{
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // A folder of its own, removed with its content at the end of the test, keeps the PDF out of
    // the log book's folder.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("eintrag.pdf"));
    // Starts at a value no preview can give, so a preview that did not open is not mistaken for an
    // empty one.
    int nPages = -1;
    AnswerNextModal([&](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        ASSERT_NE(preview, nullptr) << "no print preview opened";
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        nPages = widget->pageCount();
        // The preview prints through this printer object. Sending it to a PDF file before print()
        // keeps the test from needing a real printer and gives it a result to check.
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(pdf);
        widget->print();
        // Printing through the widget leaves the dialog open, so it is closed here to end its
        // modal loop.
        preview->reject();
    });
    // Row 3 is entry 4, and command 1 is Drucken.
    ChooseOnRow(dlg, 3, 1);
    // The entry's sheets are all empty: one page with the entry alone.
    EXPECT_EQ(nPages, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these four characters, so this shows that a document was written and
    // not just an empty file.
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    EXPECT_TRUE(messages.Messages().empty());
}
