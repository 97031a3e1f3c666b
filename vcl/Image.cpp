#include "vcl/Image.h"

#include "vcl/Click.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TImage::TImage(QWidget* parent, QPoint topLeft, const QImage& picture)
    : TImage(parent, QRect(topLeft, picture.size())) {
    Picture = picture;
}

TImage::TImage(QWidget* parent, const QRect& geometry)
    : QWidget(parent)
    , Canvas(Picture, *this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(geometry);
}

void TImage::SetPicture(const QImage& picture) {
    Canvas.Release();
    Picture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent* event) {
    // Scaled screens get nearest-neighbour pixels, so grid lines stay sharp.
    QPainter painter(this);
    painter.drawImage(event->rect(), Picture, event->rect());
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // Qt rounds the position it gives a widget to whole widget pixels, which on a scaled screen
    // can be the picture pixel after the one under the pointer; the position in the window keeps
    // the fraction, and the two differ by the widget's whole-pixel offset.
    const QPointF inWindow = event->scenePosition();
    const QPointF position = inWindow - QPointF(inWindow.toPoint() - event->position().toPoint());
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), int(std::floor(position.x())),
                    int(std::floor(position.y())));
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (OnClick && IsClick(*event, *this))
        OnClick();
}
