#pragma once

#include "analysis/EvaluationStatistics.h"
#include "analysis/ShotFigures.h"
#include "analysis/TargetGeometry.h"
#include "logbook/EntryRowReader.h"

#include <QDate>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

// What the series and shots of the selected entries tell the shooter: whether the later series of a
// match fall off, the best and the worst series, how the group and its mean point of impact move over
// time, and where all shots on one kind of target gather.
//
// The entries are those the evaluation's filters select, with its choice of position (with "alle
// Stellungen" all three sheets of an entry). A sheet's series come from its shots when its counted
// shots give any (their totals per series, as CShotFigures adds them; on a target scored in whole
// rings the whole rings), otherwise from its kept series in [Serien]. A log book without those tables
// has neither. Sighters count for nothing. Values are tenths of a ring, places millimetres.
class CShotEvaluation
{
public:
    using Position = CEvaluationStatistics::Position;

    // The mean of the n-th series of the sheets that have one.
    struct SSeriesMean
    {
        int nSeries = 0;  // 1, 2, ...
        int nCount = 0;   // the sheets it is the mean of
        double dMean = 0; // tenths
    };

    // One series of one sheet.
    struct SSeries
    {
        long nTenths = 0;
        QDate datum;
        long nID = 0;      // the entry
        int nPosition = 0; // 0 Liegend, 1 Stehend, 2 Kniend
        int nSeries = 0;
    };

    // A dated sheet with counted shots that have a position.
    struct SSheetPoint
    {
        QDate datum;
        long nID = 0;
        int nPosition = 0;
        int nShots = 0;        // its counted shots with a position; a group needs two
        double dGroupSize = 0; // mm
        QPointF meanPoint;     // mm from the centre, x right, y up
    };

    // A kind of target that sheets of the selection carry shots on.
    struct STargetKind
    {
        long nScheibe = 0;
        QString strName;
        int nSheets = 0;        // the sheets with shots on it
        bool bDrawable = false; // its rings are known, so its shots can be shown on it
    };

    // The series of the sheets of one Disziplin, since series of different Disziplinen do not compare.
    struct SDisziplin
    {
        QString strName; // as CEvaluationStatistics names its group
        int nSheets = 0; // its sheets with series
        std::vector<SSeriesMean> seriesMeans;
        std::optional<SSeries> best;
        std::optional<SSeries> worst;
    };

    struct SResult
    {
        // The series of every sheet read together; a window shows them only for one Disziplin, and
        // byDisziplin for several.
        int nSheets = 0;                      // sheets of the selection with series
        int nSheetsWithShots = 0;             // sheets of the selection with shots
        std::vector<SSeriesMean> seriesMeans; // by the number of the series, those any sheet has
        // Of the dated sheets; the first in the order of day, entry, position and series on a tie.
        std::optional<SSeries> best;
        std::optional<SSeries> worst;
        std::vector<SDisziplin> byDisziplin; // those with series, in the order of the name, case ignored
        std::vector<SSheetPoint> points;     // in the order of day, entry and position
        std::vector<STargetKind> targets;    // most sheets first, then by number
        // The kind of target the shots below are on; 0 when no sheet of the selection has shots on a
        // chosen target.
        long nTarget = 0;
        std::optional<CTargetGeometry::STarget> geometry; // of nTarget, when its rings are known
        std::vector<QPoint> shots;  // the counted shots on nTarget with a position (hundredths)
        CShotFigures::SPlace place; // of those shots
    };

    // Reads the entries the filter selects, their series and their shots, in one state of the file.
    // nTarget names the kind of target to gather the shots of; 0, or one no sheet of the selection has
    // shots on, takes the one most sheets with shots carry. path names the log book; empty means
    // "Zheft.mdb" of the working folder. With disziplin, only the entries of that Disziplin count, as
    // CEvaluationStatistics groups them: series of different Disziplinen do not compare. Throws
    // CDaoException.
    static SResult Compute(const CEntryRowReader::SFilter& filter, Position position, long nTarget = 0,
                           const QString& path = {}, const std::optional<QString>& disziplin = std::nullopt);
};
