/*
 * Reads one entry by its number and has its report printed into a PDF. The output is checked
 * before the entry is read, so an unusable --pdf is reported even when the number does not exist.
 * The first step that fails ends the run through Fail, and the closing sentence appears only after
 * the PDF has been written.
 */
#include "tools/DruckenCommand.h"

#include "report/PdfFile.h"
#include "report/StoredEntry.h"
#include "tools/OutputFile.h"
#include "tools/ToolCall.h"

#include <QTextStream>

const char* const kDruckenHelp =
    "Aufruf: zielheft-tool drucken NR --pdf DATEI [--datei PFAD]\n"
    "\n"
    "Druckt den Eintrag mit der Nr. NR (die erste Spalte der Liste) in die PDF-Datei DATEI, mit\n"
    "denselben Seiten wie \"Drucken\" im Programm: der Kopf des Eintrags und je benutzter Stellung\n"
    "ein Block. Die Datei entsteht erst, wenn alles geschrieben ist.\n";

int RunDrucken(const SCall& call)
{
    const QString operand = call.operands.at(0);
    bool bNumber = false;
    const long nKey = operand.toLong(&bNumber);
    // toLong reads decimal and clears bNumber for "12a" or for a number too large for long. "0"
    // and "-3" do parse, so the second test refuses them with the same sentence.
    if (!bNumber || nKey <= 0)
        return Fail(QStringLiteral("\"%1\" ist keine Nummer eines Eintrags; bitte die Nr. aus der ersten "
                                   "Spalte der Liste angeben, etwa 12.")
                        .arg(operand));
    const COutputFile pdf(call, COutputFile::RequiredPdf, call.Logbook());
    QString error;
    if (!pdf.Check(error))
        return Fail(error);
    CStoredEntry entry;
    if (!entry.Read(nKey, call.Logbook()))
        return Fail(QStringLiteral("Einen Eintrag Nr. %1 gibt es im Schießbuch \"%2\" nicht.")
                        .arg(nKey)
                        .arg(call.Logbook()));
    const CEntryReport& report = entry.Report();
    // report refers into entry, and the lambda holds that reference, so entry must outlive this
    // call.
    if (!CPdfFile::Write(
            pdf.Path(), QStringLiteral("Eintrag vom %1").arg(report.m_strDatum), QPageLayout::Portrait,
            [&report](QPagedPaintDevice* pDevice) { return report.Print(pDevice); }, error))
        return Fail(error);
    Out() << QStringLiteral("Eintrag Nr. %1 als PDF nach \"%2\" geschrieben.").arg(nKey).arg(pdf.Path())
          << Qt::endl;
    return kOk;
}
