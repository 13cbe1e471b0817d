#pragma once

#include "dao/DaoRecordset.h"
#include "dao/LongBinary.h"
#include "dao/OleDateTime.h"
#include "logbook/RSDisziplin.h"

#include <QString>

// The record class over [Formular], one row per entry. Every part of the program that lists, adds,
// changes or deletes entries does so through one of these.
class CCompleteSet : public CDaoRecordset
{
public:
    CCompleteSet();
    ~CCompleteSet() override;

    const char* GetRuntimeClassName() const override { return "CCompleteSet"; }
    QString GetDefaultDBName() const override;
    QString GetDefaultSQL() const override;
    void DoFieldExchange(CDaoFieldExchange* pFX) override;

    // The entry's three sheets while the edit command moves them between table and dialog; never opened.
    CRSDisziplin m_rsLiegend;
    CRSDisziplin m_rsStehend;
    CRSDisziplin m_rsKniend;

    long m_ID;
    QString m_Veranstaltung;
    QString m_Disziplin;
    QString m_Anlage;
    COleDateTime m_Datum;
    QString m_Koerpergewicht;
    QString m_Bemerkung;
    QString m_Resultate;
    QString m_Schussrichtung;
    QString m_Distanz;
    long m_Ergebnis;
    // Carried, never read or written by the program: an edit keeps what they hold.
    long m_Bedingung;
    CLongBinary m_Liegend;
    CLongBinary m_Stehend;
    CLongBinary m_Kniend;
    long m_Prio;
};
