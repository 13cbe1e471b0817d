#include "index/EntryListMenu.h"

#include "dao/DaoException.h"
#include "entry/WaffenDlg.h"
#include "evaluation/NachweisDlg.h"
#include "logbook/CompleteSet.h"
#include "logbook/EntryExport.h"
#include "logbook/FileError.h"
#include "logbook/LogbookBackup.h"
#include "platform/DatabaseError.h"
#include "platform/MessageBox.h"

#include <QAbstractItemView>
#include <QApplication>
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
    return QDir::current().absoluteFilePath(QStringLiteral("Zheft.mdb"));
}

// Asks for the file to write, proposing path. Empty when the user cancels. The dialog itself asks
// before an existing file is replaced.
QString AskSaveFile(QWidget& parent, const QString& caption, const QString& path, const QString& filter)
{
    QFileDialog dialog(&parent, caption, QFileInfo(path).absolutePath(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(QFileInfo(path).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

CEntryListMenu::CEntryListMenu(QAbstractItemView& list, const CCompleteSet& set, QWidget& dialog)
    : QObject(&dialog), m_list(list), m_set(set), m_dialog(dialog)
{
    m_list.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_list, &QWidget::customContextMenuRequested, this, &CEntryListMenu::OnContextMenu);
}

void CEntryListMenu::OnContextMenu(const QPoint& pos)
{
    QMenu menu(&m_list);
    // From the menu key the position is the current row's, so the keyboard reaches these too.
    const QModelIndex index = m_list.indexAt(pos);
    if (index.isValid()) {
        const int nItem = index.row();
        m_list.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        menu.addAction(QStringLiteral("Bearbeiten…"), this, [this, nItem] { emit EditEntry(nItem); });
        menu.addAction(QStringLiteral("Drucken…"), this, [this, nItem] { emit PrintEntry(nItem); });
        menu.addAction(QStringLiteral("Löschen…"), this, [this, nItem] { emit DeleteEntry(nItem); });
        menu.addSeparator();
    }
    menu.addAction(QStringLiteral("Als CSV exportieren…"), this, &CEntryListMenu::OnExportCsv);
    menu.addAction(QStringLiteral("Sicherungskopie anlegen…"), this, &CEntryListMenu::OnBackup);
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
    if (QFileInfo(path).exists() &&
        QFileInfo(path).canonicalFilePath() == QFileInfo(LogbookPath()).canonicalFilePath()) {
        AfxMessageBox(
            QStringLiteral("Die Datei \"%1\" ist das Schießbuch selbst; es bleibt unverändert.").arg(path));
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        AfxMessageBox(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2.")
                          .arg(path, CFileError::Reason(file)));
        return;
    }

    QProgressDialog progress(QStringLiteral("Die Einträge werden exportiert…"), QStringLiteral("Abbrechen"),
                             0, m_list.model() ? m_list.model()->rowCount() : 0, &m_dialog);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setValue(0);
    CEntryExport::SOptions options;
    options.strFilter = m_set.m_strFilter;
    options.strSort = m_set.m_strSort;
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
        file.cancelWriting();
        progress.reset();
        ShowDatabaseError(e);
        return;
    }
    progress.reset();
    if (result == CEntryExport::Done && file.commit()) {
        AfxMessageBox(QStringLiteral("%1 Einträge nach \"%2\" exportiert.").arg(nWritten).arg(path),
                      MB_ICONINFORMATION);
        return;
    }
    file.cancelWriting();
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
    QApplication::restoreOverrideCursor();
    if (!bDone) {
        AfxMessageBox(error);
        return;
    }
    AfxMessageBox(QStringLiteral("Sicherungskopie \"%1\" angelegt und geprüft: %2 Einträge, %3 Blätter.")
                      .arg(path)
                      .arg(result.nEntries)
                      .arg(result.nSheets),
                  MB_ICONINFORMATION);
}

void CEntryListMenu::OnProof()
{
    CNachweisDlg dlg(&m_dialog);
    dlg.DoModal();
}

void CEntryListMenu::OnWeapons()
{
    CWaffenDlg dlg(&m_dialog);
    dlg.DoModal();
}
