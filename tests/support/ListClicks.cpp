#include "support/ListClicks.h"

#include "controls/OwnerDrawListCtrl.h"

#include <QHeaderView>
#include <QTest>

namespace {

QPoint RowPoint(const COwnerDrawListCtrl& list, int nItem)
{
    return QPoint(80, list.GetItemRect(nItem).center().y());
}

} // namespace

QStringList ColumnTexts(const COwnerDrawListCtrl& list, int nCol)
{
    QStringList texts;
    for (int i = 0; i < list.GetItemCount(); ++i)
        texts << list.GetItemText(i, nCol);
    return texts;
}

QStringList Ids(std::initializer_list<int> ids)
{
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    return texts;
}

void ClickHeader(COwnerDrawListCtrl& list, int nCol)
{
    QHeaderView* header = list.header();
    const QPoint mid(header->sectionViewportPosition(nCol) + header->sectionSize(nCol) / 2,
                     header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, mid);
}

void ClickRow(COwnerDrawListCtrl& list, int nItem, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, RowPoint(list, nItem));
}

void DoubleClickRow(COwnerDrawListCtrl& list, int nItem)
{
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, RowPoint(list, nItem));
}
