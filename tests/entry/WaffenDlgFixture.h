#pragma once

#include "entry/WaffenDlg.h"
#include "support/LogbookTest.h"
#include "support/ModalAnswer.h"

#include <QTest>
#include <functional>

// What the tests of the dialog "Waffen und Scheiben verwalten" share, for the weapons' tab and the
// targets' tab alike.
class CWaffenDlgFixture : public CLogbookTest
{
protected:
    // The name in the first column of the selected line of list; empty while none is selected.
    static QString SelectedName(const COwnerDrawListCtrl& list)
    {
        const int nItem = list.GetNextItem(-1, LVNI_SELECTED);
        return nItem < 0 ? QString() : list.GetItemText(nItem, 0);
    }

    static void Focus(QWidget* widget)
    {
        widget->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(widget->window()));
        widget->setFocus(Qt::OtherFocusReason);
    }

    // Runs what a click opens in an edit dialog of kind TEdit (one weapon or one target): answer gets
    // the dialog, then click happens; a dialog still open after answer is cancelled.
    template <typename TEdit>
    static void InEditDialog(const std::function<void(TEdit&)>& answer, const std::function<void()>& click)
    {
        bool bOpened = false;
        AnswerNextModal([&](QWidget* w) {
            auto* edit = qobject_cast<TEdit*>(w);
            if (!edit) {
                w->close();
                return;
            }
            bOpened = true;
            answer(*edit);
            if (edit->isVisible())
                edit->Button(IDCANCEL)->click();
        });
        click();
        EXPECT_TRUE(bOpened) << "no edit dialog of the kind expected";
    }
};
