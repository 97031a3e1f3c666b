#include "vcl/Canvas.h"

#include <QImage>
#include <QWidget>

#include <algorithm>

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
    renderer.Begin(painter);
    paintedPixels = picture.constBits();
}

void TCanvas::Release() {
    if (painter.isActive())
        painter.end();
    paintedPixels = nullptr;
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // A box with a one-pixel pen and no pixels draws nothing.
    if (Pen.Width == 1 && (x2 <= x1 || y2 <= y1))
        return;
    Draw({shRectangle, {x1, y1}, {x2, y2}, Pen, Brush, Box(x1, y1, x2, y2)});
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Draw({shEllipse, {x1, y1}, {x2, y2}, Pen, Brush, Box(x1, y1, x2, y2)});
}

void TCanvas::MoveTo(int x, int y) {
    PenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint end(x, y);
    // A wide pen's round ends reach half its width beyond the line's ends.
    Draw({shLine, PenPos, end, Pen, Brush,
          QRect(PenPos, end).normalized().adjusted(-Pen.Width, -Pen.Width, Pen.Width, Pen.Width)});
    PenPos = end;
}

// The picture's pixels are its own once the painter is open, so writing them copies nothing.
void TCanvas::Draw(const TDrawing& drawing) {
    OpenPainter();
    renderer.Draw(drawing, {picture, painter, QPoint(0, 0)});
    if (OnDraw)
        OnDraw(drawing);
    else
        display.update();
}
