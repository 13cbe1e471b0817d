#include "logbook/RSDisziplin.h"
#include "logbook/SheetProcedures.h"
#include "support/TempLogbook.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A sheet in which every one of the 30 values differs from its initial value and from the others.
void FillEveryValue(CRSDisziplin& sheet)
{
    sheet.m_ID = 4711;
    sheet.m_Uhrzeit = COleDateTime(1899, 12, 30, 14, 30, 0);
    sheet.m_Dauer = COleDateTime(1899, 12, 30, 1, 15, 0);
    sheet.m_Scheibe = 3;
    sheet.m_Waffe = 4;
    sheet.m_Schusszahl = 60;
    sheet.m_Ergebnis = 987;
    long number = 10;
    for (long* value : {&sheet.m_Wetter, &sheet.m_Bewoelkung, &sheet.m_Wind, &sheet.m_Beleuchtung,
                        &sheet.m_Temperatur, &sheet.m_Befinden})
        *value = number++;
    int text = 0;
    for (QString* value :
         {&sheet.m_Stand, &sheet.m_Munition, &sheet.m_Ringkorn, &sheet.m_Diopter, &sheet.m_Iris,
          &sheet.m_Filter, &sheet.m_Visiererhoehung, &sheet.m_Brillenglas, &sheet.m_Handstop, &sheet.m_Riemen,
          &sheet.m_Backen, &sheet.m_Schaft, &sheet.m_Laufgewicht, &sheet.m_Hackenkappe,
          &sheet.m_Abzugsgewicht, &sheet.m_Drehmoment, &sheet.m_Bemerkung})
        *value = QStringLiteral("Text %1 äß").arg(++text);
}

// All 30 values, [ID] included, as one comparable text.
QString Values(const CRSDisziplin& sheet)
{
    QStringList values{QString::number(sheet.m_ID), sheet.m_Uhrzeit.Format(QStringLiteral("%H:%M:%S")),
                       QString::number(sheet.m_Uhrzeit.GetStatus()),
                       sheet.m_Dauer.Format(QStringLiteral("%H:%M:%S")),
                       QString::number(sheet.m_Dauer.GetStatus())};
    for (long value :
         {sheet.m_Scheibe, sheet.m_Waffe, sheet.m_Schusszahl, sheet.m_Ergebnis, sheet.m_Wetter,
          sheet.m_Bewoelkung, sheet.m_Wind, sheet.m_Beleuchtung, sheet.m_Temperatur, sheet.m_Befinden})
        values << QString::number(value);
    for (const QString* value :
         {&sheet.m_Stand, &sheet.m_Munition, &sheet.m_Ringkorn, &sheet.m_Diopter, &sheet.m_Iris,
          &sheet.m_Filter, &sheet.m_Visiererhoehung, &sheet.m_Brillenglas, &sheet.m_Handstop, &sheet.m_Riemen,
          &sheet.m_Backen, &sheet.m_Schaft, &sheet.m_Laufgewicht, &sheet.m_Hackenkappe,
          &sheet.m_Abzugsgewicht, &sheet.m_Drehmoment, &sheet.m_Bemerkung})
        values << *value;
    return values.join(u'|');
}

} // namespace

TEST(RSDisziplinTest, NamesItsTableFileAndThirtyColumns)
{
    CTempLogbook log;
    CRSDisziplin rs;
    EXPECT_STREQ(rs.GetRuntimeClassName(), "CRSDisziplin");
    EXPECT_EQ(rs.GetDefaultDBName(), QStringLiteral("Zheft.mdb"));
    EXPECT_EQ(rs.GetDefaultSQL(), QStringLiteral("[Disziplin]"));
    rs.Open();
    EXPECT_EQ(rs.GetSQL(),
              QStringLiteral("SELECT rowid, \"ID\", \"Uhrzeit\", \"Dauer\", \"Scheibe\", \"Waffe\", "
                             "\"Schusszahl\", \"Stand\", \"Ergebnis\", \"Munition\", \"Ringkorn\", "
                             "\"Diopter\", \"Iris\", \"Filter\", \"Visiererhoehung\", \"Brillenglas\", "
                             "\"Handstop\", \"Riemen\", \"Backen\", \"Schaft\", \"Laufgewicht\", "
                             "\"Hackenkappe\", \"Abzugsgewicht\", \"Drehmoment\", \"Bemerkung\", \"Wetter\", "
                             "\"Bewoelkung\", \"Wind\", \"Beleuchtung\", \"Temperatur\", \"Befinden\" "
                             "FROM \"Disziplin\" ORDER BY rowid"));
}

TEST(RSDisziplinTest, InitialValuesAreZeroEmptyAndTheValidZeroDate)
{
    CRSDisziplin fresh;
    CRSDisziplin expected;
    FillEveryValue(expected);
    expected.SetInitialValues();
    EXPECT_EQ(Values(fresh).toStdString(), Values(expected).toStdString());
    EXPECT_EQ(Values(fresh).toStdString(),
              "0|00:00:00|0|00:00:00|0|0|0|0|0|0|0|0|0|0|0" + std::string(17, '|'));
}

// Every value travels: between two sheets, into the table and back out of it.
TEST(RSDisziplinTest, EveryValueIsCopiedStoredAndLoaded)
{
    CRSDisziplin filled;
    FillEveryValue(filled);
    CRSDisziplin copy;
    copy.CopyValues(filled);
    EXPECT_EQ(Values(copy).toStdString(), Values(filled).toStdString());

    CTempLogbook log;
    CRSDisziplin empty1, empty2;
    CRSDisziplin rs;
    StoreSheets(rs, 12, filled, empty1, empty2);
    CRSDisziplin liegend, stehend, kniend;
    LoadSheets(rs, 12, liegend, stehend, kniend);
    filled.m_ID = 120; // the row carries its key
    EXPECT_EQ(Values(liegend).toStdString(), Values(filled).toStdString());
    empty1.m_ID = 121;
    EXPECT_EQ(Values(stehend).toStdString(), Values(empty1).toStdString());

    // Changed again, every value reaches the row that is already there.
    CRSDisziplin changed;
    FillEveryValue(changed);
    changed.m_Ergebnis = 1000;
    changed.m_Bemerkung = QStringLiteral("neu");
    changed.m_Dauer = COleDateTime(1899, 12, 30, 0, 45, 0);
    StoreSheets(rs, 12, changed, empty1, empty2);
    LoadSheets(rs, 12, liegend, stehend, kniend);
    changed.m_ID = 120;
    EXPECT_EQ(Values(liegend).toStdString(), Values(changed).toStdString());
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin")), 3);
}
