#include "tools/PruefenCommand.h"

#include "backup/LogbookCheck.h"
#include "tools/ToolCall.h"

#include <QTextStream>

const char* const kPruefenHelp =
    "Aufruf: zielheft-tool pruefen [--datei PFAD]\n"
    "\n"
    "Prüft das Schießbuch: die Datenbank selbst, Einträge ohne ihre drei Blätter, Blätter ohne\n"
    "Eintrag, negative Schlüssel und Schlüssel, deren Blätter nicht in 32 Bit passen, Daten\n"
    "außerhalb des Kalenders und negative Ergebnisse. Eine Zeile je Befund und eine\n"
    "Zusammenfassung.\n"
    "\n"
    "Rückgabewert: 0 in Ordnung, 1 Befunde, 2 die Datei kann nicht gelesen werden.\n";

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
