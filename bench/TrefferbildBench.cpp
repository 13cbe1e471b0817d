// The shot dialog with a full day on the range, 200 shots on the air-rifle target: the picture painted
// and one click that selects a shot (the list and the figures follow it), against painting the bare
// target in the same view. The ratio is what the shots and the click add to the picture itself.
#include "BenchRegistry.h"

#include "entry/TrefferbildDlg.h"
#include "report/TargetPicture.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

constexpr int kShots = 200;

const CTargetGeometry::STarget& Target()
{
    return CTargetGeometry::Target(CTargetGeometry::Luftgewehr10m);
}

// A left click as the window system delivers it: press and release at one point.
void Click(QWidget& widget, QPoint at)
{
    const QPointF global = widget.mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// A group as a good shooter leaves it: spread over the inner rings, every tenth a sighter.
CSheetShots::SShots Shots()
{
    CSheetShots::SShots shots;
    for (int n = 0; n < kShots; ++n) {
        CSheetShots::SShot shot;
        shot.position = QPoint((n * 37) % 1200 - 600, (n * 53) % 1000 - 500);
        shot.bSighter = n % 10 == 0;
        shot.nSeries = n / 10 + 1;
        shots.shots << shot;
    }
    return shots;
}

void TrefferbildProgram(benchmark::State& state)
{
    CTrefferbildDlg dlg;
    dlg.SetTarget(Target());
    dlg.SetShots(Shots());
    dlg.Create();
    dlg.resize(dlg.size() + QSize(200, 200));
    QApplication::processEvents();
    // Two shots far apart, clicked in turn, so that every click changes the selection.
    const QPoint first =
        dlg.m_View.Picture().ToBox(QPointF(dlg.GetShots().shots[0].position.value())).toPoint();
    const QPoint second =
        dlg.m_View.Picture().ToBox(QPointF(dlg.GetShots().shots[1].position.value())).toPoint();
    bool bFirst = true;
    for (auto _ : state) {
        Click(dlg.m_View, bFirst ? first : second);
        bFirst = !bFirst;
        dlg.m_View.repaint();
    }
    if (dlg.GetShots().shots.size() != kShots)
        state.SkipWithError("a click placed a shot instead of selecting one");
}

void TrefferbildFloor(benchmark::State& state)
{
    CTrefferbildDlg dlg;
    dlg.SetTarget(Target());
    dlg.Create();
    dlg.resize(dlg.size() + QSize(200, 200));
    QApplication::processEvents();
    for (auto _ : state)
        dlg.m_View.repaint();
}

} // namespace

ZIELHEFT_COMPARISON(trefferbild_200_shots, TrefferbildProgram, TrefferbildFloor);
