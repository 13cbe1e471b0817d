/*
 * Decides whether the log book proves regular training and puts the verdict out as text and, with
 * --pdf, as a printable report. The options are read and checked first, then the settings are
 * loaded and CTrainingProof::Read works out a single result, which feeds both outputs. The text is
 * collected in a string and held back until the PDF is written. The return value carries the
 * verdict, so a script can use it without reading the text.
 */
#include "tools/NachweisCommand.h"

#include "analysis/ProofSettings.h"
#include "analysis/TrainingProof.h"
#include "report/ProofReport.h"
#include "tools/OutputFile.h"
#include "tools/ToolCall.h"

#include <QTextStream>

const char* const kNachweisHelp =
    "Aufruf: zielheft-tool nachweis --regel erwerb|besitz [--art kurz|lang|alle] [--einzeln]\n"
    "                               [--stichtag TT.MM.JJJJ] [--pdf DATEI] [--datei PFAD]\n"
    "\n"
    "Prüft, ob das Schießbuch das regelmäßige Training mit erlaubnispflichtigen Waffen belegt, und\n"
    "nennt die Monate oder Quartale ohne Training.\n"
    "\n"
    "  --regel erwerb  für den Erwerb (12/18): in den 12 Kalendermonaten vor dem Monat des\n"
    "                  Stichtags jeden Monat ein Training oder insgesamt 18 Trainings\n"
    "  --regel besitz  für den Besitz: in den 24 Kalendermonaten davor jedes Quartal ein Training\n"
    "                  oder 6 Trainings in jedem der beiden 12-Monats-Zeiträume\n"
    "  --art kurz      nur Trainings mit erlaubnispflichtigen Kurzwaffen\n"
    "  --art lang      nur Trainings mit erlaubnispflichtigen Langwaffen\n"
    "  --art alle      Trainings mit allen erlaubnispflichtigen Waffen (Vorgabe)\n"
    "  --einzeln       mehrere Einträge an einem Tag einzeln zählen; ohne diese Option zählt ein\n"
    "                  Schießtag als ein Training (so zählen die Behörden), es sei denn, im Fenster\n"
    "                  Schießnachweis ist \"Mehrere Einträge an einem Tag einzeln zählen\" gewählt\n"
    "  --stichtag T    der Stichtag, etwa der Tag des Antrags (Vorgabe: heute)\n"
    "  --pdf DATEI     den Nachweis zum Ausdrucken als PDF in DATEI schreiben\n"
    "\n"
    "Name, Verein, Mitgliedsnummer und die erlaubnispflichtigen Waffen der festen Liste kommen aus\n"
    "den Einstellungen des Programms (Fenster Schießnachweis); ohne sie gelten Kleinkaliber frei,\n"
    "Kleinkaliber standard und Zimmerstutzen als erlaubnispflichtig. Dazu kommen die eigenen Waffen,\n"
    "die im Schießbuch als erlaubnispflichtig eingetragen sind.\n"
    "\n"
    "Rückgabewert: 0 erfüllt, 1 nicht erfüllt, 2 Fehler.\n";

int RunNachweis(const SCall& call)
{
    const QString regel = call.Value("regel");
    // rule has no value yet: two branches below set it and the other two return, so it is set
    // wherever it is used. A new rule needs its own branch before the Has test.
    CTrainingProof::Rule rule;
    if (regel == QLatin1String("erwerb"))
        rule = CTrainingProof::Erwerb;
    else if (regel == QLatin1String("besitz"))
        rule = CTrainingProof::Besitz;
    else if (!call.Has("regel"))
        return Fail(QStringLiteral("Es fehlt die Regel: --regel erwerb oder --regel besitz."));
    else
        return Fail(
            QStringLiteral("Die Regel \"%1\" gibt es nicht; bitte erwerb oder besitz angeben.").arg(regel));
    // The braces give the options a defined start. "alle" assigns nothing, so kind keeps that
    // start value, and a change to the default in SOptions would change what "alle" means here.
    CTrainingProof::SOptions options{};
    const QString art = call.Has("art") ? call.Value("art") : QStringLiteral("alle");
    if (art == QLatin1String("kurz"))
        options.kind = CTrainingProof::Kurzwaffen;
    else if (art == QLatin1String("lang"))
        options.kind = CTrainingProof::Langwaffen;
    else if (art != QLatin1String("alle"))
        return Fail(QStringLiteral("Die Waffenart \"%1\" gibt es nicht; bitte kurz, lang oder alle angeben.")
                        .arg(art));
    // Today counts only when --stichtag is absent. An option that is there but cannot be read is
    // an error and never falls back to today, which would prove a different period than the one
    // asked for.
    QDate stichtag = QDate::currentDate();
    if (call.Has("stichtag")) {
        stichtag = CTrainingProof::ParseDay(call.Value("stichtag"));
        if (!stichtag.isValid())
            return Fail(
                QStringLiteral(
                    "Der Stichtag \"%1\" ist kein Tag der Form TT.MM.JJJJ in den Jahren 1900 bis 9999, "
                    "etwa 15.06.2024.")
                    .arg(call.Value("stichtag")));
    }
    // The PDF is optional here: without --pdf the check passes and IsFile stays false, while --pdf
    // without a name is refused. Checking now spares reading the log book for an output that
    // cannot be used.
    const COutputFile pdf(call, COutputFile::Pdf, call.Logbook());
    QString error;
    if (!pdf.Check(error))
        return Fail(error);

    // The program's own settings: the tool proves with the weapons the user ticked in the window.
    const CProofSettings settings =
        CProofSettings::Load(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft"));
    // The option can only ask for counting each entry; without it the window's choice holds.
    options.bEinzeln = call.Has("einzeln") || settings.m_bEinzeln;
    // The weapon numbers come from the settings, the log book from the call. The same result
    // object later goes into the report, so the printed proof and the text rest on one reading.
    const CTrainingProof::SResult result =
        CTrainingProof::Read(rule, stichtag, settings.WeaponNumbers(), call.Logbook(), options);

    // The verdict is printed only once the PDF stands: a run that fails says why and nothing else.
    QString verdict = CTrainingProof::VerdictText(result) + u'\n';
    // Each period adds one indented line below the verdict, in the order in which the result holds
    // them. PeriodLine also gets the rule, so it has to be the rule the result was read with.
    for (const CTrainingProof::SPeriod& period : result.periods)
        verdict += QStringLiteral("  ") + CTrainingProof::PeriodLine(rule, period) + u'\n';
    // The name, club and member number serve the report alone; the text output does without them.
    // Should WritePdf fail, the return drops the collected verdict unprinted.
    if (pdf.IsFile()) {
        CProofReport report;
        report.m_strName = settings.m_strName;
        report.m_strVerein = settings.m_strVerein;
        report.m_strMitgliedsnummer = settings.m_strMitgliedsnummer;
        report.m_result = result;
        if (!report.WritePdf(pdf.Path(), error))
            return Fail(error);
        verdict += QStringLiteral("Nachweis als PDF nach \"%1\" geschrieben.\n").arg(pdf.Path());
    }
    Out() << verdict;
    // The collected text brings its own line ends and no Qt::endl, so it is flushed explicitly
    // before the return.
    Out().flush();
    // A proof that is not met is a valid answer and not a failure. It returns kFindings, the 1 of
    // the help text, so that callers can tell it from an error.
    return result.bErfuellt ? kOk : kFindings;
}
