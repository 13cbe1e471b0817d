#pragma once

#include "analysis/EvaluationStatistics.h"

#include <QTableWidget>

// The figures of the chosen entries as a table, one row per Disziplin and none across them: a mean of
// air rifle and small-bore results means nothing. Results are shown in rings like everywhere in the program
// ("95.0"); means and the spread with two decimals, the trend in rings per month with its sign.
class CFiguresTable : public QTableWidget
{
    Q_OBJECT

public:
    enum Column {
        Auswahl,
        Anzahl,
        OhneErgebnis,
        Bestes,
        Schlechtestes,
        Mittel,
        Median,
        Streuung,
        Letzte5,
        Davor5,
        Trend,
        ColumnCount
    };

    explicit CFiguresTable(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* e) override;

public:
    void SetResult(const CEvaluationStatistics::SResult& result);

    // The text of a cell, empty where there is none.
    QString Text(int nRow, Column column) const;

    // A mean or spread in tenths of a ring as rings with two decimals; a trend with its sign.
    static QString Rings2(double dTenths);
    static QString TrendText(double dTenthsPerMonth);

private:
    // "Auswahl" as wide as its texts, wider when the table has room; the table scrolls sideways when
    // the texts do not fit, so that no name and no figure is cut.
    void FitAuswahl();
    void AddRow(const QString& strName, const CEvaluationStatistics::SFigures& figures);
};
