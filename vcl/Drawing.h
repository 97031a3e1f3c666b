#pragma once

#include "vcl/Colours.h"

#include <QPoint>
#include <QRect>

#include <cstdint>

enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;

    bool operator==(const TPen&) const = default;
};

class TBrush {
public:
    TColor Color() const { return color; }
    // Choosing a colour makes a clear brush solid again, as the game's drawing relies on.
    void SetColor(TColor newColor) {
        color = newColor;
        Style = bsSolid;
    }
    TBrushStyle Style = bsSolid;

    bool operator==(const TBrush&) const = default;

private:
    TColor color = clWhite;
};

enum TShape : std::uint8_t { shRectangle, shEllipse, shLine };

// One drawing as the canvas made it, with the pen and brush in force, so that it can be drawn again
// at another resolution.
struct TDrawing {
    TShape Shape;
    // The box's corners (X1, Y1) and (X2, Y2), or the line's two ends.
    QPoint From;
    QPoint To;
    TPen Pen;
    TBrush Brush;
    // The picture pixels it may have changed.
    QRect Area;

    bool operator==(const TDrawing&) const = default;
};
