/*
 * Turns the finished result of a training proof into a landscape document: personal data, the list
 * of trainings, the counts per month or quarter, the verdict and the club's confirmation. Nothing
 * is counted or judged here; that is all read from m_result. Html(double) does the main work: it
 * measures the texts first, shares out the column widths and then writes the table with them.
 * Print() takes the width from the device and lays the HTML out, and WritePdf() runs Print() on a
 * PDF writer.
 */
#include "report/ProofReport.h"

#include "logbook/Score.h"
#include "report/PdfFile.h"
#include "report/ReportDocument.h"
#include "report/ReportText.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

namespace {

// Used both for measuring the texts and for printing them. The two must agree, or the column
// widths worked out in Html() no longer suit the printed words.
constexpr double s_pointSize = 9.0;

// For texts that go into the markup whole. Those that have to suit a given width go through
// CReportText::Fit instead, and its result is inserted as it is.
QString Value(const QString& text)
{
    return CReportDocument::Html(text);
}

QString Day(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

// Both arguments are inserted as markup, so the caller converts the value first. Filling both
// places in a single arg() call keeps a "%1" typed into a name from being taken for a placeholder.
QString HeaderRow(const QString& label, const QString& value)
{
    return QStringLiteral("<tr><td class='l'>%1</td><td>%2</td></tr>").arg(label, value);
}

// The padding and the rule of a cell of the list, in points: cellpadding 5 and border 1, both in
// pixels of 1/96 inch.
constexpr double s_dCellFrame = (5 + 5 + 1 + 1) * 0.75;

// The list's columns: heading, and whether the column is a text that may take the room left over.
struct SListColumn
{
    // UTF-8, because of the umlaut in "Schüsse"; read it with QString::fromUtf8.
    const char* heading;
    // A column without it gets no share of the spare room, and its cells are right-aligned and
    // never wrap.
    bool bText;
};
// The order must match the texts put into each row in Html(double), since both are reached by the
// same index. A new column also changes the colspan of the line shown for an empty list.
const SListColumn s_columns[] = {{"Nr.", false},          {"Datum", false},    {"Anlage", true},
                                 {"Veranstaltung", true}, {"Disziplin", true}, {"Waffe", true},
                                 {"Kaliber", true},       {"Schüsse", false},  {"Ergebnis", false}};
constexpr int s_nColumns = int(std::size(s_columns));

} // namespace

// For use without a device: assumes the body width of a landscape page.
QString CProofReport::Html() const
{
    return Html(CReportDocument::BodyWidthLandscape());
}

QString CProofReport::RunningHeader() const
{
    const QString who = m_strName.isEmpty() ? QStringLiteral("Schießnachweis")
                                            : QStringLiteral("Schießnachweis für %1").arg(m_strName);
    return QStringLiteral("%1 – Zeitraum %2 bis %3").arg(who, Day(m_result.first), Day(m_result.last));
}

// The width is in points, like the cell frame and the measured texts that are set against it.
QString CProofReport::Html(double dBodyWidth) const
{
    const CTrainingProof::SResult& r = m_result;
    const bool bErwerb = r.rule == CTrainingProof::Erwerb;
    QString html =
        QStringLiteral("<html><head><style>"
                       "td.l { font-weight: bold; white-space: nowrap; padding-right: 12px; }"
                       "table.t { border-collapse: collapse; }"
                       "table.t th { background-color: #e0e0e0; text-align: left; }"
                       "td.n { text-align: right; white-space: nowrap; } td.d { white-space: nowrap; }"
                       "h1 { font-size: large; } h2 { font-size: medium; }"
                       "p.rules { font-size: small; }"
                       "</style></head><body>");
    // A proof for one kind says so in its title, since the authority asks for each kind apart.
    html += QStringLiteral("<h1>Nachweis des regelmäßigen Schießtrainings mit erlaubnispflichtigen "
                           "Waffen%1</h1>")
                .arg(r.kind == CTrainingProof::AlleWaffen
                         ? QString()
                         : QStringLiteral(" – ") + CTrainingProof::KindName(r.kind));
    // The values get what the widest label leaves of the line.
    const CReportText plain(s_pointSize);
    // Measured in bold because the td.l style prints the labels so. A longer label added to this
    // table would have to be measured here in place of this one.
    const double dValues =
        dBodyWidth - CReportText(s_pointSize, true).Width(QStringLiteral("Erlaubnispflichtige Waffen:")) - 20;
    html += QStringLiteral("<table cellspacing='0' cellpadding='2'>");
    html += HeaderRow(QStringLiteral("Name:"), plain.Fit(m_strName, dValues));
    html += HeaderRow(QStringLiteral("Verein:"), plain.Fit(m_strVerein, dValues));
    html += HeaderRow(QStringLiteral("Mitgliedsnummer:"), plain.Fit(m_strMitgliedsnummer, dValues));
    html += HeaderRow(QStringLiteral("Regel:"), Value(CTrainingProof::RuleSummary(r.rule)));
    html +=
        HeaderRow(QStringLiteral("Zeitraum:"),
                  QStringLiteral("%1 bis %2 (Stichtag %3)").arg(Day(r.first), Day(r.last), Day(r.stichtag)));
    html += HeaderRow(QStringLiteral("Erlaubnispflichtige Waffen:"),
                      r.weapons.isEmpty() ? QStringLiteral("keine")
                                          : plain.Fit(r.weapons.join(QStringLiteral(", ")), dValues));
    html += HeaderRow(QStringLiteral("Zählweise:"), Value(CTrainingProof::CountingText(r.bEinzeln)));
    html += QStringLiteral("</table>");

    // Counted by days, two entries on one day are both listed but make one training; the heading says
    // so, so that the list and the counts below agree for the reader.
    if (int(r.trainings.size()) == r.nTrainings)
        html += QStringLiteral("<h2>Trainings (%1)</h2>").arg(r.trainings.size());
    else
        html += QStringLiteral("<h2>Trainings (%1 Einträge an %2 Tagen)</h2>")
                    .arg(r.trainings.size())
                    .arg(r.nDays);
    // Every column gets the room of its longest word at the print font, the signature its fixed share,
    // and the texts share what is left by their length: no word is broken inside.
    const CReportText text(s_pointSize);
    const CReportText bold(s_pointSize, true);
    // The texts of a row are needed twice, once to measure the columns and once to write the
    // cells, so they are built beforehand. The running number is the count of rows so far plus
    // one, starting at 1.
    std::vector<QStringList> cells;
    for (const CTrainingProof::STraining& t : r.trainings)
        cells.push_back({QString::number(cells.size() + 1), Day(t.datum), t.strAnlage, t.strVeranstaltung,
                         t.strDisziplin, t.strWaffe, t.strKaliber, QString::number(t.nSchusszahl),
                         FormatScore(t.nErgebnis)});
    // The same 17% stands in the signature's heading cell below; change both together.
    const double dSignature = dBodyWidth * 0.17;
    QList<CReportText::SColumn> columns;
    for (int c = 0; c < s_nColumns; ++c) {
        CReportText::SColumn column;
        // Starts with the heading, so a column keeps a width of its own even when the list is
        // empty.
        column.dNeed = bold.LongestWord(QString::fromUtf8(s_columns[c].heading));
        double dLength = 0;
        for (const QStringList& row : cells) {
            column.dNeed = std::max(column.dNeed, text.LongestWord(row[c]));
            dLength += text.Width(row[c]);
        }
        // The measured words are bare text, while the table's width includes padding and border:
        // 12 pixels, or 9 points, per column.
        column.dNeed += s_dCellFrame;
        // A text column weighs one plus the average width of its texts: two trainings with 40 and
        // 80 points give 1 + 120 / 2 = 61. The one keeps a column of empty texts from weighing
        // nothing, and the lower limit of 1 for the count avoids dividing by zero without
        // trainings.
        column.dWeight = s_columns[c].bText ? 1.0 + dLength / std::max<size_t>(cells.size(), 1) : 0.0;
        columns << column;
    }
    const QList<double> percents = CReportText::Columns(columns, dBodyWidth - dSignature);
    // The percentages refer to the width without the signature. For a body of 800 points the
    // signature takes 136 and leaves 664, so a column of 10 percent is 66.4 points wide and has
    // 57.4 for its text.
    auto room = [&](int c) { return percents[c] / 100.0 * (dBodyWidth - dSignature) - s_dCellFrame; };
    html += QStringLiteral("<table class='t' width='100%' border='1' cellspacing='0' cellpadding='5'><tr>");
    // Here the percentages are converted to the whole table, signature included: 10 percent of 664
    // points become 8.3 percent of 800. QString::number writes a decimal point in any locale, as
    // the attribute needs.
    for (int c = 0; c < s_nColumns; ++c)
        html += QStringLiteral("<th width='%1%'>%2</th>")
                    .arg(QString::number(percents[c] * (dBodyWidth - dSignature) / dBodyWidth, 'f', 1),
                         bold.Fit(QString::fromUtf8(s_columns[c].heading), room(c)));
    html += QStringLiteral("<th width='17%'>Unterschrift Standaufsicht</th>");
    html += QStringLiteral("</tr>");
    for (const QStringList& row : cells) {
        html += QStringLiteral("<tr>");
        // Fits each text to the same room as its heading, so that no cell asks for more than the
        // width given to its column.
        for (int c = 0; c < s_nColumns; ++c)
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(s_columns[c].bText ? QString() : QStringLiteral(" class='n'"),
                             text.Fit(row[c], room(c)));
        html += QStringLiteral("<td>&nbsp;</td></tr>");
    }
    // Ten columns: the nine of the list and the signature.
    if (r.trainings.empty())
        html += QStringLiteral("<tr><td colspan='10'>Im Zeitraum ist kein Training mit einer "
                               "erlaubnispflichtigen Waffe eingetragen.</td></tr>");
    html += QStringLiteral("</table>");

    // The counts, the verdict and the club's confirmation are read together and stay on one page.
    html += QStringLiteral("<h2>%1</h2>")
                .arg(CReportDocument::KeepBegin(bErwerb ? QStringLiteral("Trainings je Monat")
                                                        : QStringLiteral("Trainings je Quartal")));
    html += QStringLiteral("<table class='t' border='1' cellspacing='0' cellpadding='3'><tr><th>%1</th>"
                           "<th>Trainings</th><th>Tage</th></tr>")
                .arg(bErwerb ? QStringLiteral("Monat") : QStringLiteral("Quartal"));
    for (const CTrainingProof::SPeriod& period : r.periods) {
        // A month or quarter without a training stands out.
        html += QStringLiteral("<tr%1><td>%2</td><td class='n'>%3</td><td class='n'>%4</td></tr>")
                    .arg(period.nTrainings == 0 ? QStringLiteral(" style='font-weight: bold'") : QString(),
                         Value(CTrainingProof::PeriodName(r.rule, period)),
                         QString::number(period.nTrainings), QString::number(period.nDays));
    }
    html += QStringLiteral("</table>");

    // The word in the heading and the sentence below both come from CTrainingProof and the same
    // result, so they are not worded here.
    html += QStringLiteral("<h2>Ergebnis: Regel %1 %2</h2>")
                .arg(CTrainingProof::RuleName(r.rule), CTrainingProof::VerdictWord(r));
    html += QStringLiteral("<p>%1</p>").arg(Value(CTrainingProof::VerdictText(r)));
    html += QStringLiteral("<p>Bestätigung des Vereins: "
                           "______________________________________________<br/>"
                           "%1</p>")
                .arg(CReportDocument::KeepEnd(QStringLiteral("(Ort, Datum, Unterschrift, Stempel)")));
    // Stands after the end of the block kept together, so the rules may move on to another page.
    html += QStringLiteral("<p class='rules'><b>Die Regeln:</b><br/>%1</p>")
                .arg(Value(CTrainingProof::RulesText()));
    html += QStringLiteral("</body></html>");
    return html;
}

// The orientation is set last, so the device ends up in landscape whatever the common A4 setup
// leaves behind.
void CProofReport::SetupPage(QPagedPaintDevice* pDevice)
{
    CReportDocument::SetupA4(pDevice);
    pDevice->setPageOrientation(QPageLayout::Landscape);
}

// The device must have its page size and orientation before this call, because the columns are
// worked out for the body width it reports.
int CProofReport::Print(QPagedPaintDevice* pDevice) const
{
    CReportDocument::SPages pages;
    pages.strRunningHeader = RunningHeader();
    // Goes with the KeepBegin and KeepEnd passages that Html(double) puts around the counts and
    // the confirmation.
    pages.bKeepTogether = true;
    return CReportDocument::Print(Html(CReportDocument::BodyWidth(pDevice)), s_pointSize, pDevice, {}, pages);
}

// SetupPage() is not needed here, since CPdfFile::Write sets A4 and the orientation itself before
// it calls Print(). It also calls it before returning, so the captured this outlives the lambda's
// use. A page count of 0 makes the whole call fail with a sentence in error.
bool CProofReport::WritePdf(const QString& path, QString& error) const
{
    return CPdfFile::Write(
        path, QStringLiteral("Schießnachweis"), QPageLayout::Landscape,
        [this](QPagedPaintDevice* pDevice) { return Print(pDevice); }, error);
}
