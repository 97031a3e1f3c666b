#include "Drawing.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

int FloorHalf(int value) {
    return (value - (value < 0 ? 1 : 0)) / 2;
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

double Noise(int a, int b, int seed) {
    return Hash(a, b, seed) / 4294967296.0 - 0.5;
}

// Noise that drifts smoothly along a line, each line on its own course.
double Drift(int along, int across, int period, int seed) {
    const int cell = along >= 0 ? along / period : (along - period + 1) / period;
    const double f = double(along - cell * period) / period;
    const double s = f * f * (3 - 2 * f);
    return Noise(cell, across, seed) * (1 - s) + Noise(cell + 1, across, seed) * s;
}

int Channel(double value) {
    return std::clamp(int(std::lround(value)), 0, 255);
}

} // namespace

TEdge TBox::EdgeAt(int x, int y) const {
    const int l = x - left;
    const int t = y - top;
    const int r = right - x;
    const int b = bottom - y;
    TEdge edge{l, TSide::Left};
    const auto consider = [&edge](int depth, TSide side) {
        if (depth < edge.depth)
            edge = {depth, side};
    };
    consider(t, TSide::Top);
    consider(r, TSide::Right);
    consider(b, TSide::Bottom);
    consider(FloorHalf(l + t - cut), TSide::TopLeft);
    consider(FloorHalf(r + t - cut), TSide::TopRight);
    consider(FloorHalf(l + b - cut), TSide::BottomLeft);
    consider(FloorHalf(r + b - cut), TSide::BottomRight);
    return edge;
}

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

QRgb Brushed(QRgb base, int along, int across, int seed) {
    const double streak = Noise(across, 0, seed) * 0.6 + Noise(across / 3, 1, seed) * 0.4;
    const double drift = Drift(along, across, 37, seed + 1);
    const double grain = Noise(along, across, seed + 2);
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
