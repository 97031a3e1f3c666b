#pragma once

#include "vcl/Canvas.h"

#include <QImage>
#include <QWidget>

#include <functional>

// Shows a picture unscaled at its top-left corner and lets the program draw into the picture itself.
class TImage : public QWidget {
public:
    TImage(QWidget* parent, QPoint topLeft, const QImage& picture);
    // A picture control whose picture comes later, by SetPicture.
    TImage(QWidget* parent, const QRect& geometry);

    void SetPicture(const QImage& picture);

    // Drawn into through Canvas only: the canvas keeps its painter open on these pixels.
    QImage Picture;
    TCanvas Canvas;
    // Every press of any button, the second press of a double-click included, in picture pixels.
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;
    // A press and release of the left button over the picture.
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
