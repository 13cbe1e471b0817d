// zielheft-tool: the log book from the command line. Export for spreadsheets and other programs, the
// figures of the window "Auswertung", a checked backup copy, a check of the file, and the proof of
// regular training for the weapons authority; each a line in a script or a cron job.
//
// Exit codes, for every command: 0 done (pruefen: sound, nachweis: the rule is met), 1 pruefen found
// something or the rule of nachweis is not met, 2 an error (a German sentence naming the file on
// standard error). An output file is written under a temporary
// name and renamed only when complete, so a failed run leaves none behind.
#include "analysis/EvaluationStatistics.h"
#include "analysis/FiguresText.h"
#include "analysis/ProofSettings.h"
#include "analysis/TrainingProof.h"
#include "backup/AutomaticBackup.h"
#include "backup/BackupFolder.h"
#include "backup/FileError.h"
#include "backup/JournalGuard.h"
#include "backup/LogbookBackup.h"
#include "backup/LogbookCheck.h"
#include "backup/LogbookRestore.h"
#include "dao/DaoException.h"
#include "formats/EntryExport.h"
#include "formats/FiguresExport.h"
#include "formats/ShotExport.h"
#include "logbook/DateRange.h"
#include "report/FormSheetReport.h"
#include "report/PdfFile.h"
#include "report/ProofReport.h"
#include "report/StoredEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>

namespace {

constexpr int kOk = 0;
constexpr int kFindings = 1;
constexpr int kError = 2;

QTextStream& Out()
{
    static QTextStream s_out(stdout);
    return s_out;
}

QTextStream& Err()
{
    static QTextStream s_err(stderr);
    return s_err;
}

int Fail(const QString& sentence)
{
    Err() << "zielheft-tool: " << sentence << Qt::endl;
    return kError;
}

// The call taken apart: the command, its operands and its options (name without the dashes).
struct SCall
{
    QString strCommand;
    QStringList operands;
    std::map<QString, QString> options;

    bool Has(const char* name) const { return options.count(QString::fromLatin1(name)) > 0; }
    QString Value(const char* name) const
    {
        const auto it = options.find(QString::fromLatin1(name));
        return it == options.end() ? QString() : it->second;
    }
    QString Logbook() const
    {
        return QFileInfo(Has("datei") ? Value("datei") : QStringLiteral("Zheft.mdb")).absoluteFilePath();
    }
};

struct SCommand
{
    const char* name;
    QStringList valueOptions; // options that take a value
    QStringList flagOptions;  // options without one
    int nOperands;
    const char* help;
    int (*run)(const SCall& call);
};

int RunExport(const SCall& call);
int RunAuswertung(const SCall& call);
int RunSicherung(const SCall& call);
int RunPruefen(const SCall& call);
int RunNachweis(const SCall& call);
int RunZurueckspielen(const SCall& call);
int RunDrucken(const SCall& call);
int RunFormblatt(const SCall& call);

const char* const kGeneralHelp =
    "Aufruf: zielheft-tool BEFEHL [OPTIONEN] [--datei PFAD]\n"
    "\n"
    "Arbeitet auf dem Schießbuch Zheft.mdb im aktuellen Ordner oder auf dem mit --datei genannten.\n"
    "\n"
    "Befehle:\n"
    "  export          die Einträge mit ihren drei Blättern (oder mit --schuesse ihre Schüsse)\n"
    "                  als CSV oder JSON ausgeben\n"
    "  auswertung      die Kennzahlen des Fensters Auswertung je Disziplin ausgeben\n"
    "  sicherung ZIEL  eine geprüfte Sicherungskopie anlegen, auch während das Programm schreibt\n"
    "  sicherung --auto\n"
    "                  eine Sicherung in den Ordner Sicherungen, wie beim Beenden des Programms\n"
    "  zurueckspielen DATEI\n"
    "                  eine geprüfte Sicherung in das Schießbuch zurückspielen\n"
    "  pruefen         das Schießbuch auf Schäden und Ungereimtheiten prüfen\n"
    "  nachweis        der Nachweis des regelmäßigen Trainings für die Waffenbehörde\n"
    "  drucken NR      den Eintrag mit der Nr. NR als PDF drucken (--pdf DATEI)\n"
    "  formblatt       das leere Trainingsformular als PDF drucken (--pdf DATEI)\n"
    "\n"
    "Allgemeine Optionen:\n"
    "  --datei PFAD    ein anderes Schießbuch als Zheft.mdb im aktuellen Ordner\n"
    "  --help          diese Hilfe; \"zielheft-tool BEFEHL --help\" zeigt die Hilfe zu einem Befehl\n"
    "  --version       die Version des Programms\n"
    "\n"
    "Rückgabewert: 0 erledigt (pruefen: in Ordnung, nachweis: erfüllt), 1 pruefen hat Befunde\n"
    "bzw. nachweis nicht erfüllt, 2 Fehler.\n";

// A new command is one more line here and a Run function of its own.
const SCommand kCommands[] = {
    {"export",
     {"format", "ausgabe", "suche", "sortierung", "datum", "datei"},
     {"schuesse", "roh"},
     0,
     "Aufruf: zielheft-tool export [--schuesse] [--format csv|json] [--roh] [--ausgabe DATEI]\n"
     "                             [--suche FILTER] [--sortierung SORTIERUNG] [--datum ZEITRAUM]\n"
     "                             [--datei PFAD]\n"
     "\n"
     "Gibt die Einträge mit ihren drei Blättern aus, einen Eintrag je Zeile.\n"
     "\n"
     "  --schuesse      statt der Einträge ihre einzelnen Schüsse, einen Schuss je Zeile: Nr. des\n"
     "                  Eintrags, Datum, Stellung, Serie, Schuss, Probeschuss (ja/nein), Wert und die\n"
     "                  Trefferlage X und Y in mm von der Scheibenmitte (X nach rechts, Y nach oben;\n"
     "                  leer bzw. null bei einem Wert ohne Trefferlage). Die Einträge wählen und\n"
     "                  ordnen --suche, --datum und --sortierung wie sonst.\n"
     "  --format csv    für Tabellenkalkulationen (Vorgabe): UTF-8, Semikolon, Dezimalkomma,\n"
     "                  Datum TT.MM.JJJJ, Uhrzeit HH:MM, eine Kopfzeile mit den Spaltennamen; ein\n"
     "                  Text, der mit =, +, -, @, einem Tabulator oder Wagenrücklauf beginnt, bekommt\n"
     "                  ein Apostroph davor, damit die Tabellenkalkulation ihn als Text zeigt und\n"
     "                  nicht als Formel rechnet (Zahlen und Daten nie)\n"
     "  --format json   für andere Programme: eine Liste von Objekten, Zahlen als Zahlen\n"
     "  --roh           Texte im CSV unverändert, ohne dieses Apostroph: für Programme, die die\n"
     "                  Datei lesen\n"
     "  --ausgabe DATEI in diese Datei statt auf die Standardausgabe; sie entsteht erst, wenn alles\n"
     "                  geschrieben ist\n"
     "  --suche FILTER  nur die Einträge, die die Suche findet, so geschrieben wie die Suchmaske sie\n"
     "                  schreibt: \"[Veranstaltung] Like 'Kreis*' AND [Anlage] Like '*haus'\"\n"
     "                  (Spalten [Veranstaltung], [Anlage], [Bemerkung], [Disziplin])\n"
     "  --sortierung S  die Reihenfolge, etwa \"[Datum]\" oder \"[Ergebnis] DESC\"\n"
     "                  (Vorgabe \"[Datum] DESC\", wie die Liste: das neueste zuerst)\n"
     "  --datum Z       nur Einträge aus diesem Zeitraum: \"01.01.2024-31.03.2024\", \"2024\",\n"
     "                  \"03.2024\", \"05.03.2024\", \"5.3.24\", \"ab 01.01.2024\", \"bis 31.12.2023\",\n"
     "                  \">=01.01.2024\", \"<=31.12.2023\"\n",
     RunExport},
    {"auswertung",
     {"disziplin", "datum", "suche", "position", "format", "ausgabe", "datei"},
     {},
     0,
     "Aufruf: zielheft-tool auswertung [--disziplin TEXT] [--datum ZEITRAUM] [--suche FILTER]\n"
     "                                 [--position liegend|stehend|kniend] [--format text|json|csv]\n"
     "                                 [--ausgabe DATEI] [--datei PFAD]\n"
     "\n"
     "Gibt die Kennzahlen aus, die das Fenster Auswertung in seiner Tabelle zeigt, eine Zeile je\n"
     "Disziplin: Ergebnisse (davon ohne Datum), ohne Ergebnis, Bestes, Schlechtestes, Mittel, Median,\n"
     "Streuung, letzte 5, 5 davor und Trend je Monat, in Ringen. Einträge ohne Datum zählen nur bei\n"
     "den Ergebnissen mit.\n"
     "\n"
     "  --disziplin T   nur die Disziplin T, so geschrieben wie im Feld [Disziplin] der Einträge\n"
     "                  (wie unter \"Auswerten für\" im Fenster); ohne die Option jede Disziplin\n"
     "                  für sich\n"
     "  --datum Z       nur Einträge aus diesem Zeitraum, geschrieben wie bei export:\n"
     "                  \"01.01.2024-31.03.2024\", \"2024\", \"03.2024\", \"ab 01.01.2024\", ...\n"
     "  --suche FILTER  nur die Einträge, die die Suche findet, geschrieben wie bei export:\n"
     "                  \"[Veranstaltung] Like 'Kreis*' AND [Anlage] Like '*haus'\"\n"
     "  --position P    statt des Gesamtergebnisses das Ergebnis dieser Stellung\n"
     "  --format text   eine Tabelle für das Terminal (Vorgabe)\n"
     "  --format json   für andere Programme: eine Liste von Objekten, Zahlen als Zahlen, null wo\n"
     "                  die Tabelle \"–\" zeigt\n"
     "  --format csv    für Tabellenkalkulationen: UTF-8, Semikolon, Dezimalkomma\n"
     "  --ausgabe DATEI in diese Datei statt auf die Standardausgabe; sie entsteht erst, wenn alles\n"
     "                  geschrieben ist\n",
     RunAuswertung},
    {"sicherung",
     {"datei"},
     {"ueberschreiben", "auto"},
     -1,
     "Aufruf: zielheft-tool sicherung ZIEL [--ueberschreiben] [--datei PFAD]\n"
     "        zielheft-tool sicherung --auto [--datei PFAD]\n"
     "\n"
     "Legt unter ZIEL eine Kopie des Schießbuchs an, auch während das Programm es offen hat und\n"
     "schreibt. Die Kopie wird geprüft (Datenbank und Anzahl der Einträge und Blätter), bevor sie\n"
     "ihren Namen bekommt.\n"
     "\n"
     "  --ueberschreiben  eine vorhandene Datei ZIEL ersetzen (sonst wird sie nicht angerührt)\n"
     "  --auto          statt ZIEL: eine Sicherung in den Ordner \"Sicherungen\" neben dem Schießbuch,\n"
     "                  benannt nach Datum und Uhrzeit (Zheft-JJJJ-MM-TT-HHMM.mdb), wie sie das\n"
     "                  Programm beim Beenden anlegt; die ältesten darüber hinaus werden entfernt, so\n"
     "                  dass so viele bleiben, wie die Einstellung [Sicherungen] Anzahl des Programms\n"
     "                  sagt (Vorgabe 10; 0 schaltet die automatischen Sicherungen aus)\n",
     RunSicherung},
    {"pruefen",
     {"datei"},
     {},
     0,
     "Aufruf: zielheft-tool pruefen [--datei PFAD]\n"
     "\n"
     "Prüft das Schießbuch: die Datenbank selbst, Einträge ohne ihre drei Blätter, Blätter ohne\n"
     "Eintrag, negative Schlüssel und Schlüssel, deren Blätter nicht in 32 Bit passen, Daten\n"
     "außerhalb des Kalenders und negative Ergebnisse. Eine Zeile je Befund und eine\n"
     "Zusammenfassung.\n"
     "\n"
     "Rückgabewert: 0 in Ordnung, 1 Befunde, 2 die Datei kann nicht gelesen werden.\n",
     RunPruefen},
    {"nachweis",
     {"regel", "art", "stichtag", "pdf", "datei"},
     {"einzeln"},
     0,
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
     "Rückgabewert: 0 erfüllt, 1 nicht erfüllt, 2 Fehler.\n",
     RunNachweis},
    {"zurueckspielen",
     {"datei"},
     {},
     1,
     "Aufruf: zielheft-tool zurueckspielen DATEI [--datei PFAD]\n"
     "\n"
     "Spielt die Sicherung DATEI in das Schießbuch zurück, ohne zu fragen. DATEI wird zuerst geprüft\n"
     "wie mit pruefen; hat sie Befunde, bleibt alles, wie es ist. Sonst kommt das Schießbuch, wie es\n"
     "ist, in den Ordner \"Sicherungen\" daneben (Zheft-JJJJ-MM-TT-HHMM-vor-Wiederherstellung.mdb),\n"
     "und danach ersetzt der Inhalt der Sicherung den des Schießbuchs in einem Schritt: Ein Programm,\n"
     "das das Schießbuch offen hat, sieht den alten oder den neuen Inhalt, nie eine Mischung.\n"
     "\n"
     "Rückgabewert: 0 zurückgespielt, 2 abgelehnt oder Fehler.\n",
     RunZurueckspielen},
    {"drucken",
     {"pdf", "datei"},
     {},
     1,
     "Aufruf: zielheft-tool drucken NR --pdf DATEI [--datei PFAD]\n"
     "\n"
     "Druckt den Eintrag mit der Nr. NR (die erste Spalte der Liste) in die PDF-Datei DATEI, mit\n"
     "denselben Seiten wie \"Drucken\" im Programm: der Kopf des Eintrags und je benutzter Stellung\n"
     "ein Block. Die Datei entsteht erst, wenn alles geschrieben ist.\n",
     RunDrucken},
    {"formblatt",
     {"pdf"},
     {},
     0,
     "Aufruf: zielheft-tool formblatt --pdf DATEI\n"
     "\n"
     "Druckt das leere Trainingsformular zum Ausfüllen am Stand in die PDF-Datei DATEI, mit\n"
     "denselben Seiten wie \"Formblatt drucken\" im Programm. Braucht kein Schießbuch.\n",
     RunFormblatt},
};

// The names of all commands, the last joined with lastJoin, for the sentences that list them.
QString CommandNames(const QString& lastJoin)
{
    QStringList names;
    for (const SCommand& command : kCommands)
        if (!names.contains(QLatin1String(command.name)))
            names << QLatin1String(command.name);
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + lastJoin + last;
}

// How a command is called, as the first line of its help says it.
QString Usage(const SCommand& command)
{
    QString line = QString::fromUtf8(command.help).section(u'\n', 0, 0);
    line.remove(QStringLiteral("Aufruf: "));
    return line;
}

const SCommand* FindCommand(const QString& name)
{
    for (const SCommand& command : kCommands)
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// Reads the arguments after the program's name. False with the reason in error.
bool ParseCall(const QStringList& args, SCall& call, const SCommand*& command, QString& error)
{
    command = nullptr;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            QString name = arg.mid(2);
            std::optional<QString> value;
            if (const qsizetype eq = name.indexOf(u'='); eq >= 0) {
                value = name.mid(eq + 1);
                name.truncate(eq);
            }
            if (name == QLatin1String("help") || name == QLatin1String("version")) {
                call.options[name] = QString();
                continue;
            }
            const bool bTakesValue =
                name == QLatin1String("datei") || (command && command->valueOptions.contains(name));
            const bool bFlag = command && command->flagOptions.contains(name);
            if (!bTakesValue && !bFlag) {
                error = command ? QStringLiteral("Der Befehl %1 kennt die Option --%2 nicht.")
                                      .arg(QLatin1String(command->name), name)
                                : QStringLiteral("Die Option --%1 ist unbekannt.").arg(name);
                return false;
            }
            if (bFlag) {
                if (value) {
                    error = QStringLiteral("Die Option --%1 nimmt keinen Wert.").arg(name);
                    return false;
                }
                call.options[name] = QString();
                continue;
            }
            if (!value) {
                if (i + 1 >= args.size()) {
                    error = QStringLiteral("Der Option --%1 fehlt ihr Wert.").arg(name);
                    return false;
                }
                value = args.at(++i);
            }
            if (call.options.count(name)) {
                error = QStringLiteral("Die Option --%1 ist zweimal angegeben.").arg(name);
                return false;
            }
            call.options[name] = *value;
        } else if (!command && call.strCommand.isEmpty()) {
            call.strCommand = arg;
            command = FindCommand(arg);
            if (!command) {
                error = QStringLiteral("Den Befehl \"%1\" gibt es nicht. Befehle: %2 (zielheft-tool --help "
                                       "zeigt mehr).")
                            .arg(arg, CommandNames(QStringLiteral(", ")));
                return false;
            }
        } else {
            call.operands << arg;
        }
    }
    return true;
}

int RunExport(const SCall& call)
{
    CEntryExport::SOptions options;
    options.strPath = call.Logbook();
    const QString format = call.Has("format") ? call.Value("format") : QStringLiteral("csv");
    if (format == QLatin1String("csv"))
        options.format = CEntryExport::Csv;
    else if (format == QLatin1String("json"))
        options.format = CEntryExport::Json;
    else
        return Fail(
            QStringLiteral("Das Format \"%1\" gibt es nicht; bitte csv oder json angeben.").arg(format));
    options.strFilter = call.Value("suche");
    options.bRawTexts = call.Has("roh");
    options.strSort = call.Has("sortierung") ? call.Value("sortierung") : QStringLiteral("[Datum] DESC");
    if (call.Has("datum")) {
        CDateRange range;
        if (!range.Parse(call.Value("datum")))
            return Fail(CDateRange::FormsMessage(call.Value("datum")));
        options.range = range;
    }

    const QString target = call.Value("ausgabe");
    const bool bToFile = !target.isEmpty() && target != QLatin1String("-");
    std::unique_ptr<QFileDevice> out;
    QString targetPath;
    if (bToFile) {
        const QFileInfo info(target);
        targetPath = info.absoluteFilePath();
        if (info.isDir())
            return Fail(
                QStringLiteral("\"%1\" ist ein Ordner. Bitte einen Dateinamen für die Ausgabe angeben.")
                    .arg(targetPath));
        if (info.exists() && info.canonicalFilePath() == QFileInfo(options.strPath).canonicalFilePath())
            return Fail(QStringLiteral("Die Ausgabe \"%1\" ist das Schießbuch selbst; es bleibt unverändert.")
                            .arg(targetPath));
        auto file = std::make_unique<QSaveFile>(targetPath);
        if (!file->open(QIODevice::WriteOnly))
            return Fail(QStringLiteral("Die Ausgabe \"%1\" kann nicht geschrieben werden: %2.")
                            .arg(targetPath, CFileError::Reason(*file)));
        out = std::move(file);
    } else {
        auto file = std::make_unique<QFile>();
        if (!file->open(stdout, QIODevice::WriteOnly))
            return Fail(QStringLiteral("Die Standardausgabe kann nicht geschrieben werden."));
        out = std::move(file);
    }

    qint64 nWritten = 0;
    CEntryExport::Result result = CEntryExport::WriteFailed;
    try {
        result = call.Has("schuesse") ? CShotExport::Write(*out, options, nWritten)
                                      : CEntryExport::Write(*out, options, nWritten);
    } catch (const CDaoException& e) {
        if (auto* save = dynamic_cast<QSaveFile*>(out.get()))
            save->cancelWriting();
        if (e.m_nErrorCode == CDaoException::SyntaxError || e.m_nErrorCode == CDaoException::UnknownColumn)
            return Fail(QStringLiteral("Die Suche oder Sortierung wird nicht verstanden: %1")
                            .arg(e.m_strDescription));
        return Fail(e.m_strDescription);
    }
    const QString where =
        bToFile ? QStringLiteral("\"%1\"").arg(targetPath) : QStringLiteral("die Standardausgabe");
    if (auto* save = dynamic_cast<QSaveFile*>(out.get())) {
        if (result != CEntryExport::Done) {
            save->cancelWriting();
            save->commit();
        } else if (!save->commit()) {
            result = CEntryExport::WriteFailed;
        }
    } else if (!out->flush()) {
        result = CEntryExport::WriteFailed;
    }
    if (result != CEntryExport::Done)
        return Fail(QStringLiteral("Der Export nach %1 ist fehlgeschlagen: %2.")
                        .arg(where, CFileError::Reason(*out)));
    if (bToFile)
        Out() << QStringLiteral("%1 %2 nach %3 exportiert.")
                     .arg(nWritten)
                     .arg(call.Has("schuesse") ? QStringLiteral("Schüsse") : QStringLiteral("Einträge"),
                          where)
              << Qt::endl;
    return kOk;
}

int RunAuswertung(const SCall& call)
{
    CEntryRowReader::SFilter filter;
    filter.strCriteria = call.Value("suche");
    if (call.Has("datum")) {
        CDateRange range;
        if (!range.Parse(call.Value("datum")))
            return Fail(CDateRange::FormsMessage(call.Value("datum")));
        filter.range = range;
    }
    CEvaluationStatistics::Position position = CEvaluationStatistics::AlleStellungen;
    if (call.Has("position")) {
        const QString value = call.Value("position");
        if (value == QLatin1String("liegend"))
            position = CEvaluationStatistics::Liegend;
        else if (value == QLatin1String("stehend"))
            position = CEvaluationStatistics::Stehend;
        else if (value == QLatin1String("kniend"))
            position = CEvaluationStatistics::Kniend;
        else
            return Fail(
                QStringLiteral("Die Stellung \"%1\" gibt es nicht; bitte liegend, stehend oder kniend "
                               "angeben.")
                    .arg(value));
    }
    const QString format = call.Has("format") ? call.Value("format") : QStringLiteral("text");
    CFiguresExport::Format textFormat;
    if (format == QLatin1String("text"))
        textFormat = CFiguresExport::Text;
    else if (format == QLatin1String("json"))
        textFormat = CFiguresExport::Json;
    else if (format == QLatin1String("csv"))
        textFormat = CFiguresExport::Csv;
    else
        return Fail(QStringLiteral("Das Format \"%1\" gibt es nicht; bitte text, json oder csv angeben.")
                        .arg(format));

    const QString logbook = call.Logbook();
    CEvaluationStatistics::SResult result;
    try {
        // One reading, then the Disziplin picked from it, as the window does.
        const CEvaluationStatistics statistics = CEvaluationStatistics::Read(filter, position, logbook);
        result = statistics.Result();
        if (call.Has("disziplin")) {
            const QString disziplin = call.Value("disziplin");
            const auto found = std::find_if(
                result.byDisziplin.begin(), result.byDisziplin.end(),
                [&](const CEvaluationStatistics::SGroup& group) { return group.strName == disziplin; });
            if (found == result.byDisziplin.end()) {
                QStringList names;
                for (const CEvaluationStatistics::SGroup& group : result.byDisziplin)
                    names << QStringLiteral("\"%1\"").arg(group.strName);
                return Fail(
                    names.isEmpty()
                        ? QStringLiteral("Die Disziplin \"%1\" kommt in der Auswahl aus \"%2\" nicht vor; "
                                         "die Auswahl enthält keine Einträge.")
                              .arg(disziplin, logbook)
                        : QStringLiteral("Die Disziplin \"%1\" kommt in der Auswahl aus \"%2\" nicht vor. "
                                         "Vorhanden: %3.")
                              .arg(disziplin, logbook, names.join(QStringLiteral(", "))));
            }
            result = statistics.Result(disziplin);
        }
    } catch (const CDaoException& e) {
        if (e.m_nErrorCode == CDaoException::SyntaxError || e.m_nErrorCode == CDaoException::UnknownColumn)
            return Fail(QStringLiteral("Die Suche wird nicht verstanden: %1").arg(e.m_strDescription));
        return Fail(e.m_strDescription);
    }

    const QString target = call.Value("ausgabe");
    if (!target.isEmpty() && target != QLatin1String("-")) {
        const QFileInfo info(target);
        const QString targetPath = info.absoluteFilePath();
        if (info.isDir())
            return Fail(
                QStringLiteral("\"%1\" ist ein Ordner. Bitte einen Dateinamen für die Ausgabe angeben.")
                    .arg(targetPath));
        if (info.exists() && info.canonicalFilePath() == QFileInfo(logbook).canonicalFilePath())
            return Fail(QStringLiteral("Die Ausgabe \"%1\" ist das Schießbuch selbst; es bleibt unverändert.")
                            .arg(targetPath));
        QSaveFile file(targetPath);
        if (!file.open(QIODevice::WriteOnly) || !CFiguresExport::Write(file, textFormat, result) ||
            !file.commit())
            return Fail(QStringLiteral("Die Auswertung kann nicht nach \"%1\" geschrieben werden: %2.")
                            .arg(targetPath, CFileError::Reason(file)));
        Out() << QStringLiteral("Auswertung von %1 Disziplin(en) nach \"%2\" geschrieben.")
                     .arg(result.byDisziplin.size())
                     .arg(targetPath)
              << Qt::endl;
        return kOk;
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || !CFiguresExport::Write(out, textFormat, result) ||
        !out.flush())
        return Fail(QStringLiteral("Die Auswertung aus \"%1\" kann nicht auf die Standardausgabe geschrieben "
                                   "werden.")
                        .arg(logbook));
    return kOk;
}

// sicherung --auto: what the program does at its end, for a script or a timer.
int RunAutoBackup(const SCall& call)
{
    if (!call.operands.isEmpty())
        return Fail(QStringLiteral("Der Befehl sicherung --auto nimmt kein Ziel; die Sicherung kommt in den "
                                   "Ordner \"%1\".")
                        .arg(CBackupFolder::Path(call.Logbook())));
    const int nKeep = CAutomaticBackup::KeepSetting(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft"));
    if (nKeep == 0) {
        Out() << QStringLiteral("Die automatischen Sicherungen sind ausgeschaltet ([Sicherungen] Anzahl=0); "
                                "keine Sicherung angelegt.")
              << Qt::endl;
        return kOk;
    }
    QString made;
    QString error;
    CLogbookBackup::SResult result;
    // No folder is made beside a log book that is not there.
    if (!QFileInfo(call.Logbook()).isFile())
        return Fail(QStringLiteral("Das Schießbuch \"%1\" wurde nicht gefunden.").arg(call.Logbook()));
    if (!CAutomaticBackup::Make(call.Logbook(), nKeep, made, result, error))
        return Fail(error);
    Out() << QStringLiteral("Sicherung \"%1\" angelegt und geprüft: %2 Einträge, %3 Blätter; es bleiben die "
                            "neuesten %4.")
                 .arg(made)
                 .arg(result.nEntries)
                 .arg(result.nSheets)
                 .arg(nKeep)
          << Qt::endl;
    return kOk;
}

int RunSicherung(const SCall& call)
{
    if (call.Has("auto"))
        return RunAutoBackup(call);
    if (call.operands.size() != 1)
        return Fail(QStringLiteral("Der Befehl sicherung braucht genau ein Ziel oder --auto (zielheft-tool "
                                   "sicherung --help zeigt mehr)."));
    CLogbookBackup::SResult result;
    QString error;
    const QString target = QFileInfo(call.operands.at(0)).absoluteFilePath();
    if (!CLogbookBackup::Copy(call.Logbook(), target, call.Has("ueberschreiben"), result, error)) {
        if (QFileInfo(target).isFile() && !call.Has("ueberschreiben") &&
            error.contains(QStringLiteral("gibt es schon")))
            error += QStringLiteral(" Mit --ueberschreiben wird sie ersetzt.");
        return Fail(error);
    }
    Out() << QStringLiteral("Sicherungskopie \"%1\" angelegt und geprüft: %2 Einträge, %3 Blätter.")
                 .arg(target)
                 .arg(result.nEntries)
                 .arg(result.nSheets)
          << Qt::endl;
    return kOk;
}

int RunPruefen(const SCall& call)
{
    CLogbookCheck::SReport report;
    const CLogbookCheck::Verdict verdict = CLogbookCheck::Run(call.Logbook(), report);
    if (verdict == CLogbookCheck::Unreadable)
        return Fail(report.strError);
    for (const QString& finding : report.findings)
        Out() << finding << '\n';
    if (verdict == CLogbookCheck::Sound) {
        Out() << QStringLiteral("\"%1\" ist in Ordnung: %2 Einträge, %3 Blätter.")
                     .arg(call.Logbook())
                     .arg(report.nEntries)
                     .arg(report.nSheets)
              << Qt::endl;
        return kOk;
    }
    Out() << QStringLiteral("\"%1\": %2 Befund(e) bei %3 Einträgen und %4 Blättern.")
                 .arg(call.Logbook())
                 .arg(report.findings.size())
                 .arg(report.nEntries)
                 .arg(report.nSheets)
          << Qt::endl;
    return kFindings;
}

int RunNachweis(const SCall& call)
{
    const QString regel = call.Value("regel");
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
    CTrainingProof::SOptions options{};
    const QString art = call.Has("art") ? call.Value("art") : QStringLiteral("alle");
    if (art == QLatin1String("kurz"))
        options.kind = CTrainingProof::Kurzwaffen;
    else if (art == QLatin1String("lang"))
        options.kind = CTrainingProof::Langwaffen;
    else if (art != QLatin1String("alle"))
        return Fail(QStringLiteral("Die Waffenart \"%1\" gibt es nicht; bitte kurz, lang oder alle angeben.")
                        .arg(art));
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
    QString pdf;
    if (call.Has("pdf")) {
        const QFileInfo info(call.Value("pdf"));
        pdf = info.absoluteFilePath();
        if (call.Value("pdf").isEmpty())
            return Fail(QStringLiteral("Der Option --pdf fehlt der Dateiname."));
        if (info.exists() && info.canonicalFilePath() == QFileInfo(call.Logbook()).canonicalFilePath())
            return Fail(
                QStringLiteral("Das PDF \"%1\" wäre das Schießbuch selbst; es bleibt unverändert.").arg(pdf));
    }

    // The program's own settings: the tool proves with the weapons the user ticked in the window.
    const CProofSettings settings =
        CProofSettings::Load(QStringLiteral("Kimmwerk"), QStringLiteral("zielheft"));
    // The option can only ask for counting each entry; without it the window's choice holds.
    options.bEinzeln = call.Has("einzeln") || settings.m_bEinzeln;
    const CTrainingProof::SResult result =
        CTrainingProof::Read(rule, stichtag, settings.WeaponNumbers(), call.Logbook(), options);

    // The verdict is printed only once the PDF stands: a run that fails says why and nothing else.
    QString verdict = CTrainingProof::VerdictText(result) + u'\n';
    for (const CTrainingProof::SPeriod& period : result.periods)
        verdict += QStringLiteral("  ") + CTrainingProof::PeriodLine(rule, period) + u'\n';
    if (!pdf.isEmpty()) {
        CProofReport report;
        report.m_strName = settings.m_strName;
        report.m_strVerein = settings.m_strVerein;
        report.m_strMitgliedsnummer = settings.m_strMitgliedsnummer;
        report.m_result = result;
        QString error;
        if (!report.WritePdf(pdf, error))
            return Fail(error);
        verdict += QStringLiteral("Nachweis als PDF nach \"%1\" geschrieben.\n").arg(pdf);
    }
    Out() << verdict;
    Out().flush();
    return result.bErfuellt ? kOk : kFindings;
}

int RunZurueckspielen(const SCall& call)
{
    const QString backup = QFileInfo(call.operands.at(0)).absoluteFilePath();
    CLogbookRestore::SResult result;
    QStringList findings;
    QString error;
    const CLogbookRestore::Outcome outcome =
        CLogbookRestore::Run(call.Logbook(), backup, result, findings, error);
    if (!result.strNotice.isEmpty())
        Err() << "zielheft-tool: " << result.strNotice << Qt::endl;
    if (outcome != CLogbookRestore::Restored) {
        for (const QString& finding : findings)
            Err() << finding << '\n';
        return Fail(error);
    }
    const QString before = result.before.nEntries < 0
                               ? QStringLiteral("ein Schießbuch, das nicht gelesen werden konnte")
                               : QStringLiteral("%1 Einträge, %2 Blätter")
                                     .arg(result.before.nEntries)
                                     .arg(result.before.nSheets);
    Out() << QStringLiteral("\"%1\" aus \"%2\" zurückgespielt: %3 Einträge, %4 Blätter ersetzen %5. Das "
                            "bisherige Schießbuch liegt in \"%6\".")
                 .arg(call.Logbook(), backup)
                 .arg(result.after.nEntries)
                 .arg(result.after.nSheets)
                 .arg(before, result.strSavedAs)
          << Qt::endl;
    return kOk;
}

// The --pdf option of drucken and formblatt: its absolute path, or a German sentence in error.
bool PdfTarget(const SCall& call, bool bLogbook, QString& path, QString& error)
{
    if (!call.Has("pdf") || call.Value("pdf").isEmpty()) {
        error = QStringLiteral("Es fehlt die Datei für das PDF: --pdf DATEI.");
        return false;
    }
    const QFileInfo info(call.Value("pdf"));
    path = info.absoluteFilePath();
    if (bLogbook && info.exists() &&
        info.canonicalFilePath() == QFileInfo(call.Logbook()).canonicalFilePath()) {
        error = QStringLiteral("Das PDF \"%1\" wäre das Schießbuch selbst; es bleibt unverändert.").arg(path);
        return false;
    }
    return true;
}

int RunDrucken(const SCall& call)
{
    const QString operand = call.operands.at(0);
    bool bNumber = false;
    const long nKey = operand.toLong(&bNumber);
    if (!bNumber || nKey <= 0)
        return Fail(QStringLiteral("\"%1\" ist keine Nummer eines Eintrags; bitte die Nr. aus der ersten "
                                   "Spalte der Liste angeben, etwa 12.")
                        .arg(operand));
    QString pdf;
    QString error;
    if (!PdfTarget(call, true, pdf, error))
        return Fail(error);
    CStoredEntry entry;
    if (!entry.Read(nKey, call.Logbook()))
        return Fail(QStringLiteral("Einen Eintrag Nr. %1 gibt es im Schießbuch \"%2\" nicht.")
                        .arg(nKey)
                        .arg(call.Logbook()));
    const CEntryReport& report = entry.Report();
    if (!CPdfFile::Write(
            pdf, QStringLiteral("Eintrag vom %1").arg(report.m_strDatum), QPageLayout::Portrait,
            [&report](QPagedPaintDevice* pDevice) { return report.Print(pDevice); }, error))
        return Fail(error);
    Out() << QStringLiteral("Eintrag Nr. %1 als PDF nach \"%2\" geschrieben.").arg(nKey).arg(pdf) << Qt::endl;
    return kOk;
}

int RunFormblatt(const SCall& call)
{
    QString pdf;
    QString error;
    if (!PdfTarget(call, false, pdf, error))
        return Fail(error);
    const CFormSheetReport form;
    if (!CPdfFile::Write(
            pdf, QStringLiteral("Trainingsformular"), QPageLayout::Portrait,
            [&form](QPagedPaintDevice* pDevice) { return form.Print(pDevice); }, error))
        return Fail(error);
    Out() << QStringLiteral("Formblatt als PDF nach \"%1\" geschrieben.").arg(pdf) << Qt::endl;
    return kOk;
}

int Run()
{
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    SCall call;
    const SCommand* command = nullptr;
    QString error;
    if (!ParseCall(args, call, command, error))
        return Fail(error);
    if (call.Has("version")) {
        Out() << "zielheft-tool " << ZIELHEFT_VERSION << Qt::endl;
        return kOk;
    }
    if (call.Has("help")) {
        Out() << QString::fromUtf8(command ? command->help : kGeneralHelp);
        Out().flush();
        return kOk;
    }
    if (!command)
        return Fail(QStringLiteral("Es fehlt der Befehl: %1 (zielheft-tool --help zeigt mehr).")
                        .arg(CommandNames(QStringLiteral(" oder "))));
    if (command->nOperands >= 0 && call.operands.size() != command->nOperands) {
        if (command->nOperands == 0)
            return Fail(QStringLiteral("Der Befehl %1 nimmt kein \"%2\".")
                            .arg(QLatin1String(command->name), call.operands.at(0)));
        return Fail(QStringLiteral("Der Befehl %1 braucht genau eine Angabe: %2 (zielheft-tool %1 --help "
                                   "zeigt mehr).")
                        .arg(QLatin1String(command->name), Usage(*command)));
    }
    return command->run(call);
}

// Only a PDF needs fonts, and so a GUI application; the other commands stay on the core one, so that
// they run where no window system is at hand. The PDF is drawn off screen, also on a desktop.
bool NeedsFonts(int argc, char* argv[])
{
    bool bNachweis = false;
    bool bPdf = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        bNachweis = bNachweis || arg == "nachweis" || arg == "drucken" || arg == "formblatt";
        bPdf = bPdf || arg == "--pdf" || arg.startsWith("--pdf=");
    }
    return bNachweis && bPdf;
}

QtMessageHandler s_qtHandler = nullptr;

// Qt's own notes (a missing runtime folder, a font taken instead of another) are English and meant for
// developers; the tool's standard error carries its German sentences, one per failure, which scripts
// read. Only Qt's serious errors still go there.
void KeepQtNotesQuiet(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg) && s_qtHandler)
        s_qtHandler(type, context, text);
}

} // namespace

int main(int argc, char* argv[])
{
    s_qtHandler = qInstallMessageHandler(KeepQtNotesQuiet);
    std::unique_ptr<QCoreApplication> application;
    if (NeedsFonts(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zielheft-tool"));
    // Nothing opens the log book before a journal lying beside it has been looked at.
    CJournalGuard::Install();
    try {
        return Run();
    } catch (const CDaoException& e) {
        return Fail(e.m_strDescription);
    } catch (const std::exception& e) {
        return Fail(QStringLiteral("Interner Fehler: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}
