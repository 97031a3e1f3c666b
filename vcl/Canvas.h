#pragma once

#include "vcl/Colours.h"
#include "vcl/ToolShelf.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>

#include <functional>

#include <utility>

class QImage;
class QWidget;

enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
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

private:
    TColor color = clWhite;
};

// Draws into a picture with pen and brush settings that persist between calls. Right and bottom
// coordinates are exclusive and a 1-pixel line leaves out its end pixel.
class TCanvas {
public:
    TCanvas(QImage& picture, QWidget& display);

    TPen Pen;
    TBrush Brush;
    QPoint PenPos;
    // Told the part of the picture each drawing changed; without it the display repaints whole.
    std::function<void(const QRect& area)> OnChange;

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
    void Changed(const QRect& area);
    QImage& picture;
    QWidget& display;
    QPainter painter;
    const uchar* paintedPixels = nullptr;
    TToolShelf<std::pair<TColor, int>, QPen, 8> pens;
    TToolShelf<TColor, QBrush, 8> brushes;
    const QBrush noBrush{Qt::NoBrush};
};
