#pragma once

#include <QChart>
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
    const QGraphicsSimpleTextItem* EmptyNote() const { return m_pNote; }

protected:
    // Removes every series and axis and shows the sentence.
    void Clear();
    // Hides the sentence once series are there.
    void SetFilled();

private:
    void PlaceNote();

    bool m_bEmpty = true;
    QGraphicsSimpleTextItem* m_pNote = nullptr;
};
