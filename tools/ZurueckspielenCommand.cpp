/*
 * Puts a backup back in place of the log book and reports how that went. The command hands both
 * paths and the --trotz-befunden flag to CLogbookRestore::Run, which fills result, findings and
 * error. The rest turns these into text and an exit code: notices, findings and refusals go to
 * standard error, the closing sentence to standard output.
 */
#include "tools/ZurueckspielenCommand.h"

#include "backup/LogbookRestore.h"
#include "tools/ToolCall.h"

#include <QFileInfo>
#include <QTextStream>

const char* const kZurueckspielenHelp =
    "Aufruf: zielheft-tool zurueckspielen DATEI [--trotz-befunden] [--datei PFAD]\n"
    "\n"
    "Spielt die Sicherung DATEI in das Schießbuch zurück, ohne zu fragen. DATEI wird zuerst geprüft\n"
    "wie mit pruefen. Ist sie beschädigt, bleibt alles, wie es ist. Hat sie nur Befunde, über die\n"
    "das Programm hinwegliest (etwa ein Eintrag ohne eines seiner Blätter), werden sie genannt, und\n"
    "sie wird nur mit --trotz-befunden zurückgespielt. Dann kommt das Schießbuch, wie es ist, in den\n"
    "Ordner \"Sicherungen\" daneben (Zheft-JJJJ-MM-TT-HHMM-vor-Wiederherstellung.mdb), und danach\n"
    "ersetzt der Inhalt der Sicherung den des Schießbuchs in einem Schritt: Ein Programm, das das\n"
    "Schießbuch offen hat, sieht den alten oder den neuen Inhalt, nie eine Mischung.\n"
    "Fehlt das Schießbuch, wird die Sicherung zum Schießbuch. Ist es beschädigt, bleibt es Byte für\n"
    "Byte im Ordner \"Sicherungen\", und die Sicherung tritt an seine Stelle.\n"
    "\n"
    "  --trotz-befunden  eine Sicherung mit Befunden (keine Schäden) trotzdem zurückspielen\n"
    "\n"
    "Rückgabewert: 0 zurückgespielt, 1 nicht zurückgespielt wegen Befunden, 2 abgelehnt oder Fehler.\n";

int RunZurueckspielen(const SCall& call)
{
    // at(0) relies on Run() in ZielheftTool.cpp having checked that there is exactly one operand,
    // as the command table demands.
    const QString backup = QFileInfo(call.operands.at(0)).absoluteFilePath();
    CLogbookRestore::SResult result;
    QStringList findings;
    QString error;
    const CLogbookRestore::Outcome outcome =
        CLogbookRestore::Run(call.Logbook(), backup, call.Has("trotz-befunden"), result, findings, error);
    // Printed before the outcome is looked at, so a refused restore reports it too.
    if (!result.strNotice.isEmpty())
        Err() << "zielheft-tool: " << result.strNotice << Qt::endl;
    if (outcome != CLogbookRestore::Restored) {
        for (const QString& finding : findings)
            Err() << finding << '\n';
        if (outcome == CLogbookRestore::HasFindings) {
            // Fail() is called for its sentence only; its return value 2 is dropped, because
            // findings that stop a restore give 1.
            Fail(error + QStringLiteral(" Mit --trotz-befunden wird sie trotzdem zurückgespielt."));
            return kFindings;
        }
        return Fail(error);
    }
    for (const QString& finding : findings)
        Err() << finding << '\n';
    if (!findings.isEmpty())
        Err() << QStringLiteral("zielheft-tool: Die Sicherung ist trotz %1 Befund(en) zurückgespielt.")
                     .arg(findings.size())
              << Qt::endl;
    // The numbers go in as strings so that one arg() call fills all four places in a single pass;
    // with chained calls a %3 inside a path would be replaced too.
    QString done = QStringLiteral("\"%1\" aus \"%2\" zurückgespielt: %3 Einträge, %4 Blätter")
                       .arg(call.Logbook(), backup, QString::number(result.after.nEntries),
                            QString::number(result.after.nSheets));
    // The sentence has no full stop yet, because the last branch continues it: "120 Einträge, 360
    // Blätter" goes on with " ersetzen 118 Einträge, 354 Blätter."
    if (result.bLogbookMissing)
        done += QStringLiteral(". Es gab kein Schießbuch; die Sicherung ist nun das Schießbuch.");
    else if (result.bLogbookDamaged)
        done += QStringLiteral(". Das bisherige Schießbuch war beschädigt; es liegt Byte für Byte in \"%1\".")
                    .arg(result.strSavedAs);
    else
        done += QStringLiteral(" ersetzen %1 Einträge, %2 Blätter. Das bisherige Schießbuch liegt in \"%3\".")
                    .arg(QString::number(result.before.nEntries), QString::number(result.before.nSheets),
                         result.strSavedAs);
    Out() << done << Qt::endl;
    return kOk;
}
