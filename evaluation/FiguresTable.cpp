#include "evaluation/FiguresTable.h"

#include "logbook/Score.h"

#include <QHeaderView>
#include <algorithm>

namespace {

const char* const kHeadings[CFiguresTable::ColumnCount] = {
    "Auswahl", "Ergebnisse", "ohne Ergebnis", "Bestes",  "Schlechtestes", "Mittel",
    "Median",  "Streuung",   "letzte 5",      "5 davor", "Trend je Monat"};

const char* const kToolTips[CFiguresTable::ColumnCount] = {
    nullptr,
    "Zahl der Einträge mit Ergebnis. Einträge ohne Datum zählen nur hier mit, bei keiner anderen Zahl",
    "Einträge ohne Ergebnis zählen bei keiner Zahl mit",
    "Das höchste Ergebnis und der Tag, an dem es zuerst erreicht wurde",
    "Das niedrigste Ergebnis und der Tag, an dem es zuerst vorkam",
    "Der Durchschnitt der Ergebnisse",
    "Die Hälfte der Ergebnisse liegt darüber, die Hälfte darunter",
    "Die Standardabweichung: wie weit die Ergebnisse im Mittel um den Durchschnitt streuen",
    "Der Durchschnitt der fünf neuesten Ergebnisse",
    "Der Durchschnitt der fünf Ergebnisse davor",
    "Um wie viele Ringe die Ergebnisse im Monat steigen (+) oder fallen (-), aus allen Ergebnissen mit "
    "Datum"};

const QString kNone = QStringLiteral("–");

QString Dated(long nTenths, const QDate& day)
{
    QString text = FormatScore(nTenths);
    if (day.isValid())
        text += QStringLiteral(" (") + day.toString(QStringLiteral("dd.MM.yy")) + u')';
    return text;
}

QString Optional(const std::optional<double>& value)
{
    return value ? CFiguresTable::Rings2(*value) : kNone;
}

} // namespace

CFiguresTable::CFiguresTable(QWidget* parent) : QTableWidget(0, ColumnCount, parent)
{
    for (int c = 0; c < ColumnCount; ++c) {
        auto* heading = new QTableWidgetItem(QString::fromUtf8(kHeadings[c]));
        if (kToolTips[c])
            heading->setToolTip(QString::fromUtf8(kToolTips[c]));
        setHorizontalHeaderItem(c, heading);
    }
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(Auswahl, QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The figures' columns follow their texts; whenever one changes, "Auswahl" takes what is left.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int nSection) {
        if (nSection != Auswahl)
            FitAuswahl();
    });
    horizontalHeader()->setMinimumSectionSize(60);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

QString CFiguresTable::Rings2(double dTenths)
{
    return QString::number(dTenths / 10.0, 'f', 2);
}

QString CFiguresTable::TrendText(double dTenthsPerMonth)
{
    const QString text = Rings2(dTenthsPerMonth);
    // A trend that rounds to nothing has no direction.
    if (text == QStringLiteral("0.00") || text == QStringLiteral("-0.00"))
        return QStringLiteral("0.00");
    return dTenthsPerMonth > 0 ? u'+' + text : text;
}

QString CFiguresTable::Text(int nRow, Column column) const
{
    const QTableWidgetItem* cell = item(nRow, column);
    return cell ? cell->text() : QString();
}

void CFiguresTable::SetResult(const CEvaluationStatistics::SResult& result)
{
    setRowCount(0);
    for (const CEvaluationStatistics::SGroup& group : result.byDisziplin)
        AddRow(group.strName.isEmpty() ? QStringLiteral("(ohne Disziplin)") : group.strName, group.figures);
}

void CFiguresTable::AddRow(const QString& strName, const CEvaluationStatistics::SFigures& figures)
{
    const bool bAny = figures.HasFigures();
    const int nDated = figures.nCount - figures.nUndated;
    // Results without a date have no place in time; the shooter learns how many the other figures miss.
    QString strCount = QString::number(figures.nCount);
    if (figures.nUndated > 0)
        strCount += QStringLiteral(" (%1 ohne Datum)").arg(figures.nUndated);
    const QString cells[ColumnCount] = {
        strName,
        strCount,
        QString::number(figures.nWithout),
        bAny ? Dated(figures.nBest, figures.bestDate) : kNone,
        bAny ? Dated(figures.nWorst, figures.worstDate) : kNone,
        bAny ? Rings2(figures.dMean) : kNone,
        bAny ? Rings2(figures.dMedian) : kNone,
        nDated > 1 ? Rings2(figures.dStdDev) : kNone,
        Optional(figures.last5),
        Optional(figures.previous5),
        figures.trendPerMonth ? TrendText(*figures.trendPerMonth) : kNone,
    };
    const int nRow = rowCount();
    insertRow(nRow);
    for (int c = 0; c < ColumnCount; ++c) {
        auto* cell = new QTableWidgetItem(cells[c]);
        if (c != Auswahl)
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(nRow, c, cell);
    }
}

void CFiguresTable::resizeEvent(QResizeEvent* e)
{
    QTableWidget::resizeEvent(e);
    FitAuswahl();
}

void CFiguresTable::FitAuswahl()
{
    int nOthers = 0;
    for (int c = 0; c < ColumnCount; ++c) {
        if (c != Auswahl)
            nOthers += horizontalHeader()->sectionSize(c);
    }
    const int nContent = std::max(sizeHintForColumn(Auswahl), horizontalHeader()->sectionSizeHint(Auswahl));
    const int nWidth = std::max(nContent, viewport()->width() - nOthers);
    if (horizontalHeader()->sectionSize(Auswahl) != nWidth)
        horizontalHeader()->resizeSection(Auswahl, nWidth);
}
