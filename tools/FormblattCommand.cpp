/*
 * Prints the empty training form into the file named by --pdf, reading neither an entry nor a log
 * book.
 */
#include "tools/FormblattCommand.h"

#include "report/FormSheetReport.h"
#include "report/PdfFile.h"
#include "tools/OutputFile.h"
#include "tools/ToolCall.h"

#include <QTextStream>

const char* const kFormblattHelp =
    "Aufruf: zielheft-tool formblatt --pdf DATEI\n"
    "\n"
    "Druckt das leere Trainingsformular zum Ausfüllen am Stand in die PDF-Datei DATEI, mit\n"
    "denselben Seiten wie \"Formblatt drucken\" im Programm. Braucht kein Schießbuch.\n";

int RunFormblatt(const SCall& call)
{
    // The form needs no log book, so there is none to keep the PDF from.
    const COutputFile pdf(call, COutputFile::RequiredPdf, QString());
    QString error;
    // With an empty log book path, Check can only fail for a missing file name. A folder or a
    // place that cannot be written to is left for CPdfFile::Write to report through error.
    if (!pdf.Check(error))
        return Fail(error);
    const CFormSheetReport form;
    if (!CPdfFile::Write(
            pdf.Path(), QStringLiteral("Trainingsformular"), QPageLayout::Portrait,
            [&form](QPagedPaintDevice* pDevice) { return form.Print(pDevice); }, error))
        return Fail(error);
    Out() << QStringLiteral("Formblatt als PDF nach \"%1\" geschrieben.").arg(pdf.Path()) << Qt::endl;
    return kOk;
}
