/*
 * Makes a checked copy of the log book, either at a target the user names or, with --auto, in the
 * backup folder beside it. RunSicherung picks the form and hands --auto to RunAutoBackup; the
 * copying, checking and naming are done by the backup classes. Both forms report the entry and
 * sheet counts that the backup returned in its result.
 */
#include "tools/SicherungCommand.h"

#include "backup/AutomaticBackup.h"
#include "backup/BackupFolder.h"
#include "backup/LogbookBackup.h"
#include "dao/PlainFile.h"
#include "tools/ToolCall.h"

#include <QFileInfo>
#include <QTextStream>

const char* const kSicherungHelp =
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
    "                  sagt (Vorgabe 10; 0 schaltet die automatischen Sicherungen aus)\n";

namespace {

// sicherung --auto: what the program does at its end, for a script or a timer.
int RunAutoBackup(const SCall& call)
{
    // A target given together with --auto is refused and not ignored, since the user would
    // otherwise look for the copy in the wrong place. The message names the folder that is used.
    if (!call.operands.isEmpty())
        return Fail(QStringLiteral("Der Befehl sicherung --auto nimmt kein Ziel; die Sicherung kommt in den "
                                   "Ordner \"%1\".")
                        .arg(CBackupFolder::Path(call.Logbook())));
    // This is asked before the log book is looked at, so with a setting of 0 the run succeeds even
    // if the log book is missing. Returning kOk keeps a timer from reporting a failure for
    // something switched off on purpose.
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
    // No folder is made beside a log book that is not there or is no plain file.
    if (QString reason; !CPlainFile::Check(call.Logbook(), reason))
        return Fail(reason);
    // nKeep is not 0 here. Make returns the name it chose in made, which the sentence below needs
    // because the caller never gave one.
    if (!CAutomaticBackup::Make(call.Logbook(), nKeep, made, result, error))
        return Fail(error);
    Out() << QStringLiteral("Sicherung \"%1\" angelegt und geprüft: %2 Einträge, %3 Blätter; es bleiben die "
                            "neuesten %4.")
                 .arg(made, QString::number(result.nEntries), QString::number(result.nSheets),
                      QString::number(nKeep))
          << Qt::endl;
    return kOk;
}

} // namespace

int RunSicherung(const SCall& call)
{
    // Tested before the operands are counted, because the automatic form takes none and would fail
    // the test for exactly one target.
    if (call.Has("auto"))
        return RunAutoBackup(call);
    if (call.operands.size() != 1)
        return Fail(QStringLiteral("Der Befehl sicherung braucht genau ein Ziel oder --auto (zielheft-tool "
                                   "sicherung --help zeigt mehr)."));
    CLogbookBackup::SResult result;
    QString error;
    // Made absolute once, so that the copy, the test for an existing file and the messages all
    // speak of the same path.
    const QString target = QFileInfo(call.operands.at(0)).absoluteFilePath();
    if (!CLogbookBackup::Copy(call.Logbook(), target, call.Has("ueberschreiben"), result, error)) {
        // The hint is added only if the target is an existing file, the option was not given and
        // the error itself says that the file is there already. The last test goes by the wording:
        // if the sentence from Copy loses "gibt es schon", the hint silently disappears. It also
        // keeps the hint away from other errors, such as an unreadable log book, that happen to
        // meet an existing target.
        if (QFileInfo(target).isFile() && !call.Has("ueberschreiben") &&
            error.contains(QStringLiteral("gibt es schon")))
            error += QStringLiteral(" Mit --ueberschreiben wird sie ersetzt.");
        return Fail(error);
    }
    Out() << QStringLiteral("Sicherungskopie \"%1\" angelegt und geprüft: %2 Einträge, %3 Blätter.")
                 .arg(target, QString::number(result.nEntries), QString::number(result.nSheets))
          << Qt::endl;
    return kOk;
}
