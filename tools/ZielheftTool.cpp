// zielheft-tool: the log book from the command line. Export for spreadsheets and other programs, a
// checked backup copy, and a check of the file; each a line in a script or a cron job.
//
// Exit codes, for every command: 0 done (pruefen: sound), 1 pruefen found something, 2 an error (a
// German sentence naming the file on standard error). An output file is written under a temporary
// name and renamed only when complete, so a failed run leaves none behind.
#include "data/DaoException.h"
#include "data/DateRange.h"
#include "data/EntryExport.h"
#include "data/LogbookBackup.h"
#include "data/LogbookCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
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
int RunSicherung(const SCall& call);
int RunPruefen(const SCall& call);

const char* const kGeneralHelp =
    "Aufruf: zielheft-tool BEFEHL [OPTIONEN] [--datei PFAD]\n"
    "\n"
    "Arbeitet auf dem Schießbuch Zheft.mdb im aktuellen Ordner oder auf dem mit --datei genannten.\n"
    "\n"
    "Befehle:\n"
    "  export          die Einträge mit ihren drei Blättern als CSV oder JSON ausgeben\n"
    "  sicherung ZIEL  eine geprüfte Sicherungskopie anlegen, auch während das Programm schreibt\n"
    "  pruefen         das Schießbuch auf Schäden und Ungereimtheiten prüfen\n"
    "\n"
    "Allgemeine Optionen:\n"
    "  --datei PFAD    ein anderes Schießbuch als Zheft.mdb im aktuellen Ordner\n"
    "  --help          diese Hilfe; \"zielheft-tool BEFEHL --help\" zeigt die Hilfe zu einem Befehl\n"
    "  --version       die Version des Programms\n"
    "\n"
    "Rückgabewert: 0 erledigt (pruefen: in Ordnung), 1 pruefen hat Befunde, 2 Fehler.\n";

// New commands (the proof of training, "nachweis", is the next) are one more line here and a Run
// function of their own.
const SCommand kCommands[] = {
    {"export",
     {"format", "ausgabe", "suche", "sortierung", "datum", "datei"},
     {},
     0,
     "Aufruf: zielheft-tool export [--format csv|json] [--ausgabe DATEI] [--suche FILTER]\n"
     "                             [--sortierung SORTIERUNG] [--datum ZEITRAUM] [--datei PFAD]\n"
     "\n"
     "Gibt die Einträge mit ihren drei Blättern aus, einen Eintrag je Zeile.\n"
     "\n"
     "  --format csv    für Tabellenkalkulationen (Vorgabe): UTF-8, Semikolon, Dezimalkomma,\n"
     "                  Datum TT.MM.JJJJ, Uhrzeit HH:MM, eine Kopfzeile mit den Spaltennamen\n"
     "  --format json   für andere Programme: eine Liste von Objekten, Zahlen als Zahlen\n"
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
    {"sicherung",
     {"datei"},
     {"ueberschreiben"},
     1,
     "Aufruf: zielheft-tool sicherung ZIEL [--ueberschreiben] [--datei PFAD]\n"
     "\n"
     "Legt unter ZIEL eine Kopie des Schießbuchs an, auch während das Programm es offen hat und\n"
     "schreibt. Die Kopie wird geprüft (Datenbank und Anzahl der Einträge und Blätter), bevor sie\n"
     "ihren Namen bekommt.\n"
     "\n"
     "  --ueberschreiben  eine vorhandene Datei ZIEL ersetzen (sonst wird sie nicht angerührt)\n",
     RunSicherung},
    {"pruefen",
     {"datei"},
     {},
     0,
     "Aufruf: zielheft-tool pruefen [--datei PFAD]\n"
     "\n"
     "Prüft das Schießbuch: die Datenbank selbst, Einträge ohne ihre drei Blätter, Blätter ohne\n"
     "Eintrag, Schlüssel, deren Blätter nicht in 32 Bit passen, Daten außerhalb des Kalenders und\n"
     "negative Ergebnisse. Eine Zeile je Befund und eine Zusammenfassung.\n"
     "\n"
     "Rückgabewert: 0 in Ordnung, 1 Befunde, 2 die Datei kann nicht gelesen werden.\n",
     RunPruefen},
};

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
                error = QStringLiteral("Den Befehl \"%1\" gibt es nicht. Befehle: export, sicherung, pruefen "
                                       "(zielheft-tool --help zeigt mehr).")
                            .arg(arg);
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
                            .arg(targetPath, file->errorString()));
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
        result = CEntryExport::Write(*out, options, nWritten);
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
        return Fail(
            QStringLiteral("Der Export nach %1 ist fehlgeschlagen: %2.").arg(where, out->errorString()));
    if (bToFile)
        Out() << QStringLiteral("%1 Einträge nach %2 exportiert.").arg(nWritten).arg(where) << Qt::endl;
    return kOk;
}

int RunSicherung(const SCall& call)
{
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
        return Fail(
            QStringLiteral("Es fehlt der Befehl: export, sicherung oder pruefen (zielheft-tool --help "
                           "zeigt mehr)."));
    if (call.operands.size() != command->nOperands) {
        if (command->nOperands == 0)
            return Fail(QStringLiteral("Der Befehl %1 nimmt kein \"%2\".")
                            .arg(QLatin1String(command->name), call.operands.at(0)));
        return Fail(
            QStringLiteral("Der Befehl %1 braucht genau ein Ziel (zielheft-tool %1 --help zeigt mehr).")
                .arg(QLatin1String(command->name)));
    }
    return command->run(call);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zielheft-tool"));
    try {
        return Run();
    } catch (const CDaoException& e) {
        return Fail(e.m_strDescription);
    } catch (const std::exception& e) {
        return Fail(QStringLiteral("Interner Fehler: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}
