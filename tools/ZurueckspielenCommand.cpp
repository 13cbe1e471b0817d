#include "tools/ZurueckspielenCommand.h"

#include "backup/LogbookRestore.h"
#include "tools/ToolCall.h"

#include <QFileInfo>
#include <QTextStream>

const char* const kZurueckspielenHelp =
    "Aufruf: zielheft-tool zurueckspielen DATEI [--datei PFAD]\n"
    "\n"
    "Spielt die Sicherung DATEI in das Schießbuch zurück, ohne zu fragen. DATEI wird zuerst geprüft\n"
    "wie mit pruefen; hat sie Befunde, bleibt alles, wie es ist. Sonst kommt das Schießbuch, wie es\n"
    "ist, in den Ordner \"Sicherungen\" daneben (Zheft-JJJJ-MM-TT-HHMM-vor-Wiederherstellung.mdb),\n"
    "und danach ersetzt der Inhalt der Sicherung den des Schießbuchs in einem Schritt: Ein Programm,\n"
    "das das Schießbuch offen hat, sieht den alten oder den neuen Inhalt, nie eine Mischung.\n"
    "\n"
    "Rückgabewert: 0 zurückgespielt, 2 abgelehnt oder Fehler.\n";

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
