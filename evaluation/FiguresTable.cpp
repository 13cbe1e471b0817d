/*
 * Fills a table with one row of figures per Disziplin and fits one column, "Auswahl", to the width
 * the others leave. SetResult clears the rows and rebuilds them through AddRow, taking every text
 * from CFiguresText. A change in another column's width and a resize of the table both lead to
 * FitAuswahl, which sets that column by hand.
 */
#include "evaluation/FiguresTable.h"

#include <QHeaderView>
#include <algorithm>

CFiguresTable::CFiguresTable(QWidget* parent) : QTableWidget(0, CFiguresText::ColumnCount, parent)
{
    for (int c = 0; c < CFiguresText::ColumnCount; ++c) {
        auto* heading = new QTableWidgetItem(CFiguresText::Heading(CFiguresText::Column(c)));
        const QString tip = CFiguresText::ToolTip(CFiguresText::Column(c));
        if (!tip.isEmpty())
            heading->setToolTip(tip);
        setHorizontalHeaderItem(c, heading);
    }
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setWordWrap(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of all sections. Fixed stops the user from
    // dragging this column, while resizeSection in FitAuswahl still works.
    horizontalHeader()->setSectionResizeMode(CFiguresText::Auswahl, QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The figures' columns follow their texts; whenever one changes, "Auswahl" takes what is left.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int nSection) {
        // FitAuswahl resizes "Auswahl" itself and so raises this signal again; skipping that
        // section ends the loop.
        if (nSection != CFiguresText::Auswahl)
            FitAuswahl();
    });
    horizontalHeader()->setMinimumSectionSize(60);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

QString CFiguresTable::Text(int nRow, CFiguresText::Column column) const
{
    const QTableWidgetItem* cell = item(nRow, column);
    return cell ? cell->text() : QString();
}

void CFiguresTable::SetResult(const CEvaluationStatistics::SResult& result)
{
    // Drops the old rows with their items but keeps the headings set in the constructor.
    setRowCount(0);
    bool bPerShot = false;
    for (const CEvaluationStatistics::SGroup& group : result.byDisziplin) {
        AddRow(CFiguresText::Name(group.strName), group.figures);
        bPerShot = bPerShot || CFiguresText::ShowsPerShot(group.figures);
    }
    // Without a Disziplin of mixed shot counts the table stays as narrow as the figures of the totals.
    setColumnHidden(CFiguresText::JeSchuss, !bPerShot);
}

void CFiguresTable::AddRow(const QString& strName, const CEvaluationStatistics::SFigures& figures)
{
    const QStringList cells = CFiguresText::Cells(strName, figures);
    const int nRow = rowCount();
    insertRow(nRow);
    for (int c = 0; c < CFiguresText::ColumnCount; ++c) {
        // Cells must give a text for each column, in column order. The table owns the item once
        // setItem has taken it.
        auto* cell = new QTableWidgetItem(cells.at(c));
        if (c != CFiguresText::Auswahl)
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
    // A hidden "je Schuss" has section size 0, so its room goes to "Auswahl".
    int nOthers = 0;
    for (int c = 0; c < CFiguresText::ColumnCount; ++c) {
        if (c != CFiguresText::Auswahl)
            nOthers += horizontalHeader()->sectionSize(c);
    }
    const int nContent = std::max(sizeHintForColumn(CFiguresText::Auswahl),
                                  horizontalHeader()->sectionSizeHint(CFiguresText::Auswahl));
    // With 500 pixels for the others and texts needing 180, a viewport of 800 gives 300; one of
    // 600 would leave 100, so 180 stays and the table scrolls.
    const int nWidth = std::max(nContent, viewport()->width() - nOthers);
    if (horizontalHeader()->sectionSize(CFiguresText::Auswahl) != nWidth)
        horizontalHeader()->resizeSection(CFiguresText::Auswahl, nWidth);
}
