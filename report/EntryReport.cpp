#include "report/EntryReport.h"

#include "analysis/ShotFigures.h"
#include "analysis/ShotFiguresText.h"
#include "analysis/TargetGeometry.h"
#include "logbook/ItemNames.h"
#include "logbook/RSDisziplin.h"
#include "logbook/Score.h"
#include "report/ReportDocument.h"
#include "report/TargetPicture.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr double s_pointSize = 10.0;

const char* const s_positions[3] = {"Liegend", "Stehend", "Kniend"};

// The printed shot picture: 75 mm square, drawn at about 380 dots per inch so that holes stay round.
constexpr double s_pictureMillimetres = 75.0;
constexpr int s_picturePixels = 1200;

QString PictureName(int nPosition)
{
    return QStringLiteral("trefferbild:%1").arg(nPosition);
}

QString Value(const QString& text)
{
    return CReportDocument::Html(text);
}

// One row of a two-column table of label and value pairs, as the position dialog lays them out.
QString PairRow(const QString& left, const QString& leftValue, const QString& right,
                const QString& rightValue)
{
    return QStringLiteral("<tr><td class='l'>%1</td><td class='v'>%2</td><td class='l'>%3</td>"
                          "<td class='v'>%4</td></tr>")
        .arg(left, Value(leftValue), right, Value(rightValue));
}

QString ItemName(CItemNames::List list, long n)
{
    const QString name = CItemNames::Name(list, n);
    return name.isEmpty() ? QStringLiteral("–") : name;
}

// The picture, and beside it the figures of the whole sheet and its series as a grid.
QString ShotsHtml(const CRSDisziplin& s, int nPosition, const CTargetCatalog& targets)
{
    const std::optional<CTargetGeometry::STarget> target = CTargetGeometry::ForSheet(s.m_Scheibe, targets);
    const bool bDecimal = target ? target->bDecimal : true;
    const std::vector<CShotFigures::SShot> shots(s.m_Schuesse.shots.cbegin(), s.m_Schuesse.shots.cend());
    const CShotFigures::SResult figures = CShotFigures::Compute(shots, target ? &*target : nullptr);

    QString html =
        QStringLiteral("<h3>Trefferbild</h3><table width='100%' cellspacing='0' cellpadding='3'><tr>");
    if (target) {
        const int nSize = CReportDocument::ImagePixels(s_pictureMillimetres);
        html += QStringLiteral("<td width='%2'><img src='%1' width='%2' height='%2'/></td>")
                    .arg(PictureName(nPosition))
                    .arg(nSize);
    }
    html += QStringLiteral("<td valign='top'><table width='100%' cellspacing='0' cellpadding='2'>");
    for (const CShotFiguresText::SLine& line : CShotFiguresText::Lines(figures, bDecimal))
        html += QStringLiteral("<tr><td class='l'>%1</td><td>%2</td></tr>")
                    .arg(Value(line.strLabel), Value(line.strValue));
    const int nSighters =
        int(std::count_if(shots.cbegin(), shots.cend(), [](const auto& shot) { return shot.bSighter; }));
    if (nSighters > 0)
        html += QStringLiteral("<tr><td class='l'>Probeschüsse:</td><td>%1</td></tr>").arg(nSighters);
    if (!target)
        html += QStringLiteral("<tr><td colspan='2'>Die Maße dieser Scheibe sind nicht bekannt; es gibt kein "
                               "Trefferbild.</td></tr>");
    html += QStringLiteral("</table>");

    // The series one below the other, so that twelve of them still fit beside the picture.
    if (!figures.series.empty()) {
        html += QStringLiteral(
            "<p></p><table cellspacing='0' cellpadding='2' border='1' "
            "style='border-collapse: collapse'><tr><td class='l'>Serie</td>"
            "<td class='l' align='right'>Ergebnis</td><td class='l' align='right'>Zehner</td></tr>");
        for (const CShotFigures::SSeries& series : figures.series)
            html +=
                QStringLiteral(
                    "<tr><td align='right'>%1</td><td align='right'>%2</td><td align='right'>%3</td></tr>")
                    .arg(series.nSeries)
                    .arg(bDecimal ? CShotFiguresText::Value(series.tally.nTenths, true)
                                  : QString::number(series.tally.nRings))
                    .arg(series.tally.nTens);
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("</td></tr></table>");
    return html;
}

QString SheetHtml(const CRSDisziplin& s, int nPosition, const CTargetCatalog& targets,
                  const CWeaponCatalog& weapons)
{
    QString html;
    html += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='3'>");
    html += PairRow(QStringLiteral("Uhrzeit:"), s.m_Uhrzeit.Format(QStringLiteral("%H:%M")),
                    QStringLiteral("Dauer:"), s.m_Dauer.Format(QStringLiteral("%H:%M")));
    const QString target = targets.Name(s.m_Scheibe);
    html += PairRow(QStringLiteral("Scheibe:"), target.isEmpty() ? QStringLiteral("–") : target,
                    QStringLiteral("Brillenglas:"), s.m_Brillenglas);
    const QString weapon = weapons.Name(s.m_Waffe);
    html += PairRow(QStringLiteral("Waffe:"), weapon.isEmpty() ? QStringLiteral("–") : weapon,
                    QStringLiteral("Handstop:"), s.m_Handstop);
    html += PairRow(QStringLiteral("Schußzahl:"), QString::number(s.m_Schusszahl), QStringLiteral("Riemen:"),
                    s.m_Riemen);
    html += PairRow(QStringLiteral("Stand:"), s.m_Stand, QStringLiteral("Backenauflage:"), s.m_Backen);
    html +=
        PairRow(QStringLiteral("Munition:"), s.m_Munition, QStringLiteral("Schaftverläng.::"), s.m_Schaft);
    html +=
        PairRow(QStringLiteral("Ringkorn:"), s.m_Ringkorn, QStringLiteral("Laufgewicht:"), s.m_Laufgewicht);
    html += PairRow(QStringLiteral("Diopter:"), s.m_Diopter, QStringLiteral("Hackenkappe:"), s.m_Hackenkappe);
    html +=
        PairRow(QStringLiteral("Irisblende:"), s.m_Iris, QStringLiteral("Abzugsgewicht:"), s.m_Abzugsgewicht);
    html += PairRow(QStringLiteral("Filter:"), s.m_Filter, QStringLiteral("Drehmoment:"), s.m_Drehmoment);
    html += PairRow(QStringLiteral("Visiererhöhung:"), s.m_Visiererhoehung, QStringLiteral("Ergebnis:"),
                    FormatScore(s.m_Ergebnis));
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h3>Bedingungen</h3><table width='100%' cellspacing='0' cellpadding='3'>");
    html += PairRow(QStringLiteral("Wetter:"), ItemName(CItemNames::Wetter, s.m_Wetter),
                    QStringLiteral("Beleuchtung:"), ItemName(CItemNames::Beleuchtung, s.m_Beleuchtung));
    html += PairRow(QStringLiteral("Bewölkung:"), ItemName(CItemNames::Bewoelkung, s.m_Bewoelkung),
                    QStringLiteral("Temperatur:"), ItemName(CItemNames::Temperatur, s.m_Temperatur));
    html += PairRow(QStringLiteral("Wind:"), ItemName(CItemNames::Wind, s.m_Wind),
                    QStringLiteral("Körperliches Befinden:"), ItemName(CItemNames::Befinden, s.m_Befinden));
    html += QStringLiteral("</table>");

    html += QStringLiteral("<h3>Bemerkung</h3><p>%1</p>").arg(Value(s.m_Bemerkung));
    if (!s.m_Schuesse.IsEmpty())
        html += ShotsHtml(s, nPosition, targets);
    return html;
}

} // namespace

bool CEntryReport::HasContent(const CRSDisziplin& s)
{
    if (s.m_Ergebnis != 0 || s.m_Schusszahl != 0 || !s.m_Schuesse.IsEmpty())
        return true;
    for (const QString* text :
         {&s.m_Stand, &s.m_Munition, &s.m_Ringkorn, &s.m_Diopter, &s.m_Iris, &s.m_Filter,
          &s.m_Visiererhoehung, &s.m_Brillenglas, &s.m_Handstop, &s.m_Riemen, &s.m_Backen, &s.m_Schaft,
          &s.m_Laufgewicht, &s.m_Hackenkappe, &s.m_Abzugsgewicht, &s.m_Drehmoment, &s.m_Bemerkung}) {
        if (!text->isEmpty())
            return true;
    }
    return false;
}

QString CEntryReport::Html() const
{
    QString html =
        QStringLiteral("<html><head><style>"
                       "td.l { font-weight: bold; white-space: nowrap; }"
                       "td.v { width: 33%; }"
                       "h1 { font-size: large; } h2 { font-size: medium; } h3 { font-size: medium; }"
                       "</style></head><body>");
    html += QStringLiteral("<h1>Eintrag vom %1</h1>").arg(Value(m_strDatum));
    html += QStringLiteral("<table width='100%' cellspacing='0' cellpadding='3'>");
    const QString strPrio = m_nPrio >= 0 && m_nPrio <= 4 ? QString::number(m_nPrio + 1) : QString();
    html += PairRow(QStringLiteral("Datum:"), m_strDatum, QStringLiteral("Prio:"), strPrio);
    html +=
        PairRow(QStringLiteral("Veranstaltung:"), m_strVeranstaltung, QStringLiteral("Anlage:"), m_strAnlage);
    html += PairRow(QStringLiteral("Disziplin:"), m_strDisziplin, QStringLiteral("Körpergewicht:"),
                    m_strKoerpergewicht);
    html += PairRow(QStringLiteral("Entfernung:"), m_strDistanz, QStringLiteral("Schußrichtung:"),
                    m_strSchussrichtung);
    html += PairRow(QStringLiteral("Ergebnis:"), FormatScore(m_nErgebnis), QString(), QString());
    html += QStringLiteral("</table>");
    html += QStringLiteral("<h3>Bemerkung</h3><p>%1</p>").arg(Value(m_strBemerkung));
    html += QStringLiteral("<h3>Resultate der anderen Schützen</h3><p>%1</p>").arg(Value(m_strResultate));

    // The positions without anything are named once, up here, so the sheets that follow are all real.
    for (int p = 0; p < 3; ++p) {
        if (m_pSheets[p] == nullptr || !HasContent(*m_pSheets[p]))
            html += QStringLiteral("<p>%1: keine Angaben, nicht gedruckt.</p>")
                        .arg(QLatin1String(s_positions[p]));
    }

    bool bFirst = true;
    for (int p = 0; p < 3; ++p) {
        if (m_pSheets[p] == nullptr || !HasContent(*m_pSheets[p]))
            continue;
        // Each further sheet starts a page of its own, so a sheet is never split from its heading.
        const QString heading =
            bFirst ? QStringLiteral("<h2>Disziplin %1</h2>")
                   : QStringLiteral("<h2 style='page-break-before: always'>Disziplin %1</h2>");
        html += heading.arg(QLatin1String(s_positions[p]));
        html += SheetHtml(*m_pSheets[p], p, m_targets, m_weapons);
        bFirst = false;
    }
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
    return CReportDocument::Print(Html(), s_pointSize, pDevice, Pictures());
}
