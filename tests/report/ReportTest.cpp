#include "PdfText.h"
#include "logbook/ItemNames.h"
#include "logbook/RSDisziplin.h"
#include "report/EntryReport.h"
#include "report/FormSheetReport.h"
#include "report/ReportDocument.h"
#include "report/TargetPicture.h"
#include "support/SheetFill.h"

#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <numeric>

namespace {

class ReportTest : public ::testing::Test
{
protected:
    ReportTest()
    {
        // ZIELHEFT_KEEP_PDF=1 keeps the printed files, to look at them as pictures.
        if (!qEnvironmentVariableIsEmpty("ZIELHEFT_KEEP_PDF")) {
            m_dir.setAutoRemove(false);
            std::printf("PDFs in %s\n", qPrintable(m_dir.path()));
        }
        for (CRSDisziplin* s : {&m_liegend, &m_stehend, &m_kniend})
            s->SetInitialValues();
        m_report.m_strDatum = QStringLiteral("05.03.2001");
        m_report.m_nPrio = 2;
        m_report.m_strVeranstaltung = QStringLiteral("Kreismeisterschaft Überlingen");
        m_report.m_strAnlage = QStringLiteral("Schießhalle Süd");
        m_report.m_strDisziplin = QStringLiteral("Dreistellungskampf");
        m_report.m_strKoerpergewicht = QStringLiteral("72,5 kg");
        m_report.m_strDistanz = QStringLiteral("50 m");
        m_report.m_strSchussrichtung = QStringLiteral("Nordwest");
        m_report.m_strBemerkung = QStringLiteral("Gute Serie, böiger Wind");
        m_report.m_strResultate = QStringLiteral("Jörg 560, Maßmann 571");
        m_report.m_nErgebnis = 2961;
        m_report.m_pSheets[0] = &m_liegend;
        m_report.m_pSheets[1] = &m_stehend;
        m_report.m_pSheets[2] = &m_kniend;
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // Through the same call the preview makes, onto a printer that writes a PDF.
    template <class Report>
    int Print(const Report& report, const QString& path, QPageSize::PageSizeId size = QPageSize::A4)
    {
        QPrinter printer(QPrinter::HighResolution);
        CReportDocument::SetupA4(&printer);
        printer.setPageSize(QPageSize(size));
        SetPdfOutput(printer, path);
        return report.Print(&printer);
    }

    QTemporaryDir m_dir;
    CRSDisziplin m_liegend;
    CRSDisziplin m_stehend;
    CRSDisziplin m_kniend;
    CEntryReport m_report;
};

TEST_F(ReportTest, AFilledEntryShowsEveryValueWithItsUmlautsOnOnePage)
{
    FillWritten(m_liegend, QStringLiteral("L"));
    FillWritten(m_stehend, QStringLiteral("S"));
    FillWritten(m_kniend, QStringLiteral("K"));
    m_kniend.m_Wetter = 0;    // nothing chosen
    m_kniend.m_Befinden = 42; // a number beyond the list keeps its digits
    const QString pdf = Path(QStringLiteral("entry.pdf"));
    ASSERT_EQ(Print(m_report, pdf), 1);
    const QString text = PdfText(pdf);
    // Read in the order the cells were drawn, so that a value wrapped in its column reads whole.
    const QString cells = PdfRawText(pdf).simplified();

    for (const QString& value :
         {QStringLiteral("Eintrag vom 05.03.2001"), QStringLiteral("Prio:"),
          QStringLiteral("Kreismeisterschaft Überlingen"), QStringLiteral("Schießhalle Süd"),
          QStringLiteral("Dreistellungskampf"), QStringLiteral("72,5 kg"), QStringLiteral("50 m"),
          QStringLiteral("Nordwest"), QStringLiteral("Gute Serie, böiger Wind"),
          QStringLiteral("Jörg 560, Maßmann 571"), QStringLiteral("296.1"),
          QStringLiteral("Kimmwerk Zielheft"), QStringLiteral("Seite 1 von 1")})
        EXPECT_TRUE(text.contains(value)) << value.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Prio:\\s+3\\b"))));

    // The three positions side by side, each with all its values and its item names.
    const QString tags[3] = {QStringLiteral("L"), QStringLiteral("S"), QStringLiteral("K")};
    EXPECT_TRUE(text.contains(
        QRegularExpression(QStringLiteral("Disziplin Liegend\\s+Disziplin Stehend\\s+Disziplin Kniend"))));
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(tags[p].toStdString());
        for (const QString& suffix :
             {QStringLiteral("-Stand 12"), QStringLiteral("-Munition Rößler"),
              QStringLiteral("-Ringkorn 4,0"), QStringLiteral("-Diopter"), QStringLiteral("-Iris"),
              QStringLiteral("-Filter grün"), QStringLiteral("-Visier"), QStringLiteral("-Glas"),
              QStringLiteral("-Handstop"), QStringLiteral("-Riemen"), QStringLiteral("-Backen"),
              QStringLiteral("-Schaft"), QStringLiteral("-Lauf"), QStringLiteral("-Kappe"),
              QStringLiteral("-Abzug"), QStringLiteral("-Dreh"),
              QStringLiteral("-Bemerkung: Übung mit Größe")})
            EXPECT_TRUE(cells.contains(tags[p] + suffix)) << (tags[p] + suffix).toStdString();
    }
    // Each label once, with the three values of its row after it.
    for (const char* row :
         {"Uhrzeit: 14:35 14:35 14:35", "Dauer: 01:20 01:20 01:20",
          "Scheibe: Kleinkaliber 100m Kleinkaliber 100m Kleinkaliber 100m",
          "Waffe: Kleinkaliber standard Kleinkaliber standard Kleinkaliber standard", "Schußzahl: 60 60 60",
          "Ergebnis: 98.7 98.7 98.7", "Bewölkung: Schafswolken Schafswolken Schafswolken",
          "Wind: böig böig böig", "Beleuchtung: Wechselbeleuchtung Wechselbeleuchtung Wechselbeleuchtung",
          "Temperatur: drückend schwül drückend schwül drückend schwül",
          // Kniend chose no weather, and a state of mind beyond the list.
          "Wetter: ideal ideal Bewölkung:",
          "Körperliches Befinden: nervös, gehetzt, gereitzt nervös, gehetzt, gereitzt 42"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(row))) << row << "\n" << cells.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Schaftverläng.::")), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("keine Angaben")));
}

// The printed sheet names an own weapon as the log book knows it, and a number it does not know as
// what it is.
TEST_F(ReportTest, OwnWeaponsPrintByTheirNames)
{
    FillWritten(m_liegend, QStringLiteral("L"));
    FillWritten(m_stehend, QStringLiteral("S"));
    m_liegend.m_Waffe = 7;
    m_stehend.m_Waffe = 12;
    CWeapons::SWeapon pistol;
    pistol.nNummer = 7;
    pistol.strName = QStringLiteral("Walther GSP");
    pistol.eArt = CWeapons::Kurzwaffe;
    m_report.m_weapons = CWeaponCatalog({pistol});
    const QString html = m_report.Html();
    EXPECT_TRUE(html.contains(QStringLiteral("Walther GSP")));
    EXPECT_TRUE(html.contains(QStringLiteral("Waffe Nr. 12")));

    m_report.m_weapons = CWeaponCatalog();
    EXPECT_TRUE(m_report.Html().contains(QStringLiteral("Waffe Nr. 7"))) << "without the log book's weapons";
}

// The same for own targets beside the fixed ones.
TEST_F(ReportTest, OwnTargetsPrintByTheirNames)
{
    FillWritten(m_liegend, QStringLiteral("L"));
    FillWritten(m_stehend, QStringLiteral("S"));
    m_liegend.m_Scheibe = 8;
    m_stehend.m_Scheibe = 12;
    CTargets::STarget own;
    own.nNummer = 8;
    own.strName = QStringLiteral("Präzision 25m");
    m_report.m_targets = CTargetCatalog({own});
    const QString html = m_report.Html();
    EXPECT_TRUE(html.contains(QStringLiteral("Präzision 25m")));
    EXPECT_TRUE(html.contains(QStringLiteral("Scheibe Nr. 12")));

    m_report.m_targets = CTargetCatalog();
    EXPECT_TRUE(m_report.Html().contains(QStringLiteral("Scheibe Nr. 8")))
        << "without the log book's targets";
}

TEST_F(ReportTest, OnlyPositionsWithShotsSeriesAResultOrARemarkArePrinted)
{
    // A position is used when its sheet has a result, a shot count, shots, series or a remark of its own;
    // equipment (carried over from the entry before), times, lists and conditions alone leave it out,
    // with nothing of its empty values on the page.
    struct Case
    {
        const char* name;
        std::function<void(CRSDisziplin&)> fill;
        bool bUsed;
    };
    const Case cases[] = {
        {"result", [](CRSDisziplin& s) { s.m_Ergebnis = 5; }, true},
        {"shot count", [](CRSDisziplin& s) { s.m_Schusszahl = 1; }, true},
        {"shots",
         [](CRSDisziplin& s) {
             s.m_Schuesse = {10, {CSheetShots::SShot{1, false, 97, std::nullopt}}};
         },
         true},
        {"series typed as nought", [](CRSDisziplin& s) { s.m_Serien = {0}; }, true},
        {"a text", [](CRSDisziplin& s) { s.m_Drehmoment = QStringLiteral("x"); }, false},
        {"the remark", [](CRSDisziplin& s) { s.m_Bemerkung = QStringLiteral("Nur geschaut"); }, true},
        {"a blank remark", [](CRSDisziplin& s) { s.m_Bemerkung = QStringLiteral("  "); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CRSDisziplin* s : {&m_liegend, &m_stehend, &m_kniend})
            s->SetInitialValues();
        m_liegend.m_Uhrzeit = COleDateTime(1899, 12, 30, 9, 0, 0);
        m_liegend.m_Scheibe = 1;
        m_liegend.m_Wetter = 5;
        c.fill(m_stehend);
        EXPECT_EQ(CEntryReport::HasContent(m_stehend), c.bUsed);
        const QString pdf = Path(QStringLiteral("empty.pdf"));
        ASSERT_EQ(Print(m_report, pdf), 1);
        const QString text = PdfText(pdf);
        EXPECT_EQ(text.contains(QStringLiteral("Disziplin Stehend")), c.bUsed);
        EXPECT_FALSE(text.contains(QStringLiteral("Liegend")));
        EXPECT_FALSE(text.contains(QStringLiteral("Kniend")));
        EXPECT_FALSE(text.contains(QStringLiteral("Luftgewehr 10m")));
        EXPECT_FALSE(text.contains(QStringLiteral("09:00")));
        EXPECT_FALSE(text.contains(QStringLiteral("00:00")));
        EXPECT_FALSE(text.contains(QStringLiteral("keine Angaben")));
    }
}

TEST_F(ReportTest, ALongRemarkRunsWholeAcrossAPageBreak)
{
    // 2,000 characters of numbered words, a line break after every fifth, so that order and
    // completeness both show.
    QString remark;
    int n = 0;
    while (remark.size() < 2000) {
        remark += QStringLiteral("Wört%1").arg(n, 4, 10, QLatin1Char('0'));
        remark += ++n % 5 == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    remark.truncate(2000);
    const int nWords = remark.count(QStringLiteral("Wört"));
    FillWritten(m_liegend, QStringLiteral("L"));
    m_liegend.m_Bemerkung = remark;
    const QString pdf = Path(QStringLiteral("long.pdf"));
    const int nPages = Print(m_report, pdf);
    ASSERT_GE(nPages, 2);
    EXPECT_EQ(PdfPages(pdf), nPages);

    // Below the running header that a report of several pages has.
    const QString text = PdfBodyText(pdf, 62);
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("Wört(\\d{4})")).globalMatch(text);
    int expected = 0;
    while (it.hasNext()) {
        const int found = it.next().captured(1).toInt();
        ASSERT_EQ(found, expected) << "a word is missing or out of order";
        ++expected;
    }
    EXPECT_EQ(expected, nWords);
    EXPECT_TRUE(PdfText(pdf, 1, 1).contains(QStringLiteral("Wört0000")));
    EXPECT_FALSE(
        PdfText(pdf, 1, 1).contains(QStringLiteral("Wört%1").arg(nWords - 1, 4, 10, QLatin1Char('0'))));
    EXPECT_TRUE(
        PdfText(pdf, 2, nPages).contains(QStringLiteral("Wört%1").arg(nWords - 1, 4, 10, QLatin1Char('0'))));
}

TEST_F(ReportTest, TheFormSheetHasTheLabelsTheConditionListsAndTheSignatureLine)
{
    const CFormSheetReport form;
    const QString pdf = Path(QStringLiteral("form.pdf"));
    ASSERT_EQ(Print(form, pdf), 3);
    const QString names[3] = {QStringLiteral("Liegend"), QStringLiteral("Stehend"), QStringLiteral("Kniend")};
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(names[p].toStdString());
        const QString page = PdfText(pdf, p + 1, p + 1);
        EXPECT_TRUE(page.contains(QStringLiteral("Trainingsformular – ") + names[p]));
        for (const char* label : {"Datum:",
                                  "Veranstaltung:",
                                  "Anlage:",
                                  "Disziplin:",
                                  "Körpergewicht:",
                                  "Entfernung:",
                                  "Schußrichtung:",
                                  "Uhrzeit:",
                                  "Dauer:",
                                  "Scheibe:",
                                  "Waffe:",
                                  "Schußzahl:",
                                  "Stand:",
                                  "Munition:",
                                  "Ringkorn:",
                                  "Diopter:",
                                  "Irisblende:",
                                  "Filter:",
                                  "Visiererhöhung:",
                                  "Brillenglas:",
                                  "Handstop:",
                                  "Riemen:",
                                  "Backenauflage:",
                                  "Schaftverläng.::",
                                  "Laufgewicht:",
                                  "Hackenkappe:",
                                  "Abzugsgewicht:",
                                  "Drehmoment:",
                                  "Ergebnis:",
                                  "Serie",
                                  "Summe",
                                  "Gesamt",
                                  "Bedingungen",
                                  "Wetter:",
                                  "Bewölkung:",
                                  "Wind:",
                                  "Beleuchtung:",
                                  "Temperatur:",
                                  "Körperliches Befinden:",
                                  "Bemerkung",
                                  "Unterschrift der Standaufsicht: ______",
                                  "Kimmwerk Zielheft"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(label))) << label;
        EXPECT_TRUE(page.contains(QStringLiteral("Seite %1 von 3").arg(p + 1)));
        // Every item of every condition list, as a box to tick.
        for (CItemNames::List list :
             {CItemNames::Wetter, CItemNames::Bewoelkung, CItemNames::Wind, CItemNames::Beleuchtung,
              CItemNames::Temperatur, CItemNames::Befinden}) {
            const QStringList lines = CItemNames::Lines(list);
            for (int i = 1; i < lines.size(); ++i)
                EXPECT_TRUE(page.contains(QStringLiteral("☐ ") + lines[i])) << lines[i].toStdString();
        }
        // Six series rows numbered 1 to 6 under the shot numbers 1 to 10.
        EXPECT_TRUE(page.contains(QRegularExpression(
            QStringLiteral("Serie\\s+1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s+10\\s+Summe"))));
        for (int series = 1; series <= CFormSheetReport::s_nSeries; ++series)
            EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("^\\s*%1\\s*$").arg(series),
                                                         QRegularExpression::MultilineOption)))
                << series;
    }
}

TEST_F(ReportTest, PageCountsHoldOnA4AndOnLetter)
{
    FillWritten(m_liegend, QStringLiteral("L"));
    FillWritten(m_stehend, QStringLiteral("S"));
    FillWritten(m_kniend, QStringLiteral("K"));
    const CFormSheetReport form;
    for (QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::Letter}) {
        SCOPED_TRACE(QPageSize::name(size).toStdString());
        const QString entryPdf = Path(QStringLiteral("entry-%1.pdf").arg(int(size)));
        const QString formPdf = Path(QStringLiteral("form-%1.pdf").arg(int(size)));
        EXPECT_EQ(Print(m_report, entryPdf, size), 1);
        EXPECT_EQ(PdfPages(entryPdf), 1);
        EXPECT_EQ(Print(form, formPdf, size), 3);
        EXPECT_EQ(PdfPages(formPdf), 3);
        // The signature line closes each page: nothing of a position's form spills onto the next page.
        for (int p = 1; p <= 3; ++p)
            EXPECT_TRUE(PdfText(formPdf, p, p).contains(QStringLiteral("Unterschrift der Standaufsicht")))
                << p;
    }
}

} // namespace

// A sheet with shots prints its picture, its series and its figures; a sheet whose target has no
// known rings prints the series and figures of the typed values and says why there is no picture.
TEST_F(ReportTest, ASheetWithShotsPrintsItsPictureSeriesAndFigures)
{
    using SShot = CSheetShots::SShot;
    m_liegend.m_Scheibe = 1; // Luftgewehr 10m, decimal
    // Series 1: 10,9 at the centre, a sighter, 10,0 at D = 2.5 mm right; series 2: 9,9 just beyond
    // D, 2.51 mm up. Hand-scored: D = R10 + r = 0.25 + 2.25 mm, w = 2.5 mm.
    m_liegend.m_Schuesse = {5,
                            {SShot{1, true, 100, QPoint(-500, -500)}, SShot{1, false, 109, QPoint(0, 0)},
                             SShot{1, false, 100, QPoint(250, 0)}, SShot{2, false, 99, QPoint(0, 251)}}};
    m_kniend.m_Scheibe = 6; // Armbrust 10m: no rings known
    m_kniend.m_Schuesse = {10, {SShot{1, false, 97, std::nullopt}, SShot{1, false, 102, std::nullopt}}};
    ASSERT_TRUE(CEntryReport::HasContent(m_kniend)) << "shots alone make a sheet worth printing";

    const QHash<QString, QImage> pictures = m_report.Pictures();
    EXPECT_EQ(pictures.keys(), QStringList{QStringLiteral("trefferbild:0")}) << "only the target with rings";

    // The picture: the shot 2.5 mm right of the centre is a coloured hole where the target puts it.
    const QImage& picture = pictures.value(QStringLiteral("trefferbild:0"));
    const CTargetPicture scale(CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m),
                               QRectF(QPointF(), QSizeF(picture.size())));
    const QRgb hole = picture.pixel(scale.ToBox(QPointF(250, 0)).toPoint());
    EXPECT_GT(qBlue(hole), qRed(hole) + 60) << std::hex << hole;

    const QString pdf = Path(QStringLiteral("schuesse.pdf"));
    // Two positions with their shots still share one page.
    ASSERT_EQ(Print(m_report, pdf), 1);
    const QString text = PdfText(pdf);
    const QString cells = PdfRawText(pdf).simplified();
    // Counted: 10,9 + 10,0 + 9,9 = 30,8 (29 whole rings: 10 + 10 + 9), two tens, one inner ten (the
    // centre shot; the one at 2.5 mm is beyond r - R10 = 2.0 mm).
    for (const char* expected :
         {"Ergebnis: 30,8 (29 Ringe)", "Schüsse: 3", "Zehner: 2", "Innenzehner: 1", "Probeschüsse: 1",
          "Mittlerer Treffpunkt:", "Mittlerer Radius:", "Die Maße dieser Scheibe sind nicht bekannt"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(expected))) << expected << "\n" << cells.toStdString();
    // The grid, series by series with its tens: 20,9 with two and 9,9 with none; the typed sheet
    // 9,7 + 10,2 = 19,9 in one series with one ten.
    for (const char* row : {"\\b1\\s+20,9\\s+2\\b", "\\b2\\s+9,9\\s+0\\b", "\\b1\\s+19,9\\s+1\\b"})
        EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(row)))) << row << "\n"
                                                                               << text.toStdString();
}

// The series typed in the series calculator print beside the result in the grid the series of shots
// use, without the column of tens the calculator does not know: as whole rings where the target counts
// whole rings and nothing was typed with tenths, with a decimal comma otherwise.
TEST_F(ReportTest, SeriesTypedInTheCalculatorPrintInTheSeriesGrid)
{
    struct Case
    {
        const char* name;
        long nScheibe;
        QList<long> series;
        bool bBeside; // Liegend has a result too, so the two positions stand side by side
        const char* grid;
    };
    const Case cases[] = {
        {"decimal target", 1, {985, 970, 1003}, false, "Serie Ergebnis 1 98,5 2 97,0 3 100,3"},
        {"whole rings", 4, {960, 940, 1000}, false, "Serie Ergebnis 1 96 2 94 3 100"},
        {"whole-ring target, a tenth typed", 4, {955, 940}, false, "Serie Ergebnis 1 95,5 2 94,0"},
        {"target without known rings", 6, {960}, false, "Serie Ergebnis 1 96,0"},
        {"beside another position", 1, {985, 970}, true, "Serie Ergebnis 1 98,5 2 97,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CRSDisziplin* s : {&m_liegend, &m_stehend, &m_kniend})
            s->SetInitialValues();
        if (c.bBeside)
            m_liegend.m_Ergebnis = 1000;
        m_stehend.m_Scheibe = c.nScheibe;
        m_stehend.m_Serien = c.series;
        m_stehend.m_Ergebnis = std::accumulate(c.series.cbegin(), c.series.cend(), 0L);
        const QString pdf = Path(QStringLiteral("serien.pdf"));
        ASSERT_EQ(Print(m_report, pdf), 1);
        const QString cells = PdfRawText(pdf).simplified();
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c.grid))) << cells.toStdString();
        EXPECT_FALSE(cells.contains(QStringLiteral("Zehner"))) << "typed series do not know their tens";
        EXPECT_EQ(cells.contains(QStringLiteral("Disziplin Liegend")), c.bBeside);
    }
}

// A sheet with shots prints the series of its shots as before, once, even when it also keeps series
// typed in the calculator.
TEST_F(ReportTest, ASheetWithShotsPrintsTheSeriesOfItsShotsOnly)
{
    using SShot = CSheetShots::SShot;
    m_stehend.m_Scheibe = 1;
    m_stehend.m_Schuesse = {10,
                            {SShot{1, false, 109, QPoint(0, 0)}, SShot{1, false, 100, QPoint(250, 0)},
                             SShot{2, false, 99, QPoint(0, 251)}}};
    m_stehend.m_Serien = {1001, 1002};
    m_stehend.m_Ergebnis = 2003;
    const QString pdf = Path(QStringLiteral("beides.pdf"));
    ASSERT_EQ(Print(m_report, pdf), 1);
    const QString cells = PdfRawText(pdf).simplified();
    EXPECT_TRUE(cells.contains(QStringLiteral("Serie Ergebnis Zehner 1 20,9 2 2 9,9 0")))
        << cells.toStdString();
    EXPECT_EQ(cells.count(QStringLiteral("Serie Ergebnis")), 1) << cells.toStdString();
    EXPECT_FALSE(cells.contains(QStringLiteral("100,1"))) << "the typed series stay off the page";
    EXPECT_FALSE(cells.contains(QStringLiteral("100,2")));
}
