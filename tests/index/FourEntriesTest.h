#pragma once

#include "support/ListClicks.h"
#include "support/LogbookTest.h"

#include <QStringList>

// Four entries with their three sheets each, for the tests of what the index does with its list: two
// of them "liga" events whose Anlage and date orders differ from the order of their keys.
//   1 Kreismeisterschaft  Halle    LG  19.03.2023
//   2 Kreisliga           Altheim  KK  18.03.2023
//   3 Gauliga             Zell     LG  17.03.2023
//   4 Pokal               Berg     LP  16.03.2023
class CFourEntriesTest : public CLogbookTest
{
protected:
    enum Column { Nr, Datum, Veranstaltung, Anlage };

    CFourEntriesTest()
    {
        log.AddEntry(QStringLiteral("Kreismeisterschaft"), QStringLiteral("Halle"), QStringLiteral("LG"),
                     45004);
        log.AddEntry(QStringLiteral("Kreisliga"), QStringLiteral("Altheim"), QStringLiteral("KK"), 45003);
        log.AddEntry(QStringLiteral("Gauliga"), QStringLiteral("Zell"), QStringLiteral("LG"), 45002);
        log.AddEntry(QStringLiteral("Pokal"), QStringLiteral("Berg"), QStringLiteral("LP"), 45001);
        for (int id = 1; id <= 4; ++id)
            for (int p = 0; p < 3; ++p)
                log.Exec(QStringLiteral("INSERT INTO Disziplin (ID) VALUES (?1)"), {id * 10 + p});
    }

    // The keys a dialog's entry list shows, top to bottom.
    template <class TDialog> static QStringList Keys(const TDialog& dlg)
    {
        return ColumnTexts(dlg.m_List, Nr);
    }
};
