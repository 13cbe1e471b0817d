#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;

// The text of a PDF as `pdftotext -layout` reads it; pages from first to last (0: all).
QString PdfText(const QString& path, int first = 0, int last = 0);
// The text in the order it was drawn (`pdftotext -raw`): a line painted in one piece, as a page's
// running header, stays whole even where hidden text of the page before lies under it.
QString PdfRawText(const QString& path, int first = 0, int last = 0);
// The text inside the page margins of every page, as it stands on paper: the layout leaves a clipped,
// invisible copy of a paragraph's last line before a page break in the next page's top margin, or
// under its running header. dTop: where the body starts, in points from the paper's top edge (the
// 15 mm margin, and below a running header 62).
QString PdfBodyText(const QString& path, double dTop = 42);
// The page count `pdfinfo` reports; -1 when it cannot read the file.
int PdfPages(const QString& path);
// Points a printer at a PDF file, as the preview's printer is when the user saves a PDF.
void SetPdfOutput(QPrinter& printer, const QString& path);
