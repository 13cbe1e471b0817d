/*
 * Runs the log book check and turns its report into lines of text and a return value. Two cases
 * end early through Fail: a file that cannot be read, and one that was not opened as a log book.
 * Otherwise damage is listed first, then the findings, then one summary that depends on the
 * verdict.
 */
#include "tools/PruefenCommand.h"

#include "backup/LogbookCheck.h"
#include "tools/ToolCall.h"

#include <QTextStream>

const char* const kPruefenHelp =
    "Aufruf: zielheft-tool pruefen [--datei PFAD]\n"
    "\n"
    "Prüft das Schießbuch so, wie es auch die Sicherung und das Zurückspielen tun. Schäden: die\n"
    "Datenbank selbst, fehlende oder falsch gebaute Tabellen und alles, was das Programm nicht\n"
    "anlegt (etwa ein Trigger, der beim Speichern Einträge ändern könnte). Befunde, über die das\n"
    "Programm hinwegliest: Einträge ohne ihre drei Blätter, Blätter ohne Eintrag, negative\n"
    "Schlüssel und Schlüssel, deren Blätter nicht in 32 Bit passen, Daten außerhalb des Kalenders,\n"
    "negative Ergebnisse, Serien oder Schüsse ohne ihr Blatt und eigene Scheiben mit Maßen über\n"
    "1000 mm. Eine Zeile je Schaden und Befund\n"
    "und eine Zusammenfassung. Die Datei wird nur gelesen; neben ihr entsteht keine Datei.\n"
    "\n"
    "Rückgabewert: 0 in Ordnung, 1 Befunde oder Schäden, 2 die Datei kann nicht gelesen werden\n"
    "oder ist kein Schießbuch dieses Programms.\n";

int RunPruefen(const SCall& call)
{
    CLogbookCheck::SReport report;
    const CLogbookCheck::Verdict verdict = CLogbookCheck::Run(call.Logbook(), report);
    if (verdict == CLogbookCheck::Unreadable)
        return Fail(report.strError);
    // A file that is no log book of this program (another file, another program's, one holding what the
    // program does not make) is said in the one sentence the open gives.
    if (verdict == CLogbookCheck::Damaged && !report.bOpened)
        return Fail(report.damage.join(u' '));
    // From here on the log book was opened or its verdict is not Damaged. The prefix is what tells
    // damage from findings in the output, as both are printed one per line.
    for (const QString& damage : report.damage)
        Out() << QStringLiteral("Schaden: ") << damage << '\n';
    for (const QString& finding : report.findings)
        Out() << finding << '\n';
    switch (verdict) {
    case CLogbookCheck::Sound:
        // The numbers are turned into strings so that a single arg call fills all places at once.
        // With chained calls, a log book named "a%2.mdb" would have the %2 in its name replaced by
        // the number of entries.
        Out() << QStringLiteral("\"%1\" ist in Ordnung: %2 Einträge, %3 Blätter.")
                     .arg(call.Logbook(), QString::number(report.nEntries), QString::number(report.nSheets))
              << Qt::endl;
        return kOk;
    // Damage outweighs findings: a log book with 1 damage and 2 findings ends here, and both
    // counts appear in the one sentence.
    case CLogbookCheck::Damaged:
        Out() << QStringLiteral(
                     "\"%1\" ist beschädigt: %2 Schaden/Schäden und %3 Befund(e) bei %4 Einträgen und "
                     "%5 Blättern. Spielen Sie eine Sicherung zurück.")
                     .arg(call.Logbook(), QString::number(report.damage.size()),
                          QString::number(report.findings.size()), QString::number(report.nEntries),
                          QString::number(report.nSheets))
              << Qt::endl;
        return kFindings;
    // Unreadable has already returned above, so what arrives here is a log book with findings but
    // no damage. A verdict added later would also land here and be summed up as findings.
    default:
        break;
    }
    Out() << QStringLiteral("\"%1\": %2 Befund(e) bei %3 Einträgen und %4 Blättern.")
                 .arg(call.Logbook(), QString::number(report.findings.size()),
                      QString::number(report.nEntries), QString::number(report.nSheets))
          << Qt::endl;
    // Findings alone give the same return value as damage, so a script that must tell them apart
    // has to read the lines.
    return kFindings;
}
