#pragma once

#include <QString>
#include <memory>

class QFileDevice;
struct SCall;

// The file a command puts its result in, named by --ausgabe or --pdf, checked before anything is
// written to it: never a folder where a file is meant, never the log book the command reads.
//
// A text (--ausgabe) is written here, under a temporary name until it is complete, so that a failed
// run leaves none behind; without a name, or with "-", it goes to standard output. A PDF is written by
// CPdfFile, which says itself what keeps a file from being made; here it is only named and checked.
class COutputFile
{
public:
    enum Kind {
        Text,        // --ausgabe
        Pdf,         // --pdf of a command that does without one
        RequiredPdf, // --pdf of a command whose result is the PDF
    };

    // logbook: the log book the command reads, which its output must never replace; empty for a
    // command that reads none.
    COutputFile(const SCall& call, Kind kind, const QString& logbook);
    ~COutputFile();

    // Whether the call names a file: false for standard output and for a PDF not asked for.
    bool IsFile() const { return !m_strPath.isEmpty(); }
    // The named file, as an absolute path.
    const QString& Path() const { return m_strPath; }

    // False with the German sentence in error when the output cannot go where the call says.
    bool Check(QString& error) const;

    // For a text: opens the file under its temporary name, or standard output.
    bool Open();
    QFileDevice& Device() { return *m_pDevice; }
    // With bComplete, gives the file its name (standard output: flushes it); without, drops the file at
    // once. True when the output stands complete. A file never finished is dropped with this object.
    bool Finish(bool bComplete);
    // Why opening, writing or finishing failed, in the words CFileError ends a German sentence with.
    QString Reason() const;

private:
    Kind m_kind;
    bool m_bGiven; // the option is there, with a name or without
    QString m_strPath;
    QString m_strLogbook;
    std::unique_ptr<QFileDevice> m_pDevice;
};
