#include "entry/NewEntryDlg.h"
#include "analysis/TrainingProof.h"
#include "dao/OleDateTime.h"
#include "entry/DisziplinDlg.h"
#include "res/BedingungTemplate.h"
#include "res/DisziplinTemplate.h"
#include "res/NewEntryTemplate.h"
#include "res/SerienrechnerTemplate.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"
#include "support/Typing.h"

#include <QApplication>
#include <QDate>
#include <QSettings>
#include <QTest>
#include <functional>

using namespace NewEntry;

namespace {

class NewEntryDlgTest : public CLogbookTest
{
protected:
    // The sheet dialog the next click opens: the result typed into its result field, then OK or
    // "Abbrechen". The caption it showed is kept in m_strSheetTitle.
    void AnswerSheet(const QString& strResult, bool bOk = true)
    {
        m_strSheetTitle.clear();
        AnswerNextModal([this, strResult, bOk](QWidget* modal) {
            auto* sheet = qobject_cast<CDisziplinDlg*>(modal);
            ASSERT_NE(sheet, nullptr) << "no position dialog opened";
            m_strSheetTitle = sheet->windowTitle();
            QLineEdit* result = sheet->Edit(Disziplin::IDC_ERGEBNIS);
            result->setFocus();
            result->selectAll();
            QTest::keyClicks(result, strResult);
            QTest::mouseClick(sheet->Button(bOk ? IDOK : IDCANCEL), Qt::LeftButton);
        });
    }

    static void Click(CNewEntryDlg& dlg, int id) { QTest::mouseClick(dlg.Button(id), Qt::LeftButton); }

    static void Type(CNewEntryDlg& dlg, int id, const QString& text)
    {
        QWidget* field = dlg.GetDlgItem(id);
        field->setFocus();
        TypeText(field, text);
    }

    // The three texts every save needs.
    static void TypeRequired(CNewEntryDlg& dlg)
    {
        Type(dlg, IDC_VERANSTALTUNG, QStringLiteral("Kreismeisterschaft"));
        Type(dlg, IDC_ANLAGE, QStringLiteral("Halle"));
        Type(dlg, IDC_DISZIPLIN, QStringLiteral("LG"));
    }

    qint64 Entries() const { return log.Count(QStringLiteral("SELECT COUNT(*) FROM Formular")); }
    qint64 Sheets() const { return log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin")); }
    QVariant EntryValue(const char* column, qint64 id) const
    {
        return log.Value(QStringLiteral("SELECT %1 FROM Formular WHERE ID = ?1").arg(QLatin1String(column)),
                         {id});
    }
    QVariant SheetValue(const char* column, qint64 key) const
    {
        return log.Value(QStringLiteral("SELECT %1 FROM Disziplin WHERE ID = ?1").arg(QLatin1String(column)),
                         {key});
    }

    static QString Today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }
    static double TodayValue()
    {
        const QDate today = QDate::currentDate();
        return COleDateTime(today.year(), today.month(), today.day(), 0, 0, 0).m_dt;
    }

    QString m_strSheetTitle;
};

TEST_F(NewEntryDlgTest, OpensWithTodayPriorityOneAndSaveReady)
{
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral(" Kimmwerk Zielheft - Neuer Eintrag"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DATUM), Today());
    EXPECT_EQ(dlg.Combo(IDC_PRIO)->currentText(), QStringLiteral("1"));
    EXPECT_EQ(dlg.Combo(IDC_PRIO)->count(), 5);
    // Filling in the date at opening counts as a change: Save is ready at once.
    EXPECT_TRUE(dlg.Button(IDC_SPEICHERN)->isEnabled());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), QString());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("0"));
    EXPECT_TRUE(dlg.Button(IDC_DRUCKEN)->isVisible());
    EXPECT_TRUE(dlg.Button(IDC_DRUCKEN)->isEnabled());
    EXPECT_FALSE(dlg.Button(IDC_EINGABEFELDER_LOESCHEN)->isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.GetDlgItem(IDC_DATUM));
    EXPECT_FALSE(dlg.m_bSaved);
}

TEST_F(NewEntryDlgTest, MissingRequiredTextsShowOnlyTheFirstMessageAndBlanksPass)
{
    struct Case
    {
        const char* veranstaltung;
        const char* anlage;
        const char* disziplin;
        const char* message; // nullptr: stored
    };
    const Case cases[] = {
        {"", "", "", "Bitte die \"Veranstaltung\" eingeben"},
        {"", "", "LG", "Bitte die \"Veranstaltung\" eingeben"},
        {"", "Halle", "LG", "Bitte die \"Veranstaltung\" eingeben"},
        {"Kreis", "", "", "Bitte die \"Anlage\" eingeben"},
        {"Kreis", "", "LG", "Bitte die \"Anlage\" eingeben"},
        {"Kreis", "Halle", "", "Bitte die \"Disziplin\" eingeben"},
        {" ", "  ", "   ", nullptr},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.veranstaltung) + "|" + c.anlage + "|" + c.disziplin;
        messages.Clear();
        const qint64 nBefore = Entries();
        CNewEntryDlg dlg;
        dlg.SetToday();
        ASSERT_TRUE(dlg.Create());
        Type(dlg, IDC_VERANSTALTUNG, QString::fromUtf8(c.veranstaltung));
        Type(dlg, IDC_ANLAGE, QString::fromUtf8(c.anlage));
        Type(dlg, IDC_DISZIPLIN, QString::fromUtf8(c.disziplin));
        Type(dlg, IDC_BEMERKUNG, QStringLiteral("bleibt"));
        Click(dlg, IDC_SPEICHERN);
        if (c.message) {
            ASSERT_EQ(messages.Messages().size(), 1u) << what;
            EXPECT_EQ(messages.Messages()[0].text, QString::fromUtf8(c.message)) << what;
            EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION) << what;
            EXPECT_EQ(Entries(), nBefore) << what;
            // Nothing else changes: the form, the Save button, the status line.
            EXPECT_EQ(dlg.GetDlgItemText(IDC_ANLAGE), QString::fromUtf8(c.anlage)) << what;
            EXPECT_EQ(dlg.GetDlgItemText(IDC_BEMERKUNG), QStringLiteral("bleibt")) << what;
            EXPECT_TRUE(dlg.Button(IDC_SPEICHERN)->isEnabled()) << what;
            EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), QString()) << what;
            EXPECT_FALSE(dlg.m_bSaved) << what;
        } else {
            EXPECT_TRUE(messages.Messages().empty()) << what;
            ASSERT_EQ(Entries(), nBefore + 1) << what;
            const qint64 id = log.LastEntryId();
            EXPECT_EQ(EntryValue("Veranstaltung", id).toString(), QStringLiteral(" ")) << what;
            EXPECT_EQ(EntryValue("Anlage", id).toString(), QStringLiteral("  ")) << what;
            EXPECT_EQ(EntryValue("Disziplin", id).toString(), QStringLiteral("   ")) << what;
            EXPECT_TRUE(dlg.m_bSaved) << what;
        }
    }
}

TEST_F(NewEntryDlgTest, FirstSaveStoresTheTextsAsTypedAndThreeInitialSheets)
{
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    Type(dlg, IDC_VERANSTALTUNG, QStringLiteral(" Größe Ärger "));
    Type(dlg, IDC_ANLAGE, QStringLiteral("Schießstand Süd"));
    Type(dlg, IDC_DISZIPLIN, QStringLiteral("LG 40"));
    Type(dlg, IDC_KOERPERGEWICHT, QStringLiteral("72 kg"));
    Type(dlg, IDC_DISTANZ, QStringLiteral("10 m"));
    Type(dlg, IDC_SCHUSSRICHTUNG, QStringLiteral("Nord"));
    Type(dlg, IDC_BEMERKUNG, QStringLiteral("Wind"));
    QTest::keyClick(dlg.GetDlgItem(IDC_BEMERKUNG), Qt::Key_Return);
    TypeText(dlg.GetDlgItem(IDC_BEMERKUNG), QStringLiteral("böig"));
    Type(dlg, IDC_RESULTATE, QStringLiteral("Max 380"));
    // Priority "3", chosen from the keyboard.
    dlg.Combo(IDC_PRIO)->setFocus();
    QTest::keyClick(dlg.Combo(IDC_PRIO), Qt::Key_Down);
    QTest::keyClick(dlg.Combo(IDC_PRIO), Qt::Key_Down);
    Click(dlg, IDC_SPEICHERN);

    EXPECT_TRUE(messages.Messages().empty());
    ASSERT_EQ(Entries(), 1);
    const qint64 id = log.LastEntryId();
    EXPECT_EQ(EntryValue("Veranstaltung", id).toString(), QStringLiteral(" Größe Ärger "));
    EXPECT_EQ(EntryValue("Anlage", id).toString(), QStringLiteral("Schießstand Süd"));
    EXPECT_EQ(EntryValue("Disziplin", id).toString(), QStringLiteral("LG 40"));
    EXPECT_EQ(EntryValue("Koerpergewicht", id).toString(), QStringLiteral("72 kg"));
    EXPECT_EQ(EntryValue("Distanz", id).toString(), QStringLiteral("10 m"));
    EXPECT_EQ(EntryValue("Schussrichtung", id).toString(), QStringLiteral("Nord"));
    EXPECT_EQ(EntryValue("Bemerkung", id).toString(), QStringLiteral("Wind\nböig"));
    EXPECT_EQ(EntryValue("Resultate", id).toString(), QStringLiteral("Max 380"));
    EXPECT_EQ(EntryValue("Prio", id).toLongLong(), 2);
    EXPECT_EQ(EntryValue("Ergebnis", id).toLongLong(), 0);
    EXPECT_DOUBLE_EQ(EntryValue("Datum", id).toDouble(), TodayValue());

    // Three sheets under the entry's keys, with nothing in them.
    EXPECT_EQ(Sheets(), 3);
    for (int p = 0; p < 3; ++p) {
        const qint64 key = id * 10 + p;
        EXPECT_EQ(
            log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin WHERE ID = ?1 AND Ergebnis = 0 AND "
                                     "Schusszahl = 0 AND Scheibe = 0 AND Uhrzeit = 0 AND Dauer = 0 AND "
                                     "Stand = '' AND Bemerkung = '' AND Wetter = 0 AND Befinden = 0"),
                      {key}),
            1)
            << "sheet " << key;
    }

    // The form is emptied for the next entry; priority stays.
    EXPECT_TRUE(dlg.m_bSaved);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), QStringLiteral("Eintrag in die Datenbank aufgenommen"));
    EXPECT_FALSE(dlg.Button(IDC_SPEICHERN)->isEnabled());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_DATUM), Today());
    for (int id : {IDC_VERANSTALTUNG, IDC_ANLAGE, IDC_DISZIPLIN, IDC_KOERPERGEWICHT, IDC_DISTANZ,
                   IDC_SCHUSSRICHTUNG, IDC_BEMERKUNG, IDC_RESULTATE})
        EXPECT_EQ(dlg.GetDlgItemText(id), QString()) << "field " << id;
    EXPECT_EQ(dlg.Combo(IDC_PRIO)->currentIndex(), 2);
    EXPECT_FALSE(dlg.m_Set.IsOpen());
}

TEST_F(NewEntryDlgTest, OnlyTheWatchedFieldsEnableSaveAfterASave)
{
    struct Case
    {
        int id;
        bool bEnables;
    };
    const Case cases[] = {
        {IDC_DATUM, true},          {IDC_VERANSTALTUNG, true}, {IDC_ANLAGE, true},
        {IDC_DISZIPLIN, true},      {IDC_BEMERKUNG, true},     {IDC_RESULTATE, true},
        {IDC_KOERPERGEWICHT, true}, {IDC_DISTANZ, false},      {IDC_SCHUSSRICHTUNG, false},
    };
    for (const Case& c : cases) {
        CNewEntryDlg dlg;
        dlg.SetToday();
        ASSERT_TRUE(dlg.Create());
        TypeRequired(dlg);
        Click(dlg, IDC_SPEICHERN);
        ASSERT_FALSE(dlg.Button(IDC_SPEICHERN)->isEnabled()) << "field " << c.id;
        // A key that changes the field: in the date field a day's first digit other than today's.
        QString key = QStringLiteral("1");
        if (c.id == IDC_DATUM) {
            QTest::keyClick(dlg.GetDlgItem(c.id), Qt::Key_Home);
            if (dlg.GetDlgItemText(c.id).startsWith(key))
                key = QStringLiteral("2");
        }
        Type(dlg, c.id, key);
        EXPECT_EQ(dlg.Button(IDC_SPEICHERN)->isEnabled(), c.bEnables) << "field " << c.id;
        EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS).isEmpty(), c.bEnables) << "field " << c.id;
    }
}

TEST_F(NewEntryDlgTest, SheetsPriorityAndProgramTextsLeaveSaveAlone)
{
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    TypeRequired(dlg);
    Click(dlg, IDC_SPEICHERN);
    ASSERT_FALSE(dlg.Button(IDC_SPEICHERN)->isEnabled());

    dlg.Combo(IDC_PRIO)->setFocus();
    QTest::keyClick(dlg.Combo(IDC_PRIO), Qt::Key_Down);
    AnswerSheet(QStringLiteral("9,5"));
    Click(dlg, IDC_LIEGEND);
    ASSERT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("9.5"));
    // The program writing a multi-line field is no typing.
    dlg.SetDlgItemText(IDC_BEMERKUNG, QStringLiteral("vom Programm"));
    EXPECT_FALSE(dlg.Button(IDC_SPEICHERN)->isEnabled());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), QStringLiteral("Eintrag in die Datenbank aufgenommen"));
    // A single-line field reports the program's writing as well.
    dlg.SetDlgItemText(IDC_ANLAGE, QStringLiteral("vom Programm"));
    EXPECT_TRUE(dlg.Button(IDC_SPEICHERN)->isEnabled());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), QString());
}

// What a shooter types into one position sheet. Texts left empty are not touched, so a sheet opened
// for the next entry shows what it carried over.
struct SSheetInput
{
    const char* uhrzeit;
    const char* dauer;
    int nScheibe; // lines down from the empty first line; 0 leaves the list alone
    int nWaffe;
    const char* schusszahl;
    const char* stand;
    const char* equipment; // put before each of the fifteen equipment texts
    const char* ergebnis;
    const char* bemerkung;
    int nWetter; // lines down in the conditions' weather list; 0 leaves the conditions alone
};

const int s_equipmentFields[] = {
    Disziplin::IDC_MUNITION,    Disziplin::IDC_RINGKORN,      Disziplin::IDC_DIOPTER,
    Disziplin::IDC_IRIS,        Disziplin::IDC_FILTER,        Disziplin::IDC_VISIERERHOEHUNG,
    Disziplin::IDC_BRILLENGLAS, Disziplin::IDC_HANDSTOP,      Disziplin::IDC_RIEMEN,
    Disziplin::IDC_BACKEN,      Disziplin::IDC_SCHAFT,        Disziplin::IDC_LAUFGEWICHT,
    Disziplin::IDC_HACKENKAPPE, Disziplin::IDC_ABZUGSGEWICHT, Disziplin::IDC_DREHMOMENT};

const char* const s_equipmentColumns[] = {
    "Scheibe", "Waffe",  "Stand",           "Munition",    "Ringkorn",      "Diopter",
    "Iris",    "Filter", "Visiererhoehung", "Brillenglas", "Handstop",      "Riemen",
    "Backen",  "Schaft", "Laufgewicht",     "Hackenkappe", "Abzugsgewicht", "Drehmoment"};

// Types into a field that may hold text already, replacing it.
void Retype(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

void ChooseLine(QComboBox* list, int nLine)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < nLine; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Fills the open position dialog as a user does, key by key, and confirms it with OK.
void FillSheet(CDisziplinDlg& sheet, const SSheetInput& in)
{
    for (auto [edit, typed] :
         {std::pair{&sheet.m_edUhrzeit, in.uhrzeit}, std::pair{&sheet.m_edDauer, in.dauer}}) {
        if (!*typed)
            continue;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, QString::fromLatin1(typed));
    }
    if (in.nScheibe)
        ChooseLine(&sheet.m_cbScheibe, in.nScheibe);
    if (in.nWaffe)
        ChooseLine(&sheet.m_cbWaffe, in.nWaffe);
    Retype(sheet.Edit(Disziplin::IDC_SCHUSSZAHL), QString::fromLatin1(in.schusszahl));
    if (*in.stand)
        Retype(sheet.Edit(Disziplin::IDC_STAND), QString::fromUtf8(in.stand));
    if (*in.equipment) {
        for (int id : s_equipmentFields)
            Retype(sheet.Edit(id), QStringLiteral("%1 %2").arg(QString::fromUtf8(in.equipment)).arg(id));
    }
    if (*in.bemerkung) {
        sheet.GetDlgItem(Disziplin::IDC_BEMERKUNG)->setFocus();
        TypeText(sheet.GetDlgItem(Disziplin::IDC_BEMERKUNG), QString::fromUtf8(in.bemerkung));
    }
    if (in.nWetter) {
        AnswerNextModal([nWetter = in.nWetter](QWidget* modal) {
            auto* conditions = static_cast<CDialog*>(modal);
            ChooseLine(conditions->Combo(Bedingung::IDC_WETTER), nWetter);
            ChooseLine(conditions->Combo(Bedingung::IDC_BEFINDEN), 5);
            QTest::mouseClick(conditions->Button(IDOK), Qt::LeftButton);
        });
        QTest::mouseClick(sheet.Button(Disziplin::IDC_BEDINGUNGEN), Qt::LeftButton);
    }
    Retype(sheet.Edit(Disziplin::IDC_ERGEBNIS), QString::fromLatin1(in.ergebnis));
    QTest::mouseClick(sheet.Button(IDOK), Qt::LeftButton);
}

// A small-bore 3×20 and after it an air-rifle 60 typed on the Liegend sheet alone: the second entry
// keeps the priority and each sheet's equipment, but none of the first entry's results, shots, times,
// remarks or conditions.
TEST_F(NewEntryDlgTest, TheNextEntryKeepsPriorityAndEquipmentButNoResultOfTheOneBefore)
{
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    ChooseLine(dlg.Combo(IDC_PRIO), 4); // "5"

    const struct
    {
        int nButton;
        int nState;
        SSheetInput in;
        const char* state;
        const char* total;
    } first[] = {
        {IDC_LIEGEND,
         IDC_LIEGEND_ZUSTAND,
         {"1810", "0020", 2, 2, "20", "Stand 4", "L", "196,5", "ruhig", 5},
         "196.5",
         "196.5"},
        {IDC_STEHEND,
         IDC_STEHEND_ZUSTAND,
         {"1835", "0030", 2, 2, "20", "Stand 5", "S", "183,4", "wackelig", 3},
         "183.4",
         "379.9"},
        {IDC_KNIEND,
         IDC_KNIEND_ZUSTAND,
         {"1910", "0025", 2, 3, "20", "Stand 6", "K", "188,9", "Knie tut weh", 6},
         "188.9",
         "568.8"},
    };
    for (const auto& sheet : first) {
        AnswerNextModal([&sheet](QWidget* modal) {
            auto* pSheet = qobject_cast<CDisziplinDlg*>(modal);
            ASSERT_NE(pSheet, nullptr);
            FillSheet(*pSheet, sheet.in);
        });
        Click(dlg, sheet.nButton);
        EXPECT_EQ(dlg.GetDlgItemText(sheet.nState), QString::fromLatin1(sheet.state));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QString::fromLatin1(sheet.total));
    }
    Type(dlg, IDC_VERANSTALTUNG, QStringLiteral("Training"));
    Type(dlg, IDC_ANLAGE, QStringLiteral("Schützenhaus"));
    Type(dlg, IDC_DISZIPLIN, QStringLiteral("KK 3x20"));
    Click(dlg, IDC_SPEICHERN);
    const qint64 kk = log.LastEntryId();
    ASSERT_EQ(EntryValue("Ergebnis", kk).toLongLong(), 5688);

    // The form for the next entry: no result anywhere, the priority kept.
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("0.0"));
    for (int nState : {IDC_LIEGEND_ZUSTAND, IDC_STEHEND_ZUSTAND, IDC_KNIEND_ZUSTAND})
        EXPECT_EQ(dlg.GetDlgItemText(nState), QString()) << nState;
    EXPECT_EQ(dlg.Combo(IDC_PRIO)->currentText(), QStringLiteral("5"));

    // The Liegend sheet opens with the equipment and nothing of the training before.
    AnswerNextModal([](QWidget* modal) {
        auto* sheet = qobject_cast<CDisziplinDlg*>(modal);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->m_cbWaffe.currentIndex(), 2);
        EXPECT_EQ(sheet->GetDlgItemText(Disziplin::IDC_STAND), QStringLiteral("Stand 4"));
        EXPECT_EQ(sheet->GetDlgItemText(Disziplin::IDC_MUNITION),
                  QStringLiteral("L %1").arg(Disziplin::IDC_MUNITION));
        EXPECT_EQ(sheet->GetDlgItemText(Disziplin::IDC_UHRZEIT), QStringLiteral("00:00"));
        EXPECT_EQ(sheet->GetDlgItemText(Disziplin::IDC_SCHUSSZAHL), QStringLiteral("0"));
        EXPECT_EQ(sheet->GetDlgItemText(Disziplin::IDC_ERGEBNIS), QStringLiteral("0.0"));
        EXPECT_EQ(sheet->GetDlgItemText(Disziplin::IDC_BEMERKUNG), QString());
        FillSheet(*sheet, {"2000", "0040", 1, 1, "60", "", "", "612,3", "", 0}); // air rifle now
    });
    Click(dlg, IDC_LIEGEND);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_LIEGEND_ZUSTAND), QStringLiteral("612.3"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STEHEND_ZUSTAND), QString());
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("612.3"));
    Type(dlg, IDC_VERANSTALTUNG, QStringLiteral("Training"));
    Type(dlg, IDC_ANLAGE, QStringLiteral("Schützenhaus"));
    Type(dlg, IDC_DISZIPLIN, QStringLiteral("LG 60"));
    Click(dlg, IDC_SPEICHERN);
    const qint64 lg = log.LastEntryId();
    ASSERT_NE(lg, kk);
    EXPECT_TRUE(messages.Messages().empty());

    EXPECT_EQ(EntryValue("Ergebnis", lg).toLongLong(), 6123) << "Liegend's result alone";
    EXPECT_EQ(EntryValue("Prio", lg).toLongLong(), 4);
    for (int p = 0; p < 3; ++p) {
        for (const char* column : s_equipmentColumns) {
            if (p == 0 && (QLatin1String(column) == "Waffe" || QLatin1String(column) == "Scheibe"))
                continue; // chosen anew
            EXPECT_EQ(SheetValue(column, lg * 10 + p), SheetValue(column, kk * 10 + p))
                << column << " of position " << p << " is carried";
        }
    }
    EXPECT_EQ(SheetValue("Waffe", lg * 10).toLongLong(), 1);
    EXPECT_EQ(SheetValue("Schusszahl", lg * 10).toLongLong(), 60);
    EXPECT_EQ(SheetValue("Ergebnis", lg * 10).toLongLong(), 6123);
    EXPECT_EQ(SheetValue("Uhrzeit", lg * 10).toDouble(), COleDateTime(1899, 12, 30, 20, 0, 0).m_dt);
    for (int p = 1; p < 3; ++p) {
        const struct
        {
            const char* column;
            QVariant value;
        } cleared[] = {
            {"Schusszahl", 0},   {"Ergebnis", 0},    {"Uhrzeit", 0.0},   {"Dauer", 0.0},
            {"Bemerkung", ""},   {"Wetter", -1},     {"Bewoelkung", -1}, {"Wind", -1},
            {"Beleuchtung", -1}, {"Temperatur", -1}, {"Befinden", -1},
        };
        for (const auto& c : cleared) {
            EXPECT_NE(SheetValue(c.column, kk * 10 + p), c.value)
                << c.column << " was typed in the first entry";
            EXPECT_EQ(SheetValue(c.column, lg * 10 + p).toString(), c.value.toString())
                << c.column << " of position " << p << " starts anew";
        }
    }
    // Liegend's remark and conditions were not typed again either.
    EXPECT_EQ(SheetValue("Bemerkung", lg * 10).toString(), QString());
    EXPECT_EQ(SheetValue("Wetter", lg * 10).toLongLong(), -1);

    // The proof of training counts the air-rifle entry for the air rifle alone, with its 60 shots.
    // The proof covers the months before the one it is made in.
    const CTrainingProof::SResult proof = CTrainingProof::Read(
        CTrainingProof::Erwerb, QDate::currentDate().addMonths(1), {1, 2, 3}, log.Path());
    ASSERT_EQ(proof.trainings.size(), 2u);
    for (const CTrainingProof::STraining& training : proof.trainings) {
        if (training.nID == lg) {
            EXPECT_EQ(training.strWaffe, QStringLiteral("Luftgewehr"));
            EXPECT_EQ(training.nSchusszahl, 60);
        } else {
            EXPECT_EQ(training.strWaffe, QStringLiteral("Kleinkaliber frei, Kleinkaliber standard"));
            EXPECT_EQ(training.nSchusszahl, 60);
        }
    }
    EXPECT_EQ(
        CTrainingProof::Read(CTrainingProof::Erwerb, QDate::currentDate().addMonths(1), {2, 3}, log.Path())
            .nTrainings,
        1)
        << "the small-bore weapon carried on Stehend and Kniend makes no small-bore training";
}

// Closing the form with something typed since the last save asks first; "Zurück", the default, keeps
// the form as it was typed, "Verwerfen" closes it without a save. Nothing typed, nothing asked.
TEST_F(NewEntryDlgTest, ClosingAsksOnlyWhenSomethingIsUnsaved)
{
    const QString question = QStringLiteral("Die Eingaben wurden nicht gespeichert. Verwerfen?");
    const struct
    {
        const char* what;
        std::function<void(CNewEntryDlg&)> work;
        bool bAsks;
    } cases[] = {
        {"nothing typed", [](CNewEntryDlg&) {}, false},
        {"a remark typed", [](CNewEntryDlg& dlg) { Type(dlg, IDC_BEMERKUNG, QStringLiteral("Wind")); }, true},
        {"only the distance typed", [](CNewEntryDlg& dlg) { Type(dlg, IDC_DISTANZ, QStringLiteral("50 m")); },
         true},
        {"another date typed",
         [](CNewEntryDlg& dlg) { Retype(dlg.GetDlgItem(IDC_DATUM), QStringLiteral("01022003")); }, true},
        {"another priority chosen", [](CNewEntryDlg& dlg) { ChooseLine(dlg.Combo(IDC_PRIO), 2); }, true},
        {"a sheet confirmed with a result",
         [this](CNewEntryDlg& dlg) {
             AnswerSheet(QStringLiteral("98,5"));
             Click(dlg, IDC_STEHEND);
         },
         true},
        {"a sheet confirmed unchanged",
         [this](CNewEntryDlg& dlg) {
             AnswerSheet(QStringLiteral("0"));
             Click(dlg, IDC_KNIEND);
         },
         false},
        {"a sheet changed and cancelled",
         [this](CNewEntryDlg& dlg) {
             AnswerSheet(QStringLiteral("98,5"), false);
             Click(dlg, IDC_LIEGEND);
         },
         false},
        {"typed and taken back",
         [](CNewEntryDlg& dlg) {
             Type(dlg, IDC_ANLAGE, QStringLiteral("x"));
             QTest::keyClick(dlg.GetDlgItem(IDC_ANLAGE), Qt::Key_Backspace);
         },
         false},
        {"saved, then nothing typed",
         [this](CNewEntryDlg& dlg) {
             AnswerSheet(QStringLiteral("98,5"));
             Click(dlg, IDC_LIEGEND);
             TypeRequired(dlg);
             Click(dlg, IDC_SPEICHERN);
         },
         false},
        {"saved, then a remark typed",
         [](CNewEntryDlg& dlg) {
             TypeRequired(dlg);
             Click(dlg, IDC_SPEICHERN);
             Type(dlg, IDC_RESULTATE, QStringLiteral("Max 590"));
         },
         true},
    };
    const struct
    {
        const char* how;
        std::function<void(CNewEntryDlg&)> close;
    } ways[] = {
        {"Abbrechen", [](CNewEntryDlg& dlg) { Click(dlg, IDC_ABBRECHEN); }},
        {"Escape",
         [](CNewEntryDlg& dlg) { QTest::keyClick(dlg.GetDlgItem(IDC_VERANSTALTUNG), Qt::Key_Escape); }},
        {"the close box", [](CNewEntryDlg& dlg) { dlg.close(); }},
    };
    for (const auto& c : cases) {
        for (const auto& way : ways) {
            const std::string what = std::string(c.what) + ", closed with " + way.how;
            CNewEntryDlg dlg;
            dlg.SetToday();
            ASSERT_TRUE(dlg.Create());
            dlg.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
            c.work(dlg);
            const qint64 nEntries = Entries();
            const QString strTotal = dlg.GetDlgItemText(IDC_ERGEBNIS);
            const QString strBemerkung = dlg.GetDlgItemText(IDC_RESULTATE);
            messages.Clear();

            dlg.GetDlgItem(IDC_VERANSTALTUNG)->setFocus();
            way.close(dlg); // answered with the default: "Zurück"
            if (!c.bAsks) {
                EXPECT_TRUE(messages.Messages().empty()) << what;
                EXPECT_TRUE(dlg.IsWindowDestroyed()) << what;
                continue;
            }
            ASSERT_EQ(messages.Messages().size(), 1u) << what;
            EXPECT_EQ(messages.Messages()[0].text, question) << what;
            EXPECT_EQ(messages.Messages()[0].strDo, QStringLiteral("Verwerfen")) << what;
            EXPECT_EQ(messages.Messages()[0].strKeep, QStringLiteral("Zurück")) << what;
            EXPECT_FALSE(dlg.IsWindowDestroyed()) << what;
            EXPECT_TRUE(dlg.isVisible()) << what;
            EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), strTotal) << what;
            EXPECT_EQ(dlg.GetDlgItemText(IDC_RESULTATE), strBemerkung) << what;

            messages.AnswerQuestions({true});
            way.close(dlg);
            EXPECT_TRUE(dlg.IsWindowDestroyed()) << what;
            EXPECT_EQ(dlg.result(), IDCANCEL) << what;
            EXPECT_EQ(Entries(), nEntries) << what << ": discarding stores nothing";
        }
    }
}

TEST_F(NewEntryDlgTest, ACancelledSheetChangesNeitherSheetNorTotal)
{
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    AnswerSheet(QStringLiteral("9,5"));
    Click(dlg, IDC_LIEGEND);
    AnswerSheet(QStringLiteral("5"), false);
    Click(dlg, IDC_LIEGEND);
    AnswerSheet(QStringLiteral("8"), false);
    Click(dlg, IDC_KNIEND);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("9.5"));
    EXPECT_EQ(dlg.m_rsLiegend.m_Ergebnis, 95);
    EXPECT_EQ(dlg.m_rsKniend.m_Ergebnis, 0);
    TypeRequired(dlg);
    Click(dlg, IDC_SPEICHERN);
    const qint64 id = log.LastEntryId();
    EXPECT_EQ(EntryValue("Ergebnis", id).toLongLong(), 95);
    EXPECT_EQ(SheetValue("Ergebnis", id * 10).toLongLong(), 95);
    EXPECT_EQ(SheetValue("Ergebnis", id * 10 + 2).toLongLong(), 0);
}

TEST_F(NewEntryDlgTest, TheTotalIsTheSumOfTheSheetsOnceOneIsConfirmed)
{
    struct Case
    {
        long liegend;
        long stehend;
        const char* kniendTyped;
        const char* total;
    };
    const Case cases[] = {
        {1023, 987, "0", "201.0"},
        {1000, 0, "0,5", "100.5"},
        {0, 0, "0", "0.0"},
    };
    for (const Case& c : cases) {
        CNewEntryDlg dlg;
        dlg.SetToday();
        ASSERT_TRUE(dlg.Create());
        dlg.m_rsLiegend.m_Ergebnis = c.liegend;
        dlg.m_rsStehend.m_Ergebnis = c.stehend;
        // Nothing is summed until a sheet is confirmed.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("0")) << c.total;
        AnswerSheet(QString::fromUtf8(c.kniendTyped));
        Click(dlg, IDC_KNIEND);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QString::fromUtf8(c.total));
    }
}

TEST_F(NewEntryDlgTest, ARowLeftUnderTheNewKeyIsOverwrittenAndKeepsItsKey)
{
    // Entry 1 will be the first one; a sheet row 10 is left from earlier.
    log.Exec(
        QStringLiteral("INSERT INTO Disziplin (ID, Ergebnis, Stand, Schusszahl) VALUES (10, 77, 'alt', 40)"));
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    AnswerSheet(QStringLiteral("9,5"));
    Click(dlg, IDC_LIEGEND);
    TypeRequired(dlg);
    Click(dlg, IDC_SPEICHERN);
    ASSERT_EQ(log.LastEntryId(), 1);
    EXPECT_EQ(log.Count(QStringLiteral("SELECT COUNT(*) FROM Disziplin WHERE ID = 10")), 1);
    EXPECT_EQ(SheetValue("Ergebnis", 10).toLongLong(), 95);
    EXPECT_EQ(SheetValue("Stand", 10).toString(), QString());
    EXPECT_EQ(SheetValue("Schusszahl", 10).toLongLong(), 0);
    EXPECT_EQ(Sheets(), 3);
}

TEST_F(NewEntryDlgTest, ADateThatIsNoDateStopsTheSave)
{
    struct Case
    {
        const char* first;  // typed from the start of the field
        const char* second; // then typed again from the start
        const char* shown;
    };
    const Case cases[] = {
        {"31022001", "", "31.02.2001"},
        {"29012001", "3", "39.01.2001"},
        {"00002001", "", "00.00.2001"},
    };
    for (const Case& c : cases) {
        messages.Clear();
        CNewEntryDlg dlg;
        dlg.SetToday();
        ASSERT_TRUE(dlg.Create());
        TypeRequired(dlg);
        QWidget* datum = dlg.GetDlgItem(IDC_DATUM);
        datum->setFocus();
        QTest::keyClick(datum, Qt::Key_Home);
        QTest::keyClicks(datum, QString::fromUtf8(c.first));
        QTest::keyClick(datum, Qt::Key_Home);
        QTest::keyClicks(datum, QString::fromUtf8(c.second));
        ASSERT_EQ(dlg.GetDlgItemText(IDC_DATUM), QString::fromUtf8(c.shown));
        Click(dlg, IDC_SPEICHERN);
        ASSERT_EQ(messages.Messages().size(), 1u) << c.shown;
        EXPECT_EQ(messages.Messages()[0].text, QStringLiteral("Bitte ein gültiges Datum eingeben"));
        EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
        EXPECT_EQ(Entries(), 0) << c.shown;
        EXPECT_EQ(dlg.GetDlgItemText(IDC_DATUM), QString::fromUtf8(c.shown));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_VERANSTALTUNG), QStringLiteral("Kreismeisterschaft"));
        EXPECT_TRUE(dlg.Button(IDC_SPEICHERN)->isEnabled());
        EXPECT_FALSE(dlg.m_bSaved);
    }
}

TEST_F(NewEntryDlgTest, AFailedSaveStoresNothingKeepsTheFormAndCanBeRepeated)
{
    log.SetWriteRule(QStringLiteral("Disziplin"), QStringLiteral("Positionsblätter gesperrt"),
                     QStringLiteral("0"));
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    AnswerSheet(QStringLiteral("9,5"));
    Click(dlg, IDC_LIEGEND);
    TypeRequired(dlg);
    Type(dlg, IDC_BEMERKUNG, QStringLiteral("noch da"));
    Click(dlg, IDC_SPEICHERN);

    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(
        messages.Messages()[0].text.startsWith(QStringLiteral("JET Database Engine Error:\n\n Error Code: ")))
        << messages.Messages()[0].text.toStdString();
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("Positionsblätter gesperrt")));
    EXPECT_EQ(messages.Messages()[0].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(Entries(), 0);
    EXPECT_EQ(Sheets(), 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_VERANSTALTUNG), QStringLiteral("Kreismeisterschaft"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_BEMERKUNG), QStringLiteral("noch da"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("9.5"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_STATUS), QString());
    EXPECT_TRUE(dlg.Button(IDC_SPEICHERN)->isEnabled());
    EXPECT_FALSE(dlg.m_bSaved);
    EXPECT_FALSE(dlg.m_Set.IsOpen());

    log.SetWriteRule(QStringLiteral("Disziplin"), {}, {});
    Click(dlg, IDC_SPEICHERN);
    EXPECT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(Sheets(), 3);
    const qint64 id = log.LastEntryId();
    EXPECT_EQ(EntryValue("Bemerkung", id).toString(), QStringLiteral("noch da"));
    EXPECT_EQ(SheetValue("Ergebnis", id * 10).toLongLong(), 95);
    EXPECT_TRUE(dlg.m_bSaved);
}

// A log book from before the series gains their table only with the first entry that has some, and only
// when that entry is stored: a save that fails takes the new table away with the entry.
TEST_F(NewEntryDlgTest, ALogBookWithoutSeriesGainsTheirTableOnlyWithAStoredEntryThatHasSome)
{
    log.Exec(QStringLiteral("DROP TABLE Serien"));
    const auto tables = [this] {
        return log.Count(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'Serien'"));
    };
    // The sheet the next click opens: the series typed into its calculator, both confirmed.
    const auto answerSeries = [](const QStringList& series) {
        AnswerNextModal([series](QWidget* modal) {
            auto* sheet = qobject_cast<CDisziplinDlg*>(modal);
            ASSERT_NE(sheet, nullptr) << "no position dialog opened";
            AnswerNextModal([series](QWidget* w) {
                auto* calculator = static_cast<CDialog*>(w);
                for (int i = 0; i < series.size(); ++i)
                    QTest::keyClicks(calculator->Edit(Serienrechner::IDC_SERIE_1 + i), series[i]);
                QTest::mouseClick(calculator->Button(IDOK), Qt::LeftButton);
            });
            QTest::mouseClick(sheet->Button(Disziplin::IDC_SERIENRECHNER), Qt::LeftButton);
            QTest::mouseClick(sheet->Button(IDOK), Qt::LeftButton);
        });
    };
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());

    // Without series, as before.
    AnswerSheet(QStringLiteral("9,5"));
    Click(dlg, IDC_LIEGEND);
    TypeRequired(dlg);
    Click(dlg, IDC_SPEICHERN);
    ASSERT_EQ(Entries(), 1);
    EXPECT_EQ(tables(), 0);

    // With series, but the kneeling sheet cannot be written: nothing of the entry stays.
    log.SetWriteRule(QStringLiteral("Disziplin"), QStringLiteral("Kniend gesperrt"),
                     QStringLiteral("ID % 10 <> 2"));
    answerSeries({QStringLiteral("99,5"), QStringLiteral("100,2")});
    Click(dlg, IDC_LIEGEND);
    TypeRequired(dlg);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_ERGEBNIS), QStringLiteral("199.7"));
    Click(dlg, IDC_SPEICHERN);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("Kniend gesperrt")));
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(tables(), 0) << "the rolled back save took its new table along";

    log.SetWriteRule(QStringLiteral("Disziplin"), {}, {});
    Click(dlg, IDC_SPEICHERN);
    ASSERT_EQ(Entries(), 2);
    const qint64 id = log.LastEntryId();
    EXPECT_EQ(tables(), 1);
    EXPECT_EQ(log.Value(QStringLiteral("SELECT group_concat(Blatt||':'||Nummer||':'||Wert, ' ') FROM "
                                       "(SELECT * FROM Serien ORDER BY Blatt, Nummer)"))
                  .toString(),
              QStringLiteral("%1:1:995 %1:2:1002").arg(id * 10));
}

TEST_F(NewEntryDlgTest, AnEntryTooLargeForSheetKeysIsNotStored)
{
    // The next entry gets 214748365, whose sheet key 2147483652 no longer fits 32 bits.
    log.AddEntry(QStringLiteral("vorher"));
    log.Exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 214748364 WHERE name = 'Formular'"));
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    TypeRequired(dlg);
    Click(dlg, IDC_SPEICHERN);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(messages.Messages()[0].text.contains(QStringLiteral("Error Code: 3349")))
        << messages.Messages()[0].text.toStdString();
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(Sheets(), 0);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_VERANSTALTUNG), QStringLiteral("Kreismeisterschaft"));
    EXPECT_FALSE(dlg.m_bSaved);
}

TEST_F(NewEntryDlgTest, TheFormIsFilledByKeyboardFromTopToBottom)
{
    CNewEntryDlg dlg;
    dlg.SetToday();
    ASSERT_TRUE(dlg.Create());
    QApplication::setActiveWindow(&dlg);
    // From the date field: Tab through priority to the texts, in the order of the form.
    auto typeAndTab = [](const QString& text) {
        QWidget* field = QApplication::focusWidget();
        TypeText(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // to the priority
    ASSERT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(IDC_PRIO));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeAndTab(QStringLiteral("Kreismeisterschaft"));
    typeAndTab(QStringLiteral("Halle"));
    typeAndTab(QStringLiteral("LG"));
    typeAndTab(QStringLiteral("70"));
    typeAndTab(QStringLiteral("10 m"));
    typeAndTab(QStringLiteral("Nord"));
    ASSERT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(IDC_BEMERKUNG));
    // Enter is a new line in the multi-line fields, Tab goes on.
    TypeText(QApplication::focusWidget(), QStringLiteral("a"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeAndTab(QStringLiteral("b"));
    ASSERT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(IDC_RESULTATE));
    TypeText(QApplication::focusWidget(), QStringLiteral("c"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeAndTab(QStringLiteral("d"));
    EXPECT_EQ(QApplication::focusWidget(), dlg.GetDlgItem(IDC_LIEGEND));
    EXPECT_EQ(Entries(), 0) << "Enter in a multi-line field saved";

    // Alt+S saves; the button shows itself pressed for a moment first.
    QTest::keyClick(&dlg, Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.m_bSaved; }, 2000));
    ASSERT_EQ(Entries(), 1);
    const qint64 id = log.LastEntryId();
    EXPECT_EQ(EntryValue("Veranstaltung", id).toString(), QStringLiteral("Kreismeisterschaft"));
    EXPECT_EQ(EntryValue("Koerpergewicht", id).toString(), QStringLiteral("70"));
    EXPECT_EQ(EntryValue("Distanz", id).toString(), QStringLiteral("10 m"));
    EXPECT_EQ(EntryValue("Schussrichtung", id).toString(), QStringLiteral("Nord"));
    EXPECT_EQ(EntryValue("Bemerkung", id).toString(), QStringLiteral("a\nb"));
    EXPECT_EQ(EntryValue("Resultate", id).toString(), QStringLiteral("c\nd"));

    // Escape closes the dialog; its place is kept under "EditDlg".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(dlg.IsWindowDestroyed());
    EXPECT_EQ(dlg.result(), IDCANCEL);
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    EXPECT_TRUE(settings.contains(QStringLiteral("EditDlg/x")));
    EXPECT_EQ(Entries(), 1);
}

TEST_F(NewEntryDlgTest, ThePlaceIsSharedWithTheEditDialog)
{
    {
        CNewEntryDlg dlg;
        dlg.SetToday();
        ASSERT_TRUE(dlg.Create());
        dlg.move(140, 90);
        QTest::mouseClick(dlg.Button(IDC_ABBRECHEN), Qt::LeftButton);
        ASSERT_TRUE(dlg.IsWindowDestroyed());
    }
    QSettings settings(SettingsFile(), QSettings::IniFormat);
    const QPoint saved(settings.value(QStringLiteral("EditDlg/x")).toInt(),
                       settings.value(QStringLiteral("EditDlg/y")).toInt());
    CNewEntryDlg again;
    again.SetToday();
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.frameGeometry().topLeft(), saved);
}

} // namespace
