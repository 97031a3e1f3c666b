#include "vcl/FinePicture.h"

#include "vcl/Scale.h"

#include <algorithm>
#include <cmath>

namespace {

// More than a game draws between two new games, so that keeping drawings allocates nothing in play.
constexpr std::size_t KeptDrawings = 1024;

// A solid box with a one-pixel pen paints every pixel of its box.
bool HidesWhatLiesInside(const TDrawing& drawing) {
    return drawing.Shape == shRectangle && drawing.Pen.Width == 1 && drawing.Brush.Style == bsSolid;
}

// The picture pixels a drawing may touch at any scale, smooth edges included.
QRect Reach(const TDrawing& drawing) {
    return drawing.Area.adjusted(-1, -1, 1, 1);
}

bool IsStraight(const TDrawing& line) {
    return line.From.x() == line.To.x() || line.From.y() == line.To.y();
}

// Drawn on device pixel boundaries in solid colours, such a drawing shows the same however often
// it is drawn over itself.
bool IsSharp(const TDrawing& drawing) {
    return drawing.Pen.Width == 1 &&
           (drawing.Shape == shRectangle || (drawing.Shape == shLine && IsStraight(drawing)));
}

} // namespace

TFinePicture::TFinePicture() {
    drawings.reserve(KeptDrawings);
}

TFinePicture::TChange TFinePicture::Record(const TDrawing& drawing) {
    if (HidesWhatLiesInside(drawing))
        std::erase_if(drawings,
                      [&drawing](const TDrawing& earlier) { return drawing.Area.contains(earlier.Area); });
    const auto same = std::find(drawings.begin(), drawings.end(), drawing);
    if (same == drawings.end()) {
        drawings.push_back(drawing);
        return fcDraw;
    }
    const bool onTop = std::none_of(same + 1, drawings.end(), [&drawing](const TDrawing& later) {
        return Reach(later).intersects(Reach(drawing));
    });
    std::rotate(same, same + 1, drawings.end());
    if (onTop)
        return fcNone;
    return IsSharp(drawing) ? fcDraw : fcRedraw;
}

void TFinePicture::Forget() {
    drawings.clear();
}

void TFinePicture::Show(const QImage& newBackground, qreal newScale) {
    Hide();
    background = newBackground.convertToFormat(QImage::Format_RGB32);
    image = background.copy();
    scale = newScale;
    // Every line of one kind is equally wide on screen, as wide as a picture pixel is, rounded.
    lineWidth = std::max(1, int(std::lround(scale)));
    pens = {};
    brushes = {};
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TDrawing& drawing : drawings)
        Draw(painter, drawing);
}

void TFinePicture::Hide() {
    if (painter.isActive())
        painter.end();
    if (scratchPainter.isActive())
        scratchPainter.end();
    image = QImage();
    background = QImage();
    scratch = QImage();
}

QRect TFinePicture::Apply(TChange change, const TDrawing& drawing) {
    switch (change) {
    case fcNone:
        return {};
    case fcDraw:
        return Draw(painter, drawing);
    case fcRedraw:
        return Redraw(Reach(drawing));
    }
    return {};
}

QRect TFinePicture::Draw(QPainter& on, const TDrawing& drawing) {
    switch (drawing.Shape) {
    case shRectangle:
        return drawing.Pen.Width == 1 ? SharpBox(on, drawing) : SmoothShape(on, drawing);
    case shEllipse:
        return SmoothShape(on, drawing);
    case shLine:
        return drawing.Pen.Width == 1 && IsStraight(drawing) ? SharpLine(on, drawing)
                                                             : SmoothLine(on, drawing);
    }
    return {};
}

// The place drawn afresh in a picture of its own: the background, then every drawing kept that
// reaches it, in order, the picture's edges cutting off the rest. The scratch picture is kept, so a
// place no larger than the last allocates nothing.
QRect TFinePicture::Redraw(const QRect& area) {
    const QRect place = QRect(QPoint(Edge(area.left()), Edge(area.top())),
                              QPoint(Edge(area.right() + 1) - 1, Edge(area.bottom() + 1) - 1)) &
                        image.rect();
    if (scratch.width() < place.width() || scratch.height() < place.height()) {
        if (scratchPainter.isActive())
            scratchPainter.end();
        scratch = QImage(place.size().expandedTo(scratch.size()), QImage::Format_RGB32);
        scratchPainter.begin(&scratch);
        scratchPainter.setRenderHint(QPainter::Antialiasing);
    }
    scratchPainter.resetTransform();
    scratchPainter.drawImage(QPoint(0, 0), background, place);
    scratchPainter.translate(-place.topLeft());
    for (const TDrawing& drawing : drawings)
        if (Reach(drawing).intersects(area))
            Draw(scratchPainter, drawing);
    painter.drawImage(place.topLeft(), scratch, QRect(QPoint(0, 0), place.size()));
    return place;
}

int TFinePicture::Edge(int p) const {
    return ScaledEdge(p, scale);
}

// Edges on device pixel boundaries and borders one line wide inside the box, so that a box's
// border meets the grid lines beside it as it does in the picture.
QRect TFinePicture::SharpBox(QPainter& on, const TDrawing& box) {
    const QRect& area = box.Area;
    const int left = Edge(area.left());
    const int top = Edge(area.top());
    const int right = std::max(left + 1, Edge(area.right() + 1));
    const int bottom = std::max(top + 1, Edge(area.bottom() + 1));
    const QRect device(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const int border = lineWidth;
    const QRect inside = device.adjusted(border, border, -border, -border);
    if (box.Brush.Style == bsSolid && !inside.isEmpty())
        on.fillRect(inside, QColor(box.Brush.Color()));
    const QColor pen(box.Pen.Color);
    on.fillRect(QRect(left, top, device.width(), border), pen);
    on.fillRect(QRect(left, bottom - border, device.width(), border), pen);
    on.fillRect(QRect(left, top, border, device.height()), pen);
    on.fillRect(QRect(right - border, top, border, device.height()), pen);
    return device;
}

// A one-pixel line along a row or a column, its end pixel left out as in the picture.
QRect TFinePicture::SharpLine(QPainter& on, const TDrawing& line) {
    const bool upright = line.From.x() == line.To.x();
    const int from = upright ? line.From.y() : line.From.x();
    const int to = upright ? line.To.y() : line.To.x();
    if (from == to)
        return {};
    const int first = Edge(from < to ? from : to + 1);
    const int last = Edge(from < to ? to : from + 1);
    const int across = Edge(upright ? line.From.x() : line.From.y());
    const QRect device = upright ? QRect(across, first, lineWidth, last - first)
                                 : QRect(first, across, last - first, lineWidth);
    on.fillRect(device, QColor(line.Pen.Color));
    return device;
}

// Rings and wide-pen boxes: the box's corner on a device pixel and its sides scaled alike, so that a
// square box gives a round ring; smoothed, so that it is round on screen too.
QRect TFinePicture::SmoothShape(QPainter& on, const TDrawing& shape) {
    const QRect& area = shape.Area;
    const QRectF box(Edge(area.left()), Edge(area.top()), std::lround(area.width() * scale),
                     std::lround(area.height() * scale));
    const qreal inset = shape.Pen.Width * scale / 2;
    on.setPen(PenFor(shape.Pen));
    if (shape.Brush.Style == bsSolid)
        on.setBrush(
            brushes.Get(shape.Brush.Color(), [&shape] { return QBrush(QColor(shape.Brush.Color())); }));
    else
        on.setBrush(noBrush);
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    if (shape.Shape == shEllipse)
        on.drawEllipse(inner);
    else
        on.drawRect(inner);
    return box.toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRect TFinePicture::SmoothLine(QPainter& on, const TDrawing& line) {
    // A one-pixel line runs through its pixels' centres; a wide pen is centred on the line itself.
    const QPointF centre = line.Pen.Width == 1 ? QPointF(0.5, 0.5) : QPointF(0, 0);
    const QPointF from = (QPointF(line.From) + centre) * scale;
    const QPointF to = (QPointF(line.To) + centre) * scale;
    on.setPen(PenFor(line.Pen));
    on.drawLine(from, to);
    const qreal reach = line.Pen.Width * scale;
    return QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect();
}

const QPen& TFinePicture::PenFor(const TPen& pen) {
    return pens.Get({pen.Color, pen.Width}, [this, &pen] {
        const bool thin = pen.Width == 1;
        QPen fine(QColor(pen.Color), thin ? lineWidth : pen.Width * scale);
        fine.setCapStyle(thin ? Qt::FlatCap : Qt::RoundCap);
        fine.setJoinStyle(Qt::RoundJoin);
        return fine;
    });
}
