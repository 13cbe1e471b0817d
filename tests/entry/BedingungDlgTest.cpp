#include "entry/BedingungDlg.h"
#include "entry/DisziplinDlg.h"
#include "res/BedingungTemplate.h"
#include "support/LogbookTest.h"

#include <QTest>

using namespace Bedingung;

namespace {

class BedingungDlgTest : public CLogbookTest
{
protected:
    CDisziplinDlg m_position;
};

} // namespace

TEST_F(BedingungDlgTest, TheSixListsHoldTheirLinesInOrder)
{
    CBedingungDlg dlg;
    dlg.SetPositionDlg(&m_position);
    ASSERT_TRUE(dlg.Create());
    struct Case
    {
        int id;
        QStringList lines;
    };
    const Case cases[] = {
        {IDC_WETTER,
         {"", "Gewitter", "Schneefall", "starker Regen", "bedeckt", "sonnig", "leicht bedeckt",
          "leichter Regen", "ideal"}},
        {IDC_BEWOELKUNG,
         {"", "Gewitterwolken", "neblig", "Schafswolken", "tiefe Wolkendecke", "klarer Himmel",
          "hohe Wolkendecke"}},
        {IDC_WIND,
         {"", "böig", "stark von der Seite", "mittel von allen Seiten", "mittel von einer Seite", "leicht",
          "windstill"}},
        {IDC_BELEUCHTUNG,
         {"", "trüb", "Wechselbeleuchtung", "Gegenlicht", "dunkel", "grell", "leicht dunkel", "ideal"}},
        {IDC_TEMPERATUR, {"", "sehr kalt", "drückend schwül", "heiß", "kühl", "warm", "ideal"}},
        {IDC_BEFINDEN,
         {"", "nervös, gehetzt, gereitzt", "leicht krank", "müde", "mittelmässig", "gut", "in Form"}},
    };
    for (const Case& c : cases) {
        QComboBox* list = dlg.Combo(c.id);
        ASSERT_NE(list, nullptr) << c.id;
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->itemText(i);
        EXPECT_EQ(lines, c.lines) << c.id;
        EXPECT_FALSE(list->isEditable()) << c.id;
    }
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_WETTER)) << "the first list has the focus";
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Bedingungen"));
}

TEST_F(BedingungDlgTest, OkWritesTheChosenLineNumbersAndCancelNothing)
{
    struct Case
    {
        int id;
        const char* line;
        long CDisziplinDlg::*rating;
        long stored;
    };
    const Case cases[] = {
        {IDC_WETTER, "ideal", &CDisziplinDlg::m_nWetter, 8},
        {IDC_BEFINDEN, "in Form", &CDisziplinDlg::m_nBefinden, 6},
        {IDC_WIND, "böig", &CDisziplinDlg::m_nWind, 1},
        {IDC_TEMPERATUR, "heiß", &CDisziplinDlg::m_nTemperatur, 3},
        {IDC_BEWOELKUNG, "neblig", &CDisziplinDlg::m_nBewoelkung, 2},
        {IDC_BELEUCHTUNG, "grell", &CDisziplinDlg::m_nBeleuchtung, 5},
    };
    for (bool bConfirm : {false, true}) {
        for (const Case& c : cases) {
            m_position.*c.rating = 0;
            CBedingungDlg dlg;
            dlg.SetPositionDlg(&m_position);
            ASSERT_TRUE(dlg.Create());
            QComboBox* list = dlg.Combo(c.id);
            list->setCurrentIndex(list->findText(QString::fromUtf8(c.line)));
            if (bConfirm)
                QTest::keyClick(list, Qt::Key_Return);
            else
                QTest::keyClick(list, Qt::Key_Escape);
            EXPECT_TRUE(dlg.IsWindowDestroyed());
            EXPECT_EQ(m_position.*c.rating, bConfirm ? c.stored : 0)
                << c.line << (bConfirm ? " OK" : " cancel");
        }
    }
}

TEST_F(BedingungDlgTest, ANewSheetShowsSixEmptyLinesAndConfirmingWritesZeros)
{
    for (long CDisziplinDlg::*rating :
         {&CDisziplinDlg::m_nWetter, &CDisziplinDlg::m_nBewoelkung, &CDisziplinDlg::m_nWind,
          &CDisziplinDlg::m_nBeleuchtung, &CDisziplinDlg::m_nTemperatur, &CDisziplinDlg::m_nBefinden})
        m_position.*rating = 0;
    m_position.m_nWind = 12;
    CBedingungDlg dlg;
    dlg.SetPositionDlg(&m_position);
    ASSERT_TRUE(dlg.Create());
    for (int id : {IDC_WETTER, IDC_BEWOELKUNG, IDC_BELEUCHTUNG, IDC_TEMPERATUR, IDC_BEFINDEN})
        EXPECT_EQ(dlg.Combo(id)->currentIndex(), 0) << id;
    EXPECT_EQ(dlg.Combo(IDC_WIND)->currentIndex(), -1);
    dlg.Button(IDOK)->click();
    EXPECT_EQ(m_position.m_nWetter, 0);
    EXPECT_EQ(m_position.m_nBefinden, 0);
    EXPECT_EQ(m_position.m_nWind, -1);
}
