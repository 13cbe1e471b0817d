/*
 * Works the index dialog through its own widgets. Mouse events and the button's click are
 * delivered synchronously, so their handlers have run when ClickHeader or Search returns;
 * PaintRows then commits the rows and draws the list's viewport into an image.
 */
#include "IndexDriver.h"

#include "index/MainDlg.h"
#include "res/MainTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

void IndexDriver::PaintRows(CMainDlg& dlg)
{
    dlg.m_List.CommitRows();
    benchmark::DoNotOptimize(dlg.m_List.viewport()->grab());
}

void IndexDriver::ClickHeader(COwnerDrawListCtrl& list, int nCol)
{
    QHeaderView* header = list.header();
    // A section at 80 with a width of 120 is hit at x = 140.
    const QPointF mid(header->sectionViewportPosition(nCol) + header->sectionSize(nCol) / 2.0,
                      header->height() / 2.0);
    const QPointF global = header->viewport()->mapToGlobal(mid);
    QMouseEvent press(QEvent::MouseButtonPress, mid, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, mid, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header->viewport(), &release);
}

bool IndexDriver::Search(CMainDlg& dlg, int nFieldId, const QString& text)
{
    auto* field = qobject_cast<QLineEdit*>(dlg.GetDlgItem(nFieldId));
    auto* search = qobject_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_STARTE_SUCHE));
    // Checked before the text is set, so a failed search leaves the mask unchanged.
    if (!field || !search)
        return false;
    field->setText(text);
    search->click();
    return true;
}
