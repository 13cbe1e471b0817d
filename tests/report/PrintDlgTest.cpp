/*
 * Tests printing from the dialogs by clicking their print buttons and reading the resulting PDF
 * back as text. Each test prepares a dialog, has ClickAndPrint answer the preview and write the
 * pages to a PDF in a temporary folder, and then searches the text for expected values. Where
 * printing must leave the log book alone, the file's hash is taken just before the click and
 * compared afterwards.
 */
#include "PdfText.h"
#include "entry/DisziplinDlg.h"
#include "entry/EditEntryDlg.h"
#include "entry/NewEntryDlg.h"
#include "index/MainDlg.h"
#include "res/DisziplinTemplate.h"
#include "res/EditEntryTemplate.h"
#include "res/MainTemplate.h"
#include "res/NewEntryTemplate.h"
#include "res/SerienrechnerTemplate.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"
#include "support/Typing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives "Drucken" and "Formblatt drucken" through the real print preview: the preview opens, its own
// printer is pointed at a PDF file and the preview prints, as when the user saves a PDF from it.
class PrintDlgTest : public CLogbookTest
{
protected:
    // Clicks the button and leaves the title and page count of its preview in the members, and the
    // printed pages at Pdf(). The handler is registered before the click, because the click does
    // not return until the modal preview has closed.
    void ClickAndPrint(QPushButton* button)
    {
        // Values of an earlier call are cleared, so that they cannot pass for those of this one;
        // -1 is no possible page count.
        m_strTitle.clear();
        m_nPreviewPages = -1;
        m_bAnswered = false;
        AnswerNextModal([this](QWidget* modal) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            ASSERT_NE(preview, nullptr) << "no print preview opened";
            m_strTitle = preview->windowTitle();
            auto* widget = preview->findChild<QPrintPreviewWidget*>();
            ASSERT_NE(widget, nullptr);
            m_nPreviewPages = widget->pageCount();
            // ZIELHEFT_KEEP_PDF=1 also keeps a picture of the preview, to look at.
            if (!qEnvironmentVariableIsEmpty("ZIELHEFT_KEEP_PDF"))
                preview->grab().save(QDir::temp().filePath(QStringLiteral("zielheft-preview.png")));
            // The printer must point at the file before print() runs, or the pages would go to
            // whatever output it had before.
            SetPdfOutput(*preview->printer(), Pdf());
            widget->print();
            // Set only once the handler has come this far: a failed ASSERT inside the lambda
            // leaves just the lambda, and the check after the click then stops this method too.
            m_bAnswered = true;
            // Closing the preview lets the mouse click below return.
            preview->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(m_bAnswered);
    }

    // The name is fixed, so a second print within a test replaces the first. Tests do not share
    // the file, as each gets its own fixture and folder.
    QString Pdf() const { return m_dir.filePath(QStringLiteral("print.pdf")); }

    // Hashes the whole file, so that a change to a single byte shows, wherever it is.
    QByteArray LogbookHash() const
    {
        QFile file(log.Path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    static void Type(QWidget* field, const QString& text)
    {
        field->setFocus();
        TypeText(field, text);
    }

    QTemporaryDir m_dir;
    QString m_strTitle;
    int m_nPreviewPages = -1;
    bool m_bAnswered = false;
};

TEST_F(PrintDlgTest, NewEntryPrintsWhatTheFormShowsUnsavedAndLeavesFormAndFileAlone)
{
    using namespace NewEntry;
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_DATUM, QStringLiteral("24.12.2025"));
    Type(dlg.GetDlgItem(IDC_VERANSTALTUNG), QStringLiteral("Weihnachtsschießen"));
    Type(dlg.GetDlgItem(IDC_ANLAGE), QStringLiteral("Schützenhaus Nord"));
    Type(dlg.GetDlgItem(IDC_DISZIPLIN), QStringLiteral("KK liegend"));
    Type(dlg.GetDlgItem(IDC_KOERPERGEWICHT), QStringLiteral("81"));
    Type(dlg.GetDlgItem(IDC_DISTANZ), QStringLiteral("50m"));
    Type(dlg.GetDlgItem(IDC_SCHUSSRICHTUNG), QStringLiteral("Süden"));
    Type(dlg.GetDlgItem(IDC_BEMERKUNG), QStringLiteral("Kälte, steife Finger"));
    Type(dlg.GetDlgItem(IDC_RESULTATE), QStringLiteral("Ute 590"));
    // The list counts from 0 and the page from 1: index 4 is printed as priority 5.
    dlg.m_cbPrio->setCurrentIndex(4);
    // Results are held in tenths of a ring, so 955 appears on the page as 95.5.
    dlg.m_rsStehend.m_Ergebnis = 955;
    dlg.m_rsStehend.m_Munition = QStringLiteral("R50 Grün");
    dlg.m_nErgebnis = 955;
    // Taken after all the typing, so that a difference later can only come from printing.
    const QByteArray before = LogbookHash();
    const QString statusBefore = dlg.GetDlgItemText(IDC_STATUS);
    const bool saveBefore = dlg.Button(IDC_SPEICHERN)->isEnabled();

    ClickAndPrint(dlg.Button(IDC_DRUCKEN));
    EXPECT_EQ(m_strTitle, QStringLiteral("Druckvorschau"));
    EXPECT_EQ(m_nPreviewPages, 1);
    EXPECT_EQ(PdfPages(Pdf()), 1);
    const QString text = PdfText(Pdf());
    for (const QString& value :
         {QStringLiteral("24.12.2025"), QStringLiteral("Weihnachtsschießen"),
          QStringLiteral("Schützenhaus Nord"), QStringLiteral("KK liegend"), QStringLiteral("81"),
          QStringLiteral("50m"), QStringLiteral("Süden"), QStringLiteral("Kälte, steife Finger"),
          QStringLiteral("Ute 590"), QStringLiteral("95.5"), QStringLiteral("R50 Grün"),
          QStringLiteral("Disziplin Stehend")})
        EXPECT_TRUE(text.contains(value)) << value.toStdString();
    // The word boundary keeps a longer number such as 50 from passing as 5.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Prio:\\s+5\\b"))));
    // The positions never shot on are left out.
    EXPECT_FALSE(text.contains(QStringLiteral("Liegend")));
    // The search minds upper and lower case, so the "KK liegend" typed above does not count as the
    // position Liegend.
    EXPECT_FALSE(text.contains(QStringLiteral("Kniend")));

    EXPECT_EQ(LogbookHash(), before);
    // No rows in either table: the page was made from the form without storing the entry first.
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")), 0);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin")), 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_VERANSTALTUNG), QStringLiteral("Weihnachtsschießen"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), statusBefore);
    EXPECT_EQ(dlg.Button(IDC_SPEICHERN)->isEnabled(), saveBefore);
    EXPECT_EQ(dlg.m_rsStehend.m_Ergebnis, 955);
    EXPECT_FALSE(dlg.m_bSaved);
    EXPECT_TRUE(messages.Messages().empty());
}

// The series the shooter adds up in the calculator of a sheet are on the page, beside the result they
// give, as the sheet keeps them.
TEST_F(PrintDlgTest, SeriesTypedInTheCalculatorArePrintedWithTheirSheet)
{
    using namespace NewEntry;
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    // The handlers are nested like the dialogs: this one waits for the position sheet, and
    // registers the one for the calculator only when the sheet is open. The clicks return in
    // reverse order, calculator, sheet, entry form.
    AnswerNextModal([](QWidget* modal) {
        auto* sheet = qobject_cast<CDisziplinDlg*>(modal);
        ASSERT_NE(sheet, nullptr) << "no position dialog opened";
        AnswerNextModal([](QWidget* w) {
            auto* calculator = static_cast<CDialog*>(w);
            const char* const series[] = {"97,5", "99", "100,4"};
            // The loop relies on the IDs of the series fields following one another from
            // IDC_SERIE_1.
            for (int i = 0; i < 3; ++i)
                QTest::keyClicks(calculator->Edit(Serienrechner::IDC_SERIE_1 + i),
                                 QString::fromUtf8(series[i]));
            QTest::mouseClick(calculator->Button(IDOK), Qt::LeftButton);
        });
        QTest::mouseClick(sheet->Button(Disziplin::IDC_SERIENRECHNER), Qt::LeftButton);
        // Reached only after the calculator has closed, so the sheet is confirmed with the series
        // already in it.
        QTest::mouseClick(sheet->Button(IDOK), Qt::LeftButton);
    });
    QTest::mouseClick(dlg.Button(IDC_KNIEND), Qt::LeftButton);
    // Series are kept in tenths too: "97,5" becomes 975, and "99", typed without a decimal,
    // becomes 990.
    ASSERT_EQ(dlg.m_rsKniend.m_Serien, (QList<long>{975, 990, 1004}));

    ClickAndPrint(dlg.Button(IDC_DRUCKEN));
    // Raw order keeps the cells in the sequence they were drawn, and simplified() turns line
    // breaks and runs of spaces into single spaces, so that a table can be compared as one string.
    const QString cells = PdfRawText(Pdf()).simplified();
    EXPECT_TRUE(cells.contains(QStringLiteral("Disziplin Kniend"))) << cells.toStdString();
    // 975 + 990 + 1004 = 2969 tenths. The result is printed with a point, the series below with a
    // comma.
    EXPECT_TRUE(cells.contains(QStringLiteral("Ergebnis: 296.9"))) << cells.toStdString();
    EXPECT_TRUE(cells.contains(QStringLiteral("Serie Ergebnis 1 97,5 2 99,0 3 100,4")))
        << cells.toStdString();
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(PrintDlgTest, EditEntryPrintsTheChangedTextsNotTheLoadedOnes)
{
    using namespace EditEntry;
    CEditEntryDlg dlg;
    dlg.SetDate(COleDateTime(2001, 3, 5, 0, 0, 0));
    // The members are filled before Create() to stand for a loaded entry. The field is changed
    // only afterwards, so that member and field differ when the page is printed.
    dlg.m_strVeranstaltung = QStringLiteral("Gauliga");
    dlg.m_strAnlage = QStringLiteral("Halle");
    dlg.m_strDisziplin = QStringLiteral("LG");
    dlg.SetPrio(1);
    // These numbers reach the page as words and decimals: 1003 as "100.3", target 1 as "Luftgewehr
    // 10m" and wind 6 as "windstill".
    dlg.m_rsLiegend.m_Ergebnis = 1003;
    dlg.m_rsLiegend.m_Scheibe = 1;
    dlg.m_rsLiegend.m_Wind = 6;
    dlg.m_rsKniend.m_Bemerkung = QStringLiteral("Knie schmerzt");
    ASSERT_TRUE(dlg.Create());
    QLineEdit* veranstaltung = dlg.Edit(IDC_VERANSTALTUNG);
    // With everything selected, the typing replaces the loaded text instead of adding to it.
    veranstaltung->selectAll();
    Type(veranstaltung, QStringLiteral("Gauliga Rückrunde"));
    const QByteArray before = LogbookHash();

    ClickAndPrint(dlg.Button(IDC_DRUCKEN));
    EXPECT_EQ(m_strTitle, QStringLiteral("Druckvorschau"));
    EXPECT_EQ(m_nPreviewPages, 1);
    const QString text = PdfText(Pdf());
    for (const QString& value :
         {QStringLiteral("05.03.2001"), QStringLiteral("Gauliga Rückrunde"), QStringLiteral("100.3"),
          QStringLiteral("Luftgewehr 10m"), QStringLiteral("windstill"), QStringLiteral("Disziplin Liegend")})
        EXPECT_TRUE(text.contains(value)) << value.toStdString();
    // Kniend was not shot on but has a remark typed for this entry: the page keeps it, with no empty
    // values beside it. Stehend has nothing and is left out.
    EXPECT_TRUE(text.contains(QStringLiteral("Kniend")));
    EXPECT_TRUE(text.contains(QStringLiteral("Knie schmerzt")));
    EXPECT_FALSE(text.contains(QStringLiteral("00:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("Stehend")));
    // SetPrio counts from 0 as well, so the 1 set above is printed as 2.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Prio:\\s+2\\b"))));
    // The members keep the loaded text until the user saves.
    EXPECT_EQ(dlg.m_strVeranstaltung, QStringLiteral("Gauliga"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_VERANSTALTUNG), QStringLiteral("Gauliga Rückrunde"));
    EXPECT_EQ(LogbookHash(), before);
}

TEST_F(PrintDlgTest, TheIndexPrintsTheBlankFormSheet)
{
    // Gives the log book an entry whose name could turn up on the sheet; the check below that it
    // is absent would mean nothing with an empty log book.
    log.AddEntry(QStringLiteral("Vereinsmeisterschaft"));
    CMainDlg dlg;
    ASSERT_TRUE(dlg.Create());
    const QByteArray before = LogbookHash();
    ClickAndPrint(dlg.Button(IDC_FORMBLATT_DRUCKEN));
    EXPECT_EQ(m_strTitle, QStringLiteral("Druckvorschau"));
    // One page for each of the three positions, in the preview as in the file.
    EXPECT_EQ(m_nPreviewPages, 3);
    EXPECT_EQ(PdfPages(Pdf()), 3);
    // Without page numbers the text of all three pages is read, so the absent name is ruled out on
    // each of them.
    const QString text = PdfText(Pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("Trainingsformular – Kniend")));
    EXPECT_TRUE(text.contains(QStringLiteral("Unterschrift der Standaufsicht")));
    EXPECT_FALSE(text.contains(QStringLiteral("Vereinsmeisterschaft")));
    EXPECT_EQ(LogbookHash(), before);
}

} // namespace
