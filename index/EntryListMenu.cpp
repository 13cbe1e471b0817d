/*
 * Builds the entry list's context menu on each request and carries out what is chosen from it.
 * Editing, printing and deleting an entry only leave as signals carrying the row, while export,
 * backup and restore run here from the file question to the closing message. Each of these three
 * first asks for a path and ends quietly when the answer is empty. The list, the record set and
 * the dialog are held by reference and belong to the caller. A finished restore emits a signal, so
 * that whoever shows the entries can read them again.
 */
#include "index/EntryListMenu.h"

#include "backup/BackupFolder.h"
#include "backup/FileError.h"
#include "backup/LogbookBackup.h"
#include "backup/LogbookCheck.h"
#include "backup/LogbookRestore.h"
#include "dao/DaoException.h"
#include "dao/DaoWorkspace.h"
#include "entry/WaffenDlg.h"
#include "evaluation/NachweisDlg.h"
#include "formats/EntryExport.h"
#include "logbook/CompleteSet.h"
#include "logbook/LogbookFile.h"
#include "logbook/RawLogbook.h"
#include "platform/DatabaseError.h"
#include "platform/MessageBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QProgressDialog>
#include <QSaveFile>

namespace {

// The log book as the program finds it: "Zheft.mdb" in the working folder.
QString LogbookPath()
{
    return CLogbookFile::InWorkingFolder();
}

// Asks for the file to write, proposing path. Empty when the user cancels. The dialog itself asks
// before an existing file is replaced.
QString AskSaveFile(QWidget& parent, const QString& caption, const QString& path, const QString& filter)
{
    // The path is split: its folder opens the dialog and its name is preselected further down.
    QFileDialog dialog(&parent, caption, QFileInfo(path).absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog is used on every platform, so the question before replacing a file is Qt's
    // too.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(QFileInfo(path).fileName());
    // The check for an empty selection keeps constFirst() below valid, since it needs at least one
    // element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Asks for an existing file to read, starting in folder. Empty when the user cancels.
QString AskOpenFile(QWidget& parent, const QString& caption, const QString& folder, const QString& filter)
{
    QFileDialog dialog(&parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the dialog accept only a single file that is there, so a mistyped name
    // does not reach the caller.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The findings of a refused backup as the message shows them: the first few, and how many more.
QString FindingsText(const QStringList& findings)
{
    // With 13 findings the text has ten of them and then "… und 3 weitere."; with exactly ten all
    // are shown and no line is added.
    constexpr int kShown = 10;
    QStringList lines = findings.mid(0, kShown);
    if (findings.size() > kShown)
        lines << QStringLiteral("… und %1 weitere.").arg(findings.size() - kShown);
    return lines.join(u'\n');
}

} // namespace

// The dialog becomes the QObject parent and deletes this object with itself. The list and the set
// must live as long as the menu can be used; the set is read anew at each export, so a later
// search or sort is followed.
CEntryListMenu::CEntryListMenu(QAbstractItemView& list, const CCompleteSet& set, QWidget& dialog)
    : QObject(&dialog), m_list(list), m_set(set), m_dialog(dialog)
{
    // Without this policy the widget does not emit customContextMenuRequested, and no menu would
    // appear.
    m_list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_list, &QWidget::customContextMenuRequested, this, &CEntryListMenu::OnContextMenu);
}

void CEntryListMenu::OnContextMenu(const QPoint& pos)
{
    QMenu menu(&m_list);
    // From the menu key the position is the current row's, so the keyboard reaches these too.
    const QModelIndex index = m_list.indexAt(pos);
    // A click below the last row gives an invalid index; the menu then starts with the actions
    // that concern the whole log book.
    if (index.isValid()) {
        // The row is copied into the lambdas as a number, valid for as long as the list is not
        // refilled while the menu is open.
        const int nItem = index.row();
        // The selection is set before the signal goes out, because a receiver may work on the
        // selected rows instead of the number. ClearAndSelect drops an earlier multiple selection,
        // so that only this entry is affected.
        m_list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        menu.addAction(QStringLiteral("Bearbeiten…"), this, [this, nItem] { emit EditEntry(nItem); });
        menu.addAction(QStringLiteral("Drucken…"), this, [this, nItem] { emit PrintEntry(nItem); });
        menu.addAction(QStringLiteral("Löschen…"), this, [this, nItem] { emit DeleteEntry(nItem); });
        menu.addSeparator();
    }
    menu.addAction(QStringLiteral("Als CSV exportieren…"), this, &CEntryListMenu::OnExportCsv);
    menu.addAction(QStringLiteral("Sicherungskopie anlegen…"), this, &CEntryListMenu::OnBackup);
    menu.addAction(QStringLiteral("Sicherung zurückspielen…"), this, &CEntryListMenu::OnRestore);
    menu.addAction(QStringLiteral("Schießnachweis…"), this, &CEntryListMenu::OnProof);
    menu.addAction(QStringLiteral("Waffen und Scheiben verwalten…"), this, &CEntryListMenu::OnWeapons);
    // The position is the viewport's; from the menu key it is where the current row stands.
    menu.exec(m_list.viewport()->mapToGlobal(pos));
}

void CEntryListMenu::OnExportCsv()
{
    const QString path =
        AskSaveFile(m_dialog, QStringLiteral("Als CSV exportieren"),
                    QFileInfo(LogbookPath()).absoluteDir().filePath(QStringLiteral("Zheft.csv")),
                    QStringLiteral("CSV-Dateien (*.csv);;Alle Dateien (*)"));
    if (path.isEmpty())
        return;
    // Canonical paths resolve links and "..", so the log book is recognised by any such detour.
    // They are empty for a file that does not exist, hence the check for existence first. This
    // must come before the file is opened for writing, since a commit would replace the log book
    // with CSV text.
    if (QFileInfo(path).exists() &&
        QFileInfo(path).canonicalFilePath() == QFileInfo(LogbookPath()).canonicalFilePath()) {
        AfxMessageBox(
            QStringLiteral("Die Datei \"%1\" ist das Schießbuch selbst; es bleibt unverändert.").arg(path));
        return;
    }
    // QSaveFile writes to a temporary file, and an existing target keeps its content until
    // commit() succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        AfxMessageBox(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2.")
                          .arg(path, CFileError::Reason(file)));
        return;
    }

    QProgressDialog progress(QStringLiteral("Die Einträge werden exportiert…"), QStringLiteral("Abbrechen"),
                             0, m_list.model() ? m_list.model()->rowCount() : 0, &m_dialog);
    // The progress callback below processes events, so clicks are delivered in the middle of the
    // export. The modality keeps them from the dialog, where they could change the search or start
    // another action.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setValue(0);
    CEntryExport::SOptions options;
    options.strFilter = m_set.m_strFilter;
    options.strSort = m_set.m_strSort;
    // The callback runs inside Write() and holds the progress by reference, which is valid because
    // both are locals of this method. The value is capped at the maximum: with 200 rows listed and
    // 205 exported it stays at 200. It returns false once the user has cancelled.
    options.progress = [&progress](qint64 nDone) {
        progress.setValue(int(std::min<qint64>(nDone, progress.maximum())));
        // Keeps the window painted and the cancel button alive while the export runs.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    qint64 nWritten = 0;
    CEntryExport::Result result = CEntryExport::WriteFailed;
    try {
        result = CEntryExport::Write(file, options, nWritten);
    } catch (const CDaoException& e) {
        // Marks the temporary file to be thrown away, so the target stays as it was. The progress
        // is closed before the error is shown, so that it does not stand beside the message.
        file.cancelWriting();
        progress.reset();
        ShowDatabaseError(e);
        return;
    }
    progress.reset();
    // commit() is tried only after a complete export; if it fails, control falls through to the
    // failure message below.
    if (result == CEntryExport::Done && file.commit()) {
        // The number is filled in before the path, so a "%1" in a file name is not taken for a
        // placeholder.
        AfxMessageBox(QStringLiteral("%1 Einträge nach \"%2\" exportiert.").arg(nWritten).arg(path),
                      MB_ICONINFORMATION);
        return;
    }
    file.cancelWriting();
    // A cancelled export ends without a message, as the user asked for it.
    if (result != CEntryExport::Cancelled)
        AfxMessageBox(QStringLiteral("Der Export nach \"%1\" ist fehlgeschlagen: %2.")
                          .arg(path, CFileError::Reason(file)));
}

void CEntryListMenu::OnBackup()
{
    const QString logbook = LogbookPath();
    const QString path =
        AskSaveFile(m_dialog, QStringLiteral("Sicherungskopie anlegen"), CLogbookBackup::DefaultName(logbook),
                    QStringLiteral("Schießbücher (*.mdb);;Alle Dateien (*)"));
    if (path.isEmpty())
        return;
    CLogbookBackup::SResult result;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The file dialog has already asked whether an existing file may be replaced.
    const bool bDone = CLogbookBackup::Copy(logbook, path, true, result, error);
    // The cursor is restored before either message, which would otherwise be shown under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!bDone) {
        AfxMessageBox(error);
        return;
    }
    // Passing all texts in one arg() call replaces them in a single pass, so percent signs in the
    // path stay as they are.
    AfxMessageBox(QStringLiteral("Sicherungskopie \"%1\" angelegt und geprüft: %2 Einträge, %3 Blätter.")
                      .arg(path, QString::number(result.nEntries), QString::number(result.nSheets)),
                  MB_ICONINFORMATION);
}

void CEntryListMenu::OnRestore()
{
    const QString logbook = LogbookPath();
    const QString folder = CBackupFolder::Path(logbook);
    // The dialog opens in the backup folder if there is one, otherwise beside the log book.
    const QString path = AskOpenFile(m_dialog, QStringLiteral("Sicherung zurückspielen"),
                                     QFileInfo(folder).isDir() ? folder : QFileInfo(logbook).absolutePath(),
                                     QStringLiteral("Schießbücher (*.mdb);;Alle Dateien (*)"));
    if (path.isEmpty())
        return;

    // The question names what is to be replaced by what, so the backup is read before it is asked; one
    // that cannot be restored (the log book itself, unreadable, damaged) is refused without a question.
    CLogbookCheck::SReport report;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The outcome decides the way on: Refused ends with a message, HasFindings adds the findings
    // to the question, and anything else leads to the plain question.
    const CLogbookRestore::Outcome examined = CLogbookRestore::Examine(logbook, path, report, error);
    // -1 stands for "not counted" and remains when the log book is missing or cannot be opened.
    // The count serves only the wording of the question, so its errors are ignored and do not stop
    // the restore.
    qint64 nCurrent = -1;
    if (examined != CLogbookRestore::Refused && QFileInfo(logbook).isFile()) {
        CRawLogbook current;
        QString ignored;
        if (current.Open(logbook, ignored))
            nCurrent = current.Count("SELECT COUNT(*) FROM Formular", ignored);
    }
    QApplication::restoreOverrideCursor();
    if (examined == CLogbookRestore::Refused) {
        AfxMessageBox(report.damage.isEmpty() ? error
                                              : error + QStringLiteral("\n\n") + FindingsText(report.damage));
        return;
    }
    // A missing log book is named as such, a negative count gives no number, and a count of 120
    // gives "das Schießbuch mit seinen 120 Einträgen".
    const QString current =
        !QFileInfo::exists(logbook) ? QStringLiteral("das fehlende Schießbuch")
        : nCurrent < 0
            ? QStringLiteral("das Schießbuch")
            : QStringLiteral("das Schießbuch mit seinen %1 Einträgen").arg(QString::number(nCurrent));
    QString question =
        QStringLiteral("Die Sicherung \"%1\" vom %2 mit %3 Einträgen ersetzt %4.\n\nDas Schießbuch, wie es "
                       "jetzt ist, wird vorher im Ordner \"%5\" gesichert.")
            .arg(QFileInfo(path).fileName(),
                 QFileInfo(path).lastModified().toString(QStringLiteral("dd.MM.yyyy, HH:mm 'Uhr'")),
                 QString::number(report.nEntries), current, folder);
    // Here error still holds the text from Examine(), which introduces the findings; Run() is
    // handed the same variable later.
    if (examined == CLogbookRestore::HasFindings)
        question += QStringLiteral("\n\n%1 Sie können sie trotzdem zurückspielen:\n\n%2")
                        .arg(error, FindingsText(report.findings));
    if (!AskMessageBox(question, QStringLiteral("Zurückspielen"), QStringLiteral("Abbrechen")))
        return;

    CLogbookRestore::SResult result;
    QStringList findings;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CLogbookRestore::Outcome outcome = CLogbookRestore::Failed;
    try {
        // No query of this program may hold the file while the new content is written.
        CDaoWorkspace::SettleQueries();
        outcome = CLogbookRestore::Run(logbook, path, true, result, findings, error);
    } catch (const CDaoException& e) {
        // This path leaves before the regular restore below, so it has to take back the wait
        // cursor itself.
        QApplication::restoreOverrideCursor();
        ShowDatabaseError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
    // These findings are the ones Run() reports, separate from those in the report of the
    // examination.
    if (outcome != CLogbookRestore::Restored) {
        AfxMessageBox(findings.isEmpty() ? error : error + QStringLiteral("\n\n") + FindingsText(findings));
        return;
    }
    // Emitted only after a successful restore and ahead of the message, so a directly connected
    // list is already refilled when the message appears.
    emit Restored();
    // The sentence has no full stop yet, because each case below continues it in its own way.
    const QString restored =
        QStringLiteral("Die Sicherung \"%1\" ist zurückgespielt: %2 Einträge, %3 Blätter")
            .arg(QFileInfo(path).fileName(), QString::number(result.after.nEntries),
                 QString::number(result.after.nSheets));
    // The missing log book is handled first, as it has neither earlier counts nor a saved file to
    // name; a damaged one has its saved file named but no counts. In each case arg() applies only
    // to the literal it follows, not to the text in front, so a percent sign in the backup's name
    // is left alone.
    QString done;
    if (result.bLogbookMissing)
        done = restored + QStringLiteral(". Es gab kein Schießbuch; die Sicherung ist nun das Schießbuch.");
    else if (result.bLogbookDamaged)
        done =
            restored + QStringLiteral(". Das bisherige Schießbuch war beschädigt; es liegt unverändert als "
                                      "\"%1\" im Ordner \"%2\".")
                           .arg(QFileInfo(result.strSavedAs).fileName(), folder);
    else
        done = restored +
               QStringLiteral(" (bisher %1 Einträge, %2 Blätter). Das bisherige Schießbuch liegt als "
                              "\"%3\" im Ordner \"%4\".")
                   .arg(QString::number(result.before.nEntries), QString::number(result.before.nSheets),
                        QFileInfo(result.strSavedAs).fileName(), folder);
    if (!result.strNotice.isEmpty())
        done += u'\n' + result.strNotice;
    AfxMessageBox(done, MB_ICONINFORMATION);
}

void CEntryListMenu::OnProof()
{
    // The dialog lives on the stack and is gone when DoModal() returns, before its parent can be
    // destroyed.
    CNachweisDlg dlg(&m_dialog);
    dlg.DoModal();
}

void CEntryListMenu::OnWeapons()
{
    // Nothing is signalled after this dialog closes, so the entry list is not refilled.
    CWaffenDlg dlg(&m_dialog);
    dlg.DoModal();
}
