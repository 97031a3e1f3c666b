/*
 * Turns design coordinates into window coordinates and keeps a control placed by them. The control
 * takes its window's view at construction; a later change of view or design rectangle sets its
 * geometry again from both.
 */
#include "vcl/Scale.h"

#include "vcl/Form.h"

#include <cmath>

int ScaledEdge(int p, qreal scale) {
    return int(std::lround(p * scale));
}

QRect ScaledRect(const QRect& design, qreal scale) {
    // QRect's corners are inclusive, hence the - 1. At scale 1.5, columns 0 to 2 become 0 to 4 and
    // columns 3 to 5 become 5 to 8: they still meet, though their widths differ.
    return QRect(QPoint(ScaledEdge(design.left(), scale), ScaledEdge(design.top(), scale)),
                 QPoint(ScaledEdge(design.left() + design.width(), scale) - 1,
                        ScaledEdge(design.top() + design.height(), scale) - 1));
}

QRect ScaledRect(const QRect& design, const TView& view) {
    return ScaledRect(design, view.Scale).translated(view.Origin);
}

QSize ScaledSize(QSize size, qreal scale) {
    // The small allowance keeps a factor computed from a whole size from losing a pixel to rounding.
    return QSize(int(std::floor(size.width() * scale + 1e-9)), int(std::floor(size.height() * scale + 1e-9)));
}

TView ViewOf(const QWidget& control) {
    // A control in a window that is no TForm is shown unscaled.
    const auto* form = dynamic_cast<const TForm*>(control.window());
    return form ? form->View() : TView();
}

TScaledControl::TScaledControl(QWidget& control, const QRect& design)
    : control(control)
    , design(design)
    , view(ViewOf(control)) {
    Place();
}

void TScaledControl::ApplyView(const TView& newView) {
    view = newView;
    Place();
}

qreal TScaledControl::DeviceScale() const {
    return view.Scale * control.devicePixelRatioF();
}

void TScaledControl::SetDesign(const QRect& newDesign) {
    design = newDesign;
    Place();
}

void TScaledControl::Place() {
    control.setGeometry(ScaledRect(design, view));
}
