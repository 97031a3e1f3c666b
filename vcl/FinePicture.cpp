#include "vcl/FinePicture.h"

#include "vcl/Scale.h"

#include <algorithm>
#include <cmath>

namespace {

// More than a game draws between two new games, so that keeping drawings allocates nothing in play.
constexpr std::size_t KeptDrawings = 1024;

// The screen is put together in pieces of at most this many device pixels each way.
constexpr int PieceSize = 256;

// A solid box with a one-pixel pen paints every pixel of its box.
bool HidesWhatLiesInside(const TDrawing& drawing) {
    return drawing.Shape == shRectangle && drawing.Pen.Width == 1 && drawing.Brush.Style == bsSolid;
}

// The picture pixels a drawing may touch at any scale, smooth edges included.
QRect PictureReach(const TDrawing& drawing) {
    return drawing.Area.adjusted(-1, -1, 1, 1);
}

bool IsStraight(const TDrawing& line) {
    return line.From.x() == line.To.x() || line.From.y() == line.To.y();
}

} // namespace

TFinePicture::TFinePicture() {
    drawings.reserve(KeptDrawings);
}

bool TFinePicture::Record(const TDrawing& drawing) {
    if (HidesWhatLiesInside(drawing))
        std::erase_if(drawings,
                      [&drawing](const TDrawing& earlier) { return drawing.Area.contains(earlier.Area); });
    const auto same = std::find(drawings.begin(), drawings.end(), drawing);
    if (same == drawings.end()) {
        drawings.push_back(drawing);
        return true;
    }
    const bool onTop = std::none_of(same + 1, drawings.end(), [&drawing](const TDrawing& later) {
        return PictureReach(later).intersects(PictureReach(drawing));
    });
    std::rotate(same, same + 1, drawings.end());
    return !onTop;
}

void TFinePicture::Forget() {
    drawings.clear();
}

void TFinePicture::Build(const QImage& newBackground, qreal newScale) {
    Drop();
    background = newBackground.convertToFormat(QImage::Format_RGB32);
    scale = newScale;
    // Every line of one kind is equally wide on screen, as wide as a picture pixel is, rounded.
    lineWidth = std::max(1, int(std::lround(scale)));
    pens = {};
    brushes = {};
    scratch = QImage(QSize(PieceSize, PieceSize).boundedTo(background.size()), QImage::Format_RGB32);
    scratchPainter.begin(&scratch);
    scratchPainter.setRenderHint(QPainter::Antialiasing);
}

void TFinePicture::Drop() {
    if (scratchPainter.isActive())
        scratchPainter.end();
    background = QImage();
    scratch = QImage();
}

QRect TFinePicture::Reach(const TDrawing& drawing) const {
    const QRect area = PictureReach(drawing);
    return QRect(QPoint(Edge(area.left()), Edge(area.top())),
                 QPoint(Edge(area.right() + 1) - 1, Edge(area.bottom() + 1) - 1)) &
           background.rect();
}

void TFinePicture::Paint(QPainter& on, const QRect& area) {
    const QRect inside = area & background.rect();
    for (int y = inside.top(); y <= inside.bottom(); y += scratch.height())
        for (int x = inside.left(); x <= inside.right(); x += scratch.width())
            PaintPiece(on, QRect(QPoint(x, y), scratch.size()) & inside);
}

QImage TFinePicture::Image() {
    QImage image(background.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, image.rect());
    return image;
}

// The background, then every drawing kept that reaches the piece, in order, the piece's edges
// cutting off the rest. Where no drawing reaches, the background is copied straight onto the screen.
void TFinePicture::PaintPiece(QPainter& on, const QRect& piece) {
    const auto reaches = [this, &piece](const TDrawing& drawing) {
        return Reach(drawing).intersects(piece);
    };
    if (std::none_of(drawings.begin(), drawings.end(), reaches)) {
        on.drawImage(piece.topLeft(), background, piece);
        return;
    }
    pieceOrigin = piece.topLeft();
    scratchPainter.resetTransform();
    scratchPainter.drawImage(QPoint(0, 0), background, piece);
    scratchPainter.translate(-pieceOrigin);
    for (const TDrawing& drawing : drawings)
        if (reaches(drawing))
            Draw(drawing);
    on.drawImage(piece.topLeft(), scratch, QRect(QPoint(0, 0), piece.size()));
}

void TFinePicture::Draw(const TDrawing& drawing) {
    switch (drawing.Shape) {
    case shRectangle:
        return drawing.Pen.Width == 1 ? SharpBox(drawing) : SmoothShape(drawing);
    case shEllipse:
        return SmoothShape(drawing);
    case shLine:
        return drawing.Pen.Width == 1 && IsStraight(drawing) ? SharpLine(drawing) : SmoothLine(drawing);
    }
}

// Solid device pixels written straight into the piece being put together: a painter's fill costs
// many times as much, and a repaint draws hundreds of grid lines and box borders.
void TFinePicture::Fill(const QRect& device, TColor colour) {
    const QRect inPiece = device.translated(-pieceOrigin) & scratch.rect();
    for (int y = inPiece.top(); y <= inPiece.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(scratch.scanLine(y));
        std::fill(line + inPiece.left(), line + inPiece.right() + 1, colour);
    }
}

int TFinePicture::Edge(int p) const {
    return ScaledEdge(p, scale);
}

// Edges on device pixel boundaries and borders one line wide inside the box, so that a box's
// border meets the grid lines beside it as it does in the picture.
void TFinePicture::SharpBox(const TDrawing& box) {
    const QRect& area = box.Area;
    const int left = Edge(area.left());
    const int top = Edge(area.top());
    const int right = std::max(left + 1, Edge(area.right() + 1));
    const int bottom = std::max(top + 1, Edge(area.bottom() + 1));
    const QRect device(QPoint(left, top), QPoint(right - 1, bottom - 1));
    const int border = lineWidth;
    const QRect inside = device.adjusted(border, border, -border, -border);
    if (box.Brush.Style == bsSolid && !inside.isEmpty())
        Fill(inside, box.Brush.Color());
    const TColor pen = box.Pen.Color;
    Fill(QRect(left, top, device.width(), border), pen);
    Fill(QRect(left, bottom - border, device.width(), border), pen);
    Fill(QRect(left, top, border, device.height()), pen);
    Fill(QRect(right - border, top, border, device.height()), pen);
}

// A one-pixel line along a row or a column, its end pixel left out as in the picture.
void TFinePicture::SharpLine(const TDrawing& line) {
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
    Fill(device, line.Pen.Color);
}

// Rings and wide-pen boxes: the box's corner on a device pixel and its sides scaled alike, so that a
// square box gives a round ring; smoothed, so that it is round on screen too.
void TFinePicture::SmoothShape(const TDrawing& shape) {
    const QRect& area = shape.Area;
    const QRectF box(Edge(area.left()), Edge(area.top()), std::lround(area.width() * scale),
                     std::lround(area.height() * scale));
    const qreal inset = shape.Pen.Width * scale / 2;
    scratchPainter.setPen(PenFor(shape.Pen));
    if (shape.Brush.Style == bsSolid)
        scratchPainter.setBrush(
            brushes.Get(shape.Brush.Color(), [&shape] { return QBrush(QColor(shape.Brush.Color())); }));
    else
        scratchPainter.setBrush(noBrush);
    const QRectF inner = box.adjusted(inset, inset, -inset, -inset);
    if (shape.Shape == shEllipse)
        scratchPainter.drawEllipse(inner);
    else
        scratchPainter.drawRect(inner);
}

void TFinePicture::SmoothLine(const TDrawing& line) {
    // A one-pixel line runs through its pixels' centres; a wide pen is centred on the line itself.
    const QPointF centre = line.Pen.Width == 1 ? QPointF(0.5, 0.5) : QPointF(0, 0);
    const QPointF from = (QPointF(line.From) + centre) * scale;
    const QPointF to = (QPointF(line.To) + centre) * scale;
    scratchPainter.setPen(PenFor(line.Pen));
    scratchPainter.drawLine(from, to);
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
