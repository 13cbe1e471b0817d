#pragma once

#include "analysis/FiguresText.h"

#include <QTableWidget>

// The figures of the chosen entries as a table, one row per Disziplin and none across them: a mean of
// air rifle and small-bore results means nothing. Its columns and texts are CFiguresText's, which
// zielheft-tool prints too. "je Schuss" shows only while a row has rings per shot to show.
class CFiguresTable : public QTableWidget
{
    Q_OBJECT

public:
    explicit CFiguresTable(QWidget* parent = nullptr);

    void SetResult(const CEvaluationStatistics::SResult& result);

    // The text of a cell, empty where there is none.
    QString Text(int nRow, CFiguresText::Column column) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // "Auswahl" as wide as its texts, wider when the table has room; the table scrolls sideways when
    // the texts do not fit, so that no name and no figure is cut.
    void FitAuswahl();
    void AddRow(const QString& strName, const CEvaluationStatistics::SFigures& figures);
};
