#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

class QPageLayout;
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

    // What a report asks of its pages beyond the body.
    struct SPages
    {
        // A line at the top of the pages, with "Seite n von m" at its right end; none when empty.
        QString strRunningHeader;
        // The line only when the report takes more than one page; the first page then has it too.
        bool bHeaderOnlyWhenSeveral = false;
        // The part of the body from the text marked KeepBegin() to the text marked KeepEnd() stays on
        // one page: when it would be split, it starts on a new page. The mark must sit in a heading
        // or paragraph outside any table.
        bool bKeepTogether = false;
    };

    // Lays html out on the device's pages and paints it, black on white. Returns the number of pages,
    // 0 when the device could not be painted on. images are the pictures html names in <img src>, by
    // that name; an <img> gives their size in pixels of 1/96 inch, so a picture has the same size on
    // paper whatever the device's resolution. Lines wrap only between words, never inside one; a word
    // too wide for its column must have been fitted with CReportText.
    static int Print(const QString& html, double pointSize, QPagedPaintDevice* pDevice,
                     const QHash<QString, QImage>& images, const SPages& pages);
    static int Print(const QString& html, double pointSize, QPagedPaintDevice* pDevice,
                     const QHash<QString, QImage>& images = {});

    // Marks text (already rich text) as the start or the end of the part that SPages keeps together.
    static QString KeepBegin(const QString& html);
    static QString KeepEnd(const QString& html);

    // The width of the body on the device's pages, in points; for A4 portrait without a device.
    static double BodyWidth(const QPagedPaintDevice* pDevice = nullptr);
    // The same for A4 across.
    static double BodyWidthLandscape();

    // The width or height attribute of an <img> that measures dMillimetres on paper.
    static int ImagePixels(double dMillimetres);

    // Text safe inside HTML, line breaks kept, runs of blanks kept.
    static QString Html(const QString& text);

    // The footer's left part.
    static QString ProgramName();

private:
    static QPageLayout PortraitLayout();
    // Moves the part between the marks to a new page when the layout splits it.
    static void KeepTogether(QTextDocument& doc, double pageHeight);
};
