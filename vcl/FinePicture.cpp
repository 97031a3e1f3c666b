#include "vcl/FinePicture.h"

#include "vcl/Scale.h"

#include <algorithm>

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

void TFinePicture::Show(const QImage& newBackground, qreal newScale) {
    Hide();
    background = newBackground.convertToFormat(QImage::Format_RGB32);
    renderer = TRenderer(newScale);
    scratch = QImage(QSize(PieceSize, PieceSize).boundedTo(background.size()), QImage::Format_RGB32);
    scratchPainter.begin(&scratch);
    renderer.Begin(scratchPainter);
}

void TFinePicture::Hide() {
    if (scratchPainter.isActive())
        scratchPainter.end();
    background = QImage();
    scratch = QImage();
}

QRect TFinePicture::Reach(const TDrawing& drawing) const {
    return ScaledRect(PictureReach(drawing), Scale()) & background.rect();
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
    scratchPainter.resetTransform();
    scratchPainter.drawImage(QPoint(0, 0), background, piece);
    scratchPainter.translate(-piece.topLeft());
    const TRenderTarget target{scratch, scratchPainter, piece.topLeft()};
    for (const TDrawing& drawing : drawings)
        if (reaches(drawing))
            renderer.Draw(drawing, target);
    on.drawImage(piece.topLeft(), scratch, QRect(QPoint(0, 0), piece.size()));
}
