#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

enum class TSide { Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// How deep a pixel lies inside a shape and which edge is nearest; a negative depth lies outside.
struct TEdge {
    int depth;
    TSide side;
};

// A box in inclusive pixel coordinates with its corners cut off at 45 degrees. Each ring one pixel
// deeper keeps the same cut, so bevels and outlines stay parallel and crisp.
struct TBox {
    int left;
    int top;
    int right;
    int bottom;
    int cut = 0;

    TEdge EdgeAt(int x, int y) const;
    QRect Rect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
};

// The edge of the union of two shapes.
TEdge Outermost(TEdge a, TEdge b);

// +1 for sides facing the light at the top left, -1 for sides facing away, 0 across it.
int Light(TSide side);

QRgb Mix(QRgb from, QRgb to, double t);
QRgb Brighten(QRgb colour, int amount);

// Brushed metal: fine streaks running along the brushing direction.
QRgb Brushed(QRgb base, int along, int across, int seed);

// Calls shade(x, y, pixel) for every pixel of area, which may change the pixel.
template <typename TShade> void ShadePixels(QImage& image, const QRect& area, TShade shade) {
    const QRect clipped = area & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            shade(x, y, line[x]);
    }
}

QFont LetteringFont(int pixelSize);

// Bold lettering whose ink is centred on centre, with a shadow drawn shadowOffset away.
void DrawLettering(QPainter& painter, const QString& text, int pixelSize, qreal spacing, QPointF centre,
                   const QBrush& fill, QColor shadow, QPoint shadowOffset);
