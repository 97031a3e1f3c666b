#include "vcl/Image.h"

#include "vcl/Click.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TImage::TImage(QWidget* parent, QPoint topLeft, const QImage& picture)
    : QWidget(parent)
    , Picture(picture)
    , Canvas(Picture, *this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(QRect(topLeft, Picture.size()));
}

void TImage::paintEvent(QPaintEvent* event) {
    // Scaled screens get nearest-neighbour pixels, so grid lines stay sharp.
    QPainter painter(this);
    painter.drawImage(event->rect(), Picture, event->rect());
}

void TImage::mousePressEvent(QMouseEvent* event) {
    const QPointF position = event->position();
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), int(std::floor(position.x())),
                    int(std::floor(position.y())));
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (OnClick && IsClick(*event, *this))
        OnClick();
}
