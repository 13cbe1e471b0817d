#include "report/PdfFile.h"

#include "report/ReportDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStorageInfo>

namespace {

// A folder with less room than this is as good as full for a PDF of a few pages.
constexpr qint64 s_nFullBelow = 1024 * 1024;

// Why a file in an existing folder cannot be made or written; the system's own text is English and
// says less, so it is never shown.
QString Reason(const QFileInfo& info, bool bWriting)
{
    const QString folder = info.absolutePath();
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("Der Ordner \"%1\" liegt auf einem schreibgeschützten Datenträger.")
            .arg(folder);
    if (info.exists() && !info.isWritable())
        return QStringLiteral("Keine Berechtigung, die Datei zu überschreiben.");
    if (!QFileInfo(folder).isWritable())
        return QStringLiteral("Keine Berechtigung, im Ordner \"%1\" zu schreiben.").arg(folder);
    if (storage.isValid() && storage.bytesAvailable() < s_nFullBelow)
        return QStringLiteral("Auf dem Datenträger ist kein Platz mehr frei.");
    return bWriting ? QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden.")
                    : QStringLiteral("Die Datei kann dort nicht angelegt werden.");
}

} // namespace

bool CPdfFile::Write(const QString& path, const QString& title, QPageLayout::Orientation orientation,
                     const std::function<int(QPagedPaintDevice*)>& paint, QString& error)
{
    const QFileInfo info(QDir::current().absoluteFilePath(path));
    const QString file = info.absoluteFilePath();
    if (info.isDir()) {
        error =
            QStringLiteral("Das PDF \"%1\" kann nicht geschrieben werden: Das ist ein Ordner. Bitte einen "
                           "Dateinamen angeben.")
                .arg(file);
        return false;
    }
    const QFileInfo folder(info.absolutePath());
    if (folder.exists() && !folder.isDir()) {
        error = QStringLiteral(
                    "Das PDF \"%1\" kann nicht geschrieben werden: \"%2\" ist eine Datei und kein Ordner.")
                    .arg(file, folder.absoluteFilePath());
        return false;
    }
    if (!folder.isDir()) {
        error =
            QStringLiteral("Das PDF \"%1\" kann nicht geschrieben werden: Den Ordner \"%2\" gibt es nicht.")
                .arg(file, info.absolutePath());
        return false;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        error =
            QStringLiteral("Das PDF \"%1\" kann nicht geschrieben werden: %2").arg(file, Reason(info, false));
        return false;
    }
    int nPages = 0;
    {
        QPdfWriter writer(&out);
        writer.setTitle(title);
        writer.setCreator(CReportDocument::ProgramName());
        // The resolution of the print preview's printer, so that both lay the pages out alike.
        writer.setResolution(1200);
        CReportDocument::SetupA4(&writer);
        writer.setPageOrientation(orientation);
        nPages = paint(&writer);
    }
    if (nPages <= 0 || !out.commit()) {
        out.cancelWriting();
        error = QStringLiteral("Das PDF \"%1\" konnte nicht geschrieben werden: %2")
                    .arg(file, Reason(info, true));
        return false;
    }
    return true;
}
