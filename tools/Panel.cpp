/*
 * Paints a bevelled frame with a tab around a shaded opening in one pass over the pixels.
 * DrawPanel measures a pixel against the outer shape and the opening, leaves it alone if it lies
 * outside, blends it if it lies in the opening, and otherwise has FrameShade pick an outline,
 * bevel or plain tone.
 */
#include "Panel.h"

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);

// Expects edge.depth >= 0 and opening.depth < 0. The order of the tests settles where rings meet:
// outlines win over bevels.
QRgb FrameShade(QRgb frame, TEdge edge, TEdge opening) {
    if (opening.depth == -1)
        return Mix(frame, Black, 0.75);
    if (edge.depth == 0)
        return Mix(frame, Black, 0.65);
    // The walls of the opening: the lower and right ones face the light.
    if (opening.depth == -2)
        return Light(opening.side) < 0 ? Mix(frame, White, 0.45)
                                       : Mix(frame, Black, Light(opening.side) > 0 ? 0.3 : 0.1);
    if (edge.depth == 1)
        return Light(edge.side) > 0 ? Mix(frame, White, 0.6)
                                    : Mix(frame, Black, Light(edge.side) < 0 ? 0.25 : 0.05);
    return frame;
}

} // namespace

void DrawPanel(QImage& image, const TPanel& panel) {
    const QRect area = panel.outer.Rect() | panel.tab.Rect();
    // One less than the columns, so the blend reaches 1 at the last column's centre: 11 to 261
    // gives 250. It must not be 0.
    const int openingWidth = panel.interior.right - panel.interior.left;
    ShadePixels(image, area, [&](TSpot spot, QRgb& pixel) {
        const TEdge edge = Outermost(panel.outer.EdgeAt(spot), panel.tab.EdgeAt(spot));
        if (edge.depth < 0)
            return;
        const TEdge opening = panel.interior.EdgeAt(spot);
        if (opening.depth >= 0) {
            pixel = Mix(panel.interiorLeft, panel.interiorRight,
                        (spot.FineX() - panel.interior.left) / openingWidth);
            return;
        }
        const QRgb frame =
            Mix(panel.frameTop, panel.frameBottom, (spot.FineY() - area.top()) / (area.height() - 1));
        pixel = FrameShade(frame, edge, opening);
    });
}
