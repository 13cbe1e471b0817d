#pragma once

#include "dao/DaoRecordset.h"
#include "dao/OleDateTime.h"
#include "logbook/SheetShots.h"

#include <QList>
#include <QString>

// The record class over [Disziplin], one row per shooting position of an entry, keyed
// entry [ID] × 10 + position (0 "Liegend", 1 "Stehend", 2 "Kniend"). An object that is never opened is
// simply the sheet of one position that the dialogs pass around. Its columns are bound, copied and
// cleared as CSheetColumns lists them; a member added here is added there.
class CRSDisziplin : public CDaoRecordset
{
public:
    CRSDisziplin();
    ~CRSDisziplin() override;

    const char* GetRuntimeClassName() const override { return "CRSDisziplin"; }
    QString GetDefaultDBName() const override;
    QString GetDefaultSQL() const override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // Copies every value, [ID] included, the series and the shots from another sheet or from an open set's
    // current row.
    void CopyValues(const CRSDisziplin& other);
    // Gives every value its initial value: 0, empty texts, the zero date (valid), no series, no shots.
    void SetInitialValues();

    long m_ID;
    COleDateTime m_Uhrzeit;
    COleDateTime m_Dauer;
    long m_Scheibe;
    long m_Waffe;
    long m_Schusszahl;
    QString m_Stand;
    long m_Ergebnis;
    QString m_Munition;
    QString m_Ringkorn;
    QString m_Diopter;
    QString m_Iris;
    QString m_Filter;
    QString m_Visiererhoehung;
    QString m_Brillenglas;
    QString m_Handstop;
    QString m_Riemen;
    QString m_Backen;
    QString m_Schaft;
    QString m_Laufgewicht;
    QString m_Hackenkappe;
    QString m_Abzugsgewicht;
    QString m_Drehmoment;
    QString m_Bemerkung;
    long m_Wetter;
    long m_Bewoelkung;
    long m_Wind;
    long m_Beleuchtung;
    long m_Temperatur;
    long m_Befinden;

    // The series the result was added up from in the series calculator, in tenths, in their order; no
    // column of [Disziplin] but rows of [Serien] (see CSheetSeries), which the sheet procedures read,
    // write and delete with the sheet. A set over the table never fills it.
    QList<long> m_Serien;
    // The shots of the sheet's target picture, kept in [Schuesse] (see CSheetShots) the same way.
    CSheetShots::SShots m_Schuesse;
};
