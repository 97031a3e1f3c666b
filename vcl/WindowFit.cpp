/*
 * Works out window positions and scales as plain arithmetic, touching no window itself. FitWindow
 * settles the scale first and then moves the scaled rectangle, while ViewIn takes the size a
 * window really has and derives scale and offset. Both get their factor from LargestFittingScale.
 */
#include "vcl/WindowFit.h"

#include <algorithm>

namespace {

int MovedInto(int start, int length, int areaStart, int areaLength) {
    // The outer max wins, so an oversized length starts at areaStart: start 50, length 120 in 0 to
    // 100 gives -20, then 0.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

} // namespace

QRect MovedInto(const QRect& outer, const QRect& workArea) {
    return QRect(MovedInto(outer.x(), outer.width(), workArea.x(), workArea.width()),
                 MovedInto(outer.y(), outer.height(), workArea.y(), workArea.height()), outer.width(),
                 outer.height());
}

qreal LargestFittingScale(QSize design, QSize available) {
    return std::max(MinimumScale, std::min(qreal(available.width()) / design.width(),
                                           qreal(available.height()) / design.height()));
}

TWindowFit FitWindow(QPoint designedTopLeft, QSize clientSize, const TDesktop& desktop) {
    const QMargins frame = desktop.Frame.value_or(UnseenFrame);
    const QRect workArea = desktop.WorkAreaKnown || desktop.WorkArea.isEmpty()
                               ? desktop.WorkArea
                               : desktop.WorkArea.adjusted(0, UnseenPanel, 0, 0);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect designed(designedTopLeft, clientSize + frameSize);
    if (workArea.isEmpty() || workArea.contains(designed))
        return {designed, 1};
    qreal scale = 1;
    // The frame does not scale, so it comes off first: client width 1000, area 806, borders 3 each
    // give 800 / 1000 = 0.8.
    if (designed.width() > workArea.width() || designed.height() > workArea.height())
        scale = std::min(1.0, LargestFittingScale(clientSize, workArea.size() - frameSize));
    const QRect scaled(designedTopLeft, ScaledSize(clientSize, scale) + frameSize);
    return {MovedInto(scaled, workArea), scale};
}

TView ViewIn(QSize window, QSize clientSize, qreal fittedScale) {
    // Recomputing from whole pixels could give a slightly different factor, so an exact match
    // keeps fittedScale.
    if (window == ScaledSize(clientSize, fittedScale))
        return {fittedScale, {}};
    const qreal scale = LargestFittingScale(clientSize, window);
    const QSize shown = ScaledSize(clientSize, scale);
    // Offsets can turn negative where MinimumScale leaves the design larger than the window.
    return {scale, QPoint((window.width() - shown.width()) / 2, (window.height() - shown.height()) / 2)};
}
