#pragma once

#include "logbook/EntryRow.h"
#include "logbook/EntryRowReader.h"
#include "logbook/WeaponCatalog.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

// The figures that show a shooter whether the training works, gathered in one pass over the entries.
//
// The result of an entry is its total, or with a position chosen the result of that position's sheet.
// A result of 0 means none was typed: it is left out of every figure and counted apart. Results and all
// figures are in tenths of a ring, as the log book stores them.
//
// The groups by condition, weapon and target look at the sheets, since that is where conditions and
// equipment are recorded: every sheet with a result counts once under its items (with a position
// chosen, only that position's sheets). The ammunition is typed, not chosen: its groups are the texts
// with letter case and surrounding blanks ignored, named as first typed.
//
// Each item also carries how far its sheets lie from the mean of their own Disziplin: over several
// Disziplinen a plain mean would show the mix (rainy days that were air-pistol days), not the item.
//
// A Disziplin is typed, too: "lg 40" and "LG 40 " are one, named as first typed.
//
// An entry without a date has no place in time: its result counts in nCount and in no other figure, so
// that it can neither be the best of a day nor slip into the latest five. Nor do its sheets count under
// a condition, a weapon, a target or an ammunition, or in the means the deviations start from: the
// groups would otherwise hold results that the figures of the same selection leave out.
//
// A sheet counts under its items only when it was shot, that is when it has a result: a sheet left
// empty keeps the weapon and the conditions carried over from the entry before, which say nothing.
//
// The shot count of an entry is the sum of the Schusszahl of the sheets that count; an entry with a
// counted sheet without a Schusszahl has none, nor has a total that its sheets do not add up to. When the
// dated results of a Disziplin come from different shot counts (40 and 60 shots of "LP 10m"), their totals do
// not compare; the mean per shot does, over the entries that have a shot count.
class CEvaluationStatistics
{
public:
    enum Position { AlleStellungen = -1, Liegend = 0, Stehend = 1, Kniend = 2 };

    struct SFigures
    {
        int nCount = 0;   // results counted, those without a date included
        int nWithout = 0; // entries left out for having no result
        int nUndated = 0; // of nCount, the results without a date, which take part in nothing else
        long nBest = 0;   // the highest result and the day of its first occurrence
        QDate bestDate;
        long nWorst = 0; // the lowest result and the day of its first occurrence
        QDate worstDate;
        double dMean = 0;
        double dMedian = 0; // of an even count the mean of the two middle results
        double dStdDev = 0; // the sample standard deviation; 0 below two results
        // The mean of the latest five results and of the five before them, in the order of the date;
        // empty while there are not that many.
        std::optional<double> last5;
        std::optional<double> previous5;
        // The slope of the least-squares line through the dated results, per month (30.44 days); empty
        // below two different days.
        std::optional<double> trendPerMonth;

        // The different shot counts of the dated results, ascending; entries without one not among them.
        std::vector<long> shotCounts;
        // Rings per shot of the dated results with a shot count, in tenths: their sum over their shots.
        // Empty without such a result.
        std::optional<double> perShot;
        // Of the dated results, those whose entry has no shot count and so no part in perShot.
        int nWithoutShots = 0;

        // Whether any result has a date, and so the best, the mean and the rest are there.
        bool HasFigures() const { return nCount > nUndated; }
        // Whether the dated results come from different shot counts, so that only perShot compares them.
        bool IsMixed() const { return shotCounts.size() > 1; }
    };

    struct SGroup
    {
        QString strName; // the [Disziplin] text as first typed; empty for entries without one
        SFigures figures;
    };

    struct SItem
    {
        long nItem = 0;  // the item number; 0 also for sheets where nothing was chosen (-1)
        QString strName; // the line of the list; empty for item 0
        int nCount = 0;
        double dMean = 0;
        // The mean of each sheet's result less the mean of all sheets of its Disziplin in the selection.
        double dDeviation = 0;
    };

    // An entry with a date, for the chart; results of 0 are kept here (no result typed).
    struct SPoint
    {
        QDate datum;
        long nID = 0;
        long nResult = 0;             // the entry's result as defined above
        long nShots = 0;              // the shots behind nResult; 0 when the entry has no shot count
        std::array<long, 3> sheets{}; // the three sheets' results
        QString strDisziplin;         // the name of its Disziplin's group (SGroup::strName)
    };

    struct SResult
    {
        SFigures all;
        std::vector<SGroup> byDisziplin; // in the order of the name, case ignored
        // One list per condition, in the order of CItemNames (Wetter ... Befinden); then weapon and
        // target. Items appear in list order, and only those that have a result.
        std::array<std::vector<SItem>, 6> byCondition;
        std::vector<SItem> byWeapon;
        std::vector<SItem> byTarget;
        // Numbered from 1 in the order of the name, case ignored.
        std::vector<SItem> byMunition;
        std::vector<SPoint> points; // the dated entries in the order of their date and key
    };

    explicit CEvaluationStatistics(Position position = AlleStellungen);

    // What makes two [Disziplin] texts one Disziplin: the text without letter case and surrounding blanks.
    static QString DisziplinKey(const QString& strDisziplin);

    // Adds one entry; they may come in any order.
    void Add(const SEntryRow& row);
    // The figures of every entry added, or with disziplin of the entries of that Disziplin only (letter
    // case and surrounding blanks ignored). One reading serves both: the window lists the Disziplinen and
    // shows one of them.
    SResult Result(const std::optional<QString>& disziplin = std::nullopt) const;

    // The shot count of row's result for position: the sum of the Schusszahl of its counted sheets; 0
    // when a counted sheet has none, when no sheet counts, or when the total is not the sum of them.
    static long ShotCount(const SEntryRow& row, Position position);
    // Whether sheet counts as shot: it has a result.
    static bool IsShot(const SEntryRow::SSheet& sheet);

    // Reads the entries the filter selects. Throws CDaoException.
    static CEvaluationStatistics Read(const CEntryRowReader::SFilter& filter, Position position,
                                      const QString& path = {});
    // Reads the entries the filter selects and computes their figures. Throws CDaoException.
    static SResult Compute(const CEntryRowReader::SFilter& filter, Position position,
                           const QString& path = {}, const std::optional<QString>& disziplin = std::nullopt);

private:
    // What one group of results needs to give its figures at the end.
    struct SSeries
    {
        // The dated results, in the order the entries came, which need not be that of their date.
        std::vector<long> values;
        std::vector<QDate> days; // the day of each value
        std::vector<long> ids;   // the entry of each value
        std::vector<long> shots; // the shot count of each value, 0 for none
        int nWithout = 0;
        int nUndated = 0;
        SFigures Figures() const;
    };
    struct SSum
    {
        double dSum = 0;
        int nCount = 0;
    };
    // The sums of one item, per Disziplin (indexed as m_byDisziplin), for the deviations.
    using SItemSum = std::vector<SSum>;
    // Sums per item number, indexed by the number.
    using SItemSums = std::vector<SItemSum>;
    static void Add(SItemSum& sum, size_t nDisziplin, long nResult);
    static void AddItem(SItemSums& sums, long nItem, size_t nDisziplin, long nResult);
    // The item of sum with its mean and deviation; means holds each Disziplin's sheet mean. With only,
    // the sheets of that Disziplin alone.
    static SItem Item(const SItemSum& sum, const std::vector<double>& means, std::optional<size_t> only);
    static std::vector<SItem> Items(const SItemSums& sums, int list, const std::vector<double>& means,
                                    std::optional<size_t> only);

    Position m_position;
    SSeries m_all;
    std::vector<std::pair<QString, SSeries>> m_byDisziplin;
    // The place in m_byDisziplin of each text as typed, and of each key; most entries repeat a spelling
    // seen before, which then needs no folding.
    std::unordered_map<QString, size_t> m_disziplinIndex;
    std::unordered_map<QString, size_t> m_disziplinKeys;
    size_t DisziplinIndex(const QString& strDisziplin);
    std::optional<size_t> FindDisziplin(const QString& strDisziplin) const;
    std::array<SItemSums, 6> m_byCondition;
    SItemSums m_byWeapon;
    // Names the weapon groups; Compute reads it from the log book it evaluates.
    CWeaponCatalog m_weapons;
    SItemSums m_byTarget;
    // The ammunition by its folded text, with the name first typed.
    std::unordered_map<QString, std::pair<QString, SItemSum>> m_byMunition;
    // All counted sheets per Disziplin, whose means the deviations start from.
    SItemSum m_sheets;
    std::vector<SPoint> m_points;
};
