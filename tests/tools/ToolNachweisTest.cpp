/*
 * Runs the nachweis command on a temporary log book and checks exit code, printed text and PDF
 * against trainings whose dates and numbers are known. A test writes entries through Add or one of
 * the fill helpers, may save proof settings into a configuration folder of its own, and then runs
 * the tool, which finds both on disk. Entries and settings therefore have to be written before the
 * run that is to see them. The tests expect exit code 0 when the rule is met, 1 when it is not and
 * 2 when the call cannot be carried out.
 */
#include "ToolSupport.h"

#include "analysis/ProofSettings.h"
#include "analysis/TrainingProof.h"
#include "logbook/Weapons.h"
#include "report/PdfText.h"
#include "support/PistolAndRifle.h"
#include "support/TempLogbook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// These numbers go into the Waffe column of a sheet. The tests rely on 3 counting towards the
// proof when no settings are saved, and on 1 counting only once the settings name it.
constexpr long kLuftgewehr = 1;
constexpr long kKKFrei = 2;
constexpr long kKKStandard = 3;

// The tool reads the program's settings from the user's configuration folder; each test gets a fresh
// one, so neither the machine's nor another test's settings count.
class ToolNachweisTest : public ::testing::Test
{
protected:
    // The old value is read in the initializer list, before the body overwrites the variable; read
    // any later, it would be the test's own folder.
    ToolNachweisTest() : m_previous(qgetenv("XDG_CONFIG_HOME"))
    {
        // Changes the environment of this process, from which a program started by the test
        // inherits the variable.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        // Qt works out its default settings path once per process, so a changed variable alone may
        // come too late for the settings the tests save here. Setting the path makes them land in
        // the folder the tool is pointed to.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
    }
    ~ToolNachweisTest() override
    {
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so both
        // end up unset. The members are destroyed after this body, so the variable has stopped
        // naming the temporary folder before that folder is removed.
        if (m_previous.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_previous);
    }

    // An entry on day with one sheet of weapon, shots and result.
    void Add(const QDate& day, const QString& veranstaltung, long nWaffe, long nShots = 30,
             long nResult = 2750)
    {
        // The date is stored as the number of days since 30 December 1899: 10 June 2023 becomes
        // 45087.
        const qint64 id = m_book.AddEntry(veranstaltung, QStringLiteral("Schützenhaus"),
                                          QStringLiteral("KK 3x20"), double(QDate(1899, 12, 30).daysTo(day)));
        // Sheet numbers derive from the entry number: entry 7 owns sheets 70, 71 and 72. The first
        // one alone carries the weapon and the shots, so an entry counts by this sheet or not at
        // all.
        m_book.Exec(
            "INSERT INTO Disziplin (ID, Waffe, Schusszahl, Ergebnis, Uhrzeit, Dauer) VALUES (?1, ?2, ?3, "
            "?4, 0, 0)",
            {id * 10, qlonglong(nWaffe), qlonglong(nShots), qlonglong(nResult)});
        // The two remaining sheets complete the entry. They name no weapon and no number of shots,
        // so they add nothing to the proof.
        for (int p = 1; p < 3; ++p)
            m_book.Exec("INSERT INTO Disziplin (ID, Ergebnis, Uhrzeit, Dauer) VALUES (?1, 0, 0, 0)",
                        {id * 10 + p});
    }

    // Small-bore trainings on the 10th of the 12 months from June 2023 to May 2024 except November,
    // and around them what must not count.
    void FillElevenMonths()
    {
        // The index runs from 10 June 2023 (0) to 10 May 2024 (11); index 5 is November and is
        // left out, which leaves 11 trainings in 11 different months. The month in the name makes
        // each training traceable in the PDF.
        for (int i = 0; i < 12; ++i) {
            const QDate day = QDate(2023, 6, 10).addMonths(i);
            if (day.month() != 11)
                Add(day, QStringLiteral("Training %1").arg(day.toString(QStringLiteral("MM.yyyy"))),
                    kKKStandard);
        }
        // November gets an entry with a weapon that does not count by default, so the month stays
        // empty unless the settings include that weapon.
        Add(QDate(2023, 11, 20), QStringLiteral("Luftgewehrtraining"), kLuftgewehr);
        // The weapon counts here but no shot was fired, which must not fill November either.
        Add(QDate(2023, 11, 21), QStringLiteral("Ohne Schüsse"), kKKStandard, 0, 0);
        // The last day before a twelve-month period that starts on 1 June 2023. For the 24-month
        // rule the same entry lies inside the period and is the single training of its first year.
        Add(QDate(2023, 5, 31), QStringLiteral("Vorjahr"), kKKStandard);
        // With a key date of 15 June 2024 the period ends on 31 May, so this entry falls one day
        // outside it, although it lies before the key date.
        Add(QDate(2024, 6, 1), QStringLiteral("Stichtagsmonat"), kKKStandard);
    }

    // The pistol and the rifle of the proof's tests.
    void FillPistolAndRifle()
    {
        // The lambda is needed because Add has two more parameters, and default arguments are not
        // part of a function's type. Each entry gets 30 shots and the result 2750 that way.
        PistolAndRifle::Fill([this](const QDate& day, const QString& veranstaltung, long nWaffe) {
            Add(day, veranstaltung, nWaffe);
        });
    }

    QString In(const QString& name) const { return QDir(m_book.Dir()).filePath(name); }
    // The tool runs in the log book's folder, so it finds the log book without --datei, and
    // relative names such as Nachweis.pdf end up where In looks for them.
    SToolRun Tool(const QStringList& arguments) const { return RunTool(arguments, m_book.Dir()); }

    CTempLogbook m_book;
    QTemporaryDir m_config;
    QByteArray m_previous;
};

TEST_F(ToolNachweisTest, ExitCodeAndTextSayWhetherTheRuleIsMet)
{
    // For --stichtag 15.06.2024 the rule besitz looks at June 2022 to May 2024: 31 May 2023 is the
    // one training of the first twelve months, the eleven monthly ones fall into the second. That
    // one training also fills the quarter March to May 2023, which is why just three quarters are
    // reported as empty.
    FillElevenMonths();
    // With 01.12.2024 the second twelve months run from December 2023 to November 2024 and hold
    // seven trainings: the 10th of December to May and 1 June 2024.
    const struct
    {
        QStringList arguments;
        int exitCode;
        QStringList says;
    } cases[] = {
        {{"--regel", "erwerb", "--stichtag", "15.06.2024"},
         1,
         {"nicht erfüllt", "Zeitraum 01.06.2023 bis 31.05.2024", "11 Trainings an 11 Tagen",
          "Ohne Training: November 2023.", "  November 2023: 0 Trainings",
          "  Mai 2024: 1 Training an 1 Tag"}},
        // A month later June 2023 drops out and June 2024 comes in with its training on the 1st.
        {{"--regel", "erwerb", "--stichtag=01.07.2024"},
         1,
         {"nicht erfüllt", "Ohne Training: November 2023."}},
        {{"--regel", "besitz", "--stichtag", "15.06.2024"},
         1,
         {"nicht erfüllt", "erste 12 Monate: 1, zweite 12 Monate: 11",
          "Ohne Training: Juni bis August 2022, September bis November 2022, Dezember 2022 bis Februar "
          "2023."}},
        // From December 2023 on, the second year holds enough for keeping.
        {{"--regel", "besitz", "--stichtag", "01.12.2024"},
         0,
         {"Besitz: 24 Monate", ": erfüllt", "Zeitraum 01.12.2022 bis 30.11.2024"}},
    };
    for (const auto& c : cases) {
        const SToolRun run = Tool(QStringList{"nachweis"} + c.arguments);
        const QString out = QString::fromUtf8(run.out);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString() << "\n"
                                            << out.toStdString();
        // Fragments are compared instead of the whole output, so wording around them may change.
        // The leading spaces in some of them tie the text to the indented list of months.
        for (const QString& text : c.says)
            EXPECT_TRUE(out.contains(text))
                << c.arguments.join(u' ').toStdString() << " lacks " << text.toStdString() << "\n"
                << out.toStdString();
        // A rule that is not met is a verdict and not an error, so nothing may appear on standard
        // error even with exit code 1.
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    }
}

TEST_F(ToolNachweisTest, WrongCallsAndUnreadableFilesAreErrors)
{
    FillElevenMonths();
    // Each call has one thing wrong with it. 31.02.2024 has the right form but does not exist,
    // 2024-06-15 exists but has the wrong form, "Kurz" shows that upper and lower case matter, and
    // --einzeln is a switch that accepts no value. Naming the log book as the PDF must be refused,
    // since writing there would destroy it.
    const struct
    {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"nachweis"}, "Es fehlt die Regel"},
        {{"nachweis", "--regel", "kauf"}, "Die Regel \"kauf\" gibt es nicht"},
        {{"nachweis", "--regel", "erwerb", "--stichtag", "31.02.2024"},
         "Der Stichtag \"31.02.2024\" ist kein Tag"},
        {{"nachweis", "--regel", "erwerb", "--stichtag", "2024-06-15"},
         "Der Stichtag \"2024-06-15\" ist kein Tag"},
        {{"nachweis", "--regel", "erwerb", "--datei", "Fehlt.mdb"}, "Fehlt.mdb"},
        {{"nachweis", "--regel", "erwerb", "--pdf", "fehlender Ordner/N.pdf"}, "N.pdf"},
        {{"nachweis", "--regel", "erwerb", "--pdf", "Zheft.mdb"}, "das Schießbuch selbst"},
        {{"nachweis", "--regel", "erwerb", "--format", "csv"}, "kennt die Option --format nicht"},
        {{"nachweis", "--regel", "erwerb", "--art", "mittel"},
         "Die Waffenart \"mittel\" gibt es nicht; bitte kurz, lang oder alle angeben."},
        {{"nachweis", "--regel", "erwerb", "--art", "Kurz"}, "Die Waffenart \"Kurz\" gibt es nicht"},
        {{"nachweis", "--regel", "erwerb", "--einzeln=ja"}, "Die Option --einzeln nimmt keinen Wert."},
    };
    // Taken once before all calls and compared once after them, so a change made by any of the
    // calls shows up.
    const QByteArray before = Digest(m_book.Path());
    for (const auto& c : cases) {
        const SToolRun run = Tool(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says)))
            << c.arguments.join(u' ').toStdString() << ": " << run.err.toStdString();
    }
    EXPECT_EQ(Digest(m_book.Path()), before);
    // The log book must be the one file in its folder: a refused call leaves neither a PDF nor a
    // helper file behind.
    EXPECT_EQ(Listing(m_book.Dir()), QStringList{QStringLiteral("Zheft.mdb")});
}

TEST_F(ToolNachweisTest, PdfListsTheTrainingsThatCountWithCountsAndVerdict)
{
    FillElevenMonths();
    // Loading first and then changing three fields keeps what Load supplies for the others. The
    // weapons are among them, and the checks below still expect the usual eleven trainings.
    CProofSettings settings = CProofSettings::Load(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft"));
    settings.m_strName = QStringLiteral("Jörg Maßmann");
    settings.m_strVerein = QStringLiteral("SV Tell Überlingen");
    settings.m_strMitgliedsnummer = QStringLiteral("4711");
    ASSERT_TRUE(settings.Save(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft")));

    const SToolRun run =
        Tool({"nachweis", "--regel", "erwerb", "--stichtag", "15.06.2024", "--pdf", "Nachweis.pdf"});
    // An unmet rule does not stop the PDF from being written; the verdict is printed in it.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    ASSERT_TRUE(QFile::exists(In("Nachweis.pdf")));
    // The call gave a relative name, the output has to give the full path.
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(In("Nachweis.pdf")));
    const QString text = PdfText(In("Nachweis.pdf"));
    for (const char* header : {"Jörg Maßmann", "SV Tell Überlingen", "4711", "01.06.2023 bis 31.05.2024",
                               "Erwerb (12/18)", "Unterschrift", "Standaufsicht"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(header))) << header << "\n" << text.toStdString();
    // Every training that counts, once; none of the others.
    for (int i = 0; i < 12; ++i) {
        // The same formula as in FillElevenMonths, so names and dates match the entries written
        // there.
        const QDate day = QDate(2023, 6, 10).addMonths(i);
        const QString name = QStringLiteral("Training %1").arg(day.toString(QStringLiteral("MM.yyyy")));
        // Counting instead of searching also catches a training that is listed twice. November
        // expects 0 because no entry with that name exists.
        EXPECT_EQ(text.count(name), day.month() == 11 ? 0 : 1) << name.toStdString();
        // This works because the 10th of a month appears nowhere else in the document; the period
        // starts on a 1st and ends on a 31st.
        EXPECT_EQ(text.count(day.toString(QStringLiteral("dd.MM.yyyy"))), day.month() == 11 ? 0 : 1)
            << name.toStdString();
    }
    // Names and dates of the four entries that must not count. None of these dates is a limit of
    // the printed period, 01.06.2023 to 31.05.2024, so a hit could only come from a wrongly listed
    // entry.
    for (const char* other : {"Luftgewehrtraining", "Ohne Schüsse", "Vorjahr", "Stichtagsmonat", "20.11.2023",
                              "31.05.2023 ", "01.06.2024"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(other))) << other;
    // The counts per month and the verdict.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("November 2023\\s+0\\s+0"))));
    // \s+ accepts whatever spaces or line breaks the text extraction puts between the cells of a
    // row.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Mai 2024\\s+1\\s+1"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Ergebnis: Regel Erwerb nicht erfüllt")));
    EXPECT_TRUE(text.contains(QStringLiteral("Ohne Training: November 2023.")));
    EXPECT_TRUE(text.contains(QStringLiteral("11 Trainings an 11 Tagen")));
    EXPECT_TRUE(text.contains(QStringLiteral("Die Regeln:")));
}

TEST_F(ToolNachweisTest, TheWeaponsTickedInTheProgramDecide)
{
    FillElevenMonths();
    CProofSettings settings;
    // Saved weapon numbers take the place of the default choice, so kKKStandard has to be named
    // too, or the eleven small-bore trainings would drop out.
    settings.SetWeaponNumbers({kKKStandard, kLuftgewehr});
    ASSERT_TRUE(settings.Save(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft")));
    // The air-rifle training fills November.
    const SToolRun run = Tool({"nachweis", "--regel", "erwerb", "--stichtag", "15.06.2024"});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString();
    // One training and not two: the entry of 21 November has a ticked weapon but no shots, and
    // still does not count.
    EXPECT_TRUE(QString::fromUtf8(run.out).contains(QStringLiteral("November 2023: 1 Training an 1 Tag")));
}

TEST_F(ToolNachweisTest, EachKindOfWeaponIsProvedOnRequest)
{
    FillPistolAndRifle();
    // Seven of the twelve months are empty, which fits the five rifle trainings on five days
    // expected below. Pistol and rifle never share a day, so both kinds together give 12 + 5 = 17
    // trainings on 17 days.
    const QString rifleMissing = QStringLiteral("Ohne Training: Juli 2023, September 2023, November 2023, "
                                                "Januar 2024, März 2024, April 2024, Mai 2024.");
    QTemporaryDir elsewhere;
    // The row without arguments has to give the same as --art alle. Both spellings, "--art lang"
    // and "--art=lang", are covered.
    const struct
    {
        QStringList arguments;
        bool bElsewhere; // run in another folder, naming the log book with --datei
        int exitCode;
        QStringList says;
    } cases[] = {
        {{"--art", "kurz"}, false, 0, {"Waffen: Kurzwaffen.", ": erfüllt", "12 Trainings an 12 Tagen"}},
        {{"--art", "lang"},
         false,
         1,
         {"Waffen: Langwaffen.", "nicht erfüllt", "5 Trainings an 5 Tagen", rifleMissing}},
        {{"--art", "alle"},
         false,
         0,
         {"Waffen: alle erlaubnispflichtigen Waffen.", "17 Trainings an 17 Tagen"}},
        {{}, false, 0, {"Waffen: alle erlaubnispflichtigen Waffen.", "17 Trainings an 17 Tagen"}},
        {{"--art=lang"}, true, 1, {"Waffen: Langwaffen.", rifleMissing}},
        {{"--art", "kurz"}, true, 0, {"Waffen: Kurzwaffen.", "12 Trainings an 12 Tagen"}},
    };
    for (const auto& c : cases) {
        QStringList arguments =
            QStringList{"nachweis", "--regel", "erwerb", "--stichtag", "15.06.2024"} + c.arguments;
        // Nothing in the other folder can be taken for the log book, so a right answer proves that
        // --datei was followed.
        if (c.bElsewhere)
            arguments << "--datei" << m_book.Path();
        const SToolRun run = RunTool(arguments, c.bElsewhere ? elsewhere.path() : m_book.Dir());
        const QString out = QString::fromUtf8(run.out);
        const std::string what = arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << out.toStdString() << run.err.toStdString();
        for (const QString& text : c.says)
            EXPECT_TRUE(out.contains(text)) << what << " lacks " << text.toStdString() << "\n"
                                            << out.toStdString();
    }

    const SToolRun pdf = Tool(
        {"nachweis", "--regel", "erwerb", "--stichtag", "15.06.2024", "--art", "lang", "--pdf", "Lang.pdf"});
    EXPECT_EQ(pdf.exitCode, 1) << pdf.err.toStdString();
    const QString text = PdfText(In("Lang.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Waffen – Langwaffen"))) << text.toStdString();
    // The weapon's name appears once in the header and once for each of the five rifle trainings;
    // a higher count would mean that further rows had slipped in.
    EXPECT_EQ(text.count(QStringLiteral("Kleinkaliber frei")), 6) << "the header and five rows\n"
                                                                  << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Walther"))) << text.toStdString();
}

TEST_F(ToolNachweisTest, ShootingDaysCountUnlessEachEntryIsAskedFor)
{
    // Two entries on the 10th of nine months: 18 entries, but only nine shooting days.
    for (int i = 0; i < 9; ++i) {
        // The 10th of June 2023 to February 2024. Counted by days this is 9 and misses the rule;
        // counted by entries it is 18 and meets it, although March to May 2024 stay empty.
        const QDate day = QDate(2023, 6, 10).addMonths(i);
        Add(day, QStringLiteral("Vormittag"), kKKStandard);
        Add(day, QStringLiteral("Nachmittag"), kKKStandard);
    }
    // The switch and the saved setting are tried separately, since either one alone must turn on
    // the counting of single entries.
    const struct
    {
        QStringList arguments;
        bool bSetting; // "Mehrere Einträge an einem Tag einzeln zählen" ticked in the window
        int exitCode;
        QStringList says;
    } cases[] = {
        {{},
         false,
         1,
         {"9 Trainings an 9 Tagen", "Gezählt wurden Schießtage", "  Juni 2023: 1 Training an 1 Tag"}},
        {{"--einzeln"},
         false,
         0,
         {"18 Trainings an 9 Tagen", "Gezählt wurde jeder Eintrag", "  Juni 2023: 2 Trainings an 1 Tag"}},
        {{}, true, 0, {"18 Trainings an 9 Tagen", "Gezählt wurde jeder Eintrag"}},
    };
    for (const auto& c : cases) {
        // A new object is saved in every round, so the ticked setting of one case cannot leak into
        // the next. The weapons have to be set because saving writes this object's own list.
        CProofSettings settings;
        settings.SetWeaponNumbers(CTrainingProof::DefaultWeapons());
        settings.m_bEinzeln = c.bSetting;
        ASSERT_TRUE(settings.Save(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft")));
        const QStringList arguments =
            QStringList{"nachweis", "--regel", "erwerb", "--stichtag", "15.06.2024"} + c.arguments;
        const SToolRun run = Tool(arguments);
        const QString out = QString::fromUtf8(run.out);
        const std::string what = arguments.join(u' ').toStdString() + (c.bSetting ? " (Einstellung)" : "");
        EXPECT_EQ(run.exitCode, c.exitCode) << what << "\n" << out.toStdString();
        for (const QString& text : c.says)
            EXPECT_TRUE(out.contains(text)) << what << " lacks " << text.toStdString() << "\n"
                                            << out.toStdString();
    }

    // The last case above left the setting ticked. Without this save the round without --einzeln
    // would count single entries as well.
    CProofSettings settings;
    settings.SetWeaponNumbers(CTrainingProof::DefaultWeapons());
    ASSERT_TRUE(settings.Save(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft")));
    for (const bool bEinzeln : {false, true}) {
        QStringList arguments{"nachweis",   "--regel", "erwerb",  "--stichtag",
                              "15.06.2024", "--pdf",   "Tage.pdf"};
        if (bEinzeln)
            arguments << "--einzeln";
        // Both rounds write to Tage.pdf, so the second one also shows that an existing PDF is
        // replaced.
        EXPECT_EQ(Tool(arguments).exitCode, bEinzeln ? 0 : 1);
        const QString text = PdfText(In("Tage.pdf"));
        EXPECT_TRUE(text.contains(bEinzeln ? QStringLiteral("Gezählt wurde jeder Eintrag")
                                           : QStringLiteral("Gezählt wurden Schießtage")))
            << text.toStdString();
        // The closing bracket right after 18 tells the two headings apart; "Trainings (18" alone
        // would match both.
        EXPECT_TRUE(text.contains(bEinzeln ? QStringLiteral("Trainings (18)")
                                           : QStringLiteral("Trainings (18 Einträge an 9 Tagen)")))
            << text.toStdString();
        // The way of counting changes the verdict but not the list: nine afternoons are printed in
        // both rounds.
        EXPECT_EQ(text.count(QStringLiteral("Nachmittag")), 9) << "every entry is listed";
    }
}

TEST_F(ToolNachweisTest, HelpNamesTheKindsAndTheCounting)
{
    const SToolRun run = Tool({"nachweis", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    const QString out = QString::fromUtf8(run.out);
    // Help goes to standard output with exit code 0, as it was asked for and is no error.
    for (const char* text : {"[--art kurz|lang|alle]", "--art kurz", "--art lang", "--art alle", "--einzeln"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(text))) << text << "\n" << out.toStdString();
}

// The counts, the verdict and the club's confirmation are read and signed together. However long the
// list above them grows, they share a page, and every page names the shooter and the period.
TEST_F(ToolNachweisTest, CountsVerdictAndConfirmationStayOnOnePage)
{
    CProofSettings settings;
    settings.SetWeaponNumbers(CTrainingProof::DefaultWeapons());
    settings.m_strName = QStringLiteral("Jörg Maßmann");
    ASSERT_TRUE(settings.Save(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft")));
    // Each step adds a few rows to the list, so the block below it starts lower on the page every
    // time and at some counts would be cut by a page break; 24 months of trainings with long names
    // that wrap in their cells.
    int nAdded = 0;
    // Ten rounds, from 20 to 74 trainings in steps of 6. nAdded lives outside the loop, so the log
    // book keeps growing: the first round adds 20 entries, each later one 6.
    for (int nTrainings = 20; nTrainings <= 74; nTrainings += 6) {
        for (; nAdded < nTrainings; ++nAdded) {
            // Spreads the entries 9 or 10 days apart, from 3 June 2022 (index 0) to 23 April 2024
            // (index 73, 690 days later), all inside the period. Multiplying before dividing
            // matters: 719 / 76 on its own would be cut to 9.
            const QDate day = QDate(2022, 6, 3).addDays(nAdded * 719 / 76);
            // Add is not used here because it fixes a short place and discipline, and the rows
            // need long texts to wrap.
            const qint64 id =
                m_book.AddEntry(QStringLiteral("Rundenwettkampf Kreisliga"),
                                QStringLiteral("Landesleistungszentrum Oberschleißheim"),
                                QStringLiteral("Zimmerstutzen"), double(QDate(1899, 12, 30).daysTo(day)));
            m_book.Exec("INSERT INTO Disziplin (ID, Waffe, Schusszahl, Ergebnis) VALUES (?1, ?2, 30, 2750)",
                        {id * 10, qlonglong(kKKStandard)});
            for (int p = 1; p < 3; ++p)
                m_book.Exec("INSERT INTO Disziplin (ID) VALUES (?1)", {id * 10 + p});
        }
        // Adds the number of trainings to each failure message, as the same checks run in every
        // round.
        SCOPED_TRACE(nTrainings);
        const SToolRun run =
            Tool({"nachweis", "--regel", "besitz", "--stichtag", "15.06.2024", "--pdf", "Nachweis.pdf"});
        // The first rounds reach only into the first year; met or not, the proof is printed.
        ASSERT_NE(run.exitCode, 2) << run.err.toStdString();
        const int nPages = PdfPages(In("Nachweis.pdf"));
        // On a single page everything would be together anyway, and the checks below would prove
        // nothing.
        ASSERT_GE(nPages, 2);
        // Pages count from 1, so 0 means that no page with the verdict was found.
        int nVerdictPage = 0;
        for (int page = 1; page <= nPages; ++page) {
            const QString text = PdfRawText(In("Nachweis.pdf"), page, page);
            EXPECT_TRUE(text.contains(
                QStringLiteral("Schießnachweis für Jörg Maßmann – Zeitraum 01.06.2022 bis 31.05.2024")))
                << page;
            EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(page).arg(nPages))) << page;
            if (text.contains(QStringLiteral("Ergebnis: Regel Besitz")))
                nVerdictPage = page;
        }
        // Stops here if the verdict is missing, because page 0 could not be read below.
        ASSERT_GT(nVerdictPage, 0);
        const QString page = PdfRawText(In("Nachweis.pdf"), nVerdictPage, nVerdictPage);
        // The first and the last of the eight quarters stand for the whole table: if both are on
        // the verdict's page, no page break cuts through it. The last text is the line for the
        // club's signature, the end of the block.
        for (const char* together : {"Trainings je Quartal", "Juni bis August 2022", "März bis Mai 2024",
                                     "Bestätigung des Vereins", "(Ort, Datum, Unterschrift, Stempel)"})
            EXPECT_TRUE(page.contains(QString::fromUtf8(together)))
                << together << " is not on page " << nVerdictPage << " with the verdict";
    }
}

} // namespace
