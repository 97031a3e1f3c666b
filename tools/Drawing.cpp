/*
 * Supplies the geometry, colour arithmetic and lettering with which pictures are painted at
 * several scales from one set of design coordinates. NewPicture stores the scale in the picture as
 * its device pixel ratio, and Scale and Cut read it back from there. EdgeAt turns a device pixel
 * into a depth and a side of a box, Light turns the side into a direction of light, and Mix and
 * Brushed make the colours. The noise depends only on its arguments, so repeated drawing gives the
 * same pixels.
 */
#include "Drawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Rounds down for negative values too: -1 / 2 gives -1 where plain division gives 0, which would
// count a pixel just outside a box as inside. The divisor must be positive.
int FloorDiv(int value, int divisor) {
    return value / divisor - (value % divisor != 0 && value < 0 ? 1 : 0);
}

quint32 Hash(int a, int b, int seed) {
    quint32 h = quint32(a) * 0x8da6b343u ^ quint32(b) * 0xd8163841u ^ quint32(seed) * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// The result lies from -0.5 up to, but not including, 0.5.
double Noise(int a, int b, int seed) {
    return Hash(a, b, seed) / 4294967296.0 - 0.5;
}

// Noise that drifts smoothly along a line, each line on its own course.
double Drift(int along, int across, int period, int seed) {
    // Each period has a noise value at its start, and s eases from one to the next without a kink.
    // With period 37, along = 40 falls in cell 1 with f = 3 / 37. Negative positions round down as
    // well.
    const int cell = along >= 0 ? along / period : (along - period + 1) / period;
    const double f = double(along - cell * period) / period;
    const double s = f * f * (3 - 2 * f);
    return Noise(cell, across, seed) * (1 - s) + Noise(cell + 1, across, seed) * s;
}

int Channel(double value) {
    return std::clamp(int(std::lround(value)), 0, 255);
}

} // namespace

// The pixels are left undefined, so callers must fill them. A QPainter on the picture counts in
// design pixels.
QImage NewPicture(QSize designSize, int scale, QImage::Format format) {
    QImage picture(designSize * scale, format);
    picture.setDevicePixelRatio(scale);
    return picture;
}

int Scale(const QImage& picture) {
    return int(std::lround(picture.devicePixelRatio()));
}

QRect DeviceRect(const QRect& designRect, int scale) {
    return QRect(designRect.topLeft() * scale, designRect.size() * scale);
}

QImage Cut(const QImage& picture, const QRect& designRect) {
    return picture.copy(DeviceRect(designRect, Scale(picture)));
}

// The depth is the smallest of eight distances, negative outside; on a tie the side considered
// first wins. With cut 16 at scale 1, the left column has depth -1 at t = 15 and 0 at t = 16.
TEdge TBox::EdgeAt(TSpot spot) const {
    const int scale = spot.scale;
    const int l = spot.x - left * scale;
    const int t = spot.y - top * scale;
    const int r = (right + 1) * scale - 1 - spot.x;
    const int b = (bottom + 1) * scale - 1 - spot.y;
    // A cut's finer staircase follows the line through the middle of the 1x steps; an uncut corner stays
    // square.
    const int fineCut = cut == 0 ? 0 : cut * scale + (scale - 1) / 2;
    int depth = l;
    TSide side = TSide::Left;
    const auto consider = [&](int d, TSide s) {
        if (d < depth) {
            depth = d;
            side = s;
        }
    };
    consider(t, TSide::Top);
    consider(r, TSide::Right);
    consider(b, TSide::Bottom);
    consider(FloorDiv(l + t - fineCut, 2), TSide::TopLeft);
    consider(FloorDiv(r + t - fineCut, 2), TSide::TopRight);
    consider(FloorDiv(l + b - fineCut, 2), TSide::BottomLeft);
    consider(FloorDiv(r + b - fineCut, 2), TSide::BottomRight);
    // The fine depth is centred on the whole one: at scale 2, fine pixels 4 and 5 give 1.75 and
    // 2.25, both of depth 2.
    return {FloorDiv(depth, scale), side, (depth + 0.5) / scale - 0.5};
}

// A pixel inside either box gets a depth of at least 0, so two overlapping boxes share one
// outline.
TEdge Outermost(TEdge a, TEdge b) {
    return a.depth >= b.depth ? a : b;
}

int Light(TSide side) {
    switch (side) {
    case TSide::Left:
    case TSide::Top:
    case TSide::TopLeft:
        return 1;
    case TSide::Right:
    case TSide::Bottom:
    case TSide::BottomRight:
        return -1;
    case TSide::TopRight:
    case TSide::BottomLeft:
        break;
    }
    return 0;
}

QRgb Mix(QRgb from, QRgb to, double t) {
    const auto blend = [t](int a, int b) {
        return Channel(a + (b - a) * t);
    };
    return qRgb(blend(qRed(from), qRed(to)), blend(qGreen(from), qGreen(to)), blend(qBlue(from), qBlue(to)));
}

QRgb Brighten(QRgb colour, int amount) {
    return qRgb(Channel(qRed(colour) + amount), Channel(qGreen(colour) + amount),
                Channel(qBlue(colour) + amount));
}

// The three parts shift the base by at most 7, 6 and 2, so by no more than 15 in a channel.
QRgb Brushed(QRgb base, int along, int across, int scale, int seed) {
    const double streak = Noise(across, 0, seed) * 0.6 + Noise(across / (3 * scale), 1, seed) * 0.4;
    const double drift = Drift(along, across / scale, 37 * scale, seed + 1);
    // Grain finer than a design pixel cannot be seen at its strength but would make the finer files far
    // larger.
    const double grain = Noise(along / scale, across / scale, seed + 2);
    return Brighten(base, int(std::lround(streak * 14 + drift * 12 + grain * 4)));
}

QFont LetteringFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void DrawLettering(QPainter& painter, const QString& text, int pixelSize, qreal spacing, QPointF centre,
                   const QBrush& fill, QColor shadow, QPoint shadowOffset) {
    QFont font = LetteringFont(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Whole-pixel placement keeps the straight strokes of the capitals sharp.
    const QRectF ink = path.boundingRect();
    // The ink's own box is centred, not the font's line height.
    path.translate(std::round(centre.x() - ink.center().x()), std::round(centre.y() - ink.center().y()));

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawPath(path.translated(shadowOffset));
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}
