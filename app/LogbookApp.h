#pragma once

#include <QString>

// The start and end of the program: checks the help viewer, names the settings' key, runs the index
// dialog as the main window and ends when it closes. When the run has changed the log book, its end
// leaves a checked copy in "Sicherungen" beside it (see CAutomaticBackup).
class CLogbookApp
{
public:
    // Returns false: the program ends when the index dialog has closed.
    bool InitInstance();

    // The automatic backup at the end of a run: made when the log book's change mark differs from
    // markAtStart and the settings keep any. A failure is told in a message naming the folder; the
    // program ends all the same.
    static void BackupAfterRun(const QString& logbook, const QByteArray& markAtStart);

    // Qt's own texts (the standard buttons, file and print dialogs) in German whatever the system's
    // language, since the whole program speaks German. Installs the translation once per process;
    // false when Qt's German translation is not installed, and Qt then speaks English.
    static bool LoadQtTranslations();

    // The major version of the help viewer as the machine-wide registry holds it; 3 when unknown.
    static int GetIEMajorVersion();

    // The application's name for captions and settings: the executable's name without folder and
    // extension.
    static QString ApplicationNameFrom(const QString& executablePath);
};
