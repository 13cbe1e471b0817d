#include "support/SheetFill.h"

#include "logbook/RSDisziplin.h"

#include <gtest/gtest.h>

// A sheet whose 30 values all differ from each other and from the initial values; seed keeps two
// such sheets apart.
void FillDistinct(CRSDisziplin& sheet, int seed)
{
    const QString tag = QString::number(seed);
    sheet.m_ID = 100 * seed + 1;
    sheet.m_Uhrzeit = COleDateTime(0.25 + seed / 1000.0);
    sheet.m_Dauer = COleDateTime(0.05 + seed / 1000.0);
    sheet.m_Scheibe = seed + 1;
    sheet.m_Waffe = seed + 2;
    sheet.m_Schusszahl = seed + 40;
    sheet.m_Stand = QStringLiteral("Stand ") + tag;
    sheet.m_Ergebnis = 900 + seed;
    sheet.m_Munition = QStringLiteral("RWS R10 ") + tag;
    sheet.m_Ringkorn = QStringLiteral("3,8 ") + tag;
    sheet.m_Diopter = QStringLiteral("Diopter ") + tag;
    sheet.m_Iris = QStringLiteral("1,1 ") + tag;
    sheet.m_Filter = QStringLiteral("gelb ") + tag;
    sheet.m_Visiererhoehung = QStringLiteral("Erhöhung ") + tag;
    sheet.m_Brillenglas = QStringLiteral("+0,75 ") + tag;
    sheet.m_Handstop = QStringLiteral("Raste ") + tag;
    sheet.m_Riemen = QStringLiteral("Loch ") + tag;
    sheet.m_Backen = QStringLiteral("Backe ") + tag;
    sheet.m_Schaft = QStringLiteral("Schaft ") + tag;
    sheet.m_Laufgewicht = QStringLiteral("Gewicht ") + tag;
    sheet.m_Hackenkappe = QStringLiteral("Kappe ") + tag;
    sheet.m_Abzugsgewicht = QStringLiteral("Abzug ") + tag;
    sheet.m_Drehmoment = QStringLiteral("Nm ") + tag;
    sheet.m_Bemerkung = QStringLiteral("Bemerkung ") + tag;
    sheet.m_Wetter = seed + 3;
    sheet.m_Bewoelkung = seed + 4;
    sheet.m_Wind = seed + 5;
    sheet.m_Beleuchtung = seed + 6;
    sheet.m_Temperatur = seed + 7;
    sheet.m_Befinden = seed + 8;
}

void FillWritten(CRSDisziplin& s, const QString& tag)
{
    s.m_Uhrzeit = COleDateTime(1899, 12, 30, 14, 35, 0);
    s.m_Dauer = COleDateTime(1899, 12, 30, 1, 20, 0);
    s.m_Scheibe = 7;
    s.m_Waffe = 3;
    s.m_Schusszahl = 60;
    s.m_Stand = tag + QStringLiteral("-Stand 12");
    s.m_Ergebnis = 987;
    s.m_Munition = tag + QStringLiteral("-Munition Rößler");
    s.m_Ringkorn = tag + QStringLiteral("-Ringkorn 4,0");
    s.m_Diopter = tag + QStringLiteral("-Diopter");
    s.m_Iris = tag + QStringLiteral("-Iris");
    s.m_Filter = tag + QStringLiteral("-Filter grün");
    s.m_Visiererhoehung = tag + QStringLiteral("-Visier");
    s.m_Brillenglas = tag + QStringLiteral("-Glas");
    s.m_Handstop = tag + QStringLiteral("-Handstop");
    s.m_Riemen = tag + QStringLiteral("-Riemen");
    s.m_Backen = tag + QStringLiteral("-Backen");
    s.m_Schaft = tag + QStringLiteral("-Schaft");
    s.m_Laufgewicht = tag + QStringLiteral("-Lauf");
    s.m_Hackenkappe = tag + QStringLiteral("-Kappe");
    s.m_Abzugsgewicht = tag + QStringLiteral("-Abzug");
    s.m_Drehmoment = tag + QStringLiteral("-Dreh");
    s.m_Bemerkung = tag + QStringLiteral("-Bemerkung: Übung mit Größe");
    s.m_Wetter = 8;
    s.m_Bewoelkung = 3;
    s.m_Wind = 1;
    s.m_Beleuchtung = 2;
    s.m_Temperatur = 2;
    s.m_Befinden = 1;
}

void ExpectSameSheet(const CRSDisziplin& actual, const CRSDisziplin& expected)
{
    EXPECT_EQ(actual.m_ID, expected.m_ID) << "[ID]";
    EXPECT_EQ(actual.m_Uhrzeit.m_dt, expected.m_Uhrzeit.m_dt) << "[Uhrzeit]";
    EXPECT_EQ(actual.m_Dauer.m_dt, expected.m_Dauer.m_dt) << "[Dauer]";
    EXPECT_EQ(actual.m_Scheibe, expected.m_Scheibe) << "[Scheibe]";
    EXPECT_EQ(actual.m_Waffe, expected.m_Waffe) << "[Waffe]";
    EXPECT_EQ(actual.m_Schusszahl, expected.m_Schusszahl) << "[Schusszahl]";
    EXPECT_EQ(actual.m_Stand, expected.m_Stand) << "[Stand]";
    EXPECT_EQ(actual.m_Ergebnis, expected.m_Ergebnis) << "[Ergebnis]";
    EXPECT_EQ(actual.m_Munition, expected.m_Munition) << "[Munition]";
    EXPECT_EQ(actual.m_Ringkorn, expected.m_Ringkorn) << "[Ringkorn]";
    EXPECT_EQ(actual.m_Diopter, expected.m_Diopter) << "[Diopter]";
    EXPECT_EQ(actual.m_Iris, expected.m_Iris) << "[Iris]";
    EXPECT_EQ(actual.m_Filter, expected.m_Filter) << "[Filter]";
    EXPECT_EQ(actual.m_Visiererhoehung, expected.m_Visiererhoehung) << "[Visiererhoehung]";
    EXPECT_EQ(actual.m_Brillenglas, expected.m_Brillenglas) << "[Brillenglas]";
    EXPECT_EQ(actual.m_Handstop, expected.m_Handstop) << "[Handstop]";
    EXPECT_EQ(actual.m_Riemen, expected.m_Riemen) << "[Riemen]";
    EXPECT_EQ(actual.m_Backen, expected.m_Backen) << "[Backen]";
    EXPECT_EQ(actual.m_Schaft, expected.m_Schaft) << "[Schaft]";
    EXPECT_EQ(actual.m_Laufgewicht, expected.m_Laufgewicht) << "[Laufgewicht]";
    EXPECT_EQ(actual.m_Hackenkappe, expected.m_Hackenkappe) << "[Hackenkappe]";
    EXPECT_EQ(actual.m_Abzugsgewicht, expected.m_Abzugsgewicht) << "[Abzugsgewicht]";
    EXPECT_EQ(actual.m_Drehmoment, expected.m_Drehmoment) << "[Drehmoment]";
    EXPECT_EQ(actual.m_Bemerkung, expected.m_Bemerkung) << "[Bemerkung]";
    EXPECT_EQ(actual.m_Wetter, expected.m_Wetter) << "[Wetter]";
    EXPECT_EQ(actual.m_Bewoelkung, expected.m_Bewoelkung) << "[Bewoelkung]";
    EXPECT_EQ(actual.m_Wind, expected.m_Wind) << "[Wind]";
    EXPECT_EQ(actual.m_Beleuchtung, expected.m_Beleuchtung) << "[Beleuchtung]";
    EXPECT_EQ(actual.m_Temperatur, expected.m_Temperatur) << "[Temperatur]";
    EXPECT_EQ(actual.m_Befinden, expected.m_Befinden) << "[Befinden]";
}
