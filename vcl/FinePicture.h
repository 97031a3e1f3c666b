#pragma once

#include "vcl/Drawing.h"
#include "vcl/FineBackground.h"
#include "vcl/PictureRows.h"
#include "vcl/Renderer.h"

#include <QImage>
#include <QPainter>

#include <vector>

// The picture as a screen shows it where a picture pixel is not one device pixel: its background
// from the finest drawing there is, and every drawing the canvas made, drawn again with the device's
// pixels. The picture itself stays the authority; this is only what the screen shows of it.
//
// Nothing of it is kept at the device's resolution: a place is painted from the bottom, the
// background made for that place alone and then every drawing that reaches it, straight onto the
// screen, so that no device-size copy is held and smooth edges are never drawn twice over themselves.
class TFinePicture {
public:
    TFinePicture();

    // Keeps a drawing, so that the picture can be made again at another scale, and tells whether
    // the screen changes: not where the drawing repeats the one still on top of its place.
    bool Record(const TDrawing& drawing);
    // Forgets every drawing, as the picture beneath them has been replaced.
    void Forget();

    bool Built() const { return !background.IsNull(); }
    qreal Scale() const { return renderer.Scale(); }
    // Starts again from `background`, the background made `size` device pixels (its own size where
    // none is given) for `scale` device pixels per picture pixel.
    void Build(TPictureRows background, qreal scale, QSize size = QSize());
    void Drop();
    // The device pixels a drawing may change.
    QRect Reach(const TDrawing& drawing) const;
    // Paints the device pixels of `area` onto a painter that counts device pixels.
    void Paint(QPainter& on, const QRect& area);
    // The whole picture as the screen shows it.
    QImage Image();

private:
    void PaintPiece(QPainter& on, const QRect& piece);

    // The drawings that still show something, oldest first: a drawing hidden under a later box, or
    // repeated later, is dropped, so a game's worth of drawings stays a few hundred.
    std::vector<TDrawing> drawings;
    TFineBackground background;
    // Where a piece of the screen is put together before it is copied out; kept, so that painting
    // allocates nothing.
    QImage scratch;
    QPainter scratchPainter;
    TRenderer renderer;
};
