#pragma once

#include "vcl/Canvas.h"
#include "vcl/ToolShelf.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <utility>
#include <vector>

// The picture as a screen shows it where a picture pixel is not one device pixel: its background
// from the finest drawing there is, and every drawing the canvas made, drawn again with the device's
// pixels. The picture itself stays the authority; this is only what the screen shows of it.
class TFinePicture {
public:
    TFinePicture();

    enum TChange { fcNone, fcDraw, fcRedraw };
    // Keeps a drawing, so that the picture can be made again at another scale, and tells what the
    // fine picture must do to show it: nothing where it repeats the drawing still on top of its place;
    // draw it where it is new or sharp; draw its place again from the bottom where it repeats a
    // smooth drawing that later ones overlap, since smooth edges drawn twice would grow darker.
    TChange Record(const TDrawing& drawing);
    // Forgets every drawing, as the picture beneath them has been replaced.
    void Forget();

    bool Shown() const { return !image.isNull(); }
    qreal Scale() const { return scale; }
    // Starts again from `background`, the background as it shows at `scale` device pixels per
    // picture pixel, and draws every drawing kept.
    void Show(const QImage& background, qreal scale);
    void Hide();
    // Shows a drawing as Record asked and returns the device pixels that may have changed.
    QRect Apply(TChange change, const TDrawing& drawing);
    const QImage& Image() const { return image; }

private:
    QRect Draw(QPainter& on, const TDrawing& drawing);
    QRect Redraw(const QRect& area);
    QRect SharpBox(QPainter& on, const TDrawing& drawing);
    QRect SharpLine(QPainter& on, const TDrawing& drawing);
    QRect SmoothShape(QPainter& on, const TDrawing& drawing);
    QRect SmoothLine(QPainter& on, const TDrawing& drawing);
    int Edge(int p) const;
    const QPen& PenFor(const TPen& pen);

    // The drawings that still show something, oldest first: a drawing hidden under a later box, or
    // repeated later, is dropped, so a game's worth of drawings stays a few hundred.
    std::vector<TDrawing> drawings;
    QImage background;
    QImage image;
    QPainter painter;
    // Where a place is drawn again from the bottom before it is copied into the image.
    QImage scratch;
    QPainter scratchPainter;
    qreal scale = 1;
    int lineWidth = 1;
    TToolShelf<std::pair<TColor, int>, QPen, 8> pens;
    TToolShelf<TColor, QBrush, 8> brushes;
    const QBrush noBrush{Qt::NoBrush};
};
