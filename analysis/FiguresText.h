#pragma once

#include "analysis/EvaluationStatistics.h"

#include <QString>
#include <QStringList>
#include <optional>

// The figures of an evaluation as the shooter reads them, the same in the window's table and from
// zielheft-tool: one row per Disziplin, results in rings like everywhere in the program ("95.0"), means
// and the spread with two decimals, the trend in rings per month with its sign, "–" where a figure has
// nothing to stand on.
//
// Where a Disziplin mixes shot counts, its name says so ("LP 10m (40 und 60 Schuss gemischt)") and
// "je Schuss" holds the rings per shot, with a decimal comma and one decimal more than the mean of the
// totals; for a Disziplin of one shot count that cell stays empty, and the row reads as it always did.
class CFiguresText
{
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
        JeSchuss,
        ColumnCount
    };

    static QString Heading(Column column);
    // What a column means, for its tooltip; empty where the heading says it all.
    static QString ToolTip(Column column);

    // The name of a Disziplin's row: its text, or "(ohne Disziplin)" for entries without one.
    static QString Name(const QString& strDisziplin);
    // The shot counts of a mixed Disziplin as its row names them: "40 und 60 Schuss gemischt"; empty
    // for one shot count.
    static QString MixedText(const CEvaluationStatistics::SFigures& figures);
    // Whether the row of figures shows a mean per shot: only where the shot counts are mixed.
    static bool ShowsPerShot(const CEvaluationStatistics::SFigures& figures);
    // Rings per shot from tenths per shot, with three decimals and a decimal comma: "9,542". Through
    // Thousandths, so that a number written for a program is the one the table shows.
    static QString PerShotText(double dTenthsPerShot);
    static qint64 Thousandths(double dTenthsPerShot);

    // The texts of one row, in the order of the columns.
    static QStringList Cells(const QString& strName, const CEvaluationStatistics::SFigures& figures);

    // A mean or spread in tenths of a ring as rings with two decimals; a trend with its sign. Both go
    // through Hundredths, so that a number written for a program is the one the table shows.
    static QString Rings2(double dTenths);
    static QString TrendText(double dTenthsPerMonth);
    static qint64 Hundredths(double dTenths);
    // Whether figures has a spread to show: it needs two dated results.
    static bool HasSpread(const CEvaluationStatistics::SFigures& figures);
};
