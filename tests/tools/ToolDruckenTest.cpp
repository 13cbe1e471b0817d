/*
 * Checks the PDFs the tool writes against the pages of the program's own print preview, and the
 * exit codes and German sentences it gives when a call is wrong or a PDF cannot be written. The
 * tests share the folder of the fixture's log book: an entry is stored there first, the tool then
 * runs on that folder, and its PDF is read back as text or its error output is searched. On the
 * dialog side the answer to a menu or modal window is registered before the event that opens it,
 * because that event does not return until the window has closed.
 */
#include "ToolSupport.h"

#include "index/MainDlg.h"
#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"
#include "report/PdfText.h"
#include "res/MainTemplate.h"
#include "support/LogbookTest.h"
#include "support/MenuAnswer.h"
#include "support/ModalAnswer.h"
#include "support/SheetFill.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <unistd.h>

namespace {

using SShot = CSheetShots::SShot;

// A sheet shot with everything a shooter notes (FillWritten, its texts tagged with the position's
// letter) and, when bShots, 20 placed shots on the air-rifle target.
void FullSheet(CRSDisziplin& s, int nPosition, bool bShots)
{
    s.SetInitialValues();
    // Index 0, 1 or 2 picks L, S or K, the same order as Liegend, Stehend and Kniend in the tests
    // below. Other values of nPosition are not allowed.
    FillWritten(s, QString(QLatin1Char("LSK"[nPosition])));
    // 30.12.1899 is day zero of the OLE date, so the value is a bare time of day: 09:15, 10:15 or
    // 11:15. None of them contains "00:00", which a later test takes as the sign of an unused
    // position.
    s.m_Uhrzeit = COleDateTime(1899, 12, 30, 9 + nPosition, 15, 0);
    s.m_Scheibe = 1;
    s.m_Waffe = 4;
    s.m_Schusszahl = 20;
    s.m_Ergebnis = 1900 + nPosition;
    if (bShots) {
        // Twenty shots with a series length of 10 make two series: i / 10 is 0 for the first ten
        // shots and 1 for the rest, so the first value of a shot is 1, then 2. The points run from
        // (-200, 100) to (180, -90).
        s.m_Schuesse.nSeriesLength = 10;
        for (int i = 0; i < 20; ++i)
            s.m_Schuesse.shots << SShot{1 + i / 10, false, 95 + i % 10, QPoint(i * 20 - 200, 100 - i * 10)};
    }
}

// The tool on the fixture's log book, beside the program's own print path through the index dialog.
class ToolDruckenTest : public CLogbookTest
{
protected:
    // An absolute name comes back unchanged, since QDir::filePath joins only relative ones to the
    // folder.
    QString In(const QString& name) const { return QDir(log.Dir()).filePath(name); }
    // Runs before the base class is destroyed, so the log book's folder can still be read.
    // QFile::copy neither creates the target folder nor overwrites a file, so /tmp/tC has to exist
    // and hold no PDFs of the same names for the copies to appear.
    ~ToolDruckenTest() override
    {
        if (qEnvironmentVariableIsSet("ZIELHEFT_KEEP_PDF"))
            for (const QString& f : QDir(log.Dir()).entryList({QStringLiteral("*.pdf")}))
                QFile::copy(In(f), QStringLiteral("/tmp/tC/") + f);
    }
    // Relative file names in the arguments are expected to end up in the log book's folder, which
    // is why the tests look for them through In().
    SToolRun Tool(const QStringList& arguments) const { return RunTool(arguments, log.Dir()); }

    // An entry with the positions in used filled as FullSheet fills them; the others as the entry
    // dialog leaves a position never shot on. Returns its key.
    long AddEntry(const QList<int>& used, bool bShots)
    {
        // Day 45000 of the OLE date is 15.03.2023, the date the page header is later searched for.
        const long nId =
            long(log.AddEntry(QStringLiteral("Kreismeisterschaft Überlingen"),
                              QStringLiteral("Landesleistungszentrum Oberschleißheim"),
                              QStringLiteral("LG 3x20"), 45000.0, 0, QStringLiteral("Wind von links, böig")));
        CRSDisziplin sheets[3];
        for (int p = 0; p < 3; ++p) {
            sheets[p].SetInitialValues();
            if (used.contains(p))
                FullSheet(sheets[p], p, bShots);
        }
        // This record set serves only to write the three sheets under the entry's key and is
        // closed again before a test goes on to the dialog or the tool.
        CRSDisziplin table;
        StoreSheets(table, nId, sheets[0], sheets[1], sheets[2]);
        table.Close();
        return nId;
    }

    // Right-clicks the entry's row, chooses "Drucken…" and saves the preview's pages as pdf.
    void PrintFromList(CMainDlg& dlg, int nRow, const QString& pdf)
    {
        bool bPrinted = false;
        // Both answers are nested: the menu handler first registers the one for the preview, then
        // sends the keys, because Return starts the command that opens the preview. The captured
        // references stay valid since sendEvent below returns only after the menu is done.
        const CMenuAnswer menu([&](QMenu& open) {
            AnswerNextModal([&](QWidget* modal) { SavePreview(modal, pdf, bPrinted); });
            // "Bearbeiten…", then "Drucken…".
            QTest::keyClick(&open, Qt::Key_Down);
            // The first Down selects the first item and the second one the next, so a new item
            // above "Drucken…" means one more key press here.
            QTest::keyClick(&open, Qt::Key_Down);
            QTest::keyClick(&open, Qt::Key_Return);
        });
        // The point is in viewport coordinates, at half the row's height; the event also needs it
        // in screen coordinates. The row has to be in the visible part of the list.
        const QPoint at(80, dlg.m_List.GetItemRect(nRow).center().y());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, dlg.m_List.viewport()->mapToGlobal(at));
        QApplication::sendEvent(dlg.m_List.viewport(), &event);
        EXPECT_TRUE(menu.Answered()) << "no context menu";
        EXPECT_TRUE(bPrinted) << "no print preview";
    }

    // Points the preview's own printer at pdf and prints, as saving a PDF from the preview does.
    static void SavePreview(QWidget* modal, const QString& pdf, bool& bPrinted)
    {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        // A failed ASSERT leaves just this function, so bPrinted stays false and the caller can
        // tell that nothing was printed.
        ASSERT_NE(preview, nullptr) << "no print preview opened";
        auto* widget = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        // The output must be redirected before print(), which sends the pages to whatever the
        // printer is set to at that moment.
        SetPdfOutput(*preview->printer(), pdf);
        widget->print();
        bPrinted = true;
        // Closes the dialog, so that the call that opened it returns and the test can go on.
        preview->reject();
    }
};

TEST_F(ToolDruckenTest, DruckenAndFormblattGiveThePagesOfThePrintPreview)
{
    // Stored before the dialog is created, and expected in its row 0: the preview of that row is
    // compared with the tool's PDF for this key.
    const long nId = AddEntry({0, 2}, true);
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    PrintFromList(dlg, 0, In("Vorschau-Eintrag.pdf"));
    bool bPrinted = false;
    // Registered before the click, because the click does not come back while the preview is open.
    AnswerNextModal([&](QWidget* modal) { SavePreview(modal, In("Vorschau-Formblatt.pdf"), bPrinted); });
    QTest::mouseClick(dlg.Button(IDC_FORMBLATT_DRUCKEN), Qt::LeftButton);
    ASSERT_TRUE(bPrinted);

    const SToolRun entry = Tool({"drucken", QString::number(nId), "--pdf", "Eintrag.pdf"});
    EXPECT_EQ(entry.exitCode, 0) << entry.err.toStdString();
    // The PDF was named relative to the folder, but the tool's output has to give its full path.
    EXPECT_TRUE(QString::fromUtf8(entry.out).contains(In("Eintrag.pdf")));
    const SToolRun form = Tool({"formblatt", "--pdf", "Formblatt.pdf"});
    EXPECT_EQ(form.exitCode, 0) << form.err.toStdString();

    const struct
    {
        const char* preview;
        const char* tool;
        int nPages;
    } pairs[] = {{"Vorschau-Eintrag.pdf", "Eintrag.pdf", 1}, {"Vorschau-Formblatt.pdf", "Formblatt.pdf", 3}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.tool);
        const QString previewText = PdfText(In(QString::fromUtf8(pair.preview)));
        // Without this check two PDFs with no readable text would count as equal.
        ASSERT_FALSE(previewText.trimmed().isEmpty());
        // The extracted text is compared rather than the bytes, since PDF files can differ in
        // details such as their creation time.
        EXPECT_EQ(PdfText(In(QString::fromUtf8(pair.tool))), previewText);
        EXPECT_EQ(PdfPages(In(QString::fromUtf8(pair.tool))), pair.nPages);
    }
    // The entry's page is the entry: both used positions with their shot figures, the unused one not.
    const QString text = PdfText(In("Eintrag.pdf"));
    for (const char* expected : {"Kreismeisterschaft Überlingen", "Disziplin Liegend", "Disziplin Kniend",
                                 "Innenzehner:", "Zimmerstutzen", "Wind von links, böig"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Position 1 is the one left out of {0, 2}, so its name must not turn up at all.
    EXPECT_FALSE(text.contains(QStringLiteral("Stehend")));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(ToolDruckenTest, OnlyTheUsedPositionsArePrintedAndAFullEntryKeepsItsHeaderOnEveryPage)
{
    // Three positions with all equipment fit one page; with their pictures and series they take two
    // at most, each page then naming the entry.
    const struct
    {
        QList<int> used;
        bool bShots;
        int nMaxPages;
    } cases[] = {
        {{1}, false, 1}, {{1}, true, 1}, {{0, 2}, false, 1}, {{0, 1, 2}, false, 1}, {{0, 1, 2}, true, 2},
    };
    const char* const names[3] = {"Liegend", "Stehend", "Kniend"};
    for (const auto& c : cases) {
        // Entries pile up in the same log book from case to case. The key in the PDF's name keeps
        // the files apart.
        const long nId = AddEntry(c.used, c.bShots);
        SCOPED_TRACE(nId);
        const QString pdf = In(QStringLiteral("E%1.pdf").arg(nId));
        const SToolRun run = Tool({"drucken", QString::number(nId), "--pdf", pdf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const int nPages = PdfPages(pdf);
        EXPECT_GE(nPages, 1);
        EXPECT_LE(nPages, c.nMaxPages);
        const QString text = PdfText(pdf);
        // Works both ways: a used position must be named and an unused one must be missing. For
        // {0, 2} that means Liegend and Kniend, but not Stehend.
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(text.contains(QStringLiteral("Disziplin %1").arg(QLatin1String(names[p]))),
                      c.used.contains(p))
                << names[p];
        // An unused position would show its empty time and its zero result; the used ones have theirs.
        EXPECT_FALSE(text.contains(QStringLiteral("00:00")));
        // The figure must stand alone between white space or at an end of the text. A result such
        // as "10.0" also contains "0.0", but the 1 before it prevents a match.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)0\\.0(\\s|$)"))));
        // The search text begins at the hyphen, without a position's letter, so one count covers
        // all positions: three used positions must give three hits.
        EXPECT_EQ(text.count(QStringLiteral("-Munition Rößler")), c.used.size());
        EXPECT_EQ(text.count(QStringLiteral("-Abzug")), c.used.size());
        EXPECT_EQ(text.count(QStringLiteral("Innenzehner:")), c.bShots ? c.used.size() : 0);
        // The loop is skipped for a PDF of one page. With two pages, page 1 must say "Seite 1 von
        // 2" twice and page 2 "Seite 2 von 2" twice.
        for (int page = 1; nPages > 1 && page <= nPages; ++page) {
            const QString pageText = PdfRawText(pdf, page, page);
            EXPECT_TRUE(
                pageText.contains(QStringLiteral("Eintrag vom 15.03.2023 – Kreismeisterschaft Überlingen")))
                << page;
            EXPECT_EQ(pageText.count(QStringLiteral("Seite %1 von %2").arg(page).arg(nPages)), 2) << page;
        }
    }
}

TEST_F(ToolDruckenTest, WrongCallsAndUnwritablePdfsAreGermanSentencesAndNothingElse)
{
    const long nId = AddEntry({0}, false);
    // A folder that bears a PDF's name, so that the target path exists but cannot be opened as a
    // file.
    ASSERT_TRUE(QDir(log.Dir()).mkdir(QStringLiteral("Ordner.pdf")));
    const QString key = QString::number(nId);
    // Each row pairs a call with a part of the sentence expected on the error output. The rows
    // rely on key 99 being unused and on no folder "Fehlt" existing.
    const struct
    {
        QStringList arguments;
        QString says;
    } cases[] = {
        {{"drucken", "99", "--pdf", "E.pdf"},
         QStringLiteral("Einen Eintrag Nr. 99 gibt es im Schießbuch \"%1\" nicht.").arg(log.Path())},
        {{"drucken", "zwölf", "--pdf", "E.pdf"}, QStringLiteral("\"zwölf\" ist keine Nummer eines Eintrags")},
        {{"drucken", key}, QStringLiteral("Es fehlt die Datei für das PDF: --pdf DATEI.")},
        {{"drucken", key, "--pdf", "Zheft.mdb"}, QStringLiteral("wäre das Schießbuch selbst")},
        {{"drucken", key, "--pdf", "Fehlt/E.pdf"},
         QStringLiteral("Das PDF \"%1\" kann nicht geschrieben werden: Den Ordner \"%2\" gibt es nicht.")
             .arg(In("Fehlt/E.pdf"), In("Fehlt"))},
        {{"drucken", key, "--pdf", "Ordner.pdf"},
         QStringLiteral("Das PDF \"%1\" kann nicht geschrieben werden: Das ist ein Ordner.")
             .arg(In("Ordner.pdf"))},
        {{"drucken", key, "--pdf", "E.pdf", "--datei", "Fehlt.mdb"}, In("Fehlt.mdb")},
        {{"formblatt", "--pdf", "Fehlt/F.pdf"},
         QStringLiteral("Den Ordner \"%1\" gibt es nicht.").arg(In("Fehlt"))},
        {{"formblatt", "--pdf", "Ordner.pdf"}, QStringLiteral("Das ist ein Ordner.")},
        {{"formblatt"}, QStringLiteral("Es fehlt die Datei für das PDF")},
        // The proof prints its verdict only when its PDF could be written.
        {{"nachweis", "--regel", "erwerb", "--pdf", "Fehlt/N.pdf"},
         QStringLiteral("Den Ordner \"%1\" gibt es nicht.").arg(In("Fehlt"))},
        {{"nachweis", "--regel", "besitz", "--pdf", "Ordner.pdf"}, QStringLiteral("Das ist ein Ordner.")},
    };
    // Taken after the entry and the folder are in place, so that the comparison at the end shows
    // just what the failed calls left behind: a half-written PDF or a newly made folder would fail
    // it.
    const QStringList before = Listing(log.Dir());
    for (const auto& c : cases) {
        const SToolRun run = Tool(c.arguments);
        const std::string call = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << call;
        EXPECT_TRUE(run.out.isEmpty()) << call << ": " << run.out.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << call << ": " << run.err.toStdString();
        // The system's own English text says less than the sentence and is never added to it.
        for (const char* english : {"No such file", "Is a directory", "Permission denied", "No space left"})
            EXPECT_FALSE(run.err.contains(QLatin1String(english))) << call << ": " << run.err.toStdString();
    }
    EXPECT_EQ(Listing(log.Dir()), before);
}

// A folder on a file system of its own, mounted for the test: the super-user writes into any folder,
// so only a read-only or a full file system refuses him. Without the right to mount, the test is
// skipped.
class CScratchMount
{
public:
    CScratchMount(const QString& folder, const QString& options) : m_folder(folder)
    {
        // The mount point has to exist before mount is called. The empty folder stays after
        // unmounting.
        QDir().mkpath(folder);
        // execute returns the exit code, or a negative number if the command cannot be started or
        // crashes, so a system without mount also counts as not mounted.
        m_bMounted = QProcess::execute(QStringLiteral("mount"),
                                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                        options, QStringLiteral("tmpfs"), folder}) == 0;
    }
    ~CScratchMount()
    {
        // Unmounts only what the constructor mounted. As a local object this happens when the test
        // ends, also on an early return, and before the fixture is torn down.
        if (m_bMounted)
            QProcess::execute(QStringLiteral("umount"), {m_folder});
    }
    bool Mounted() const { return m_bMounted; }

private:
    QString m_folder;
    bool m_bMounted = false;
};

TEST_F(ToolDruckenTest, APdfOnAReadOnlyOrFullDiskSaysWhy)
{
    const long nId = AddEntry({0}, true);
    if (geteuid() != 0) {
        // Everyone else meets the folder's permissions.
        const QString folder = In("Gesperrt");
        ASSERT_TRUE(QDir().mkdir(folder));
        // The owner may list and enter the folder but not create files in it.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const SToolRun run = Tool({"drucken", QString::number(nId), "--pdf", "Gesperrt/E.pdf"});
        // Write permission is given back before the results are checked, so the folder can be
        // removed again whatever the checks say.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.contains(
            QStringLiteral("Keine Berechtigung, im Ordner \"%1\" zu schreiben.").arg(folder)))
            << run.err.toStdString();
        return;
    }
    const CScratchMount readOnly(In("Nur lesen"), QStringLiteral("ro,size=1m"));
    // The skip leaves the test at once. A second mount is then not tried, and its failure below
    // counts as an error.
    if (!readOnly.Mounted())
        GTEST_SKIP() << "no right to mount a file system";
    const CScratchMount full(In("Voll"), QStringLiteral("size=256k"));
    ASSERT_TRUE(full.Mounted());
    // Fill the small disk up to its last block.
    {
        // The inner block closes the file before the tool runs; its data keeps the space occupied.
        QFile filler(In("Voll/Füllung"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers, so a write alone can succeed on a full disk; flush hands the block to the
        // system and shows the failure. At 256 KiB the disk takes at most 64 blocks of 4096 bytes,
        // so the loop ends.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const struct
    {
        QString pdf;
        QString says;
    } cases[] = {
        {QStringLiteral("Nur lesen/E.pdf"),
         QStringLiteral("Der Ordner \"%1\" liegt auf einem schreibgeschützten Datenträger.")
             .arg(In("Nur lesen"))},
        {QStringLiteral("Voll/E.pdf"), QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.")},
    };
    for (const auto& c : cases) {
        const SToolRun run = Tool({"drucken", QString::number(nId), "--pdf", c.pdf});
        EXPECT_EQ(run.exitCode, 2) << c.pdf.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.pdf.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Das PDF \"%1\"").arg(In(c.pdf))))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        // A full disk may still accept a new file name although no data fits, so an empty or
        // cut-off PDF must not remain either.
        EXPECT_FALSE(QFile::exists(In(c.pdf))) << c.pdf.toStdString();
    }
}

} // namespace
