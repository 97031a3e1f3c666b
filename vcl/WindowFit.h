#pragma once

#include "vcl/Scale.h"

#include <QMargins>
#include <QRect>

#include <optional>

// Where a window goes on the screen: its outer rectangle, frame included, and the one factor by
// which its client area is shown smaller than designed.
struct TWindowFit {
    QRect Frame;
    qreal Scale = 1;

    bool operator==(const TWindowFit&) const = default;
};

// What a window can learn of the desktop it opens on. A Wayland client learns neither the work area
// nor the size of a frame that the compositor draws for it; an X11 client learns the frame only
// once the window manager has framed the window.
struct TDesktop {
    // The screen's free area; where it is unknown, the whole screen.
    QRect WorkArea;
    bool WorkAreaKnown = true;
    // The frame as measured; none where it cannot be measured.
    std::optional<QMargins> Frame;
};

// However small the work area, the window is not shown smaller than this.
inline constexpr qreal MinimumScale = 0.25;

// Room kept for a frame the client cannot measure: the tallest title bar of the common desktops
// (37 pixels) and thin borders.
inline constexpr QMargins UnseenFrame(3, 37, 3, 3);

// Room kept, where the work area is unknown, for the tallest panel of the common desktops
// (44 pixels); a compositor places windows clear of its own panels.
inline constexpr int UnseenPanel = 44;

// A window designed with its outer top-left at `designedTopLeft` and a client area of `clientSize`,
// on `desktop`: where the design fits the work area it stays as it is; otherwise it moves the least
// distance into the work area; where it is larger than the work area, its client area is scaled
// down until the whole window fits.
TWindowFit FitWindow(QPoint designedTopLeft, QSize clientSize, const TDesktop& desktop);

// The outer rectangle moved the least distance that brings it inside the work area; one larger than
// the work area keeps to its top or left edge.
QRect MovedInto(const QRect& outer, const QRect& workArea);

// The largest factor, up or down, at which `design` fits into `available`, never below the minimum.
qreal LargestFittingScale(QSize design, QSize available);

// How a window of size `window` shows a design of `clientSize` that was fitted at `fittedScale`: at
// the fitted size as fitted; at any other size, which a desktop may give it, centred and as large as
// fits.
TView ViewIn(QSize window, QSize clientSize, qreal fittedScale);
