// zielheft-tool: the log book from the command line. Export for spreadsheets and other programs, the
// figures of the window "Auswertung", a checked backup copy, a check of the file, and the proof of
// regular training for the weapons authority; each a line in a script or a cron job.
//
// This file is the command line: the table of the commands, the general help, the reading of the call
// and main(). Each command, with its own help, lives in a file named after it.
#include "backup/JournalGuard.h"
#include "dao/DaoException.h"
#include "tools/AuswertungCommand.h"
#include "tools/DruckenCommand.h"
#include "tools/ExportCommand.h"
#include "tools/FormblattCommand.h"
#include "tools/NachweisCommand.h"
#include "tools/PruefenCommand.h"
#include "tools/SicherungCommand.h"
#include "tools/ToolCall.h"
#include "tools/ZurueckspielenCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <exception>
#include <memory>
#include <optional>

namespace {

// The number of operands of a command that checks them itself: sicherung takes a target or --auto.
constexpr int kOperandsChecked = -1;

// A command as the command line knows it: a line of the table below.
struct SCommand
{
    const char* name;
    QStringList valueOptions; // options that take a value
    QStringList flagOptions;  // options without one
    int nOperands;            // how many the command takes, or kOperandsChecked
    const char* help;         // its first line is the usage the error sentences quote
    int (*run)(const SCall& call);
};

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
    "  zurueckspielen DATEI [--trotz-befunden]\n"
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

// A new command is a file of its own, with its help and its Run function, and one more line here. The
// sentences that list the commands name them in this order.
const SCommand kCommands[] = {
    {"export",
     {"format", "ausgabe", "suche", "sortierung", "datum", "datei"},
     {"schuesse", "roh"},
     0,
     kExportHelp,
     RunExport},
    {"auswertung",
     {"disziplin", "datum", "suche", "position", "format", "ausgabe", "datei"},
     {},
     0,
     kAuswertungHelp,
     RunAuswertung},
    {"sicherung", {"datei"}, {"ueberschreiben", "auto"}, kOperandsChecked, kSicherungHelp, RunSicherung},
    {"pruefen", {"datei"}, {}, 0, kPruefenHelp, RunPruefen},
    {"nachweis", {"regel", "art", "stichtag", "pdf", "datei"}, {"einzeln"}, 0, kNachweisHelp, RunNachweis},
    {"zurueckspielen", {"datei"}, {"trotz-befunden"}, 1, kZurueckspielenHelp, RunZurueckspielen},
    {"drucken", {"pdf", "datei"}, {}, 1, kDruckenHelp, RunDrucken},
    {"formblatt", {"pdf"}, {}, 0, kFormblattHelp, RunFormblatt},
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
    if (command->nOperands != kOperandsChecked && call.operands.size() != command->nOperands) {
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
    // Nothing opens the log book before a journal lying beside it has been looked at, and what had to
    // be settled is said at once, whichever command opened it.
    CJournalGuard::Install([](const QString& notice) { Err() << "zielheft-tool: " << notice << Qt::endl; });
    try {
        return Run();
    } catch (const CDaoException& e) {
        return Fail(e.m_strDescription);
    } catch (const std::exception& e) {
        return Fail(QStringLiteral("Interner Fehler: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}