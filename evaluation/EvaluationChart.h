#pragma once

#include <QChart>
#include <QPalette>
#include <QString>

class QGraphicsSimpleTextItem;

// A chart of the evaluation window that, while it has nothing to show, says so in a plain sentence in
// the middle of its plot instead of showing an empty grid.
class CEvaluationChart : public QChart
{
    Q_OBJECT

public:
    explicit CEvaluationChart(const QString& strEmpty);

    bool IsEmpty() const { return m_bEmpty; }

    // Takes the dark theme for a dark palette and the light one otherwise, so that the chart does not
    // stand as a white panel in a dark window; a saved picture keeps the look. The colours of the series
    // are set again by the next SetResult.
    void FollowPalette(const QPalette& palette);
    static bool IsDark(const QPalette& palette);

    // What the chart shows (the Disziplin and the period), added to its title, so that a saved picture
    // still says what it is about.
    void SetSubject(const QString& strSubject);
    const QGraphicsSimpleTextItem* EmptyNote() const { return m_pNote; }

protected:
    // Removes every series and axis and shows the sentence.
    void Clear();
    // Hides the sentence once series are there.
    void SetFilled();
    // The title before its subject.
    void SetBaseTitle(const QString& strTitle);

private:
    void PlaceNote();
    void PlaceLegend();

    void ShowTitle();

    bool m_bEmpty = true;
    QString m_strBaseTitle;
    QString m_strSubject;
    QGraphicsSimpleTextItem* m_pNote = nullptr;
};
