/*
 * Checks whether training entries from the log book meet one of two proof rules, counted over
 * whole calendar months before a key date, the Stichtag. The constructor lays out the periods, Add
 * sorts one entry at a time into them and brings the verdict up to date, and the text methods
 * phrase the finished result. Check feeds rows already in memory, while Read and ReadKinds go
 * through ReadOf, which reads the file once and passes each row to one proof per weapon kind.
 * Entries may arrive in any order, since Add finds the period from the date alone.
 */
#include "analysis/TrainingProof.h"

#include "logbook/DateRange.h"
#include "logbook/EntryRowReader.h"
#include "logbook/ItemNames.h"
#include "logbook/LogbookFile.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <span>

namespace {

const char* const s_months[12] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Must stay a multiple of MonthsPerPeriod, because the constructor divides the two: 12 / 1 gives
// 12 periods and 24 / 3 gives 8.
constexpr int MonthsOf(CTrainingProof::Rule rule)
{
    return rule == CTrainingProof::Erwerb ? 12 : 24;
}

constexpr int MonthsPerPeriod(CTrainingProof::Rule rule)
{
    return rule == CTrainingProof::Erwerb ? 1 : 3;
}

// Months from the first of `from`'s month to `day`'s month.
int MonthsBetween(const QDate& from, const QDate& day)
{
    // The day of the month plays no part: from 01.11.2023 to 15.02.2024 is 12 + (2 - 11) = 3.
    return (day.year() - from.year()) * 12 + (day.month() - from.month());
}

// The day must be valid: an invalid QDate has month 0, which would index before the table.
QString MonthName(const QDate& day)
{
    return QString::fromUtf8(s_months[day.month() - 1]);
}

// Serves the texts and also the range string that ReadOf hands to CDateRange::Parse, so a change
// of format affects the reading too.
QString Day(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Judged by trainings, not by days, and returned in the order of time because the constructor
// builds the periods that way.
std::vector<CTrainingProof::SPeriod> CTrainingProof::SResult::Missing() const
{
    std::vector<SPeriod> missing;
    for (const SPeriod& period : periods) {
        if (period.nTrainings == 0)
            missing.push_back(period);
    }
    return missing;
}

// With an invalid Stichtag the periods stay empty, and that is how Add knows to refuse each row.
// Rule, kind and weapon names are set before that, so the result can still be described.
CTrainingProof::CTrainingProof(Rule rule, const QDate& stichtag, const QList<long>& weapons,
                               const CWeaponCatalog& catalog, const SOptions& options)
    : m_weapons(weapons), m_catalog(catalog)
{
    m_result.rule = rule;
    m_result.kind = options.kind;
    m_result.bEinzeln = options.bEinzeln;
    for (long n : weapons) {
        // Names only the weapons that can count for this kind. A weapon whose kind the catalog
        // does not know is left out, even for AlleWaffen.
        const auto kind = catalog.KindOf(n);
        if (kind && (options.kind == AlleWaffen ||
                     *kind == (options.kind == Kurzwaffen ? CWeapons::Kurzwaffe : CWeapons::Langwaffe)))
            m_result.weapons << catalog.Name(n);
    }
    m_result.stichtag = stichtag;
    if (!stichtag.isValid())
        return;
    m_result.first = PeriodFirst(rule, stichtag);
    m_result.last = PeriodLast(stichtag);
    const int nPeriods = MonthsOf(rule) / MonthsPerPeriod(rule);
    for (int i = 0; i < nPeriods; ++i) {
        SPeriod period;
        // Each period starts on the first of a month, so one day before the next start is the true
        // month end, whatever its length. For Besitz and a Stichtag of 15.05.2024 the first period
        // runs from 01.05.2022 to 31.07.2022.
        period.first = m_result.first.addMonths(i * MonthsPerPeriod(rule));
        period.last = period.first.addMonths(MonthsPerPeriod(rule)).addDays(-1);
        m_result.periods.push_back(period);
    }
    // One flag per day with both ends included, hence the + 1: 01.05.2023 to 30.04.2024 is 365
    // days apart but needs 366 flags.
    m_days.assign(size_t(m_result.first.daysTo(m_result.last) + 1), false);
}

// A negative shot count makes the sheet fail whatever its result, since the result is looked at
// only when the count is exactly 0.
bool CTrainingProof::Counts(const SEntryRow::SSheet& sheet, const QList<long>& weapons)
{
    if (!sheet.bPresent || !weapons.contains(sheet.nWaffe))
        return false;
    // A typed shot count decides; only a sheet without one is judged by its result.
    return sheet.nSchusszahl > 0 || (sheet.nSchusszahl == 0 && sheet.nErgebnis > 0);
}

bool CTrainingProof::Counts(const SEntryRow::SSheet& sheet, const QList<long>& weapons,
                            const CWeaponCatalog& catalog, Kind kind)
{
    if (!Counts(sheet, weapons))
        return false;
    if (kind == AlleWaffen)
        return true;
    // A weapon of unknown kind equals neither side, so it counts for AlleWaffen only.
    return catalog.KindOf(sheet.nWaffe) == (kind == Kurzwaffen ? CWeapons::Kurzwaffe : CWeapons::Langwaffe);
}

// Joins the ticked weapons of the fixed list with the shooter's own. A fixed number without a
// known kind or given twice is dropped; an own weapon is taken by its permit flag alone.
QList<long> CTrainingProof::PermitBound(const QList<long>& fixedWeapons, const QList<CWeapons::SWeapon>& own)
{
    QList<long> weapons;
    for (long n : fixedWeapons) {
        if (CWeaponCatalog::FixedKind(n) && !weapons.contains(n))
            weapons << n;
    }
    for (const CWeapons::SWeapon& weapon : own) {
        if (weapon.bErlaubnispflichtig)
            weapons << weapon.nNummer;
    }
    return weapons;
}

// Returns true when the entry was listed as a training, even if it added nothing to the totals
// because its day had already counted. On false the result is unchanged.
bool CTrainingProof::Add(const SEntryRow& row)
{
    // These bounds also protect the indexes further down: a date that passes them falls within
    // both m_days and the periods.
    if (m_result.periods.empty() || !row.datum.isValid() || row.datum < m_result.first ||
        row.datum > m_result.last)
        return false;

    STraining training;
    long counted[3] = {0, 0, 0}; // the weapons named so far, each once
    int nCounted = 0;
    for (const SEntryRow::SSheet& sheet : row.sheets) {
        if (!Counts(sheet, m_weapons, m_catalog, m_result.kind))
            continue;
        // Only the filled part is searched, as the unused slots hold 0 and would match a weapon of
        // that number. The array has room for three different weapons per entry.
        if (std::find(counted, counted + nCounted, sheet.nWaffe) == counted + nCounted) {
            counted[nCounted++] = sheet.nWaffe;
            const QString separator = QStringLiteral(", ");
            training.strWaffe +=
                (training.strWaffe.isEmpty() ? QString() : separator) + m_catalog.Name(sheet.nWaffe);
            const QString kaliber = m_catalog.Kaliber(sheet.nWaffe).trimmed();
            // The list is split so that whole calibres are compared; a plain text search would
            // take a short calibre for present when it is merely part of a longer one.
            if (!kaliber.isEmpty() && !training.strKaliber.split(separator).contains(kaliber))
                training.strKaliber += (training.strKaliber.isEmpty() ? QString() : separator) + kaliber;
        }
        // Outside the check for a new weapon on purpose: two sheets shot with the same weapon name
        // it once, but both add their shots and results.
        training.nSchusszahl += sheet.nSchusszahl;
        training.nErgebnis += sheet.nErgebnis;
    }
    if (nCounted == 0)
        return false;
    training.nID = row.nID;
    training.datum = row.datum;
    training.strAnlage = row.strAnlage;
    training.strVeranstaltung = row.strVeranstaltung;
    training.strDisziplin = row.strDisziplin;

    const int nMonth = MonthsBetween(m_result.first, row.datum);
    // For Besitz starting on 01.05.2022, an entry of 10.12.2022 lies in month 7, and 7 / 3 = 2
    // picks the third period, November to January.
    SPeriod& period = m_result.periods[size_t(nMonth / MonthsPerPeriod(m_result.rule))];
    const auto nDay = size_t(m_result.first.daysTo(row.datum));
    const bool bNewDay = !m_days[nDay];
    if (bNewDay) {
        m_days[nDay] = true;
        ++period.nDays;
        ++m_result.nDays;
    }
    // A second entry on a day is listed, but adds a training only when each entry counts for itself.
    if (bNewDay || m_result.bEinzeln) {
        // Only the step from 0 to 1 fills a period, so m_nFilled counts each period once however
        // many trainings follow.
        if (period.nTrainings++ == 0)
            ++m_nFilled;
        ++m_result.nTrainings;
        // For Erwerb the month runs from 0 to 11, so all its trainings land in the older half and
        // only the total is used for the verdict.
        if (nMonth < 12)
            ++m_result.nOlderHalf;
        else
            ++m_result.nNewerHalf;
    }
    m_result.trainings.push_back(std::move(training));

    // Worked out again after each entry, so the result is current at any time. Either way
    // suffices: for Besitz, 5 and 20 trainings miss the 6 per half, but still pass if all 8
    // quarters are filled.
    m_result.bEveryPeriod = m_nFilled == int(m_result.periods.size());
    m_result.bEnoughTrainings = m_result.rule == Erwerb
                                    ? m_result.nTrainings >= 18
                                    : m_result.nOlderHalf >= 6 && m_result.nNewerHalf >= 6;
    m_result.bErfuellt = m_result.bEveryPeriod || m_result.bEnoughTrainings;
    return true;
}

// The trainings stay in the order of the rows given; unlike ReadOf, nothing is sorted here.
CTrainingProof::SResult CTrainingProof::Check(Rule rule, const QDate& stichtag, const QList<long>& weapons,
                                              const std::vector<SEntryRow>& rows,
                                              const CWeaponCatalog& catalog, const SOptions& options)
{
    CTrainingProof proof(rule, stichtag, weapons, catalog, options);
    for (const SEntryRow& row : rows)
        proof.Add(row);
    return proof.Result();
}

CTrainingProof::SResult CTrainingProof::Read(Rule rule, const QDate& stichtag,
                                             const QList<long>& fixedWeapons, const QString& path,
                                             const SOptions& options)
{
    const Kind kinds[] = {options.kind};
    // ReadOf returns one result per kind asked for, even for an invalid Stichtag, so front() has
    // something to take.
    return ReadOf(rule, stichtag, fixedWeapons, path, options.bEinzeln, kinds).front();
}

std::vector<CTrainingProof::SResult> CTrainingProof::ReadKinds(Rule rule, const QDate& stichtag,
                                                               const QList<long>& fixedWeapons,
                                                               const QString& path, bool bEinzeln)
{
    // The results come back in this order, so callers that go by position depend on it.
    const Kind kinds[] = {AlleWaffen, Kurzwaffen, Langwaffen};
    return ReadOf(rule, stichtag, fixedWeapons, path, bEinzeln, kinds);
}

std::vector<CTrainingProof::SResult> CTrainingProof::ReadOf(Rule rule, const QDate& stichtag,
                                                            const QList<long>& fixedWeapons,
                                                            const QString& path, bool bEinzeln,
                                                            std::span<const Kind> kinds)
{
    // The own weapons come from the file the entries come from, read once for every kind; without a day
    // there is nothing to read at all.
    const QList<CWeapons::SWeapon> own =
        stichtag.isValid() ? CWeapons::List(CLogbookFile::NamedOrDefault(path)) : QList<CWeapons::SWeapon>();
    const CWeaponCatalog catalog(own);
    const QList<long> weapons = PermitBound(fixedWeapons, own);
    std::vector<CTrainingProof> proofs;
    for (Kind kind : kinds)
        proofs.emplace_back(rule, stichtag, weapons, catalog, SOptions{kind, bEinzeln});
    std::vector<SResult> results;
    if (stichtag.isValid()) {
        CEntryRowReader::SFilter filter;
        // Only the period's entries are read; Add would pass over the others anyway.
        CDateRange range;
        // All proofs share rule and Stichtag, so the first one's period stands for all. Should the
        // text not parse, the filter stays without this range and Add does the sorting out.
        if (range.Parse(Day(proofs.front().Result().first) + u'-' + Day(proofs.front().Result().last)))
            filter.range = range;
        // Read in the order of the keys, which spares the engine sorting every sheet row; only the list
        // of trainings needs the order of the days.
        CEntryRowReader::Read(
            filter,
            [&proofs](const SEntryRow& row) {
                for (CTrainingProof& proof : proofs)
                    proof.Add(row);
                return true;
            },
            path, CEntryRowReader::ByKey);
    }
    for (CTrainingProof& proof : proofs) {
        // The number breaks ties between entries of one day, which keeps their order the same from
        // one run to the next.
        std::sort(proof.m_result.trainings.begin(), proof.m_result.trainings.end(),
                  [](const STraining& a, const STraining& b) {
                      return a.datum != b.datum ? a.datum < b.datum : a.nID < b.nID;
                  });
        results.push_back(std::move(proof.m_result));
    }
    return results;
}

QDate CTrainingProof::PeriodFirst(Rule rule, const QDate& stichtag)
{
    if (!stichtag.isValid())
        return {};
    // Going to the first of the month before stepping back makes the day of the Stichtag
    // irrelevant: any day in May 2024 gives 01.05.2023 for Erwerb.
    return QDate(stichtag.year(), stichtag.month(), 1).addMonths(-MonthsOf(rule));
}

QDate CTrainingProof::PeriodLast(const QDate& stichtag)
{
    if (!stichtag.isValid())
        return {};
    // The month of the Stichtag itself never belongs to the period. A Stichtag in January ends it
    // on 31 December of the year before.
    return QDate(stichtag.year(), stichtag.month(), 1).addDays(-1);
}

// Needs two-digit day and month, so "1.5.2024" gives an invalid date. "31.02.2024" fits the
// pattern but fails as a calendar day.
QDate CTrainingProof::ParseDay(const QString& text)
{
    static const QRegularExpression s_day(QStringLiteral("^(\\d{2})\\.(\\d{2})\\.(\\d{4})$"));
    const QRegularExpressionMatch match = s_day.match(text);
    if (!match.hasMatch())
        return {};
    const QDate day(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    // The years every date form of the program takes; 15.01.0001 is a typing error, not a day to prove.
    return day.isValid() && day.year() >= CDateRange::kFirstYear && day.year() <= CDateRange::kLastYear
               ? day
               : QDate();
}

QString CTrainingProof::RuleName(Rule rule)
{
    return rule == Erwerb ? QStringLiteral("Erwerb") : QStringLiteral("Besitz");
}

QString CTrainingProof::RuleSummary(Rule rule)
{
    return rule == Erwerb
               ? QStringLiteral("Erwerb (12/18): 12 Monate, jeden Monat ein Training oder 18 "
                                "Trainings")
               : QStringLiteral("Besitz: 24 Monate, jedes Quartal ein Training oder 6 Trainings je "
                                "12 Monate");
}

// The numbers and conditions are written out by hand, so a change to Counts, Add or the month
// functions has to be repeated here and in RuleSummary.
QString CTrainingProof::RulesText()
{
    return QStringLiteral(
        "Erwerb (Regel 12/18): In den 12 Kalendermonaten vor dem Monat des Stichtags mindestens ein "
        "Training mit einer erlaubnispflichtigen Waffe in jedem dieser 12 Monate oder mindestens 18 "
        "Trainings insgesamt.\n"
        "Besitz: In den 24 Kalendermonaten vor dem Monat des Stichtags mindestens ein Training in jedem "
        "Quartal (je 3 Monate, vom Stichtag aus zurückgezählt) oder mindestens 6 Trainings in jedem der "
        "beiden 12-Monats-Zeiträume.\n"
        "Gezählt wird jeder Eintrag mit Datum, bei dem mindestens ein Blatt eine erlaubnispflichtige Waffe "
        "und eine Schusszahl über 0 hat (ein Blatt ohne Schusszahl: ein Ergebnis über 0); beim Nachweis "
        "für Kurzwaffen oder für Langwaffen nur ein Blatt mit einer Waffe dieser Art. Ein Eintrag zählt "
        "einmal, gleich wie viele seiner Blätter zählen. Gezählt werden Schießtage: mehrere Einträge an "
        "einem Tag sind ein Training, für die Monate und Quartale wie für die Gesamtzahl (18 bzw. 6 und "
        "6). Ist \"Mehrere Einträge an einem Tag einzeln zählen\" gewählt, zählt für die Gesamtzahl "
        "jeder Eintrag für sich.\n"
        "Erlaubnispflichtig sind die angekreuzten Waffen der festen Liste und die eigenen Waffen, die als "
        "erlaubnispflichtig eingetragen sind. Luftgewehr, Luftpistole (bis 7,5 Joule) und Armbrust sind "
        "erlaubnisfrei und zählen nur, wenn sie als erlaubnispflichtig angekreuzt sind.");
}

QString CTrainingProof::KindName(Kind kind)
{
    switch (kind) {
    case Kurzwaffen:
        return QStringLiteral("Kurzwaffen");
    case Langwaffen:
        return QStringLiteral("Langwaffen");
    case AlleWaffen:
        break;
    }
    // Reached for AlleWaffen and also for a value outside the enumeration, so the name is never
    // empty; KindVerdictText relies on that.
    return QStringLiteral("alle erlaubnispflichtigen Waffen");
}

QString CTrainingProof::CountingText(bool bEinzeln)
{
    return bEinzeln ? QStringLiteral("Gezählt wurde jeder Eintrag für sich, auch mehrere an einem Tag.")
                    : QStringLiteral("Gezählt wurden Schießtage: mehrere Einträge an einem Tag sind ein "
                                     "Training.");
}

// The year is given once when both ends share it: "Februar bis April 2024", but "November 2023 bis
// Januar 2024". An Erwerb period is a single month, such as "Mai 2023".
QString CTrainingProof::PeriodName(Rule rule, const SPeriod& period)
{
    if (rule == Erwerb)
        return MonthName(period.first) + u' ' + QString::number(period.first.year());
    if (period.first.year() == period.last.year())
        return QStringLiteral("%1 bis %2 %3")
            .arg(MonthName(period.first), MonthName(period.last))
            .arg(period.last.year());
    return QStringLiteral("%1 %2 bis %3 %4")
        .arg(MonthName(period.first))
        .arg(period.first.year())
        .arg(MonthName(period.last))
        .arg(period.last.year());
}

// The two numbers differ only when entries count singly: three entries on one day give "3
// Trainings an 1 Tag".
QString CTrainingProof::CountText(int nTrainings, int nDays)
{
    if (nTrainings == 0)
        return QStringLiteral("0 Trainings");
    return QStringLiteral("%1 %2 an %3 %4")
        .arg(nTrainings)
        .arg(nTrainings == 1 ? QStringLiteral("Training") : QStringLiteral("Trainings"))
        .arg(nDays)
        .arg(nDays == 1 ? QStringLiteral("Tag") : QStringLiteral("Tagen"));
}

QString CTrainingProof::PeriodLine(Rule rule, const SPeriod& period)
{
    return PeriodName(rule, period) + QStringLiteral(": ") + CountText(period.nTrainings, period.nDays);
}

QString CTrainingProof::VerdictWord(const SResult& result)
{
    return result.bErfuellt ? QStringLiteral("erfüllt") : QStringLiteral("nicht erfüllt");
}

QStringList CTrainingProof::CountsLines(const SResult& result)
{
    const bool bErwerb = result.rule == Erwerb;
    QStringList lines;
    const int nWith = int(result.periods.size() - result.Missing().size());
    QString counts = QStringLiteral("%1; %2 von %3 %4 mit Training")
                         .arg(CountText(result.nTrainings, result.nDays))
                         .arg(nWith)
                         .arg(result.periods.size())
                         .arg(bErwerb ? QStringLiteral("Monaten") : QStringLiteral("Quartalen"));
    // Only Besitz sets a minimum for each 12 months; Erwerb covers just one such span.
    if (!bErwerb)
        counts += QStringLiteral("; erste 12 Monate: %1, zweite 12 Monate: %2")
                      .arg(result.nOlderHalf)
                      .arg(result.nNewerHalf);
    lines << counts + u'.';
    QStringList missing;
    for (const SPeriod& period : result.Missing())
        missing << PeriodName(result.rule, period);
    if (!missing.isEmpty())
        lines << QStringLiteral("Ohne Training: %1.").arg(missing.join(QStringLiteral(", ")));
    return lines;
}

QString CTrainingProof::KindVerdictText(const SResult& result)
{
    // Empty here, where VerdictText gives a message instead.
    if (!result.stichtag.isValid())
        return {};
    QString kind = KindName(result.kind);
    // Changes only "alle ...", which starts the line here but stands inside a sentence in
    // VerdictText; the other names are capitalised already.
    kind[0] = kind[0].toUpper();
    return (QStringList{QStringLiteral("%1: %2").arg(kind, VerdictWord(result))} + CountsLines(result))
        .join(u'\n');
}

QString CTrainingProof::VerdictText(const SResult& result)
{
    if (!result.stichtag.isValid())
        return QStringLiteral("Kein gültiger Stichtag: bitte als TT.MM.JJJJ angeben.");
    QStringList lines;
    lines << QStringLiteral("%1: %2").arg(RuleSummary(result.rule), VerdictWord(result));
    lines << QStringLiteral("Waffen: %1. Zeitraum %2 bis %3 (Stichtag %4)")
                 .arg(KindName(result.kind), Day(result.first), Day(result.last), Day(result.stichtag));
    lines << CountsLines(result);
    lines << CountingText(result.bEinzeln);
    return lines.join(u'\n');
}

QList<long> CTrainingProof::DefaultWeapons()
{
    const QStringList names = CItemNames::Lines(CItemNames::Waffe);
    QList<long> weapons;
    // A weapon's number is its position in the list of names. The spelling must match that list
    // exactly, as indexOf gives -1 for a name it does not find.
    for (const char* name : {"Kleinkaliber frei", "Kleinkaliber standard", "Zimmerstutzen"})
        weapons << long(names.indexOf(QString::fromUtf8(name)));
    return weapons;
}
