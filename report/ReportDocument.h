#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

// The one place that puts a page layout on paper or into a PDF: the body laid out by a rich-text
// document, page by page, with the program's name and the page number in the footer. It paints on any
// paged device (a printer, the preview's printer, a PDF writer), so it needs no widgets.
class CReportDocument
{
public:
    // A4 portrait with margins a hand-held copy keeps; the user may still choose another paper.
    static void SetupA4(QPagedPaintDevice* pDevice);

    // A sans-serif font that exists on this machine, in pointSize.
    static QFont BodyFont(double pointSize);

    // Lays html out on the device's pages and paints it, black on white. Returns the number of pages,
    // 0 when the device could not be painted on. images are the pictures html names in <img src>, by
    // that name; an <img> gives their size in pixels of 1/96 inch, so a picture has the same size on
    // paper whatever the device's resolution.
    static int Print(const QString& html, double pointSize, QPagedPaintDevice* pDevice,
                     const QHash<QString, QImage>& images = {});

    // The width or height attribute of an <img> that measures dMillimetres on paper.
    static int ImagePixels(double dMillimetres);

    // Text safe inside HTML, line breaks kept, runs of blanks kept.
    static QString Html(const QString& text);

    // The footer's left part.
    static QString ProgramName();
};
