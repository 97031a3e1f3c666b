#pragma once

#include "vcl/Canvas.h"
#include "vcl/Scale.h"

#include <QImage>
#include <QWidget>

#include <functional>

// Shows a picture unscaled at its top-left corner and lets the program draw into the picture itself.
// In a window shown smaller than designed, it shows the picture smoothly scaled down by that factor.
class TImage : public QWidget, public TScaledControl {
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

    void ApplyScale(const TView& view) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PictureChanged(const QRect& area);
    void PaintScaled(QPainter& painter, const QRect& exposed);
    void ScaleDown(const QRect& area);

    QRect design;
    qreal scale = 1;
    // The picture as shown at the scale, in device pixels, kept up to date as the canvas draws, so
    // that a repaint only copies it.
    QImage scaled;
};
