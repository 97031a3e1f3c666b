#include "vcl/FinePicture.h"

#include "vcl/Scale.h"

#include <algorithm>
#include <utility>

namespace {

// More than a game draws between two new games, so that keeping drawings allocates nothing in play.
constexpr std::size_t KeptDrawings = 1024;

// The screen is put together in strips of at most this many device rows.
constexpr int PieceRows = 16;

// A solid box with a one-pixel pen paints every pixel of its box.
bool HidesWhatLiesInside(const TDrawing& drawing) {
    return drawing.Shape == shRectangle && drawing.Pen.Width == 1 && drawing.Brush.Style == bsSolid;
}

// The picture pixels a drawing may touch at any scale, smooth edges included.
QRect PictureReach(const TDrawing& drawing) {
    return drawing.Area.adjusted(-1, -1, 1, 1);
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

void TFinePicture::Build(TPictureRows newBackground, qreal newScale, QSize size) {
    Drop();
    if (size.isEmpty())
        size = newBackground.Size();
    background = TFineBackground(std::move(newBackground), size);
    renderer = TRenderer(newScale);
    scratch = QImage(QSize(size.width(), std::min(PieceRows, size.height())), QImage::Format_RGB32);
    scratchPainter.begin(&scratch);
    renderer.Begin(scratchPainter);
}

void TFinePicture::Drop() {
    if (scratchPainter.isActive())
        scratchPainter.end();
    background = TFineBackground();
    scratch = QImage();
}

QRect TFinePicture::Reach(const TDrawing& drawing) const {
    return ScaledRect(PictureReach(drawing), Scale()) & background.Rect();
}

void TFinePicture::Paint(QPainter& on, const QRect& area) {
    const QRect inside = area & background.Rect();
    for (int y = inside.top(); y <= inside.bottom(); y += scratch.height())
        PaintPiece(on, QRect(inside.left(), y, inside.width(), scratch.height()) & inside);
}

QImage TFinePicture::Image() {
    QImage image(background.Rect().size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Paint(painter, image.rect());
    return image;
}

// The background, then every drawing kept that reaches the piece, in order, the piece's edges
// cutting off the rest.
void TFinePicture::PaintPiece(QPainter& on, const QRect& piece) {
    background.Put(piece, scratch);
    scratchPainter.resetTransform();
    scratchPainter.translate(-piece.topLeft());
    const TRenderTarget target{scratch, scratchPainter, piece.topLeft()};
    for (const TDrawing& drawing : drawings)
        if (Reach(drawing).intersects(piece))
            renderer.Draw(drawing, target);
    on.drawImage(piece.topLeft(), scratch, QRect(QPoint(0, 0), piece.size()));
}
