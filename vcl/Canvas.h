#pragma once

#include "vcl/Colours.h"
#include "vcl/ToolShelf.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <utility>

class QImage;
class QWidget;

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

// Draws into a picture with pen and brush settings that persist between calls. Right and bottom
// coordinates are exclusive and a 1-pixel line leaves out its end pixel.
class TCanvas {
public:
    TCanvas(QImage& picture, QWidget& display);

    TPen Pen;
    TBrush Brush;
    QPoint PenPos;
    // Told each drawing once it is in the picture; without it the display repaints whole.
    std::function<void(const TDrawing& drawing)> OnDraw;

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Closes the painter, as the picture is about to be replaced.
    void Release();

private:
    void OpenPainter();
    void Prepare(bool fill);
    void ThinLine(QPoint from, QPoint to);
    void Report(TShape shape, QPoint from, QPoint to, const QRect& area);
    QImage& picture;
    QWidget& display;
    QPainter painter;
    const uchar* paintedPixels = nullptr;
    TToolShelf<std::pair<TColor, int>, QPen, 8> pens;
    TToolShelf<TColor, QBrush, 8> brushes;
    const QBrush noBrush{Qt::NoBrush};
};
