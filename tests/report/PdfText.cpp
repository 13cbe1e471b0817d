/*
 * Reads printed PDFs back as text by running the command-line tools pdftotext and pdfinfo, with a
 * new process for each run, and collecting what they write to standard output. Two readers share
 * one helper and differ only in their reading mode; a third asks for the page count first and then
 * cuts the body out of page after page. Nothing is kept between calls, so a PDF must be written
 * completely before it is read.
 */
#include "PdfText.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString Run(QStringList args, const QString& path, int first, int last)
{
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8");
    // Zero sends no option, so the tool falls back to the first and last page of the file; 2 and 3
    // add "-f 2 -l 3".
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first);
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    // The lone dash names standard output as the target; without it pdftotext writes a text file
    // beside the PDF.
    args << path << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), args);
    process.waitForFinished(30000);
    // A non-breaking space reads as a plain one, as a reader of the paper sees it.
    return QString::fromUtf8(process.readAllStandardOutput()).replace(QChar(0x00A0), QLatin1Char(' '));
}

} // namespace

QString PdfText(const QString& path, int first, int last)
{
    return Run({QStringLiteral("-layout")}, path, first, last);
}

QString PdfRawText(const QString& path, int first, int last)
{
    return Run({QStringLiteral("-raw")}, path, first, last);
}

int PdfPages(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // Multiline mode lets ^ match at any line start, since the page count need not stand on the
    // first line.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void SetPdfOutput(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

QString PdfBodyText(const QString& path, double dTop)
{
    QString text;
    const int nPages = PdfPages(path);
    // A count of -1 skips the loop, so an unreadable file gives an empty string.
    for (int page = 1; page <= nPages; ++page) {
        // The crop is given in pixels at the tool's default of 72 dpi, so points pass unchanged:
        // 15 mm are 42.5 points, and the default of 42 starts just above that.
        QProcess process;
        // From the 15 mm top margin down, over any paper width and height.
        process.start(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                       QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                       QString::number(page), QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
                       QString::number(dTop), QStringLiteral("-W"), QStringLiteral("2000"),
                       QStringLiteral("-H"), QStringLiteral("2000"), path, QStringLiteral("-")});
        process.waitForFinished(30000);
        text += QString::fromUtf8(process.readAllStandardOutput());
    }
    return text;
}
