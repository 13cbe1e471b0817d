#include "evaluation/ShotPicture.h"

#include "report/TargetPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// How far the view may be magnified: beyond, a shot hole fills the picture.
constexpr double kMaxZoom = 8.0;
// The share of shots the magnification keeps in view; a few wild ones may lie outside.
constexpr double kShareInView = 0.98;
// Up to this many shots each is drawn at the picture's full faint strength.
constexpr double kShotsAtFullStrength = 150;

} // namespace

CShotPicture::CShotPicture(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SetResult({});
}

void CShotPicture::SetResult(const CShotEvaluation::SResult& result)
{
    m_geometry = result.geometry;
    m_drawn.clear();
    m_mean.reset();
    m_strMean.clear();
    m_strNote.clear();
    m_dZoom = 1.0;
    if (result.nTarget == 0) {
        m_strNote = QStringLiteral("Für diese Auswahl gibt es keine Schüsse auf einer gewählten Scheibe.");
    } else if (!m_geometry) {
        m_strNote = QStringLiteral("Die Ringe dieser Scheibe sind nicht bekannt; ihre Schüsse lassen sich "
                                   "nicht maßstabsgetreu zeigen.");
    } else if (result.shots.empty()) {
        m_strNote = QStringLiteral("Auf dieser Scheibe gibt es nur Schüsse ohne Trefferlage.");
    }
    if (m_strNote.isEmpty()) {
        const size_t nStep = (result.shots.size() + kMaxDrawn - 1) / kMaxDrawn;
        for (size_t i = 0; i < result.shots.size(); i += nStep)
            m_drawn.push_back(result.shots[i]);
        if (result.place.meanPoint) {
            m_mean = *result.place.meanPoint * 100.0;
            m_strMean = CShotFigures::DescribeOffset(*result.place.meanPoint);
        }
        // Magnified around the centre until the farthest of the shots kept in view touch the edge.
        std::vector<double> distances;
        distances.reserve(m_drawn.size());
        for (const QPoint& p : m_drawn)
            distances.push_back(std::hypot(double(p.x()), double(p.y())));
        const size_t nKept = std::min(distances.size() - 1, size_t(double(distances.size()) * kShareInView));
        std::nth_element(distances.begin(), distances.begin() + qsizetype(nKept), distances.end());
        const double dFarthest = distances[nKept] + m_geometry->nBulletDiameter;
        const double dRingOne = CTargetGeometry::RingOneDiameter(*m_geometry) / 2.0;
        m_dZoom = std::clamp(dRingOne / std::max(dFarthest * 1.1, 1.0), 1.0, kMaxZoom);
    }
    update();
}

QRectF CShotPicture::Box() const
{
    const double dSide = std::max(0, std::min(width(), height()) - 8);
    return QRectF((width() - dSide) / 2, (height() - dSide) / 2, dSide, dSide);
}

void CShotPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_strNote.isEmpty() || !m_geometry) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, m_strNote);
        return;
    }
    CTargetPicture picture(*m_geometry, Box());
    picture.SetView(m_dZoom, QPointF(0, 0));
    picture.PaintTarget(painter);
    painter.save();
    painter.setClipRect(Box());
    // Lighter the more shots there are, so that where many lie on top of each other it grows dark
    // gradually instead of being one blot.
    painter.setOpacity(std::clamp(std::sqrt(kShotsAtFullStrength / double(m_drawn.size())), 0.06, 1.0));
    for (const QPoint& shot : m_drawn)
        picture.PaintShot(painter, shot, CTargetPicture::Faint);
    painter.restore();
    if (!m_mean)
        return;
    picture.PaintCross(painter, *m_mean);

    // The distance and hour beside the cross, on a white card as the paper is white in every palette,
    // and kept inside the picture.
    const QPointF at = picture.ToBox(*m_mean);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    const QRectF text = painter.fontMetrics().boundingRect(m_strMean).adjusted(-4, -2, 4, 2);
    QRectF card(at + QPointF(14, -text.height() - 8), text.size());
    const QRectF box = Box();
    if (card.right() > box.right())
        card.moveRight(at.x() - 14);
    if (card.top() < box.top())
        card.moveTop(at.y() + 8);
    painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
    painter.setBrush(QColor(255, 255, 255, 225));
    painter.drawRoundedRect(card, 3, 3);
    painter.setPen(Qt::black);
    painter.drawText(card, Qt::AlignCenter, m_strMean);
}
