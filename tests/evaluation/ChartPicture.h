#pragma once

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QTest>
#include <gtest/gtest.h>

class QAbstractSeries;

// A chart drawn offscreen at a fixed size, and what the picture shows at a value of one of its series.
class CChartPicture
{
public:
    // Takes the chart into a view of the given size and draws it.
    CChartPicture(QChart* chart, QSize size = QSize(900, 560));

    // The pixel where value of series lies.
    QPoint Where(const QPointF& value, QAbstractSeries* series) const;
    QColor At(const QPointF& value, QAbstractSeries* series) const;
    QColor At(QPoint pixel) const { return m_image.pixelColor(pixel); }
    // Whether the picture shows colour within radius pixels around pixel.
    bool Shows(const QColor& colour, QPoint pixel, int radius) const;
    // The pixels that differ from the background within rect.
    int InkIn(const QRect& rect) const;

    QChartView& View() { return m_view; }
    const QImage& Image() const { return m_image; }

private:
    QChartView m_view;
    QImage m_image;
};

inline CChartPicture::CChartPicture(QChart* chart, QSize size) : m_view(chart)
{
    m_view.setFrameShape(QFrame::NoFrame);
    m_view.setRenderHint(QPainter::Antialiasing, false);
    m_view.resize(size);
    m_view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_view));
    QApplication::processEvents();
    m_image = m_view.grab().toImage();
}

inline QPoint CChartPicture::Where(const QPointF& value, QAbstractSeries* series) const
{
    const QPointF inScene = m_view.chart()->mapToPosition(value, series);
    return m_view.viewport()->mapTo(&m_view, m_view.mapFromScene(inScene));
}

inline QColor CChartPicture::At(const QPointF& value, QAbstractSeries* series) const
{
    return At(Where(value, series));
}

inline bool CChartPicture::Shows(const QColor& colour, QPoint pixel, int radius) const
{
    for (int y = pixel.y() - radius; y <= pixel.y() + radius; ++y)
        for (int x = pixel.x() - radius; x <= pixel.x() + radius; ++x)
            if (m_image.rect().contains(x, y) && m_image.pixelColor(x, y) == colour)
                return true;
    return false;
}

inline int CChartPicture::InkIn(const QRect& rect) const
{
    const QColor background = m_image.pixelColor(2, 2);
    int nInk = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (m_image.rect().contains(x, y) && m_image.pixelColor(x, y) != background)
                ++nInk;
    return nInk;
}
