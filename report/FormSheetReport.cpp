/*
 * Builds a blank A4 form as one rich-text string and hands it to the shared printing code. Html()
 * strings together the pieces that the helper functions return: for each of the three positions a
 * heading, the header boxes, the field boxes, the series grid, the conditions and room for a
 * remark and a signature. Print() lays out that same string. Nothing is kept between calls, and
 * the form depends only on the fixed labels, the two grid constants and the item lists of
 * CItemNames.
 */
#include "report/FormSheetReport.h"

#include "logbook/ItemNames.h"
#include "report/ReportDocument.h"

namespace {

// The size in points that Print() passes on for the layout of the whole form.
constexpr double s_pointSize = 9.0;

// Read as Latin-1 in Html(), so these names must stay plain ASCII; a name with an umlaut would
// need QString::fromUtf8, as the labels of the other tables have.
const char* const s_positions[3] = {"Liegend", "Stehend", "Kniend"};

// An empty box to write into, after its label.
QString BoxRow(const QString& left, const QString& right)
{
    // Two boxes of 32% and the gap of 3% leave 33% of the width for the two labels.
    const QString box = QStringLiteral("<td class='box' width='32%'>&nbsp;</td>");
    // Each row has five cells: label, box, gap, label, box. An empty right label still gets its
    // two cells, the last one without a border, so the row keeps the table's columns but shows no
    // box to fill in.
    return QStringLiteral("<tr><td class='l'>%1</td>%2<td width='3%'></td><td class='l'>%3</td>%4</tr>")
        .arg(left, box, right, right.isEmpty() ? QStringLiteral("<td></td>") : box);
}

QString HeaderHtml()
{
    QString html = QStringLiteral("<table width='100%' cellspacing='2' cellpadding='1'>");
    html += BoxRow(QStringLiteral("Datum:"), QStringLiteral("Veranstaltung:"));
    html += BoxRow(QStringLiteral("Anlage:"), QStringLiteral("Disziplin:"));
    html += BoxRow(QStringLiteral("Körpergewicht:"), QStringLiteral("Entfernung:"));
    html += BoxRow(QStringLiteral("Schußrichtung:"), QString());
    html += QStringLiteral("</table>");
    return html;
}

// Each pair becomes one BoxRow(), so the eleven pairs give 22 boxes. The labels hold umlauts and
// are therefore read as UTF-8.
QString FieldsHtml()
{
    // The pairs stand as in the position dialog: its left column beside its right one.
    static const char* const rows[11][2] = {
        {"Uhrzeit:", "Dauer:"},        {"Scheibe:", "Brillenglas:"},     {"Waffe:", "Handstop:"},
        {"Schußzahl:", "Riemen:"},     {"Stand:", "Backenauflage:"},     {"Munition:", "Schaftverläng.::"},
        {"Ringkorn:", "Laufgewicht:"}, {"Diopter:", "Hackenkappe:"},     {"Irisblende:", "Abzugsgewicht:"},
        {"Filter:", "Drehmoment:"},    {"Visiererhöhung:", "Ergebnis:"},
    };
    QString html = QStringLiteral("<table width='100%' cellspacing='2' cellpadding='1'>");
    for (const auto& row : rows)
        html += BoxRow(QString::fromUtf8(row[0]), QString::fromUtf8(row[1]));
    html += QStringLiteral("</table>");
    return html;
}

// Builds an empty grid whose rows must all span the same number of columns: one for the series
// number, one for each shot and one for the sum. With ten shots that is 12.
QString SeriesHtml()
{
    QString html = QStringLiteral("<table width='100%' class='grid' cellspacing='0' cellpadding='3'><tr>"
                                  "<th>Serie</th>");
    for (int shot = 1; shot <= CFormSheetReport::s_nShotsPerSeries; ++shot)
        html += QStringLiteral("<th>%1</th>").arg(shot);
    html += QStringLiteral("<th>Summe</th></tr>");
    for (int series = 1; series <= CFormSheetReport::s_nSeries; ++series) {
        html += QStringLiteral("<tr><td align='center'>%1</td>").arg(series);
        // Counts from 0 up to and including the shot count, which gives one cell more than there
        // are shots: 11 for ten shots, the last one being the sum.
        for (int shot = 0; shot <= CFormSheetReport::s_nShotsPerSeries; ++shot)
            html += QStringLiteral("<td>&nbsp;</td>");
        html += QStringLiteral("</tr>");
    }
    // The label spans the series number and the shot cells, 10 + 1 = 11 columns, so the empty cell
    // for the total stands under the sums.
    html +=
        QStringLiteral("<tr><td colspan='%1' align='right'><b>Gesamt</b></td><td>&nbsp;</td></tr></table>")
            .arg(CFormSheetReport::s_nShotsPerSeries + 1);
    return html;
}

// The items come from CItemNames when the form is built, so a change to those lists shows up here
// by itself; only the labels are fixed in this table.
QString ConditionsHtml()
{
    static const struct
    {
        CItemNames::List list;
        const char* label;
    } lists[] = {
        {CItemNames::Wetter, "Wetter:"},
        {CItemNames::Bewoelkung, "Bewölkung:"},
        {CItemNames::Wind, "Wind:"},
        {CItemNames::Beleuchtung, "Beleuchtung:"},
        {CItemNames::Temperatur, "Temperatur:"},
        {CItemNames::Befinden, "Körperliches Befinden:"},
    };
    // One list a row, its items flowing after its label: no item name is ever split, and the six
    // lists take a few lines only. A non-breaking space keeps each item whole with its box.
    QString html = QStringLiteral("<table width='100%' cellspacing='0' cellpadding='2'>");
    for (const auto& entry : lists) {
        html +=
            QStringLiteral("<tr><td class='l' valign='top'>%1</td><td>").arg(QString::fromUtf8(entry.label));
        const QStringList lines = CItemNames::Lines(entry.list);
        // Line 0 is the empty "nothing chosen"; on paper that is a list with no tick.
        QStringList items;
        // The spaces are replaced after the conversion to HTML, so that the inserted entities do
        // not go through it themselves. The plain spaces in the separator below are then the only
        // places where the row can wrap.
        for (int i = 1; i < lines.size(); ++i)
            items << QStringLiteral("☐&nbsp;%1")
                         .arg(CReportDocument::Html(lines[i]).replace(QLatin1Char(' '),
                                                                      QStringLiteral("&nbsp;")));
        html += items.join(QStringLiteral(" &nbsp; ")) + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

} // namespace

QString CFormSheetReport::Html() const
{
    QString html =
        QStringLiteral("<html><head><style>"
                       "td.l { font-weight: bold; white-space: nowrap; }"
                       "td.box { border: 1px solid black; }"
                       "table.grid { border-collapse: collapse; }"
                       "table.grid td, table.grid th { border: 1px solid black; }"
                       "h1 { font-size: large; } h2 { font-size: medium; } h3 { font-size: medium; }"
                       "</style></head><body>");
    // The first page needs no break before its heading; the second and third headings each force
    // one.
    for (int p = 0; p < 3; ++p) {
        // Every page carries the header fields, so one page alone is a whole form.
        const QString title =
            p == 0 ? QStringLiteral("<h1>Trainingsformular – %1</h1>")
                   : QStringLiteral("<h1 style='page-break-before: always'>Trainingsformular – %1</h1>");
        html += title.arg(QLatin1String(s_positions[p]));
        html += HeaderHtml();
        html += QStringLiteral("<h2>Disziplin %1</h2>").arg(QLatin1String(s_positions[p]));
        html += FieldsHtml();
        html += QStringLiteral("<h3>Serien</h3>") + SeriesHtml();
        html += QStringLiteral("<h3>Bedingungen</h3>") + ConditionsHtml();
        // Three lines of non-breaking spaces hold the empty cell open at a height for handwriting.
        html += QStringLiteral(
            "<h3>Bemerkung</h3><table width='100%' class='grid' cellspacing='0' cellpadding='4'>"
            "<tr><td>&nbsp;<br/>&nbsp;<br/>&nbsp;</td></tr></table>");
        html += QStringLiteral("<p>Unterschrift der Standaufsicht: "
                               "________________________________________</p>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

int CFormSheetReport::Print(QPagedPaintDevice* pDevice) const
{
    return CReportDocument::Print(Html(), s_pointSize, pDevice);
}
