#include "vcl/Canvas.h"

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

// The pixels of a box whose right and bottom are exclusive, whichever way round its corners come.
QRect Box(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                 QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

} // namespace

TCanvas::TCanvas(QImage& picture, QWidget& display)
    : picture(picture)
    , display(display) {}

// The painter stays open from one drawing to the next, so that drawing allocates nothing. It opens
// again when the picture has been copied or replaced since: opening gives the picture pixels of its
// own, and a copy keeps what it showed.
void TCanvas::OpenPainter() {
    if (painter.isActive() && picture.isDetached() && picture.constBits() == paintedPixels)
        return;
    Release();
    painter.begin(&picture);
    paintedPixels = picture.constBits();
}

void TCanvas::Release() {
    if (painter.isActive())
        painter.end();
    paintedPixels = nullptr;
}

void TCanvas::Prepare(bool fill) {
    // One-pixel lines and boxes are not drawn through here.
    painter.setPen(pens.Get({Pen.Color, Pen.Width}, [this] {
        QPen pen(QColor(Pen.Color), Pen.Width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }));
    if (fill && Brush.Style == bsSolid)
        painter.setBrush(brushes.Get(Brush.Color(), [this] { return QBrush(QColor(Brush.Color())); }));
    else
        painter.setBrush(noBrush);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    OpenPainter();
    if (Pen.Width == 1) {
        // A fill and four one-pixel strips: Qt's own outline loses pixels of thin boxes and of boxes
        // cut by the picture's edge.
        const QRect box(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
        if (box.isEmpty())
            return;
        const QRect inside = box.adjusted(1, 1, -1, -1);
        if (Brush.Style == bsSolid && !inside.isEmpty())
            painter.fillRect(inside, QColor(Brush.Color()));
        const QColor border(Pen.Color);
        painter.fillRect(QRect(box.left(), box.top(), box.width(), 1), border);
        painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), border);
        painter.fillRect(QRect(box.left(), box.top(), 1, box.height()), border);
        painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), border);
    } else {
        Prepare(true);
        const double inset = Pen.Width / 2.0;
        painter.drawRect(QRectF(x1 + inset, y1 + inset, x2 - x1 - Pen.Width, y2 - y1 - Pen.Width));
    }
    Report(shRectangle, {x1, y1}, {x2, y2}, Box(x1, y1, x2, y2));
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    OpenPainter();
    Prepare(true);
    const double inset = Pen.Width / 2.0;
    painter.drawEllipse(QRectF(x1 + inset, y1 + inset, x2 - x1 - Pen.Width, y2 - y1 - Pen.Width));
    Report(shEllipse, {x1, y1}, {x2, y2}, Box(x1, y1, x2, y2));
}

void TCanvas::MoveTo(int x, int y) {
    PenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint end(x, y);
    if (Pen.Width == 1) {
        ThinLine(PenPos, end);
    } else {
        OpenPainter();
        Prepare(false);
        painter.drawLine(PenPos, end);
    }
    // A wide pen's round ends reach half its width beyond the line's ends.
    Report(shLine, PenPos, end,
           QRect(PenPos, end).normalized().adjusted(-Pen.Width, -Pen.Width, Pen.Width, Pen.Width));
    PenPos = end;
}

void TCanvas::Report(TShape shape, QPoint from, QPoint to, const QRect& area) {
    if (OnDraw)
        OnDraw({shape, from, to, Pen, Brush, area});
    else
        display.update();
}

// Bresenham's line from its first pixel up to, not including, its last one, whichever way it runs:
// Qt's flat-capped line leaves out the pixel at its right or bottom end instead.
void TCanvas::ThinLine(QPoint from, QPoint to) {
    // The picture's pixels are its own once the painter is open, so setting them copies nothing.
    OpenPainter();
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    const QRect bounds = picture.rect();
    int error = dx + dy;
    for (QPoint p = from; p != to;) {
        if (bounds.contains(p))
            picture.setPixel(p, Pen.Color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += stepY;
        }
    }
}
