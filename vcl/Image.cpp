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
    , Canvas(Picture, *this)
    , design(geometry) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Canvas.OnChange = [this](const QRect& area) {
        PictureChanged(area);
    };
    ApplyScale(ViewOf(*this));
}

void TImage::SetPicture(const QImage& picture) {
    Canvas.Release();
    Picture = picture;
    scaled = QImage();
    update();
}

void TImage::ApplyScale(const TView& view) {
    scale = view.Scale;
    setGeometry(ScaledRect(design, view));
    scaled = QImage();
    update();
}

void TImage::PictureChanged(const QRect& area) {
    if (scale == 1) {
        update();
        return;
    }
    if (!scaled.isNull())
        ScaleDown(area);
    // Smoothing spreads a picture pixel over its neighbours.
    update(ScaledRect(area, scale).adjusted(-2, -2, 2, 2));
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (scale != 1) {
        PaintScaled(painter, event->rect());
        return;
    }
    // Scaled screens get nearest-neighbour pixels, so grid lines stay sharp.
    painter.drawImage(event->rect(), Picture, event->rect());
}

void TImage::PaintScaled(QPainter& painter, const QRect& exposed) {
    const qreal ratio = devicePixelRatioF();
    if (scaled.isNull() || scaled.devicePixelRatio() != ratio) {
        scaled = QImage(size() * ratio, QImage::Format_RGB32);
        scaled.setDevicePixelRatio(ratio);
        ScaleDown(Picture.rect());
    }
    painter.drawImage(exposed, scaled,
                      QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio));
}

// Redraws the part of the scaled picture that shows `area` of the picture, smoothly filtered.
void TImage::ScaleDown(const QRect& area) {
    QPainter painter(&scaled);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    painter.setClipRect(area.adjusted(-2, -2, 2, 2));
    painter.drawImage(QPoint(0, 0), Picture);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // Qt rounds the position it gives a widget to whole widget pixels, which on a scaled screen
    // can be the picture pixel after the one under the pointer; the position in the window keeps
    // the fraction, and the two differ by the widget's whole-pixel offset.
    const QPointF inWindow = event->scenePosition();
    const QPointF position = (inWindow - QPointF(inWindow.toPoint() - event->position().toPoint())) / scale;
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), int(std::floor(position.x())),
                    int(std::floor(position.y())));
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (OnClick && IsClick(*event, *this))
        OnClick();
}
