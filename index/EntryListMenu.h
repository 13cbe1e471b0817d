#pragma once

#include <QObject>
#include <QPoint>

class CCompleteSet;
class QAbstractItemView;
class QWidget;

// The context menu of the index dialog's entry list (right click, and the menu key). On an entry it
// starts with "Bearbeiten…", "Drucken…" and "Löschen…" for that entry, which it selects first and
// hands to the dialog through the signals below. Then, always: "Als CSV
// exportieren…" writes the rows the list shows now, with its search and its order, "Sicherungskopie
// anlegen…" makes a checked copy of the log book, "Sicherung zurückspielen…" puts a backup's content
// back after asking, "Schießnachweis…" opens the proof of training for the
// weapons authority, and "Waffen und Scheiben verwalten…" the lists of the shooter's own weapons and targets.
// The first two ask for their file in a file dialog; an export that takes longer than half a second shows its
// progress and can be stopped.
class CEntryListMenu : public QObject
{
    Q_OBJECT

public:
    // list: the entry list; set: the record set whose filter and sort the list shows; dialog: the
    // parent of the file dialogs and the progress.
    CEntryListMenu(QAbstractItemView& list, const CCompleteSet& set, QWidget& dialog);

    void OnExportCsv();
    void OnBackup();
    void OnRestore();
    void OnProof();
    void OnWeapons();

signals:
    // The entry in row nItem, selected alone, is to be edited, printed or deleted.
    void EditEntry(int nItem);
    void PrintEntry(int nItem);
    void DeleteEntry(int nItem);
    // The log book holds other content now; the list is to be filled anew.
    void Restored();

private:
    void OnContextMenu(const QPoint& pos);

    QAbstractItemView& m_list;
    const CCompleteSet& m_set;
    QWidget& m_dialog;
};
