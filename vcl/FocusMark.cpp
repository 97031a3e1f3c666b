/*
 * Rounds the inset and the band width to whole device pixels first, then fills two nested frames,
 * four plain rectangles each, from those numbers.
 */
#include "vcl/FocusMark.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// In design pixels: clear of the grid line at the rectangle's edge, and wide enough to see at once.
constexpr qreal Inset = 3;
constexpr qreal Band = 2;

// Never less than 1, so a band survives small scales: 2 at scale 0.2 rounds to 0 and becomes 1.
int DevicePixels(qreal design, qreal deviceScale) {
    return std::max(1, int(std::lround(design * deviceScale)));
}

void PaintFrame(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    // QRect's bottom() is the last row inside, hence the + 1.
    painter.fillRect(QRect(outer.left(), outer.bottom() - width + 1, outer.width(), width), colour);
    painter.fillRect(QRect(outer.left(), outer.top() + width, width, outer.height() - 2 * width), colour);
    painter.fillRect(QRect(outer.right() - width + 1, outer.top() + width, width, outer.height() - 2 * width),
                     colour);
}

} // namespace

void PaintFocusMark(QPainter& painter, const QRect& device, qreal deviceScale) {
    const int inset = DevicePixels(Inset, deviceScale);
    const int band = DevicePixels(Band, deviceScale);
    const QRect outer = device.adjusted(inset, inset, -inset, -inset);
    PaintFrame(painter, outer, band, Qt::white);
    // At scale 1 white takes pixels 3 and 4 from the edge, black 5 and 6.
    PaintFrame(painter, outer.adjusted(band, band, -band, -band), band, Qt::black);
}
