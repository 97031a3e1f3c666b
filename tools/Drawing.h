#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

// Every picture is drawn in design pixels, the 1x picture's, and made `scale` times finer for screens
// with more device pixels: design pixel (x, y) covers the scale x scale device pixels from
// (x * scale, y * scale). The image's device pixel ratio is that scale, so a QPainter on it draws in
// design pixels too.
QImage NewPicture(QSize designSize, int scale, QImage::Format format = QImage::Format_RGB32);
int Scale(const QImage& picture);
QRect DeviceRect(const QRect& designRect, int scale);
QImage Cut(const QImage& picture, const QRect& designRect);

// One device pixel of a picture.
struct TSpot {
    int x;
    int y;
    int scale;

    // The design pixel it lies in.
    int DesignX() const { return x / scale; }
    int DesignY() const { return y / scale; }
    // Its centre in design pixels, on whole numbers at the design pixels' centres, so that a gradient
    // runs on smoothly across the device pixels of one design pixel.
    double FineX() const { return (x + 0.5) / scale - 0.5; }
    double FineY() const { return (y + 0.5) / scale - 0.5; }
};

enum class TSide { Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// How deep a pixel lies inside a shape in design pixels and which edge is nearest; a negative depth
// lies outside. The fine depth is that of the device pixel's centre, as TSpot measures it.
struct TEdge {
    int depth;
    TSide side;
    double fineDepth;
};

// A box in inclusive design pixel coordinates with its corners cut off at 45 degrees. Each ring one
// design pixel deeper keeps the same cut, so bevels and outlines stay parallel and crisp, and each ring
// is `scale` device pixels thick.
struct TBox {
    int left;
    int top;
    int right;
    int bottom;
    int cut = 0;

    TEdge EdgeAt(TSpot spot) const;
    QRect Rect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
};

// The edge of the union of two shapes.
TEdge Outermost(TEdge a, TEdge b);

// +1 for sides facing the light at the top left, -1 for sides facing away, 0 across it.
int Light(TSide side);

QRgb Mix(QRgb from, QRgb to, double t);
QRgb Brighten(QRgb colour, int amount);

// Brushed metal: fine streaks running along the brushing direction, at device pixels along and across.
// The broad bands, the slow drift and the grain lie where they lie at 1x; the hairlines are finer.
QRgb Brushed(QRgb base, int along, int across, int scale, int seed);

// Calls shade(spot, pixel) for every device pixel of a design area, which may change the pixel.
template <typename TShade> void ShadePixels(QImage& image, const QRect& area, TShade shade) {
    const int scale = Scale(image);
    const QRect clipped = DeviceRect(area, scale) & image.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            shade(TSpot{x, y, scale}, line[x]);
    }
}

QFont LetteringFont(int pixelSize);

// Bold lettering whose ink is centred on centre, with a shadow drawn shadowOffset away.
void DrawLettering(QPainter& painter, const QString& text, int pixelSize, qreal spacing, QPointF centre,
                   const QBrush& fill, QColor shadow, QPoint shadowOffset);
