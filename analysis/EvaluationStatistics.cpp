/*
 * Gathers the results of entries one at a time and turns them into figures on request. Add puts
 * each entry into the series of all entries and of its Disziplin, and its shot sheets into sums
 * per condition, weapon, target and ammunition, split by Disziplin. Result derives the figures
 * from these without changing them, so it can be asked repeatedly, for everything or for one
 * Disziplin. The index DisziplinIndex hands out ties the series, the item sums and the sheet means
 * together and stays fixed once given. Read fills an object from a log book; Compute asks it for a
 * single result.
 */
#include "analysis/EvaluationStatistics.h"

#include "logbook/ItemNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>

namespace {

// The lists in the order of SResult::byCondition.
const CItemNames::List kConditionLists[] = {CItemNames::Wetter,     CItemNames::Bewoelkung,
                                            CItemNames::Wind,       CItemNames::Beleuchtung,
                                            CItemNames::Temperatur, CItemNames::Befinden};

// Item numbers beyond this are kept apart in one slot per number only up to here; a file written by
// other means may hold any number, and a vector indexed by it must not grow without bound.
constexpr long kMaxItem = 1000;

// 30.4375 days; turns the slope per day into one per month.
constexpr double kDaysPerMonth = 365.25 / 12;

// The range must not be empty, or this divides by zero; callers check the size first. Starting
// from 0.0 keeps the sum in double.
double Mean(std::vector<long>::const_iterator first, std::vector<long>::const_iterator last)
{
    return std::accumulate(first, last, 0.0) / double(last - first);
}

} // namespace

CEvaluationStatistics::CEvaluationStatistics(Position position) : m_position(position)
{
}

QString CEvaluationStatistics::DisziplinKey(const QString& strDisziplin)
{
    return strDisziplin.trimmed().toCaseFolded();
}

// Gives the place of a Disziplin in m_byDisziplin and creates its group at first sight. With "LP
// 10m" at place 0, a later "lp 10m " misses the map of spellings, finds the folded key and is then
// remembered as another spelling of place 0.
size_t CEvaluationStatistics::DisziplinIndex(const QString& strDisziplin)
{
    const auto typed = m_disziplinIndex.find(strDisziplin);
    if (typed != m_disziplinIndex.end())
        return typed->second;
    // The size is taken before the group is appended, so it is the index the new group will get. A
    // key already known keeps its old index.
    auto [group, bNew] = m_disziplinKeys.try_emplace(DisziplinKey(strDisziplin), m_byDisziplin.size());
    if (bNew)
        m_byDisziplin.emplace_back(strDisziplin.trimmed(), SSeries());
    m_disziplinIndex.emplace(strDisziplin, group->second);
    return group->second;
}

// Looks up in the same two steps as DisziplinIndex but remembers nothing, and an unknown text
// gives nullopt instead of a new group.
std::optional<size_t> CEvaluationStatistics::FindDisziplin(const QString& strDisziplin) const
{
    const auto typed = m_disziplinIndex.find(strDisziplin);
    if (typed != m_disziplinIndex.end())
        return typed->second;
    const auto key = m_disziplinKeys.find(DisziplinKey(strDisziplin));
    if (key != m_disziplinKeys.end())
        return key->second;
    return std::nullopt;
}

bool CEvaluationStatistics::IsShot(const SEntryRow::SSheet& sheet)
{
    return sheet.bPresent && sheet.nErgebnis != 0;
}

// Sheets of 950 and 930 with 10 shots each under a total of 1880 give 20 shots; under a total of
// 1900 they give 0. With one position chosen there is no total to check against.
long CEvaluationStatistics::ShotCount(const SEntryRow& row, Position position)
{
    long nShots = 0;
    qint64 nSheetResults = 0;
    for (int nPosition = 0; nPosition < 3; ++nPosition) {
        if (position != AlleStellungen && position != nPosition)
            continue;
        const SEntryRow::SSheet& sheet = row.sheets[size_t(nPosition)];
        if (!IsShot(sheet))
            continue;
        // One sheet of unknown length leaves the length of the whole unknown.
        if (sheet.nSchusszahl <= 0)
            return 0;
        nShots = std::min(nShots + sheet.nSchusszahl, long(INT32_MAX));
        nSheetResults += sheet.nErgebnis;
    }
    // A total that its sheets do not make up (typed apart, or from a file written by other means) has
    // no shots known behind it.
    if (position == AlleStellungen && nSheetResults != row.nErgebnis)
        return 0;
    return nShots;
}

// An entry reaches both its Disziplin's series and m_all, so the two stay in step. Its sheets then
// go into the item sums, and the entry itself becomes a point for the chart.
void CEvaluationStatistics::Add(const SEntryRow& row)
{
    const long nResult =
        m_position == AlleStellungen ? row.nErgebnis : row.sheets[size_t(m_position)].nErgebnis;
    const long nShots = ShotCount(row, m_position);

    // Looked up before the reference below is taken: a new group may move the vector's elements.
    // Nothing further down appends to m_byDisziplin, so the reference holds.
    const size_t nDisziplin = DisziplinIndex(row.strDisziplin);
    SSeries& disziplin = m_byDisziplin[nDisziplin].second;
    for (SSeries* pSeries : {&m_all, &disziplin}) {
        // The result is tested before the date, so an entry lacking both counts in nWithout and
        // not in nUndated.
        if (nResult == 0) {
            ++pSeries->nWithout;
        } else if (!row.datum.isValid()) {
            ++pSeries->nUndated;
        } else {
            // The four vectors grow together; Figures relies on one index meaning the same entry
            // in all of them.
            pSeries->values.push_back(nResult);
            pSeries->days.push_back(row.datum);
            pSeries->ids.push_back(row.nID);
            pSeries->shots.push_back(nShots);
        }
    }

    // Beyond its number, an entry without a date takes part in nothing, its sheets included.
    if (!row.datum.isValid())
        return;

    for (int nPosition = 0; nPosition < 3; ++nPosition) {
        if (m_position != AlleStellungen && m_position != nPosition)
            continue;
        const SEntryRow::SSheet& sheet = row.sheets[size_t(nPosition)];
        if (!IsShot(sheet))
            continue;
        // Every counted sheet goes into the Disziplin's mean, even one whose item number is too
        // high for a group or that names no ammunition.
        Add(m_sheets, nDisziplin, sheet.nErgebnis);
        for (size_t i = 0; i < m_byCondition.size(); ++i)
            AddItem(m_byCondition[i], sheet.conditions[i], nDisziplin, sheet.nErgebnis);
        AddItem(m_byWeapon, sheet.nWaffe, nDisziplin, sheet.nErgebnis);
        AddItem(m_byTarget, sheet.nScheibe, nDisziplin, sheet.nErgebnis);
        const QString strMunition = sheet.strMunition.trimmed();
        // No ammunition typed says nothing about one.
        if (!strMunition.isEmpty()) {
            // The access creates the pair with an empty name. As the typed text is not empty here,
            // an empty name marks a new group, and later spellings leave the first one in place.
            auto& munition = m_byMunition[strMunition.toCaseFolded()];
            if (munition.first.isEmpty())
                munition.first = strMunition;
            Add(munition.second, nDisziplin, sheet.nErgebnis);
        }
    }

    // Reached by dated entries only, but also by those with a result of 0, so there can be more
    // points than values in m_all.
    SPoint point;
    point.datum = row.datum;
    point.nID = row.nID;
    point.nResult = nResult;
    point.nShots = nShots;
    // The group's name, not the text of this row: Result picks the points of one Disziplin by
    // exact comparison with it.
    point.strDisziplin = m_byDisziplin[nDisziplin].first;
    for (size_t i = 0; i < 3; ++i)
        point.sheets[i] = row.sheets[i].nErgebnis;
    m_points.push_back(point);
}

// The vector grows only as far as the Disziplinen met with this item; places skipped on the way
// keep a count of 0. Readers must therefore go by its own size, not by the number of Disziplinen.
void CEvaluationStatistics::Add(SItemSum& sum, size_t nDisziplin, long nResult)
{
    if (sum.size() <= nDisziplin)
        sum.resize(nDisziplin + 1);
    sum[nDisziplin].dSum += double(nResult);
    ++sum[nDisziplin].nCount;
}

void CEvaluationStatistics::AddItem(SItemSums& sums, long nItem, size_t nDisziplin, long nResult)
{
    // A list left without a selection stores -1: the same as the empty line.
    if (nItem < 0)
        nItem = 0;
    // Such a sheet is missing from this list alone; its result still counts everywhere else.
    if (nItem > kMaxItem)
        return;
    if (sums.size() <= size_t(nItem))
        sums.resize(size_t(nItem) + 1);
    Add(sums[size_t(nItem)], nDisziplin, nResult);
}

// With Disziplin means of 900 and 800, an item with one sheet of 910 in the first and two sheets
// summing to 1580 in the second has a mean of 830. Its deviation is (910 - 900 + 1580 - 1600) / 3,
// about -3.3: slightly below what its Disziplinen usually give.
CEvaluationStatistics::SItem
CEvaluationStatistics::Item(const SItemSum& sum, const std::vector<double>& means, std::optional<size_t> only)
{
    SItem item;
    double dSum = 0, dDeviation = 0;
    for (size_t d = 0; d < sum.size(); ++d) {
        if (only && d != *only)
            continue;
        item.nCount += sum[d].nCount;
        dSum += sum[d].dSum;
        // Each sheet less its Disziplin's mean, summed: the item's sum less count times that mean.
        dDeviation += sum[d].dSum - sum[d].nCount * means[d];
    }
    // An item without sheets in the selection keeps a count of 0, by which the callers drop it.
    if (item.nCount > 0) {
        item.dMean = dSum / item.nCount;
        item.dDeviation = dDeviation / item.nCount;
    }
    return item;
}

// The index in sums is the item number, so the output is in ascending number. Numbers never used,
// and those without a sheet in the chosen Disziplin, are left out.
std::vector<CEvaluationStatistics::SItem> CEvaluationStatistics::Items(const SItemSums& sums, int list,
                                                                       const std::vector<double>& means,
                                                                       std::optional<size_t> only)
{
    std::vector<SItem> items;
    for (size_t n = 0; n < sums.size(); ++n) {
        SItem item = Item(sums[n], means, only);
        if (item.nCount == 0)
            continue;
        item.nItem = long(n);
        item.strName = CItemNames::Name(CItemNames::List(list), long(n));
        items.push_back(item);
    }
    return items;
}

CEvaluationStatistics::SFigures CEvaluationStatistics::SSeries::Figures() const
{
    SFigures f;
    f.nWithout = nWithout;
    f.nUndated = nUndated;
    // Add keeps undated results out of values, so they are added back for the count alone.
    f.nCount = int(values.size()) + nUndated;
    if (values.empty())
        return f;

    // The sums are divided, not the quotients averaged, so longer entries weigh more: 3800 in 40
    // shots and 5400 in 60 give 9200 / 100 = 92 tenths per shot, not the 92.5 between 95 and 90.
    double dShotResults = 0, dShots = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (shots[i] <= 0) {
            ++f.nWithoutShots;
            continue;
        }
        dShotResults += double(values[i]);
        dShots += double(shots[i]);
        if (std::find(f.shotCounts.begin(), f.shotCounts.end(), shots[i]) == f.shotCounts.end())
            f.shotCounts.push_back(shots[i]);
    }
    std::sort(f.shotCounts.begin(), f.shotCounts.end());
    if (dShots > 0)
        f.perShot = dShotResults / dShots;

    // The results in the order of their day and entry, for the first day of the best and the worst and
    // for the latest five.
    std::vector<size_t> order(values.size());
    // Indices are sorted instead of the parallel vectors, which stay matched and unchanged in this
    // const method. The entry number settles the order within a day.
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return days[a] != days[b] ? days[a] < days[b] : ids[a] < ids[b];
    });
    std::vector<long> byDay;
    std::vector<QDate> dayOf;
    byDay.reserve(order.size());
    dayOf.reserve(order.size());
    for (size_t i : order) {
        byDay.push_back(values[i]);
        dayOf.push_back(days[i]);
    }

    // Both searches return the first of equal values. Since byDay is in order of time, that is the
    // earliest day on which the result occurred.
    const auto best = std::max_element(byDay.begin(), byDay.end());
    const auto worst = std::min_element(byDay.begin(), byDay.end());
    f.nBest = *best;
    f.bestDate = dayOf[size_t(best - byDay.begin())];
    f.nWorst = *worst;
    f.worstDate = dayOf[size_t(worst - byDay.begin())];
    f.dMean = Mean(byDay.begin(), byDay.end());

    std::vector<long> sorted = byDay;
    const size_t nMiddle = sorted.size() / 2;
    // Puts the middle value in its place with nothing greater before it, which is enough for the
    // median. For 900, 940, 920, 960 that value is 940; the highest of the lower half is 920, and
    // the median is 930. This works on a copy because byDay must keep its order of time.
    std::nth_element(sorted.begin(), sorted.begin() + qsizetype(nMiddle), sorted.end());
    f.dMedian = double(sorted[nMiddle]);
    if (sorted.size() % 2 == 0) {
        const long nBelow = *std::max_element(sorted.begin(), sorted.begin() + qsizetype(nMiddle));
        f.dMedian = (f.dMedian + double(nBelow)) / 2;
    }

    if (byDay.size() >= 2) {
        double dSquares = 0;
        for (long v : byDay)
            dSquares += (double(v) - f.dMean) * (double(v) - f.dMean);
        // Dividing by the count less one gives the sample deviation and needs at least two
        // results: 900 and 920 give the root of 200 / 1, about 14.1.
        f.dStdDev = std::sqrt(dSquares / double(byDay.size() - 1));
    }

    // The size checks also keep the iterators from reaching before the start of byDay.
    if (byDay.size() >= 5)
        f.last5 = Mean(byDay.end() - 5, byDay.end());
    if (byDay.size() >= 10)
        f.previous5 = Mean(byDay.end() - 10, byDay.end() - 5);

    // Least squares over the results, days counted from the first of them so that the sums stay small.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    QDate origin;
    for (size_t i = 0; i < byDay.size(); ++i) {
        if (!origin.isValid())
            origin = dayOf[i];
        const double x = double(origin.daysTo(dayOf[i]));
        const double y = double(byDay[i]);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    // This is the variance of the days times n squared, hence the n * n in the threshold. Results
    // of 900, 910 and 920 on days 0, 10 and 20 give 3 * 500 - 30 * 30 = 600 here and 3 * 27500 -
    // 30 * 2730 = 600 above the line: one tenth per day, 30.4375 per month.
    const double dDenominator = n * sxx - sx * sx;
    // Below two different days the line has no slope; the threshold only keeps rounding noise out.
    if (n >= 2 && dDenominator > 1e-9 * n * n)
        f.trendPerMonth = (n * sxy - sx * sy) / dDenominator * kDaysPerMonth;
    return f;
}

// Without disziplin everything counts; with it, only restricts the series, the items and the
// points alike. An unknown Disziplin gives an empty result.
CEvaluationStatistics::SResult CEvaluationStatistics::Result(const std::optional<QString>& disziplin) const
{
    SResult result;
    std::optional<size_t> only;
    if (disziplin) {
        only = FindDisziplin(*disziplin);
        // A Disziplin the selection does not hold has nothing to show.
        if (!only)
            return result;
        result.all = m_byDisziplin[*only].second.Figures();
        result.byDisziplin.push_back({m_byDisziplin[*only].first, result.all});
    } else {
        result.all = m_all.Figures();
        for (const auto& [name, series] : m_byDisziplin)
            result.byDisziplin.push_back({name, series.Figures()});
    }
    std::stable_sort(result.byDisziplin.begin(), result.byDisziplin.end(),
                     [](const SGroup& a, const SGroup& b) {
                         return a.strName.compare(b.strName, Qt::CaseInsensitive) < 0;
                     });
    // Sized for all Disziplinen, since m_sheets ends at the last one with a counted sheet; Item
    // indexes means by the same place. They cover every Disziplin even when only one is shown.
    std::vector<double> means(m_byDisziplin.size());
    for (size_t d = 0; d < m_sheets.size(); ++d)
        if (m_sheets[d].nCount > 0)
            means[d] = m_sheets[d].dSum / m_sheets[d].nCount;
    for (size_t i = 0; i < m_byCondition.size(); ++i)
        result.byCondition[i] = Items(m_byCondition[i], kConditionLists[i], means, only);
    result.byWeapon = Items(m_byWeapon, CItemNames::Waffe, means, only);
    // Replaces the names Items has set with those of the weapon catalog.
    for (SItem& weapon : result.byWeapon)
        weapon.strName = m_weapons.Name(weapon.nItem);
    result.byTarget = Items(m_byTarget, CItemNames::Scheibe, means, only);
    for (const auto& [folded, munition] : m_byMunition) {
        SItem item = Item(munition.second, means, only);
        if (item.nCount == 0)
            continue;
        item.strName = munition.first;
        result.byMunition.push_back(item);
    }
    // The hash map yields its groups in no defined order, so the numbers below can be given only
    // after sorting. They count the groups of this result and may differ for another Disziplin.
    std::sort(result.byMunition.begin(), result.byMunition.end(), [](const SItem& a, const SItem& b) {
        return a.strName.compare(b.strName, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 0; i < result.byMunition.size(); ++i)
        result.byMunition[i].nItem = long(i) + 1;
    if (disziplin)
        std::copy_if(m_points.begin(), m_points.end(), std::back_inserter(result.points),
                     [&](const SPoint& p) { return p.strDisziplin == m_byDisziplin[*only].first; });
    else
        result.points = m_points;
    // The same order as in Figures: by day, then by entry number.
    std::sort(result.points.begin(), result.points.end(), [](const SPoint& a, const SPoint& b) {
        return a.datum != b.datum ? a.datum < b.datum : a.nID < b.nID;
    });
    return result;
}

// The weapon names come from the same path as the entries. The order of the rows does not affect
// the dates or the latest five, but the first spelling to arrive names a Disziplin or an
// ammunition.
CEvaluationStatistics CEvaluationStatistics::Read(const CEntryRowReader::SFilter& filter, Position position,
                                                  const QString& path)
{
    CEvaluationStatistics statistics(position);
    statistics.m_weapons = CWeaponCatalog::ReadFile(path);
    // The figures order what they keep themselves, which is cheaper than the engine sorting every row.
    CEntryRowReader::Read(
        filter,
        [&](const SEntryRow& row) {
            statistics.Add(row);
            return true;
        },
        path, CEntryRowReader::ByKey);
    return statistics;
}

// The object is gone after the call; to show several Disziplinen from one reading, keep what Read
// returns and call Result on it.
CEvaluationStatistics::SResult CEvaluationStatistics::Compute(const CEntryRowReader::SFilter& filter,
                                                              Position position, const QString& path,
                                                              const std::optional<QString>& disziplin)
{
    return Read(filter, position, path).Result(disziplin);
}
