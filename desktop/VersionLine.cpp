#include "desktop/VersionLine.h"

#include "res/StringTable.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr const char* s_pszVersion = "1.24b";
constexpr int s_nRight = 430;
constexpr int s_nTop = 110;
constexpr int s_nCellHeight = 16;
} // namespace

QString VersionLine()
{
    return CStringTable::Load(IDS_PROGRAMMNAME) + QStringLiteral(" Version ") + QLatin1String(s_pszVersion);
}

QFont VersionFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    // A height of 16 counts the whole character cell, accents' room included, so the letters
    // themselves are a little smaller than 16 pixels.
    int nPixels = s_nCellHeight;
    font.setPixelSize(nPixels);
    while (nPixels > 1 && QFontMetrics(font).height() > s_nCellHeight)
        font.setPixelSize(--nPixels);
    return font;
}

void DrawVersionLine(QPainter& dc)
{
    dc.save();
    dc.setClipRect(QRect(0, 0, 500, 300));
    dc.setFont(VersionFont());
    dc.setBackgroundMode(Qt::TransparentMode);
    const QRect box(0, s_nTop, s_nRight, s_nCellHeight);
    dc.drawText(box, Qt::AlignRight | Qt::AlignTop | Qt::TextDontClip, VersionLine());
    dc.restore();
}
