#pragma once

#include "analysis/ShotEvaluation.h"

#include <QWidget>
#include <optional>
#include <vector>

// All shots of the evaluation on the one kind of target chosen, drawn lightly on the target to scale so
// that the places where they gather show as dark patches, with their mean point of impact as a cross
// and its distance and direction from the centre beside it. The view is magnified as far as the shots
// allow. Without shots or without known rings it says so in a sentence.
class CShotPicture : public QWidget
{
    Q_OBJECT

public:
    // More shots than this are thinned to every n-th for drawing: a million light dots show no more
    // than a fiftieth of them and take seconds to paint.
    static constexpr int kMaxDrawn = 20000;

    explicit CShotPicture(QWidget* parent = nullptr);

    void SetResult(const CShotEvaluation::SResult& result);

    // The shots drawn, the magnification and the sentence shown instead of a target (empty when one is
    // drawn).
    int DrawnShots() const { return int(m_drawn.size()); }
    double Zoom() const { return m_dZoom; }
    const QString& Note() const { return m_strNote; }
    // The text beside the cross, "2,3 mm bei 4 Uhr"; empty without a mean point.
    const QString& MeanText() const { return m_strMean; }

    QSize sizeHint() const override { return {360, 360}; }
    QSize minimumSizeHint() const override { return {200, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The square the target is drawn into.
    QRectF Box() const;

    std::optional<CTargetGeometry::STarget> m_geometry;
    std::vector<QPoint> m_drawn;
    std::optional<QPointF> m_mean; // hundredths of a millimetre
    QString m_strMean;
    QString m_strNote;
    double m_dZoom = 1.0;
};
