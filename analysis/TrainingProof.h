#pragma once

#include "logbook/EntryRow.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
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
// What counts: an entry with a date counts as one training when at least one of its three sheets has
// a permit-bound weapon and a shot count above 0, or no shot count and a result above 0. Its other
// sheets add nothing more. Several entries on the same day are each a training for the totals (18, 6
// and 6); for the months and quarters it is enough that a day holds one, and the days are counted
// beside the trainings so that the proof shows both.
class CTrainingProof
{
public:
    enum Rule { Erwerb, Besitz };

    // One training as the proof lists it.
    struct STraining
    {
        long nID = 0;
        QDate datum;
        QString strAnlage;
        QString strVeranstaltung;
        QString strDisziplin;
        QString strWaffe;     // the weapons of the sheets that count, each named once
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
        QDate stichtag;
        QDate first; // the period's first and last day
        QDate last;
        bool bErfuellt = false;
        bool bEveryPeriod = false;     // every month or quarter holds a training
        bool bEnoughTrainings = false; // 18 in all, or 6 in each half
        int nTrainings = 0;
        int nDays = 0;
        int nOlderHalf = 0; // Besitz: the trainings of the first and the second 12 months
        int nNewerHalf = 0;
        std::vector<SPeriod> periods;     // oldest first: 12 months or 8 quarters
        std::vector<STraining> trainings; // in the order they were added (the reader's: by date)

        // The months or quarters without a training, oldest first.
        std::vector<SPeriod> Missing() const;
    };

    // weapons: the item numbers of the [Waffe] list that are permit-bound.
    CTrainingProof(Rule rule, const QDate& stichtag, const QList<long>& weapons);

    // Counts an entry; false when it does not count (no date, outside the period, no sheet that
    // counts).
    bool Add(const SEntryRow& row);
    const SResult& Result() const { return m_result; }

    // The verdict over a sequence of entries.
    static SResult Check(Rule rule, const QDate& stichtag, const QList<long>& weapons,
                         const std::vector<SEntryRow>& rows);
    // The verdict over the log book at path (empty: Zheft.mdb of the working folder), reading only the
    // entries of the period. Throws CDaoException when the file cannot be read.
    static SResult Read(Rule rule, const QDate& stichtag, const QList<long>& weapons,
                        const QString& path = {});

    // Whether a sheet makes its entry a training.
    static bool Counts(const SEntryRow::SSheet& sheet, const QList<long>& weapons);

    // The first and the last day of the period.
    static QDate PeriodFirst(Rule rule, const QDate& stichtag);
    static QDate PeriodLast(const QDate& stichtag);

    // A day typed as TT.MM.JJJJ (two digits, two digits, four digits); a null date for anything else
    // or a day the calendar does not hold.
    static QDate ParseDay(const QString& text);

    // "Erwerb" or "Besitz", and the rule in a short line of German.
    static QString RuleName(Rule rule);
    static QString RuleSummary(Rule rule);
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
    // The verdict in a few lines: the rule and the period, the counts, the months or quarters without
    // a training.
    static QString VerdictText(const SResult& result);

    // The item numbers of the weapons that need a permit unless the user says otherwise: the small-bore
    // rifles and the Zimmerstutzen; air guns up to 7.5 J and crossbows are free.
    static QList<long> DefaultWeapons();

private:
    SResult m_result;
    QList<long> m_weapons;
    std::vector<bool> m_days; // per day of the period: whether it holds a training, to count days once
    int m_nFilled = 0;        // months or quarters with a training
    QStringList m_names;      // the [Waffe] list, looked up once
};
