#include "vcl/Image.h"

#include "vcl/Click.h"
#include "vcl/FocusMark.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TImage::TImage(QWidget* parent, QPoint topLeft, const TPictureSource& source)
    : TImage(parent, QRect(topLeft, source.Designed().size())) {
    SetPicture(source);
}

TImage::TImage(QWidget* parent, const QRect& geometry)
    : QWidget(parent)
    , TScaledControl(*this, geometry)
    , Canvas(picture, *this)
    , source(QImage()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    Canvas.OnDraw = [this](const TDrawing& drawing) {
        TakeDrawing(drawing);
    };
}

void TImage::SetPicture(const TPictureSource& newSource) {
    Canvas.Release();
    source = newSource;
    picture = source.Designed();
    fine.Forget();
    fine.Drop();
    update();
}

void TImage::TakeDrawing(const TDrawing& drawing) {
    const bool changed = fine.Record(drawing);
    if (!fine.Built()) {
        update();
        return;
    }
    if (!changed)
        return;
    const qreal ratio = devicePixelRatioF();
    const QRect reach = fine.Reach(drawing);
    update(QRectF(QPointF(reach.topLeft()) / ratio, QSizeF(reach.size()) / ratio).toAlignedRect());
}

QImage TImage::ScreenPixels() {
    if (DeviceScale() == 1)
        return picture;
    BuildFine();
    return fine.Image();
}

// Made when first shown and again when the scale changes; a drawing then only repaints its place. The
// background fills every device pixel of the control, which its whole-pixel size may make one more
// than the picture takes at the scale.
void TImage::BuildFine() {
    const qreal deviceScale = DeviceScale();
    if (fine.Built() && fine.Scale() == deviceScale)
        return;
    const QSizeF device = QSizeF(size()) * devicePixelRatioF();
    fine.Build(source.RowsFor(deviceScale), deviceScale,
               QSize(int(std::ceil(device.width() - 1e-9)), int(std::ceil(device.height() - 1e-9))));
}

// Counted in device pixels, the copy is a plain one: Qt's painter would otherwise scale the picture
// pixel by pixel, even where each device pixel takes exactly one of the picture's, as in a window
// shown at half size on a screen of two device pixels per point.
void TImage::paintEvent(QPaintEvent* event) {
    windowPages.PrepareFor(*this);
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRect exposed = event->rect();
    const QRect device =
        QRectF(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio).toAlignedRect();
    if (DeviceScale() == 1) {
        painter.drawImage(device.topLeft(), picture, device);
    } else {
        BuildFine();
        fine.Paint(painter, device);
    }
    if (hasFocus() && !focusMark.isEmpty())
        PaintFocusMark(painter, ScaledRect(focusMark, DeviceScale()), DeviceScale());
}

void TImage::mousePressEvent(QMouseEvent* event) {
    // Qt rounds the position it gives a widget to whole widget pixels, which on a scaled screen
    // can be the picture pixel after the one under the pointer; the position in the window keeps
    // the fraction, and the two differ by the widget's whole-pixel offset.
    const QPointF inWindow = event->scenePosition();
    const QPointF position = (inWindow - QPointF(inWindow.toPoint() - event->position().toPoint())) / Scale();
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), int(std::floor(position.x())),
                    int(std::floor(position.y())));
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (OnClick && IsClick(*event, *this))
        OnClick();
}

void TImage::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown && OnKeyDown(event->key(), event->modifiers()))
        return;
    QWidget::keyPressEvent(event);
}

void TImage::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    UpdateFocusMark();
    if (OnEnter)
        OnEnter();
}

void TImage::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    UpdateFocusMark();
    if (OnExit)
        OnExit();
}

void TImage::SetFocusMark(const QRect& design) {
    UpdateFocusMark();
    focusMark = design;
    UpdateFocusMark();
}

// The mark's device pixels may reach into a widget pixel that is only partly covered.
void TImage::UpdateFocusMark() {
    if (!focusMark.isEmpty())
        update(ScaledRect(focusMark, Scale()).adjusted(-1, -1, 1, 1));
}
