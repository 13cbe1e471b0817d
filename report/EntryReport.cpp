#include "report/EntryReport.h"

#include "analysis/ShotFigures.h"
#include "analysis/ShotFiguresText.h"
#include "analysis/TargetGeometry.h"
#include "logbook/ItemNames.h"
#include "logbook/RSDisziplin.h"
#include "logbook/Score.h"
#include "report/ReportDocument.h"
#include "report/ReportText.h"
#include "report/TargetPicture.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

constexpr double s_pointSize = 10.0;

const char* const s_positions[3] = {"Liegend", "Stehend", "Kniend"};

// The printed shot picture: 75 mm square when a position has the page's width, narrower beside
// others; drawn at about 380 dots per inch so that holes stay round.
constexpr double s_pictureMillimetres = 75.0;
constexpr int s_picturePixels = 1200;
// Beside another position the picture is smaller, and has its figures beside it from this width of
// the position's column on (in points, about 75 mm).
constexpr double s_narrowPictureMillimetres = 32.0;
constexpr double s_dBesideFrom = 210.0;

// The padding of a cell on both sides, cellpadding 2 in pixels of 1/96 inch, in points.
constexpr double s_dCellFrame = 2 * 2 * 0.75;

QString PictureName(int nPosition)
{
    return QStringLiteral("trefferbild:%1").arg(nPosition);
}

struct SPair
{
    QString strLabel;
    QString strValue;
};

// A table of label and value pairs in dWidth points: nPairs pairs a row, each label as wide as the
// longest label word, the values sharing the rest; no word of either is broken.
QString PairTable(const QList<SPair>& pairs, int nPairs, double dWidth)
{
    const CReportText label(s_pointSize, true);
    const CReportText value(s_pointSize);
    QList<CReportText::SColumn> columns;
    for (int c = 0; c < nPairs * 2; ++c)
        columns << CReportText::SColumn{s_dCellFrame, c % 2 == 0 ? 0.0 : 1.0, c % 2 == 0};
    for (int i = 0; i < pairs.size(); ++i) {
        const int c = (i % nPairs) * 2;
        columns[c].dNeed = std::max(columns[c].dNeed, label.LongestWord(pairs[i].strLabel) + s_dCellFrame);
        columns[c + 1].dNeed =
            std::max(columns[c + 1].dNeed, value.LongestWord(pairs[i].strValue) + s_dCellFrame);
    }
    const QList<double> percents = CReportText::Columns(columns, dWidth);
    QString html = QStringLiteral("<table width='100%' cellspacing='0' cellpadding='2'>");
    for (int i = 0; i < pairs.size(); ++i) {
        const int c = (i % nPairs) * 2;
        if (c == 0)
            html += QStringLiteral("<tr>");
        const double dLabel = percents[c] / 100.0 * dWidth - s_dCellFrame;
        const double dValue = percents[c + 1] / 100.0 * dWidth - s_dCellFrame;
        html += QStringLiteral("<td class='l'%1>%2</td><td%3>%4</td>")
                    .arg(CReportText::WidthAttribute(percents, c), label.Fit(pairs[i].strLabel, dLabel),
                         CReportText::WidthAttribute(percents, c + 1), value.Fit(pairs[i].strValue, dValue));
        if (c == (nPairs - 1) * 2 || i + 1 == pairs.size())
            html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

QString Paragraph(const QString& text, double dWidth)
{
    return QStringLiteral("<p>%1</p>").arg(CReportText(s_pointSize).Fit(text, dWidth));
}

QString ItemName(CItemNames::List list, long n)
{
    return CItemNames::Name(list, n);
}

// One line of the series grid: the series' number, its result and, where the shots tell, its tens.
struct SSeriesRow
{
    int nSeries;
    QString strResult;
    QString strTens;
};

// The series one below the other, so that twelve of them take little width; the column of tens only
// where the series come from shots, since a series typed as a total does not tell its tens.
QString SeriesGrid(const QList<SSeriesRow>& rows, bool bTens)
{
    if (rows.isEmpty())
        return {};
    QString grid = QStringLiteral("<table cellspacing='0' cellpadding='2' border='1' "
                                  "style='border-collapse: collapse'><tr><td class='l'>Serie</td>"
                                  "<td class='l' align='right'>Ergebnis</td>");
    grid += bTens ? QStringLiteral("<td class='l' align='right'>Zehner</td></tr>") : QStringLiteral("</tr>");
    for (const SSeriesRow& row : rows) {
        grid += QStringLiteral("<tr><td align='right'>%1</td><td align='right'>%2</td>")
                    .arg(row.nSeries)
                    .arg(row.strResult);
        grid += bTens ? QStringLiteral("<td align='right'>%1</td></tr>").arg(row.strTens)
                      : QStringLiteral("</tr>");
    }
    grid += QStringLiteral("</table>");
    return grid;
}

// The series the shooter added up in the series calculator, for a sheet without shots (a sheet with
// shots prints the series of its shots instead). On a whole-ring target they print as whole rings as
// its shots would, unless a series was typed with tenths: what was typed is never cut.
QString TypedSeriesHtml(const CRSDisziplin& s, const CTargetCatalog& targets, bool bHeading)
{
    if (s.m_Serien.isEmpty())
        return {};
    const std::optional<CTargetGeometry::STarget> target = CTargetGeometry::ForSheet(s.m_Scheibe, targets);
    const bool bWhole =
        target && !target->bDecimal &&
        std::all_of(s.m_Serien.cbegin(), s.m_Serien.cend(), [](long n) { return n % 10 == 0; });
    QList<SSeriesRow> rows;
    for (int i = 0; i < s.m_Serien.size(); ++i)
        rows << SSeriesRow{i + 1, CShotFiguresText::Value(s.m_Serien[i], !bWhole), QString()};
    return (bHeading ? QStringLiteral("<h3>Serien</h3>") : QString()) + SeriesGrid(rows, false);
}

// The figures of the whole sheet and its series as a grid, with the picture beside them when the
// block is wide enough, above them when it is narrow.
QString ShotsHtml(const CRSDisziplin& s, int nPosition, const CTargetCatalog& targets, double dWidth,
                  double dPictureMm, bool bBeside, bool bHeading)
{
    const std::optional<CTargetGeometry::STarget> target = CTargetGeometry::ForSheet(s.m_Scheibe, targets);
    const bool bDecimal = target ? target->bDecimal : true;
    const std::vector<CShotFigures::SShot> shots(s.m_Schuesse.shots.cbegin(), s.m_Schuesse.shots.cend());
    const CShotFigures::SResult figures = CShotFigures::Compute(shots, target ? &*target : nullptr);

    const int nSize = CReportDocument::ImagePixels(dPictureMm);
    // Beside the picture, the figures and the grid take what the picture leaves.
    const double dLeft = dPictureMm / 25.4 * 72.0 + 2 * s_dCellFrame;
    const double dFigures = bBeside ? dWidth - dLeft : dWidth;

    QList<SPair> lines;
    for (const CShotFiguresText::SLine& line : CShotFiguresText::Lines(figures, bDecimal))
        lines << SPair{line.strLabel, line.strValue};
    const int nSighters =
        int(std::count_if(shots.cbegin(), shots.cend(), [](const auto& shot) { return shot.bSighter; }));
    if (nSighters > 0)
        lines << SPair{QStringLiteral("Probeschüsse:"), QString::number(nSighters)};
    QString figuresHtml = PairTable(lines, 1, dFigures);
    if (!target)
        figuresHtml +=
            Paragraph(QStringLiteral("Die Maße dieser Scheibe sind nicht bekannt; es gibt kein Trefferbild."),
                      dFigures);

    QList<SSeriesRow> rows;
    for (const CShotFigures::SSeries& series : figures.series)
        rows << SSeriesRow{series.nSeries,
                           bDecimal ? CShotFiguresText::Value(series.tally.nTenths, true)
                                    : QString::number(series.tally.nRings),
                           QString::number(series.tally.nTens)};
    const QString grid = SeriesGrid(rows, true);

    const QString picture =
        target
            ? QStringLiteral("<img src='%1' width='%2' height='%2'/>").arg(PictureName(nPosition)).arg(nSize)
            : QString();
    QString html = bHeading ? QStringLiteral("<h3>Trefferbild</h3>") : QString();
    if (bBeside && target)
        html += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='0'><tr><td valign='top' "
                               "width='%1%'>%2</td><td valign='top' width='%3%'>%4%5</td></tr></table>")
                    .arg(QString::number(dLeft * 100 / dWidth, 'f', 1), picture,
                         QString::number(dFigures * 100 / dWidth, 'f', 1), figuresHtml, grid);
    else
        html += (target ? QStringLiteral("<p>%1</p>").arg(picture) : QString()) + figuresHtml + grid;
    return html;
}

// A sheet's values by label, in the order of the position dialog; an empty value where the sheet
// names nothing.
QList<SPair> SheetPairs(const CRSDisziplin& s, const CTargetCatalog& targets, const CWeaponCatalog& weapons)
{
    QList<SPair> pairs;
    // A time of 00:00 is one never typed.
    pairs << SPair{QStringLiteral("Uhrzeit:"),
                   double(s.m_Uhrzeit) != 0 ? s.m_Uhrzeit.Format(QStringLiteral("%H:%M")) : QString()};
    pairs << SPair{QStringLiteral("Dauer:"),
                   double(s.m_Dauer) != 0 ? s.m_Dauer.Format(QStringLiteral("%H:%M")) : QString()};
    const QString target = targets.Name(s.m_Scheibe);
    const QString weapon = weapons.Name(s.m_Waffe);
    pairs << SPair{QStringLiteral("Scheibe:"), target.isEmpty() ? QStringLiteral("–") : target}
          << SPair{QStringLiteral("Waffe:"), weapon.isEmpty() ? QStringLiteral("–") : weapon}
          << SPair{QStringLiteral("Schußzahl:"), QString::number(s.m_Schusszahl)}
          << SPair{QStringLiteral("Ergebnis:"), FormatScore(s.m_Ergebnis)};
    const std::pair<const char*, const QString*> texts[] = {
        {"Stand:", &s.m_Stand},
        {"Munition:", &s.m_Munition},
        {"Ringkorn:", &s.m_Ringkorn},
        {"Diopter:", &s.m_Diopter},
        {"Irisblende:", &s.m_Iris},
        {"Filter:", &s.m_Filter},
        {"Visiererhöhung:", &s.m_Visiererhoehung},
        {"Brillenglas:", &s.m_Brillenglas},
        {"Handstop:", &s.m_Handstop},
        {"Riemen:", &s.m_Riemen},
        {"Backenauflage:", &s.m_Backen},
        {"Schaftverläng.::", &s.m_Schaft},
        {"Laufgewicht:", &s.m_Laufgewicht},
        {"Hackenkappe:", &s.m_Hackenkappe},
        {"Abzugsgewicht:", &s.m_Abzugsgewicht},
        {"Drehmoment:", &s.m_Drehmoment},
    };
    for (const auto& [label, value] : texts)
        pairs << SPair{QString::fromUtf8(label), *value};
    const struct
    {
        const char* label;
        CItemNames::List list;
        long n;
    } conditions[] = {
        {"Wetter:", CItemNames::Wetter, s.m_Wetter},
        {"Bewölkung:", CItemNames::Bewoelkung, s.m_Bewoelkung},
        {"Wind:", CItemNames::Wind, s.m_Wind},
        {"Beleuchtung:", CItemNames::Beleuchtung, s.m_Beleuchtung},
        {"Temperatur:", CItemNames::Temperatur, s.m_Temperatur},
        {"Körperliches Befinden:", CItemNames::Befinden, s.m_Befinden},
    };
    for (const auto& condition : conditions)
        pairs << SPair{QString::fromUtf8(condition.label), ItemName(condition.list, condition.n)};
    return pairs;
}

// One position across the page: two pairs a row, only what the sheet names, its remark and its shots.
QString WideSheetHtml(const CRSDisziplin& s, int nPosition, const CTargetCatalog& targets,
                      const CWeaponCatalog& weapons, double dWidth)
{
    QList<SPair> pairs;
    for (const SPair& pair : SheetPairs(s, targets, weapons)) {
        if (!pair.strValue.isEmpty())
            pairs << pair;
    }
    QString html = QStringLiteral("<h2>Disziplin %1</h2>").arg(QLatin1String(s_positions[nPosition]));
    html += PairTable(pairs, 2, dWidth);
    if (!s.m_Bemerkung.trimmed().isEmpty())
        html += QStringLiteral("<h3>Bemerkung</h3>") + Paragraph(s.m_Bemerkung, dWidth);
    if (!s.m_Schuesse.IsEmpty())
        html += ShotsHtml(s, nPosition, targets, dWidth, s_pictureMillimetres, true, true);
    else
        html += TypedSeriesHtml(s, targets, true);
    return html;
}

// Two or three positions side by side: the labels once on the left, a column per position, so that
// the values compare along a row. A row that no position names is left out. Below, each position's
// remark and shots in its own column.
QString SideBySideHtml(const QList<const CRSDisziplin*>& sheets, const QList<int>& positions,
                       const CTargetCatalog& targets, const CWeaponCatalog& weapons, double dWidth)
{
    const int nSheets = int(sheets.size());
    std::vector<QList<SPair>> values;
    for (const CRSDisziplin* sheet : sheets)
        values.push_back(SheetPairs(*sheet, targets, weapons));
    const CReportText label(s_pointSize, true);
    const CReportText value(s_pointSize);
    QList<int> rows;
    for (int r = 0; r < values.front().size(); ++r) {
        for (int c = 0; c < nSheets; ++c) {
            if (!values[c][r].strValue.isEmpty()) {
                rows << r;
                break;
            }
        }
    }
    QList<CReportText::SColumn> columns{
        {label.LongestWord(QStringLiteral("Bemerkung:")) + s_dCellFrame, 0.0, true}};
    for (int c = 0; c < nSheets; ++c)
        columns << CReportText::SColumn{
            label.LongestWord(QString::fromLatin1(s_positions[positions[c]])) + s_dCellFrame, 1.0, false};
    for (const int r : rows) {
        columns[0].dNeed =
            std::max(columns[0].dNeed, label.LongestWord(values[0][r].strLabel) + s_dCellFrame);
        for (int c = 0; c < nSheets; ++c)
            columns[c + 1].dNeed =
                std::max(columns[c + 1].dNeed, value.LongestWord(values[c][r].strValue) + s_dCellFrame);
    }
    const QList<double> percents = CReportText::Columns(columns, dWidth);
    auto room = [&](int c) { return percents[c] / 100.0 * dWidth - s_dCellFrame; };

    // Rows of little padding: the three positions' values must fit one page.
    QString html = QStringLiteral("<table width='100%' cellspacing='0' cellpadding='1'><tr><td%1></td>")
                       .arg(CReportText::WidthAttribute(percents, 0));
    for (int c = 0; c < nSheets; ++c)
        html += QStringLiteral("<td%1><h2>Disziplin %2</h2></td>")
                    .arg(CReportText::WidthAttribute(percents, c + 1),
                         label.Fit(QString::fromLatin1(s_positions[positions[c]]), room(c + 1)));
    html += QStringLiteral("</tr>");
    for (const int r : rows) {
        html += QStringLiteral("<tr><td class='l'>%1</td>").arg(label.Fit(values[0][r].strLabel, room(0)));
        for (int c = 0; c < nSheets; ++c)
            html += QStringLiteral("<td>%1</td>").arg(value.Fit(values[c][r].strValue, room(c + 1)));
        html += QStringLiteral("</tr>");
    }
    bool bRemarks = false;
    bool bShots = false;
    bool bSeries = false;
    for (const CRSDisziplin* sheet : sheets) {
        bRemarks = bRemarks || !sheet->m_Bemerkung.trimmed().isEmpty();
        bShots = bShots || !sheet->m_Schuesse.IsEmpty();
        bSeries = bSeries || !sheet->m_Serien.isEmpty();
    }
    if (bRemarks) {
        html +=
            QStringLiteral("<tr><td class='l'>%1</td>").arg(label.Fit(QStringLiteral("Bemerkung:"), room(0)));
        for (int c = 0; c < nSheets; ++c)
            html += QStringLiteral("<td>%1</td>").arg(value.Fit(sheets[c]->m_Bemerkung, room(c + 1)));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (bShots || bSeries) {
        // The shots below, each position's under its column; the label column lends its room, so a
        // picture of two positions still has its figures beside it. A position without shots shows
        // the series typed for it there.
        const double dShots = dWidth / nSheets - 2 * s_dCellFrame;
        const bool bBeside = dShots >= s_dBesideFrom;
        const double dPictureMm =
            bBeside ? s_narrowPictureMillimetres : std::min(s_narrowPictureMillimetres, dShots / 72.0 * 25.4);
        html += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='2'><tr>");
        for (int c = 0; c < nSheets; ++c)
            html += QStringLiteral("<td valign='top' width='%1%'>%2</td>")
                        .arg(100 / nSheets)
                        .arg(sheets[c]->m_Schuesse.IsEmpty() ? TypedSeriesHtml(*sheets[c], targets, false)
                                                             : ShotsHtml(*sheets[c], positions[c], targets,
                                                                         dShots, dPictureMm, bBeside, false));
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

} // namespace

bool CEntryReport::HasContent(const CRSDisziplin& s)
{
    // The equipment comes along from the entry before, so it says nothing about this one; a remark and
    // the series are typed for this entry alone, and what the shooter wrote down is never left off the
    // paper.
    return s.m_Ergebnis != 0 || s.m_Schusszahl != 0 || !s.m_Schuesse.IsEmpty() || !s.m_Serien.isEmpty() ||
           !s.m_Bemerkung.trimmed().isEmpty();
}

QString CEntryReport::RunningHeader() const
{
    return QStringLiteral("Eintrag vom %1 – %2").arg(m_strDatum, m_strVeranstaltung);
}

QString CEntryReport::Html() const
{
    return Html(CReportDocument::BodyWidth());
}

QString CEntryReport::Html(double dBodyWidth) const
{
    QString html =
        QStringLiteral("<html><head><style>"
                       "td.l { font-weight: bold; }"
                       "h1 { font-size: large; } h2 { font-size: medium; } h3 { font-size: medium; }"
                       "</style></head><body>");
    html += QStringLiteral("<h1>Eintrag vom %1</h1>").arg(CReportDocument::Html(m_strDatum));
    const QString strPrio = m_nPrio >= 0 && m_nPrio <= 4 ? QString::number(m_nPrio + 1) : QString();
    const QList<SPair> fields = {
        {QStringLiteral("Datum:"), m_strDatum},
        {QStringLiteral("Prio:"), strPrio},
        {QStringLiteral("Veranstaltung:"), m_strVeranstaltung},
        {QStringLiteral("Anlage:"), m_strAnlage},
        {QStringLiteral("Disziplin:"), m_strDisziplin},
        {QStringLiteral("Ergebnis:"), FormatScore(m_nErgebnis)},
        {QStringLiteral("Körpergewicht:"), m_strKoerpergewicht},
        {QStringLiteral("Entfernung:"), m_strDistanz},
        {QStringLiteral("Schußrichtung:"), m_strSchussrichtung},
    };
    // Fields left empty take no room; the date and the total always stand.
    QList<SPair> header;
    for (const SPair& field : fields) {
        if (!field.strValue.trimmed().isEmpty() || field.strLabel == QLatin1String("Datum:") ||
            field.strLabel == QLatin1String("Ergebnis:"))
            header << field;
    }
    html += PairTable(header, 2, dBodyWidth);
    // The remarks in rows of their own below, each across the page's width.
    QList<SPair> remarks;
    if (!m_strBemerkung.trimmed().isEmpty())
        remarks << SPair{QStringLiteral("Bemerkung:"), m_strBemerkung};
    if (!m_strResultate.trimmed().isEmpty())
        remarks << SPair{QStringLiteral("Resultate anderer Schützen:"), m_strResultate};
    if (!remarks.isEmpty())
        html += PairTable(remarks, 1, dBodyWidth);

    // Only the positions shot on are printed, side by side, so that an entry fits one page.
    QList<int> used;
    QList<const CRSDisziplin*> sheets;
    for (int p = 0; p < 3; ++p) {
        if (m_pSheets[p] != nullptr && HasContent(*m_pSheets[p])) {
            used << p;
            sheets << m_pSheets[p];
        }
    }
    if (used.size() == 1)
        html += WideSheetHtml(*sheets.front(), used.front(), m_targets, m_weapons, dBodyWidth);
    else if (!used.isEmpty())
        html += QStringLiteral("<p></p>") + SideBySideHtml(sheets, used, m_targets, m_weapons, dBodyWidth);
    html += QStringLiteral("</body></html>");
    return html;
}

QHash<QString, QImage> CEntryReport::Pictures() const
{
    QHash<QString, QImage> pictures;
    for (int p = 0; p < 3; ++p) {
        const CRSDisziplin* sheet = m_pSheets[p];
        if (sheet == nullptr || sheet->m_Schuesse.IsEmpty())
            continue;
        const std::optional<CTargetGeometry::STarget> target =
            CTargetGeometry::ForSheet(sheet->m_Scheibe, m_targets);
        if (!target)
            continue;
        QImage image(s_picturePixels, s_picturePixels, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const CTargetPicture picture(*target, QRectF(0, 0, s_picturePixels, s_picturePixels));
        picture.PaintTarget(painter);
        for (const CSheetShots::SShot& shot : sheet->m_Schuesse.shots) {
            if (shot.position)
                picture.PaintShot(painter, *shot.position,
                                  shot.bSighter ? CTargetPicture::Sighter : CTargetPicture::Counted);
        }
        const std::vector<CShotFigures::SShot> shots(sheet->m_Schuesse.shots.cbegin(),
                                                     sheet->m_Schuesse.shots.cend());
        if (const CShotFigures::SResult figures = CShotFigures::Compute(shots, &*target); figures.meanPoint)
            picture.PaintCross(painter, *figures.meanPoint * 100.0);
        painter.end();
        pictures.insert(PictureName(p), image);
    }
    return pictures;
}

int CEntryReport::Print(QPagedPaintDevice* pDevice) const
{
    CReportDocument::SPages pages;
    pages.strRunningHeader = RunningHeader();
    pages.bHeaderOnlyWhenSeveral = true;
    return CReportDocument::Print(Html(CReportDocument::BodyWidth(pDevice)), s_pointSize, pDevice, Pictures(),
                                  pages);
}
