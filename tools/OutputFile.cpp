/*
 * Settles where a command's result goes and, for a text, writes it there. An empty m_strPath
 * stands for "no file" throughout, and the checks, the choice of device and the way of finishing
 * depend on it. Check comes before Open, then the caller writes through Device and ends with
 * Finish.
 */
#include "tools/OutputFile.h"

#include "backup/FileError.h"
#include "tools/ToolCall.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

COutputFile::COutputFile(const SCall& call, Kind kind, const QString& logbook)
    : m_kind(kind), m_bGiven(call.Has(kind == Text ? "ausgabe" : "pdf")), m_strLogbook(logbook)
{
    // For a PDF, "-" is an ordinary name and becomes a file called "-" in the working directory.
    const QString name = call.Value(kind == Text ? "ausgabe" : "pdf");
    // "-" is the usual name of standard output, but only where standard output can take the result.
    if (!name.isEmpty() && !(kind == Text && name == QLatin1String("-")))
        m_strPath = QFileInfo(name).absoluteFilePath();
}

// Defined here because the unique_ptr needs the complete QFileDevice to delete it, and the header
// only declares that class.
COutputFile::~COutputFile() = default;

bool COutputFile::Check(QString& error) const
{
    if (!IsFile() && m_kind == RequiredPdf) {
        error = QStringLiteral("Es fehlt die Datei für das PDF: --pdf DATEI.");
        return false;
    }
    if (!IsFile() && m_kind == Pdf && m_bGiven) {
        error = QStringLiteral("Der Option --pdf fehlt der Dateiname.");
        return false;
    }
    if (!IsFile())
        return true;
    const QFileInfo info(m_strPath);
    if (m_kind == Text && info.isDir()) {
        error = QStringLiteral("\"%1\" ist ein Ordner. Bitte einen Dateinamen für die Ausgabe angeben.")
                    .arg(m_strPath);
        return false;
    }
    // Canonical paths see through symbolic links and "..". They are empty for files that do not
    // exist, so without exists() a new output and a missing log book would compare equal.
    if (!m_strLogbook.isEmpty() && info.exists() &&
        info.canonicalFilePath() == QFileInfo(m_strLogbook).canonicalFilePath()) {
        error = m_kind == Text
                    ? QStringLiteral("Die Ausgabe \"%1\" ist das Schießbuch selbst; es bleibt unverändert.")
                    : QStringLiteral("Das PDF \"%1\" wäre das Schießbuch selbst; es bleibt unverändert.");
        error = error.arg(m_strPath);
        return false;
    }
    return true;
}

bool COutputFile::Open()
{
    if (IsFile()) {
        m_pDevice = std::make_unique<QSaveFile>(m_strPath);
        return m_pDevice->open(QIODevice::WriteOnly);
    }
    auto out = std::make_unique<QFile>();
    const bool bOpen = out->open(stdout, QIODevice::WriteOnly);
    // Kept even if opening failed, so that Reason has a device to ask.
    m_pDevice = std::move(out);
    return bOpen;
}

bool COutputFile::Finish(bool bComplete)
{
    // flush stands first so that it also runs for an incomplete output.
    if (!IsFile())
        return m_pDevice->flush() && bComplete;
    // The cast holds because Open makes a QSaveFile exactly when IsFile is true.
    auto& file = static_cast<QSaveFile&>(*m_pDevice);
    // A cancelled file is not committed but dropped, temporary name and all.
    if (!bComplete)
        file.cancelWriting();
    return file.commit() && bComplete;
}

QString COutputFile::Reason() const
{
    return CFileError::Reason(*m_pDevice);
}
