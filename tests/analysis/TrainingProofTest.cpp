/*
 * Checks the verdict on a shooter's training, first on rows built by hand and then on entries
 * stored in a temporary log book. Small builders make the rows, CTrainingProof::Check turns them
 * into a result, and tables of cases say which verdict, totals, missing periods and wording must
 * come out. Read and ReadKinds have to reach the same results from a file, so they share KindCases
 * and ExpectKind with the tests that call Check. Entries can be counted by shooting day or each
 * for itself, and the main table runs in both readings. The last test saves settings and loads
 * them again.
 */
#include "analysis/TrainingProof.h"
#include "analysis/ProofSettings.h"
#include "logbook/Weapons.h"
#include "support/PistolAndRifle.h"
#include "support/TempLogbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The item numbers of the [Waffe] list.
constexpr long kLuftgewehr = 1;
// The default weapons are the numbers 2, 3 and 4. The air rifle, air pistol and crossbow (1, 5 and
// 6) do not count unless a test passes their number in the list of weapons.
constexpr long kKKFrei = 2;
constexpr long kKKStandard = 3;
constexpr long kZimmerstutzen = 4;
constexpr long kLuftpistole = 5;
constexpr long kArmbrust = 6;

// One sheet in short form. The cases fill it by position, so {kKKFrei, 30, 2800} means weapon 2,
// 30 shots, result 2800; changing the order of the fields would silently change every case.
struct SSheetValues
{
    long nWaffe;
    long nSchusszahl;
    long nErgebnis;
};

// Builds an entry whose sheets are filled from the front in the order given; without a list it has
// one free-rifle sheet that counts. The list must not be longer than row.sheets, because the index
// runs on without a check.
SEntryRow Entry(const QDate& datum, std::initializer_list<SSheetValues> sheets = {{kKKFrei, 30, 2800}})
{
    // The counter is shared by all tests of the program run, so each row gets its own ID, but
    // which one depends on what ran before. A test must compare with row.nID and not with a fixed
    // number.
    static long s_nID = 0;
    SEntryRow row;
    row.nID = ++s_nID;
    row.datum = datum;
    row.strVeranstaltung = QStringLiteral("Training");
    row.strAnlage = QStringLiteral("Schützenhaus");
    row.strDisziplin = QStringLiteral("KK 3x20");
    size_t i = 0;
    for (const SSheetValues& values : sheets) {
        SEntryRow::SSheet& sheet = row.sheets[i++];
        sheet.bPresent = true;
        sheet.nWaffe = values.nWaffe;
        sheet.nSchusszahl = values.nSchusszahl;
        sheet.nErgebnis = values.nErgebnis;
    }
    return row;
}

// One training on the 15th of each month from (year, month) on, n months long.
std::vector<SEntryRow> Monthly(int year, int month, int n, long nWaffe = kKKFrei)
{
    std::vector<SEntryRow> rows;
    // The 15th exists in every month, so addMonths never has to shorten the day. Monthly(2023, 6,
    // 12) runs from 15.06.2023 to 15.05.2024 and so puts one entry into each month of the Erwerb
    // period of kJune15.
    for (int i = 0; i < n; ++i)
        rows.push_back(Entry(QDate(year, month, 15).addMonths(i), {{nWaffe, 40, 3600}}));
    return rows;
}

// Puts the parts one after another without sorting, so a case can hand Check rows that are out of
// date order, such as the 31.01.2023 that follows a whole year of later entries.
std::vector<SEntryRow> Join(std::initializer_list<std::vector<SEntryRow>> parts)
{
    std::vector<SEntryRow> rows;
    for (const auto& part : parts)
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// n trainings on the given day.
std::vector<SEntryRow> Times(int n, const QDate& day)
{
    // The entries share the day but each has its own ID, which is what separates the two readings:
    // Times(6, day) is one training by shooting days and six when each entry counts.
    std::vector<SEntryRow> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(Entry(day));
    return rows;
}

// One line of the verdict table. bErfuellt, nTrainings and halves hold for counting by shooting
// days; the fields at the end replace them in the other reading, and a case that leaves them out
// expects the same in both.
struct SProofCase
{
    const char* what;
    CTrainingProof::Rule rule;
    QDate stichtag;
    std::vector<SEntryRow> rows;
    bool bErfuellt;
    // By shooting days the number of trainings is the number of days, so this equals nDays in
    // every case of the table. Only nEntries can differ from it.
    int nTrainings;
    int nDays;
    // The names stand in the order of the periods, oldest first, since the whole list is compared.
    // Periods stay missing in both readings, so there is no second list.
    QStringList missing;
    const char* halves = nullptr; // Besitz: the counts of the two 12-month halves as the verdict says them
    // When several entries share a day, what changes if each entry counts for itself: the entries, the
    // verdict and the halves (-1 and nullptr: as above).
    int nEntries = -1;
    // An int and not a bool because it has three states: -1 takes bErfuellt, 0 expects not met and
    // anything else expects met.
    int nErfuelltEinzeln = -1;
    const char* halvesEinzeln = nullptr;
};

const QDate kJune15(2024, 6, 15); // Erwerb: 01.06.2023 to 31.05.2024; Besitz: from 01.06.2022

// The table covers two ways to meet each rule. For Erwerb either every month is filled or there
// are enough trainings: 18 meet it with nine months empty, while 17 with one empty month do not.
// For Besitz either every quarter is filled or both 12-month halves have enough: 6 and 6 pass with
// an empty quarter, 5 and 7 do not.
std::vector<SProofCase> Cases()
{
    using enum CTrainingProof::Rule;
    const QStringList noneMissing;
    // The 17 entries of the second case are 5 from June to October, 6 from December to May and 6
    // on 20.01.2024, on 5 + 6 + 1 = 12 days. In the Besitz case with 4 and 6 days, the first half
    // has three entries on 01.06.2022 and three on other days, so it rises from 4 to 6 when each
    // entry counts, and the verdict turns to met.
    return {
        {"one training in each of the 12 months", Erwerb, kJune15, Monthly(2023, 6, 12), true, 12, 12,
         noneMissing},
        {"11 months, 17 entries on 12 days, November empty",
         Erwerb,
         kJune15,
         Join({Monthly(2023, 6, 5), Monthly(2023, 12, 6), Times(6, QDate(2024, 1, 20))}),
         false,
         12,
         12,
         {QStringLiteral("November 2023")},
         nullptr,
         17},
        {"18 entries on three days: met only when each entry counts",
         Erwerb,
         kJune15,
         Join({Times(6, QDate(2023, 7, 1)), Times(6, QDate(2023, 8, 2)), Times(6, QDate(2023, 9, 3))}),
         false,
         3,
         3,
         {QStringLiteral("Juni 2023"), QStringLiteral("Oktober 2023"), QStringLiteral("November 2023"),
          QStringLiteral("Dezember 2023"), QStringLiteral("Januar 2024"), QStringLiteral("Februar 2024"),
          QStringLiteral("März 2024"), QStringLiteral("April 2024"), QStringLiteral("Mai 2024")},
         nullptr,
         18,
         true},
        {"a month with air-rifle training only",
         Erwerb,
         kJune15,
         Join({Monthly(2023, 6, 3), Monthly(2023, 9, 1, kLuftgewehr), Monthly(2023, 10, 8)}),
         false,
         11,
         11,
         {QStringLiteral("September 2023")}},
        {"shots 0 and result 0 fill no month",
         Erwerb,
         kJune15,
         Join({Monthly(2023, 6, 11), {Entry(QDate(2024, 5, 2), {{kKKFrei, 0, 0}})}}),
         false,
         11,
         11,
         {QStringLiteral("Mai 2024")}},
        {"the period's first and last day count, the days beside them and the reference day do not",
         Erwerb,
         kJune15,
         {Entry(QDate(2023, 5, 31)), Entry(QDate(2023, 6, 1)), Entry(QDate(2024, 5, 31)),
          Entry(QDate(2024, 6, 1)), Entry(QDate(2024, 6, 15))},
         false,
         2,
         2,
         {QStringLiteral("Juli 2023"), QStringLiteral("August 2023"), QStringLiteral("September 2023"),
          QStringLiteral("Oktober 2023"), QStringLiteral("November 2023"), QStringLiteral("Dezember 2023"),
          QStringLiteral("Januar 2024"), QStringLiteral("Februar 2024"), QStringLiteral("März 2024"),
          QStringLiteral("April 2024")}},
        {"29 February as reference day: the period ends with January", Erwerb, QDate(2024, 2, 29),
         Join({Monthly(2023, 2, 12), {Entry(QDate(2024, 2, 29)), Entry(QDate(2023, 1, 31))}}), true, 12, 12,
         noneMissing},
        {"a training on 29 February fills February", Erwerb, QDate(2024, 3, 1),
         Join({Monthly(2023, 3, 11), {Entry(QDate(2024, 2, 29))}}), true, 12, 12, noneMissing},
        {"five entries on two days: two trainings, or five when each counts",
         Erwerb,
         kJune15,
         Join({Times(3, QDate(2024, 2, 10)), Times(2, QDate(2024, 2, 11))}),
         false,
         2,
         2,
         {QStringLiteral("Juni 2023"), QStringLiteral("Juli 2023"), QStringLiteral("August 2023"),
          QStringLiteral("September 2023"), QStringLiteral("Oktober 2023"), QStringLiteral("November 2023"),
          QStringLiteral("Dezember 2023"), QStringLiteral("Januar 2024"), QStringLiteral("März 2024"),
          QStringLiteral("April 2024"), QStringLiteral("Mai 2024")},
         nullptr,
         5},
        {"Besitz: one training in each quarter, each on a quarter's last day",
         Besitz,
         kJune15,
         {Entry(QDate(2022, 8, 31)), Entry(QDate(2022, 11, 30)), Entry(QDate(2023, 2, 28)),
          Entry(QDate(2023, 5, 31)), Entry(QDate(2023, 8, 31)), Entry(QDate(2023, 11, 30)),
          Entry(QDate(2024, 2, 29)), Entry(QDate(2024, 5, 31))},
         true,
         8,
         8,
         noneMissing},
        {"Besitz: one empty quarter, 4 and 6 days, but 6 and 6 entries",
         Besitz,
         kJune15,
         Join({Times(3, QDate(2022, 6, 1)),
               {Entry(QDate(2022, 10, 15)), Entry(QDate(2023, 1, 15))},
               {Entry(QDate(2023, 5, 31))},
               Monthly(2023, 9, 2),
               Monthly(2023, 12, 2),
               Monthly(2024, 4, 2)}),
         false,
         10,
         10,
         {QStringLiteral("Juni bis August 2023")},
         "erste 12 Monate: 4, zweite 12 Monate: 6",
         12,
         true,
         "erste 12 Monate: 6, zweite 12 Monate: 6"},
        {"Besitz: 5 and 7 with an empty quarter",
         Besitz,
         kJune15,
         Join({Monthly(2022, 6, 1), Monthly(2022, 9, 1), Monthly(2022, 12, 3), Monthly(2023, 6, 4),
               Monthly(2023, 12, 1), Monthly(2024, 4, 2)}),
         false,
         12,
         12,
         {QStringLiteral("März bis Mai 2023")},
         "erste 12 Monate: 5, zweite 12 Monate: 7"},
        {"Besitz: 5 and 7 with every quarter filled", Besitz, kJune15,
         Join({Monthly(2022, 6, 1), Monthly(2022, 9, 1), Monthly(2022, 12, 1), Monthly(2023, 3, 2),
               Monthly(2023, 6, 4), Monthly(2023, 12, 1), Monthly(2024, 4, 2)}),
         true, 12, 12, noneMissing},
        {"Besitz: the first day of the 24 months counts, the day before does not",
         Besitz,
         kJune15,
         {Entry(QDate(2022, 5, 31)), Entry(QDate(2022, 6, 1))},
         false,
         1,
         1,
         {QStringLiteral("September bis November 2022"), QStringLiteral("Dezember 2022 bis Februar 2023"),
          QStringLiteral("März bis Mai 2023"), QStringLiteral("Juni bis August 2023"),
          QStringLiteral("September bis November 2023"), QStringLiteral("Dezember 2023 bis Februar 2024"),
          QStringLiteral("März bis Mai 2024")}},
    };
}

// Every case in both readings: by shooting days (the default) and each entry for itself.
TEST(TrainingProofTest, VerdictCountsAndMissingPeriodsFollowTheRules)
{
    for (const SProofCase& c : Cases()) {
        // Cases without shared days leave nEntries at -1, since there each entry is a day of its
        // own and both totals agree.
        const int nEntries = c.nEntries < 0 ? c.nTrainings : c.nEntries;
        for (const bool bEinzeln : {false, true}) {
            const std::string what = std::string(c.what) + (bEinzeln ? " (einzeln)" : " (Schießtage)");
            // The empty braces stand for a catalogue without own weapons, so only the fixed list
            // plays a part here. Kinds of weapon have tests of their own further down.
            const CTrainingProof::SResult result =
                CTrainingProof::Check(c.rule, c.stichtag, CTrainingProof::DefaultWeapons(), c.rows, {},
                                      {CTrainingProof::AlleWaffen, bEinzeln});
            // The 18 entries on three days show why this is needed: bErfuellt is false for 3
            // trainings, but nErfuelltEinzeln is true for 18.
            const bool bErfuellt =
                bEinzeln && c.nErfuelltEinzeln >= 0 ? c.nErfuelltEinzeln != 0 : c.bErfuellt;
            EXPECT_EQ(result.bErfuellt, bErfuellt) << what;
            EXPECT_EQ(result.nTrainings, bEinzeln ? nEntries : c.nTrainings) << what;
            // Every entry that counts is listed, whichever way the totals are counted.
            EXPECT_EQ(int(result.trainings.size()), nEntries) << what;
            // The number of days must not move with the reading, so it is compared with the same
            // value in both rounds.
            EXPECT_EQ(result.nDays, c.nDays) << what;
            QStringList missing;
            // A verdict that is met can still have missing periods: with 18 entries counted one by
            // one nine months stay empty, and Missing must go on naming them.
            for (const auto& period : result.Missing())
                missing << CTrainingProof::PeriodName(c.rule, period);
            EXPECT_EQ(missing, c.missing) << what;
            // The missing periods and the way of counting are named in the verdict the user reads.
            const QString text = CTrainingProof::VerdictText(result);
            // The text is checked for its parts and not as a whole, so its wording can change as
            // long as the verdict, the way of counting, the missing periods and the halves can be
            // read from it.
            EXPECT_TRUE(text.contains(CTrainingProof::VerdictWord(result))) << what;
            EXPECT_TRUE(text.contains(CTrainingProof::CountingText(bEinzeln))) << what;
            for (const QString& name : c.missing)
                EXPECT_TRUE(text.contains(name)) << what << ": " << name.toStdString();
            // A null here means that the case says nothing about the halves, which is so for each
            // Erwerb case and for the Besitz cases decided by their quarters or by a single
            // training.
            const char* halves = bEinzeln && c.halvesEinzeln ? c.halvesEinzeln : c.halves;
            if (halves) {
                EXPECT_TRUE(text.contains(QString::fromUtf8(halves))) << what << ":\n" << text.toStdString();
            }
        }
    }
}

// Only the month of the reference day matters: the 1st, 15th and 30th of June 2024 all give
// 01.06.2023 to 31.05.2024. The reference month itself is left out even when the day is its last,
// as with 29.02.2024.
TEST(TrainingProofTest, PeriodsAreWholeCalendarMonthsBeforeTheReferenceMonth)
{
    using enum CTrainingProof::Rule;
    const struct
    {
        CTrainingProof::Rule rule;
        QDate stichtag;
        QDate first;
        QDate last;
    } cases[] = {
        {Erwerb, {2024, 6, 15}, {2023, 6, 1}, {2024, 5, 31}},
        {Erwerb, {2024, 6, 1}, {2023, 6, 1}, {2024, 5, 31}},
        {Erwerb, {2024, 6, 30}, {2023, 6, 1}, {2024, 5, 31}},
        {Erwerb, {2024, 2, 29}, {2023, 2, 1}, {2024, 1, 31}},
        {Erwerb, {2024, 3, 1}, {2023, 3, 1}, {2024, 2, 29}},
        {Erwerb, {2024, 1, 10}, {2023, 1, 1}, {2023, 12, 31}},
        {Besitz, {2024, 6, 15}, {2022, 6, 1}, {2024, 5, 31}},
        {Besitz, {2024, 2, 29}, {2022, 2, 1}, {2024, 1, 31}},
    };
    for (const auto& c : cases) {
        // No rows are needed, because the span and its periods come from the rule and the
        // reference day alone.
        const auto result = CTrainingProof::Check(c.rule, c.stichtag, CTrainingProof::DefaultWeapons(), {});
        EXPECT_EQ(result.first, c.first) << c.stichtag.toString().toStdString();
        EXPECT_EQ(result.last, c.last) << c.stichtag.toString().toStdString();
        // Erwerb splits 12 months into single months and Besitz 24 months into eight blocks of
        // three. These blocks start with the period's first month, so for June they run June to
        // August, September to November and so on, not by calendar quarters.
        ASSERT_EQ(result.periods.size(), c.rule == Erwerb ? 12u : 8u);
        // The periods tile the whole span without gap or overlap.
        QDate next = c.first;
        for (const auto& period : result.periods) {
            EXPECT_EQ(period.first, next);
            // Going to the next period's first day and one day back finds the month's end whatever
            // its length: 01.02.2024 plus a month is 01.03.2024, less a day 29.02.2024.
            EXPECT_EQ(period.first.addMonths(c.rule == Erwerb ? 1 : 3).addDays(-1), period.last);
            next = period.last.addDays(1);
        }
        // After the last period the next day must lie just past the span; otherwise the periods
        // would join up but end too early or too late.
        EXPECT_EQ(next, c.last.addDays(1));
        // With no entries at all neither rule may be met.
        EXPECT_FALSE(result.bErfuellt);
    }
}

// A sheet must be present, its weapon must be in the list, and it needs shots or a result. A
// result stands in for shots only when their number is 0: 0 shots with result 5 count, but -3
// shots with result 950 do not.
TEST(TrainingProofTest, ASheetCountsWithAPermitBoundWeaponAndShotsOrAResult)
{
    const struct
    {
        bool bPresent;
        long nWaffe;
        long nSchusszahl;
        long nErgebnis;
        bool bCounts;
    } cases[] = {
        {true, kKKFrei, 30, 0, true},         {true, kKKStandard, 1, 0, true},
        {true, kZimmerstutzen, 0, 5, true},   {true, kKKFrei, 0, 0, false},
        {true, kKKFrei, -3, 950, false},      {false, kKKFrei, 30, 2800, false},
        {true, kLuftgewehr, 40, 3900, false}, {true, kLuftpistole, 40, 3700, false},
        {true, kArmbrust, 30, 2900, false},   {true, 0, 30, 2800, false},
        {true, -1, 30, 2800, false},          {true, 99, 30, 2800, false},
    };
    for (const auto& c : cases) {
        SEntryRow::SSheet sheet;
        sheet.bPresent = c.bPresent;
        sheet.nWaffe = c.nWaffe;
        sheet.nSchusszahl = c.nSchusszahl;
        sheet.nErgebnis = c.nErgebnis;
        // The weapons 0, -1 and 99 are in no list and must be turned down like the air rifle,
        // without an error. The catalogue and the kind are left at their defaults here.
        EXPECT_EQ(CTrainingProof::Counts(sheet, CTrainingProof::DefaultWeapons()), c.bCounts)
            << "Waffe " << c.nWaffe << ", Schüsse " << c.nSchusszahl << ", Ergebnis " << c.nErgebnis;
    }
    // Ticked, the air rifle counts like any other.
    SEntryRow::SSheet luftgewehr;
    luftgewehr.bPresent = true;
    luftgewehr.nWaffe = kLuftgewehr;
    luftgewehr.nSchusszahl = 40;
    // The same weapon failed in the table above, so it is the list handed over that decides and
    // not the weapon itself.
    EXPECT_TRUE(CTrainingProof::Counts(luftgewehr, {kLuftgewehr}));
}

// Sheets that do not count leave no trace in the training: of the first entry 20 + 10 = 30 shots
// and 1900 + 950 = 2850 remain, and the air rifle's 40 shots and 3900 are left out.
TEST(TrainingProofTest, AnEntryCountsOnceWithTheSheetsThatCount)
{
    const SEntryRow row =
        Entry(QDate(2024, 1, 5), {{kKKFrei, 20, 1900}, {kLuftgewehr, 40, 3900}, {kZimmerstutzen, 10, 950}});
    // The second entry has two sheets with the same weapon. Its name must appear once, while the
    // shots add up to 20 + 20 = 40.
    const auto result =
        CTrainingProof::Check(CTrainingProof::Erwerb, kJune15, CTrainingProof::DefaultWeapons(),
                              {row, Entry(QDate(2024, 1, 6), {{kKKFrei, 20, 0}, {kKKFrei, 20, 0}})});
    // Stops the test here if the number is wrong, since front() and back() of an empty list have
    // no defined result.
    ASSERT_EQ(result.trainings.size(), 2u);
    const CTrainingProof::STraining& first = result.trainings.front();
    EXPECT_EQ(first.nID, row.nID);
    EXPECT_EQ(first.datum, QDate(2024, 1, 5));
    EXPECT_EQ(first.strWaffe, QStringLiteral("Kleinkaliber frei, Zimmerstutzen"));
    EXPECT_EQ(first.nSchusszahl, 30);
    EXPECT_EQ(first.nErgebnis, 2850);
    EXPECT_EQ(first.strAnlage, QStringLiteral("Schützenhaus"));
    EXPECT_EQ(result.trainings.back().strWaffe, QStringLiteral("Kleinkaliber frei"));
    EXPECT_EQ(result.trainings.back().nSchusszahl, 40);
    // The periods count from 0 with June 2023, so January is 7. Its two trainings lie on the 5th
    // and the 6th, two different days, and count as two by shooting days as well.
    EXPECT_EQ(result.periods[7].nTrainings, 2); // January 2024
    // An entry without a date lies in no period.
    const auto undated = CTrainingProof::Check(CTrainingProof::Erwerb, kJune15,
                                               CTrainingProof::DefaultWeapons(), {Entry(QDate())});
    // QDate() is an invalid date, so it must fall outside the span and not be taken for some early
    // day.
    EXPECT_EQ(undated.nTrainings, 0);
}

// The form is two digits, two digits and four digits with points between, and the day must exist.
// Whatever fails gives an invalid date, written {} in the table; 1900 and 9999 are the first and
// last years accepted.
TEST(TrainingProofTest, ReferenceDayIsReadStrictly)
{
    const struct
    {
        const char* text;
        QDate day;
    } cases[] = {
        {"15.06.2024", {2024, 6, 15}},
        {"29.02.2024", {2024, 2, 29}},
        {"29.02.2023", {}},
        {"31.04.2024", {}},
        {"1.6.2024", {}},
        {"15.06.24", {}},
        {"15-06-2024", {}},
        {" 15.06.2024", {}},
        {"", {}},
        {"15.13.2024", {}},
        {"00.06.2024", {}},
        // Only the years every date form takes: a day of the year 1 is a typing error.
        {"15.01.0001", {}},
        {"31.12.1899", {}},
        {"01.01.1900", {1900, 1, 1}},
        {"31.12.9999", {9999, 12, 31}},
    };
    // Two invalid QDate values compare equal, so good and bad texts can share one comparison.
    for (const auto& c : cases)
        EXPECT_EQ(CTrainingProof::ParseDay(QString::fromLatin1(c.text)), c.day) << c.text;
}

// The log book read through the program's reader gives the verdict the rows give.
TEST(TrainingProofTest, ReadTakesThePeriodsEntriesFromTheLogBook)
{
    CTempLogbook book;
    // A date is stored as the number of days since 30.12.1899, the zero day of OLE dates, with the
    // time of day as the fraction.
    const QDate base(1899, 12, 30);
    // Writes an entry and its one sheet. The fraction moves the time within the day: 0.5 is noon
    // and 0.9 is 21:36.
    const auto add = [&](const QDate& day, long nWaffe, long nShots, double fraction = 0.0) {
        const qint64 id = book.AddEntry(QStringLiteral("Training"), QStringLiteral("Halle"),
                                        QStringLiteral("KK"), double(base.daysTo(day)) + fraction);
        // The sheet's ID is ten times the entry's, so entry 3 gets sheet 30. No other column of
        // the row names the entry, so this number ties them together. The result is 0, which
        // leaves the shots to make the sheet count.
        book.Exec(
            QStringLiteral("INSERT INTO Disziplin (ID, Waffe, Schusszahl, Ergebnis) VALUES (?1, ?2, ?3, 0)"),
            {id * 10, qlonglong(nWaffe), qlonglong(nShots)});
        return id;
    };
    // The newest first, so that the list of trainings must be put in the order of the days.
    add(QDate(2024, 5, 31), kKKStandard, 30, 0.9); // late in the evening of the last day
    // Counts down from May 2024 to June 2023 and fills all 12 months.
    for (int i = 11; i >= 0; --i)
        add(QDate(2023, 6, 15).addMonths(i), kKKStandard, 30);
    add(QDate(2024, 6, 1), kKKStandard, 30);       // after the period
    add(QDate(2023, 5, 31), kKKStandard, 30, 0.5); // before it
    add(QDate(2023, 9, 1), kLuftgewehr, 40);
    const auto result =
        CTrainingProof::Read(CTrainingProof::Erwerb, kJune15, CTrainingProof::DefaultWeapons(), book.Path());
    EXPECT_TRUE(result.bErfuellt);
    // The 12 monthly entries and the one on the evening of 31.05.2024 make 13. The two days beside
    // the period and the air rifle on 01.09.2023 must not add to them.
    EXPECT_EQ(result.nTrainings, 13);
    ASSERT_FALSE(result.trainings.empty());
    EXPECT_EQ(result.trainings.front().datum, QDate(2023, 6, 15));
    // The time of 21:36 must be cut off and not rounded, or this entry would move to 01.06.2024
    // and drop out of the period.
    EXPECT_EQ(result.trainings.back().datum, QDate(2024, 5, 31));
    // Equal neighbours are allowed, since several entries may share a day.
    for (size_t i = 1; i < result.trainings.size(); ++i)
        EXPECT_LE(result.trainings[i - 1].datum, result.trainings[i].datum) << i;
}

// The pistol and the rifle of the proof's tests (see support/PistolAndRifle.h).
using PistolAndRifle::kRifleMonths;
using PistolAndRifle::Pistol;

// The pistol shoots on the 15th of all 12 months and the rifle on the 20th of some, so the two
// never share a day and their trainings simply add up.
std::vector<SEntryRow> PistolAndRifle(long nPistol)
{
    std::vector<SEntryRow> rows = Monthly(2023, 6, 12, nPistol);
    // Only the month is listed, so the year follows from the period June 2023 to May 2024: August
    // (8) belongs to 2023, February (2) to 2024.
    for (int month : kRifleMonths)
        rows.push_back(Entry(QDate(month >= 6 ? 2023 : 2024, month, 20), {{kKKFrei, 30, 2700}}));
    return rows;
}

// What one kind of weapon must give for the rows of PistolAndRifle. The same cases serve Check,
// Read and ReadKinds, so a change to the rows must be matched here once for all three.
struct SKindCase
{
    CTrainingProof::Kind kind;
    bool bErfuellt;
    int nTrainings;
    QStringList missing;
    QStringList weapons; // the permit-bound weapons the proof names
};

// The seven months without a rifle entry; the other five of the twelve are the trainings that
// Langwaffen expects.
const QStringList kRifleMissing{QStringLiteral("Juli 2023"),     QStringLiteral("September 2023"),
                                QStringLiteral("November 2023"), QStringLiteral("Januar 2024"),
                                QStringLiteral("März 2024"),     QStringLiteral("April 2024"),
                                QStringLiteral("Mai 2024")};

std::vector<SKindCase> KindCases()
{
    return {
        {CTrainingProof::Kurzwaffen, true, 12, {}, {QStringLiteral("Walther P99")}},
        {CTrainingProof::Langwaffen, false, 5, kRifleMissing, {QStringLiteral("Kleinkaliber frei")}},
        // The rifle's days are other days than the pistol's, so all weapons together have 17.
        {CTrainingProof::AlleWaffen,
         true,
         17,
         {},
         {QStringLiteral("Kleinkaliber frei"), QStringLiteral("Walther P99")}},
    };
}

// Compares one result with its case, wherever the result came from; where goes into the failure
// text so that the source can be told apart.
void ExpectKind(const CTrainingProof::SResult& result, const SKindCase& c, const std::string& where)
{
    const std::string what = where + ", " + CTrainingProof::KindName(c.kind).toStdString();
    EXPECT_EQ(result.kind, c.kind) << what;
    EXPECT_EQ(result.bErfuellt, c.bErfuellt) << what;
    EXPECT_EQ(result.nTrainings, c.nTrainings) << what;
    EXPECT_EQ(result.weapons, c.weapons) << what;
    QStringList missing;
    for (const auto& period : result.Missing())
        missing << CTrainingProof::PeriodName(result.rule, period);
    EXPECT_EQ(missing, c.missing) << what;
    const QString text = CTrainingProof::VerdictText(result);
    // The user must be able to read from the verdict which weapons it speaks about, so the kind
    // has to appear in it by name.
    EXPECT_TRUE(text.contains(QStringLiteral("Waffen: ") + CTrainingProof::KindName(c.kind))) << what;
    for (const QString& name : c.missing)
        EXPECT_TRUE(text.contains(name)) << what << ": " << name.toStdString();
}

// All three kinds work on the same rows and the same list of weapons, so the different totals of
// 12, 5 and 17 come from the kind alone.
TEST(TrainingProofTest, EachKindCountsOnlyItsOwnPermitBoundWeapons)
{
    const CWeaponCatalog catalog({Pistol()});
    // PermitBound puts the ticked weapons of the fixed list first and adds the own weapons that
    // are marked as needing a permit. Here that gives weapon 2 followed by the pistol's number,
    // though the pistol was not ticked.
    const QList<long> weapons = CTrainingProof::PermitBound({kKKFrei}, {Pistol()});
    EXPECT_EQ(weapons, (QList<long>{kKKFrei, Pistol().nNummer}));
    for (const SKindCase& c : KindCases()) {
        const auto result = CTrainingProof::Check(CTrainingProof::Erwerb, kJune15, weapons,
                                                  PistolAndRifle(Pistol().nNummer), catalog, {c.kind, false});
        ExpectKind(result, c, "rows");
        for (const auto& training : result.trainings) {
            const bool bPistol = training.strWaffe == QStringLiteral("Walther P99");
            EXPECT_TRUE(bPistol || training.strWaffe == QStringLiteral("Kleinkaliber frei"))
                << training.strWaffe.toStdString();
            // Only own weapons carry a calibre.
            EXPECT_EQ(training.strKaliber, bPistol ? QStringLiteral("9 mm Luger") : QString())
                << training.strWaffe.toStdString();
        }
    }
}

TEST(TrainingProofTest, ASheetCountsForTheKindOfItsWeapon)
{
    // Starts from the pistol and changes what matters: its own number, a long weapon, and no
    // permit needed. Weapon 8 is in the catalogue and still must not count for any kind.
    CWeapons::SWeapon freeRifle = Pistol();
    freeRifle.nNummer = 8;
    freeRifle.strName = QStringLiteral("Luftgewehr Feinwerk");
    freeRifle.eArt = CWeapons::Langwaffe;
    freeRifle.bErlaubnispflichtig = false;
    const QList<CWeapons::SWeapon> own{Pistol(), freeRifle};
    const CWeaponCatalog catalog(own);
    // The air pistol of the fixed list, ticked, is a handgun; an own weapon not marked never counts.
    const QList<long> weapons = CTrainingProof::PermitBound({kKKFrei, kLuftpistole, 99}, own);
    // In each line bAlle is true when bKurz or bLang is, since a weapon that counts is either a
    // handgun or a long weapon.
    const struct
    {
        long nWaffe;
        bool bAlle;
        bool bKurz;
        bool bLang;
    } cases[] = {
        {Pistol().nNummer, true, true, false}, {kLuftpistole, true, true, false},
        {kKKFrei, true, false, true},          {freeRifle.nNummer, false, false, false},
        {kLuftgewehr, false, false, false},    {99, false, false, false},
    };
    for (const auto& c : cases) {
        SEntryRow::SSheet sheet;
        sheet.bPresent = true;
        sheet.nWaffe = c.nWaffe;
        sheet.nSchusszahl = 30;
        EXPECT_EQ(CTrainingProof::Counts(sheet, weapons, catalog, CTrainingProof::AlleWaffen), c.bAlle)
            << c.nWaffe;
        EXPECT_EQ(CTrainingProof::Counts(sheet, weapons, catalog, CTrainingProof::Kurzwaffen), c.bKurz)
            << c.nWaffe;
        EXPECT_EQ(CTrainingProof::Counts(sheet, weapons, catalog, CTrainingProof::Langwaffen), c.bLang)
            << c.nWaffe;
        // Without shots and result the kind does not help.
        sheet.nSchusszahl = 0;
        // The result was not set for this sheet, so taking the shots away leaves nothing that
        // could make it count, not even for all weapons together.
        EXPECT_FALSE(CTrainingProof::Counts(sheet, weapons, catalog, CTrainingProof::AlleWaffen)) << c.nWaffe;
    }
}

// The own weapons come from the file the entries come from: the working folder's, or another one named.
TEST(TrainingProofTest, ReadTakesTheOwnWeaponsFromTheLogBook)
{
    CTempLogbook book;
    // Add gets no file name and writes to the log book of the working folder, so the book must be
    // made first. The entries below use the number it returns, not the one in Pistol().
    const long nPistol = CWeapons::Add(Pistol());
    const QDate base(1899, 12, 30);
    for (const SEntryRow& row : PistolAndRifle(nPistol)) {
        const qint64 id = book.AddEntry(row.strVeranstaltung, row.strAnlage, row.strDisziplin,
                                        double(base.daysTo(row.datum)));
        // Storing the first sheet is enough, because the rows of PistolAndRifle have one sheet
        // each.
        book.Exec(
            QStringLiteral("INSERT INTO Disziplin (ID, Waffe, Schusszahl, Ergebnis) VALUES (?1, ?2, ?3, ?4)"),
            {id * 10, qlonglong(row.sheets[0].nWaffe), qlonglong(row.sheets[0].nSchusszahl),
             qlonglong(row.sheets[0].nErgebnis)});
    }
    const auto kinds = CTrainingProof::ReadKinds(CTrainingProof::Erwerb, kJune15, {kKKFrei});
    // Reads the same book while another, empty folder is the working folder, which shows that the
    // weapons come from the named file too. The path is fetched before the switch, and the working
    // folder is set back before the temporary one is removed at the end of the lambda.
    const auto elsewhere = [&] {
        const QString path = book.Path();
        QTemporaryDir other;
        QDir::setCurrent(other.path());
        auto results = CTrainingProof::ReadKinds(CTrainingProof::Erwerb, kJune15, {kKKFrei}, path);
        QDir::setCurrent(book.Dir());
        return results;
    }();
    // The results are looked up below by the value of their kind, so a shorter list has to stop
    // the test here.
    ASSERT_EQ(kinds.size(), 3u);
    ASSERT_EQ(elsewhere.size(), 3u);
    for (const SKindCase& c : KindCases()) {
        ExpectKind(kinds[c.kind], c, "working folder");
        ExpectKind(elsewhere[c.kind], c, "--datei");
        const auto one =
            CTrainingProof::Read(CTrainingProof::Erwerb, kJune15, {kKKFrei}, book.Path(), {c.kind, false});
        ExpectKind(one, c, "Read");
    }
    // The pistol unmarked: the handguns have nothing left.
    CWeapons::SWeapon unmarked = Pistol();
    // The number tells Change which stored weapon is meant, so it must be the one Add returned.
    unmarked.nNummer = nPistol;
    unmarked.bErlaubnispflichtig = false;
    CWeapons::Change(unmarked);
    const auto after = CTrainingProof::Read(CTrainingProof::Erwerb, kJune15, {kKKFrei}, {},
                                            {CTrainingProof::Kurzwaffen, false});
    // The 12 pistol entries are still in the book. They stop counting because the mark is looked
    // up when the proof is read and is not kept with the entry.
    EXPECT_EQ(after.nTrainings, 0);
    EXPECT_TRUE(after.weapons.isEmpty());
}

// Two entries on one day are one training unless each is to count, for every kind and in the totals.
TEST(TrainingProofTest, TwoEntriesOnOneDayCountOnceUnlessEachCounts)
{
    const CWeaponCatalog catalog({Pistol()});
    const QList<long> weapons = CTrainingProof::PermitBound({kKKFrei}, {Pistol()});
    const long nPistol = Pistol().nNummer;
    // Three entries fall on 09.03.2024, two with the pistol and one with the rifle, and one pistol
    // entry on 02.04.2024. All weapons together give 2 trainings by days and 4 by entries, and
    // March alone gives 1 or 3.
    const std::vector<SEntryRow> rows{
        Entry(QDate(2024, 3, 9), {{nPistol, 20, 1800}}), Entry(QDate(2024, 3, 9), {{nPistol, 30, 2700}}),
        Entry(QDate(2024, 3, 9), {{kKKFrei, 30, 2700}}), Entry(QDate(2024, 4, 2), {{nPistol, 30, 2700}})};
    const struct
    {
        CTrainingProof::Kind kind;
        bool bEinzeln;
        int nTrainings;
        int nMarch;
        // The number of listed entries is the same in both readings, as the list is not shortened
        // when days are counted.
        size_t nListed;
    } cases[] = {
        {CTrainingProof::Kurzwaffen, false, 2, 1, 3}, {CTrainingProof::Kurzwaffen, true, 3, 2, 3},
        {CTrainingProof::Langwaffen, false, 1, 1, 1}, {CTrainingProof::Langwaffen, true, 1, 1, 1},
        {CTrainingProof::AlleWaffen, false, 2, 1, 4}, {CTrainingProof::AlleWaffen, true, 4, 3, 4},
    };
    for (const auto& c : cases) {
        const auto result = CTrainingProof::Check(CTrainingProof::Erwerb, kJune15, weapons, rows, catalog,
                                                  {c.kind, c.bEinzeln});
        const std::string what =
            CTrainingProof::KindName(c.kind).toStdString() + (c.bEinzeln ? ", einzeln" : "");
        EXPECT_EQ(result.bEinzeln, c.bEinzeln) << what;
        EXPECT_EQ(result.nTrainings, c.nTrainings) << what;
        // The count within a period must follow the same reading as the total. June 2023 is period
        // 0, so March 2024 is 9.
        EXPECT_EQ(result.periods[9].nTrainings, c.nMarch) << what; // March 2024
        EXPECT_EQ(result.trainings.size(), c.nListed) << what;
        EXPECT_TRUE(CTrainingProof::VerdictText(result).contains(CTrainingProof::CountingText(c.bEinzeln)))
            << what;
    }
}

TEST(TrainingProofTest, SettingsKeepTextsAndWeaponsByName)
{
    QTemporaryDir dir;
    // Sends the settings to a temporary folder, so that the user's own are neither read nor
    // changed. QSettings applies the path to objects made afterwards, so this must come before the
    // first Load.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    const QString org = QStringLiteral("Kimmwerk");
    const QString app = QStringLiteral("proof-settings-test");

    // Nothing has been saved yet, so Load has to give the defaults: the three permit-bound weapons
    // of the fixed list and no name.
    const CProofSettings fresh = CProofSettings::Load(org, app);
    EXPECT_EQ(fresh.m_weapons,
              (QStringList{QStringLiteral("Kleinkaliber frei"), QStringLiteral("Kleinkaliber standard"),
                           QStringLiteral("Zimmerstutzen")}));
    EXPECT_EQ(fresh.WeaponNumbers(), (QList<long>{kKKFrei, kKKStandard, kZimmerstutzen}));
    EXPECT_TRUE(fresh.m_strName.isEmpty());

    CProofSettings changed = fresh;
    // The texts hold umlauts and a sharp s, and the member number starts with 0, so a loss of
    // characters or a turn into a number would show after loading.
    changed.m_strName = QStringLiteral("Jörg Maßmann");
    changed.m_strVerein = QStringLiteral("SV Tell Überlingen");
    changed.m_strMitgliedsnummer = QStringLiteral("0815-42");
    // The 99 belongs to no weapon and so has no name to be kept under. It is dropped, and 1 and 4
    // come back.
    changed.SetWeaponNumbers({kLuftgewehr, kZimmerstutzen, 99});
    ASSERT_TRUE(changed.Save(org, app));
    const CProofSettings again = CProofSettings::Load(org, app);
    EXPECT_EQ(again.m_strName, changed.m_strName);
    EXPECT_EQ(again.m_strVerein, changed.m_strVerein);
    EXPECT_EQ(again.m_strMitgliedsnummer, changed.m_strMitgliedsnummer);
    EXPECT_EQ(again.WeaponNumbers(), (QList<long>{kLuftgewehr, kZimmerstutzen}));

    EXPECT_FALSE(fresh.m_bEinzeln) << "shooting days are the default";
    changed.m_bEinzeln = true;
    ASSERT_TRUE(changed.Save(org, app));
    EXPECT_TRUE(CProofSettings::Load(org, app).m_bEinzeln);

    // Nothing ticked is a choice that stays.
    changed.SetWeaponNumbers({});
    ASSERT_TRUE(changed.Save(org, app));
    // Without saved settings Load gives three weapons, so an empty list has to be stored as such;
    // if it were taken for a missing value, the defaults would return.
    EXPECT_TRUE(CProofSettings::Load(org, app).WeaponNumbers().isEmpty());
}

} // namespace
