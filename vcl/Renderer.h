#pragma once

#include "vcl/Drawing.h"
#include "vcl/ToolShelf.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPoint>

#include <utility>

class QImage;

// Where a drawing goes: an image of device pixels whose top-left one is `Origin`, and a painter open
// on it that counts device pixels from the same place.
struct TRenderTarget {
    QImage& Image;
    QPainter& Painter;
    QPoint Origin;
};

// Draws the canvas's drawings at `scale` device pixels per picture pixel, one rule at every scale, so
// that a screen of any resolution shows what the picture holds. Boxes with a one-pixel pen and
// one-pixel lines along a row or a column lie on whole device pixels, every line of one kind equally
// wide; a one-pixel slanted line is Bresenham's at a scale of 1; rings, wide pens and, at other
// scales, slanted lines are drawn by the painter, smoothed wherever a picture pixel is not one
// device pixel.
class TRenderer {
public:
    explicit TRenderer(qreal scale = 1);

    qreal Scale() const { return scale; }
    // Sets the painter up for this scale; once, when it is opened.
    void Begin(QPainter& painter) const;
    void Draw(const TDrawing& drawing, const TRenderTarget& target);

private:
    void Fill(const TRenderTarget& target, const QRect& device, TColor colour) const;
    void SharpBox(const TDrawing& box, const TRenderTarget& target) const;
    void SharpLine(const TDrawing& line, const TRenderTarget& target) const;
    void ThinLine(const TDrawing& line, const TRenderTarget& target) const;
    void SmoothShape(const TDrawing& shape, QPainter& painter);
    void SmoothLine(const TDrawing& line, QPainter& painter);
    int Edge(int p) const;
    const QPen& PenFor(const TPen& pen);

    qreal scale;
    bool smooth;
    // As wide as a picture pixel is on screen, rounded.
    int lineWidth;
    TToolShelf<std::pair<TColor, int>, QPen, 8> pens;
    TToolShelf<TColor, QBrush, 8> brushes;
    QBrush noBrush{Qt::NoBrush};
};
