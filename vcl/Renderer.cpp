#include "vcl/Renderer.h"

#include "vcl/Scale.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool IsStraight(const TDrawing& line) {
    return line.From.x() == line.To.x() || line.From.y() == line.To.y();
}

} // namespace

TRenderer::TRenderer(qreal scale)
    : scale(scale)
    , smooth(scale != 1)
    , lineWidth(std::max(1, int(std::lround(scale)))) {}

void TRenderer::Begin(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

void TRenderer::Draw(const TDrawing& drawing, const TRenderTarget& target) {
    switch (drawing.Shape) {
    case shRectangle:
        return drawing.Pen.Width == 1 ? SharpBox(drawing, target) : SmoothShape(drawing, target.Painter);
    case shEllipse:
        return SmoothShape(drawing, target.Painter);
    case shLine:
        if (drawing.Pen.Width != 1)
            return SmoothLine(drawing, target.Painter);
        if (IsStraight(drawing))
            return SharpLine(drawing, target);
        return smooth ? SmoothLine(drawing, target.Painter) : ThinLine(drawing, target);
    }
}

// Solid device pixels written straight into an image of 32-bit pixels: a painter's fill costs many
// times as much, and a repaint draws hundreds of grid lines and box borders.
void TRenderer::Fill(const TRenderTarget& target, const QRect& device, TColor colour) const {
    QImage& image = target.Image;
    if (image.depth() != 32) {
        target.Painter.fillRect(device, QColor(colour));
        return;
    }
    const QRect inImage = device.translated(-target.Origin) & image.rect();
    for (int y = inImage.top(); y <= inImage.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line + inImage.left(), line + inImage.right() + 1, colour);
    }
}

int TRenderer::Edge(int p) const {
    return ScaledEdge(p, scale);
}

// Edges on device pixel boundaries and borders one line wide inside the box, so that a box's
// border meets the grid lines beside it as it does in the picture; a box never shrinks to nothing.
void TRenderer::SharpBox(const TDrawing& box, const TRenderTarget& target) const {
    const QRect& area = box.Area;
    const int left = Edge(area.left());
    const int top = Edge(area.top());
    const int right = std::max(left + 1, Edge(area.right() + 1));
    const int bottom = std::max(top + 1, Edge(area.bottom() + 1));
    const QRect device(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const int border = lineWidth;
    const QRect inside = device.adjusted(border, border, -border, -border);
    if (box.Brush.Style == bsSolid && !inside.isEmpty())
        Fill(target, inside, box.Brush.Color());
    const TColor pen = box.Pen.Color;
    Fill(target, QRect(left, top, device.width(), border), pen);
    Fill(target, QRect(left, bottom - border, device.width(), border), pen);
    Fill(target, QRect(left, top, border, device.height()), pen);
    Fill(target, QRect(right - border, top, border, device.height()), pen);
}

// A one-pixel line along a row or a column, its end pixel left out.
void TRenderer::SharpLine(const TDrawing& line, const TRenderTarget& target) const {
    const bool upright = line.From.x() == line.To.x();
    const int from = upright ? line.From.y() : line.From.x();
    const int to = upright ? line.To.y() : line.To.x();
    if (from == to)
        return;
    const int first = Edge(from < to ? from : to + 1);
    const int last = Edge(from < to ? to : from + 1);
    const int across = Edge(upright ? line.From.x() : line.From.y());
    const QRect device = upright ? QRect(across, first, lineWidth, last - first)
                                 : QRect(first, across, last - first, lineWidth);
    Fill(target, device, line.Pen.Color);
}

// Bresenham's line from its first pixel up to, not including, its last one, whichever way it runs:
// Qt's flat-capped line leaves out the pixel at its right or bottom end instead.
void TRenderer::ThinLine(const TDrawing& line, const TRenderTarget& target) const {
    const QPoint from = line.From;
    const QPoint to = line.To;
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    const QRect bounds = target.Image.rect().translated(target.Origin);
    int error = dx + dy;
    for (QPoint p = from; p != to;) {
        if (bounds.contains(p))
            target.Image.setPixel(p - target.Origin, line.Pen.Color);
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

// Rings and wide-pen boxes: the box's corner on a device pixel and its sides scaled alike, so that a
// square box gives a round ring; the pen lies inside the box.
void TRenderer::SmoothShape(const TDrawing& shape, QPainter& painter) {
    const QRect& area = shape.Area;
    const QRectF box(Edge(area.left()), Edge(area.top()), std::lround(area.width() * scale),
                     std::lround(area.height() * scale));
    const qreal inset = shape.Pen.Width * scale / 2;
    painter.setPen(PenFor(shape.Pen));
    if (shape.Brush.Style == bsSolid)
        painter.setBrush(
            brushes.Get(shape.Brush.Color(), [&shape] { return QBrush(QColor(shape.Brush.Color())); }));
    else
        painter.setBrush(noBrush);
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    if (shape.Shape == shEllipse)
        painter.drawEllipse(inner);
    else
        painter.drawRect(inner);
}

void TRenderer::SmoothLine(const TDrawing& line, QPainter& painter) {
    // A one-pixel line runs through its pixels' centres; a wide pen is centred on the line itself.
    const QPointF centre = line.Pen.Width == 1 ? QPointF(0.5, 0.5) : QPointF(0, 0);
    const QPointF from = (QPointF(line.From) + centre) * scale;
    const QPointF to = (QPointF(line.To) + centre) * scale;
    painter.setPen(PenFor(line.Pen));
    painter.drawLine(from, to);
}

const QPen& TRenderer::PenFor(const TPen& pen) {
    return pens.Get({pen.Color, pen.Width}, [this, &pen] {
        const bool thin = pen.Width == 1;
        QPen fine(QColor(pen.Color), thin ? lineWidth : pen.Width * scale);
        fine.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
        fine.setJoinStyle(Qt::RoundJoin);
        return fine;
    });
}
