#pragma once

#include "logbook/EntryRow.h"
#include "logbook/WeaponCatalog.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// The proof of regular training with permit-bound guns that the weapons authority asks for, worked
// out from the log book.
//
// The periods are whole calendar months before the month of the reference day (the "Stichtag"); the
// reference day's own month is not part of them, so the verdict stays the same through a month and
// every month of the proof is a whole one. For the reference day 15.06.2024:
//   Erwerb: the 12 months June 2023 to May 2024, i.e. 01.06.2023 to 31.05.2024. Met when every one of
//           the 12 months holds a training, or when the 12 months hold at least 18 trainings.
//   Besitz: the 24 months June 2022 to May 2024, i.e. 01.06.2022 to 31.05.2024, cut into 8 quarters of
//           3 months counted back from May 2024 (March–May 2024, December 2023–February 2024, ...).
//           Met when every quarter holds a training, or when each of the two 12-month halves (June 2022
//           to May 2023, June 2023 to May 2024) holds at least 6 trainings.
// A 29 February as reference day is no special case: the periods end with January of that year.
//
// What counts: an entry with a date is a training when at least one of its three sheets has a
// permit-bound weapon of the kind proved and a shot count above 0, or no shot count and a result above
// 0. Its other sheets add nothing more. Permit-bound are the fixed weapons the user ticks and the own
// weapons marked so in the log book. The proof is made for handguns, for long guns or for all
// permit-bound weapons at once.
//
// By default the totals (18, 6 and 6) count shooting days, as the authorities do: several entries on
// one day are one training. On request each entry counts for itself. The months and quarters only ask
// for a day with a training either way, and the days are counted beside the trainings so that the
// proof shows both.
class CTrainingProof
{
public:
    enum Rule { Erwerb, Besitz };
    // The weapons a proof is made for: every permit-bound one, or only the handguns or the long guns.
    enum Kind { AlleWaffen, Kurzwaffen, Langwaffen };

    // How a proof counts, beside its rule and day. No member initializers, so that {} can be a default
    // argument inside this class; its zero is the default: all weapons, counted by shooting days.
    struct SOptions
    {
        Kind kind;
        bool bEinzeln; // several entries on one day count each, not as one training
    };

    // One training as the proof lists it.
    struct STraining
    {
        long nID = 0;
        QDate datum;
        QString strAnlage;
        QString strVeranstaltung;
        QString strDisziplin;
        QString strWaffe;     // the weapons of the sheets that count, each named once
        QString strKaliber;   // their calibres, as far as the log book knows them (own weapons)
        long nSchusszahl = 0; // the shots of the sheets that count
        long nErgebnis = 0;   // their results, in tenths of a ring
    };

    // A month (Erwerb) or a quarter (Besitz) of the period.
    struct SPeriod
    {
        QDate first;
        QDate last;
        int nTrainings = 0;
        int nDays = 0; // days with at least one training
    };

    struct SResult
    {
        Rule rule = Erwerb;
        Kind kind = AlleWaffen;
        bool bEinzeln = false;
        QStringList weapons; // the names of the permit-bound weapons of the kind proved
        QDate stichtag;
        QDate first; // the period's first and last day
        QDate last;
        bool bErfuellt = false;
        bool bEveryPeriod = false;     // every month or quarter holds a training
        bool bEnoughTrainings = false; // 18 in all, or 6 in each half
        int nTrainings = 0;            // the shooting days, or the entries when each counts for itself
        int nDays = 0;
        int nOlderHalf = 0; // Besitz: the trainings of the first and the second 12 months
        int nNewerHalf = 0;
        std::vector<SPeriod> periods;     // oldest first: 12 months or 8 quarters
        std::vector<STraining> trainings; // every entry that counts, in the order they were added (the
                                          // reader's: by date)

        // The months or quarters without a training, oldest first.
        std::vector<SPeriod> Missing() const;
    };

    // weapons: the numbers of the permit-bound weapons, fixed and own; catalog names them and knows
    // their kinds (by default only the fixed list).
    CTrainingProof(Rule rule, const QDate& stichtag, const QList<long>& weapons,
                   const CWeaponCatalog& catalog = {}, const SOptions& options = {});

    // Counts an entry; false when it does not count (no date, outside the period, no sheet that
    // counts).
    bool Add(const SEntryRow& row);
    const SResult& Result() const { return m_result; }

    // The verdict over a sequence of entries.
    static SResult Check(Rule rule, const QDate& stichtag, const QList<long>& weapons,
                         const std::vector<SEntryRow>& rows, const CWeaponCatalog& catalog = {},
                         const SOptions& options = {});
    // The verdict over the log book at path (empty: Zheft.mdb of the working folder), reading only the
    // entries of the period. fixedWeapons: the numbers of the fixed list the user holds permit-bound;
    // the own weapons marked permit-bound in the log book join them. Throws CDaoException when the file
    // cannot be read.
    static SResult Read(Rule rule, const QDate& stichtag, const QList<long>& fixedWeapons,
                        const QString& path = {}, const SOptions& options = {});
    // The proof for each kind of weapon, in the order of Kind, from one reading of the log book.
    static std::vector<SResult> ReadKinds(Rule rule, const QDate& stichtag, const QList<long>& fixedWeapons,
                                          const QString& path = {}, bool bEinzeln = false);

    // Whether a sheet makes its entry a training.
    static bool Counts(const SEntryRow::SSheet& sheet, const QList<long>& weapons);
    // The same for a proof of one kind of weapon.
    static bool Counts(const SEntryRow::SSheet& sheet, const QList<long>& weapons,
                       const CWeaponCatalog& catalog, Kind kind);
    // The permit-bound weapons: the numbers of the fixed list in fixedWeapons, and every own weapon
    // marked permit-bound (retired ones too, for the trainings they still have).
    static QList<long> PermitBound(const QList<long>& fixedWeapons, const QList<CWeapons::SWeapon>& own);

    // The first and the last day of the period.
    static QDate PeriodFirst(Rule rule, const QDate& stichtag);
    static QDate PeriodLast(const QDate& stichtag);

    // A day typed as TT.MM.JJJJ (two digits, two digits, four digits); a null date for anything else,
    // a day the calendar does not hold or one outside the years of CDateRange (1900 to 9999).
    static QDate ParseDay(const QString& text);

    // "Erwerb" or "Besitz", and the rule in a short line of German.
    static QString RuleName(Rule rule);
    static QString RuleSummary(Rule rule);
    // "Kurzwaffen", "Langwaffen" or "alle erlaubnispflichtigen Waffen".
    static QString KindName(Kind kind);
    // The reading of the totals in one sentence: by shooting days or each entry for itself.
    static QString CountingText(bool bEinzeln);
    // The rules and how the log book counts, in German, for the foot of the proof and the help.
    static QString RulesText();
    // A month ("Juni 2024") or a quarter ("März–Mai 2024", "Dez. 2023–Feb. 2024").
    static QString PeriodName(Rule rule, const SPeriod& period);
    // "1 Training an 1 Tag", "3 Trainings an 2 Tagen", "0 Trainings".
    static QString CountText(int nTrainings, int nDays);
    // A period with its counts: "Juni 2023: 3 Trainings an 2 Tagen".
    static QString PeriodLine(Rule rule, const SPeriod& period);
    // "erfüllt" or "nicht erfüllt".
    static QString VerdictWord(const SResult& result);
    // The verdict in a few lines: the rule, the kind of weapon and the period, the counts, the months
    // or quarters without a training, and how the trainings were counted.
    static QString VerdictText(const SResult& result);
    // The verdict for one kind of weapon in short, to stand beside the other kind's: the kind and the
    // verdict, the counts, the months or quarters without a training.
    static QString KindVerdictText(const SResult& result);

    // The item numbers of the weapons that need a permit unless the user says otherwise: the small-bore
    // rifles and the Zimmerstutzen; air guns up to 7.5 J and crossbows are free.
    static QList<long> DefaultWeapons();

private:
    // The counts and the months or quarters without a training, a line each.
    static QStringList CountsLines(const SResult& result);
    static std::vector<SResult> ReadOf(Rule rule, const QDate& stichtag, const QList<long>& fixedWeapons,
                                       const QString& path, bool bEinzeln, std::span<const Kind> kinds);

    SResult m_result;
    QList<long> m_weapons;
    CWeaponCatalog m_catalog;
    std::vector<bool> m_days; // per day of the period: whether it holds a training, to count days once
    int m_nFilled = 0;        // months or quarters with a training
};
