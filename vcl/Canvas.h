#pragma once

#include "vcl/Drawing.h"
#include "vcl/Renderer.h"

#include <QPainter>
#include <QPoint>
#include <QRect>

#include <functional>

class QImage;
class QWidget;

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
    void Draw(const TDrawing& drawing);
    QImage& picture;
    QWidget& display;
    QPainter painter;
    const uchar* paintedPixels = nullptr;
    // At the picture's own scale, one device pixel per picture pixel.
    TRenderer renderer;
};
