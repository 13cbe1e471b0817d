#include "report/ReportText.h"
#include "PdfText.h"
#include "logbook/RSDisziplin.h"
#include "report/EntryReport.h"
#include "report/FormSheetReport.h"
#include "report/ProofReport.h"
#include "report/ReportDocument.h"

#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ReportTextTest, LinesMayBreakAtBlanksAndAfterHyphensOnly)
{
    const struct
    {
        const char* text;
        QStringList words;
    } cases[] = {
        {"Kleinkaliber-Standardgewehr 50 m", {"Kleinkaliber-", "Standardgewehr", "50", "m"}},
        {"  Landesleistungszentrum\tOberschleißheim ", {"Landesleistungszentrum", "Oberschleißheim"}},
        // A leading or trailing hyphen is no place to break.
        {"-5 Grad, Nord-", {"-5", "Grad,", "Nord-"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CReportText::Words(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(ReportTextTest, AWordTooWideIsShrunkAndPastTheMinimumCut)
{
    const CReportText text(10.0);
    const QString word = QStringLiteral("Landesleistungszentrum");
    const double dWord = text.Width(word);
    ASSERT_GT(dWord, 50.0);

    // Room enough: the text as it is, made safe for rich text, its line breaks kept.
    EXPECT_EQ(text.Fit(word, dWord * 1.1), word);
    EXPECT_EQ(text.Fit(QStringLiteral("a<b & c\nd"), 500), QStringLiteral("a&lt;b &amp; c<br/>d"));

    // Four fifths of the room it needs (the 3 % the layout may add aside): 10 pt × 0.8 = 8 pt.
    const QString shrunk = text.Fit(QStringLiteral("SV ") + word, dWord * 0.8 / 0.97);
    const QRegularExpressionMatch size =
        QRegularExpression(
            QStringLiteral("^SV <span style='font-size: ([0-9.]+)pt'>Landesleistungszentrum</span>$"))
            .match(shrunk);
    ASSERT_TRUE(size.hasMatch()) << shrunk.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 8.0, 0.11);
    // Short words beside it keep the print font.
    EXPECT_TRUE(shrunk.startsWith(QStringLiteral("SV ")));

    // A third of the room: below 6.5 pt, so the word is cut at the minimum size and marked.
    const QString cut = text.Fit(word, dWord / 3);
    const QRegularExpressionMatch elided =
        QRegularExpression(QStringLiteral("^<span style='font-size: 6.5pt'>(\\w+)…</span>$")).match(cut);
    ASSERT_TRUE(elided.hasMatch()) << cut.toStdString();
    EXPECT_TRUE(word.startsWith(elided.captured(1)));
    EXPECT_LE(CReportText(6.5).Width(elided.captured(1) + QStringLiteral("…")), dWord / 3);
}

TEST(ReportTextTest, ColumnsGetTheirLongestWordAndShareTheRest)
{
    using SColumn = CReportText::SColumn;
    const struct
    {
        const char* name;
        QList<SColumn> columns;
        double dTotal;
        QList<double> percents;
    } cases[] = {
        // 100 + 100 needed of 300: the 100 left all to the one with a weight.
        {"weight", {{100, 0, false}, {100, 1, false}}, 300, {100.0 / 3, 200.0 / 3}},
        // 50 + 50 needed, the 200 left shared 1 : 3.
        {"shared", {{50, 1, false}, {50, 3, false}}, 300, {100.0 / 3, 200.0 / 3}},
        // 500 needed of 400: the widest gives up the 100, to 200.
        {"widest gives way", {{300, 1, false}, {100, 1, false}, {100, 1, false}}, 400, {50, 25, 25}},
        // The labels keep their 200; the values are left the other 100.
        {"labels kept", {{200, 0, true}, {200, 1, false}}, 300, {200.0 / 3, 100.0 / 3}},
        // Kept columns too wide for the page give way in the end, down to an equal share.
        {"all too wide", {{400, 0, true}, {400, 0, true}}, 300, {50, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<double> percents = CReportText::Columns(c.columns, c.dTotal);
        ASSERT_EQ(percents.size(), c.percents.size());
        for (int i = 0; i < percents.size(); ++i)
            EXPECT_NEAR(percents[i], c.percents[i], 0.01) << i;
    }
}

// The long names of real clubs, ranges and guns in every report, on A4 along and across: no word
// is split between two lines, and each one the source holds stands whole on the page.
class ReportWordsTest : public ::testing::Test
{
protected:
    static QStringList LongWords()
    {
        return {QStringLiteral("Landesleistungszentrum"),
                QStringLiteral("Oberschleißheim"),
                QStringLiteral("Zimmerstutzen"),
                QStringLiteral("Kreismeisterschaft"),
                QStringLiteral("Dreistellungskampf"),
                QStringLiteral("Veranstaltung"),
                QStringLiteral("Schüsse"),
                QStringLiteral("Standaufsicht"),
                QStringLiteral("Wechselbeleuchtung"),
                QStringLiteral("Schaftverlängerung")};
    }

    // Every piece of a line that begins one of the long words without being all of it.
    static QStringList BrokenWords(const QString& text)
    {
        QStringList broken;
        static const QRegularExpression s_blanks(QStringLiteral("\\s+"));
        for (const QString& token : text.split(s_blanks, Qt::SkipEmptyParts)) {
            for (const QString& word : LongWords()) {
                if (token.size() >= 3 && token != word && word.startsWith(token) &&
                    !word.startsWith(token + u'…'))
                    broken << token;
            }
        }
        return broken;
    }

    template <class Report>
    QString Printed(const Report& report, const QString& name, QPageLayout::Orientation orientation)
    {
        QPrinter printer(QPrinter::HighResolution);
        CReportDocument::SetupA4(&printer);
        printer.setPageOrientation(orientation);
        SetPdfOutput(printer, m_dir.filePath(name));
        EXPECT_GT(report.Print(&printer), 0) << name.toStdString();
        return PdfText(m_dir.filePath(name));
    }

    QTemporaryDir m_dir;
};

TEST_F(ReportWordsTest, NoReportBreaksAWordInside)
{
    CRSDisziplin sheets[3];
    CEntryReport entry;
    entry.m_strDatum = QStringLiteral("05.03.2023");
    entry.m_strVeranstaltung = QStringLiteral("Kreismeisterschaft Dreistellungskampf");
    entry.m_strAnlage = QStringLiteral("Landesleistungszentrum Oberschleißheim");
    entry.m_strDisziplin = QStringLiteral("Zimmerstutzen");
    for (int p = 0; p < 3; ++p) {
        sheets[p].SetInitialValues();
        sheets[p].m_Ergebnis = 950;
        sheets[p].m_Waffe = 4; // Zimmerstutzen
        sheets[p].m_Stand = QStringLiteral("Landesleistungszentrum");
        sheets[p].m_Schaft = QStringLiteral("Schaftverlängerung");
        sheets[p].m_Beleuchtung = 2; // Wechselbeleuchtung
        entry.m_pSheets[p] = &sheets[p];
    }

    CProofReport proof;
    proof.m_strName = QStringLiteral("Jörg Maßmann");
    proof.m_strVerein = QStringLiteral("Landesleistungszentrum Oberschleißheim");
    proof.m_result.first = QDate(2023, 6, 1);
    proof.m_result.last = QDate(2024, 5, 31);
    proof.m_result.stichtag = QDate(2024, 6, 15);
    for (int i = 0; i < 12; ++i) {
        CTrainingProof::STraining training;
        training.nID = i + 1;
        training.datum = QDate(2023, 6, 10).addMonths(i);
        training.strAnlage = QStringLiteral("Landesleistungszentrum Oberschleißheim");
        training.strVeranstaltung = QStringLiteral("Kreismeisterschaft");
        training.strDisziplin = QStringLiteral("Dreistellungskampf");
        training.strWaffe = QStringLiteral("Zimmerstutzen");
        training.strKaliber = QStringLiteral("4 mm");
        training.nSchusszahl = 30;
        training.nErgebnis = 2750;
        proof.m_result.trainings.push_back(training);
    }
    proof.m_result.nTrainings = 12;
    proof.m_result.nDays = 12;

    const CFormSheetReport form;
    const struct
    {
        const char* name;
        QString text;
    } printed[] = {
        {"entry along", Printed(entry, QStringLiteral("entry.pdf"), QPageLayout::Portrait)},
        {"entry across", Printed(entry, QStringLiteral("entry-across.pdf"), QPageLayout::Landscape)},
        {"proof across", Printed(proof, QStringLiteral("proof.pdf"), QPageLayout::Landscape)},
        {"proof along", Printed(proof, QStringLiteral("proof-along.pdf"), QPageLayout::Portrait)},
        {"form sheet", Printed(form, QStringLiteral("form.pdf"), QPageLayout::Portrait)},
    };
    for (const auto& report : printed) {
        SCOPED_TRACE(report.name);
        const QStringList broken = BrokenWords(report.text);
        EXPECT_TRUE(broken.isEmpty()) << "split: " << broken.join(u' ').toStdString() << "\n"
                                      << report.text.toStdString();
    }
    // Each long word the source holds stands whole on its page, as often as it is there: in the
    // entry's header and in each position's column.
    const struct
    {
        const char* word;
        int nTimes;
    } entryWords[] = {{"Landesleistungszentrum", 4},
                      {"Zimmerstutzen", 4},
                      {"Schaftverlängerung", 3},
                      {"Wechselbeleuchtung", 3}};
    for (const auto& w : entryWords)
        EXPECT_EQ(printed[0].text.count(QString::fromUtf8(w.word)), w.nTimes) << w.word;
    // The proof across the page: the club and each of the twelve rows.
    EXPECT_EQ(printed[2].text.count(QStringLiteral("Landesleistungszentrum")), 13);
    EXPECT_EQ(printed[2].text.count(QStringLiteral("Zimmerstutzen")), 12);
    for (const char* heading : {"Schüsse", "Veranstaltung", "Ergebnis", "Kaliber"})
        EXPECT_TRUE(printed[2].text.contains(QString::fromUtf8(heading))) << heading;
    // Along the page its ten columns cannot all have their words even at the smallest size; what is
    // cut says so.
    EXPECT_TRUE(printed[3].text.contains(QStringLiteral("…")));
}

} // namespace
