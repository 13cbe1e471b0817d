#include "logbook/RSDisziplin.h"

#include "logbook/LogbookSchema.h"

CRSDisziplin::CRSDisziplin()
{
    CLogbookSchema::UseForWorkspace();
    SetInitialValues();
    m_nFields = 30;
    m_nDefaultType = dbOpenDynaset;
}

CRSDisziplin::~CRSDisziplin() = default;

QString CRSDisziplin::GetDefaultDBName() const
{
    return QStringLiteral("Zheft.mdb");
}

QString CRSDisziplin::GetDefaultSQL() const
{
    return QStringLiteral("[Disziplin]");
}

void CRSDisziplin::DoFieldExchange(CDaoFieldExchange* pFX)
{
    pFX->SetFieldType(CDaoFieldExchange::outputColumn);
    DFX_Long(pFX, "[ID]", m_ID);
    DFX_DateTime(pFX, "[Uhrzeit]", m_Uhrzeit);
    DFX_DateTime(pFX, "[Dauer]", m_Dauer);
    DFX_Long(pFX, "[Scheibe]", m_Scheibe);
    DFX_Long(pFX, "[Waffe]", m_Waffe);
    DFX_Long(pFX, "[Schusszahl]", m_Schusszahl);
    DFX_Text(pFX, "[Stand]", m_Stand);
    DFX_Long(pFX, "[Ergebnis]", m_Ergebnis);
    DFX_Text(pFX, "[Munition]", m_Munition);
    DFX_Text(pFX, "[Ringkorn]", m_Ringkorn);
    DFX_Text(pFX, "[Diopter]", m_Diopter);
    DFX_Text(pFX, "[Iris]", m_Iris);
    DFX_Text(pFX, "[Filter]", m_Filter);
    DFX_Text(pFX, "[Visiererhoehung]", m_Visiererhoehung);
    DFX_Text(pFX, "[Brillenglas]", m_Brillenglas);
    DFX_Text(pFX, "[Handstop]", m_Handstop);
    DFX_Text(pFX, "[Riemen]", m_Riemen);
    DFX_Text(pFX, "[Backen]", m_Backen);
    DFX_Text(pFX, "[Schaft]", m_Schaft);
    DFX_Text(pFX, "[Laufgewicht]", m_Laufgewicht);
    DFX_Text(pFX, "[Hackenkappe]", m_Hackenkappe);
    DFX_Text(pFX, "[Abzugsgewicht]", m_Abzugsgewicht);
    DFX_Text(pFX, "[Drehmoment]", m_Drehmoment);
    DFX_Text(pFX, "[Bemerkung]", m_Bemerkung);
    DFX_Long(pFX, "[Wetter]", m_Wetter);
    DFX_Long(pFX, "[Bewoelkung]", m_Bewoelkung);
    DFX_Long(pFX, "[Wind]", m_Wind);
    DFX_Long(pFX, "[Beleuchtung]", m_Beleuchtung);
    DFX_Long(pFX, "[Temperatur]", m_Temperatur);
    DFX_Long(pFX, "[Befinden]", m_Befinden);
}

void CRSDisziplin::CopyValues(const CRSDisziplin& other)
{
    if (&other == this)
        return;
    m_ID = other.m_ID;
    m_Uhrzeit = other.m_Uhrzeit;
    m_Dauer = other.m_Dauer;
    m_Scheibe = other.m_Scheibe;
    m_Waffe = other.m_Waffe;
    m_Schusszahl = other.m_Schusszahl;
    m_Stand = other.m_Stand;
    m_Ergebnis = other.m_Ergebnis;
    m_Munition = other.m_Munition;
    m_Ringkorn = other.m_Ringkorn;
    m_Diopter = other.m_Diopter;
    m_Iris = other.m_Iris;
    m_Filter = other.m_Filter;
    m_Visiererhoehung = other.m_Visiererhoehung;
    m_Brillenglas = other.m_Brillenglas;
    m_Handstop = other.m_Handstop;
    m_Riemen = other.m_Riemen;
    m_Backen = other.m_Backen;
    m_Schaft = other.m_Schaft;
    m_Laufgewicht = other.m_Laufgewicht;
    m_Hackenkappe = other.m_Hackenkappe;
    m_Abzugsgewicht = other.m_Abzugsgewicht;
    m_Drehmoment = other.m_Drehmoment;
    m_Bemerkung = other.m_Bemerkung;
    m_Wetter = other.m_Wetter;
    m_Bewoelkung = other.m_Bewoelkung;
    m_Wind = other.m_Wind;
    m_Beleuchtung = other.m_Beleuchtung;
    m_Temperatur = other.m_Temperatur;
    m_Befinden = other.m_Befinden;
    m_Serien = other.m_Serien;
    m_Schuesse = other.m_Schuesse;
}

void CRSDisziplin::SetInitialValues()
{
    m_ID = 0;
    m_Uhrzeit = COleDateTime(0.0);
    m_Dauer = COleDateTime(0.0);
    m_Scheibe = 0;
    m_Waffe = 0;
    m_Schusszahl = 0;
    m_Ergebnis = 0;
    for (QString* text : {&m_Stand, &m_Munition, &m_Ringkorn, &m_Diopter, &m_Iris, &m_Filter,
                          &m_Visiererhoehung, &m_Brillenglas, &m_Handstop, &m_Riemen, &m_Backen, &m_Schaft,
                          &m_Laufgewicht, &m_Hackenkappe, &m_Abzugsgewicht, &m_Drehmoment, &m_Bemerkung})
        text->clear();
    m_Wetter = 0;
    m_Bewoelkung = 0;
    m_Wind = 0;
    m_Beleuchtung = 0;
    m_Temperatur = 0;
    m_Befinden = 0;
    m_Serien.clear();
    m_Schuesse = {};
}
