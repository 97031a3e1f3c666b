#pragma once

#include <QMargins>
#include <QRect>

// Where a window goes on the screen: its outer rectangle, frame included, and the one factor by
// which its client area is shown smaller than designed.
struct TWindowFit {
    QRect Frame;
    qreal Scale = 1;

    bool operator==(const TWindowFit&) const = default;
};

// However small the work area, the window is not shown smaller than this.
inline constexpr qreal MinimumScale = 0.25;

// A window designed with its outer top-left at `designedTopLeft` and a client area of `clientSize`,
// framed by `frame`, on a screen whose free area is `workArea`: where the design fits it stays as it
// is; otherwise it moves the least distance into the work area; where it is larger than the work
// area, its client area is scaled down until the whole window fits.
TWindowFit FitWindow(QPoint designedTopLeft, QSize clientSize, const QMargins& frame, const QRect& workArea);

// The outer rectangle moved the least distance that brings it inside the work area; one larger than
// the work area keeps to its top or left edge.
QRect MovedInto(const QRect& outer, const QRect& workArea);

// A client size shown `scale` times its designed size, in whole pixels.
QSize ScaledSize(QSize size, qreal scale);
