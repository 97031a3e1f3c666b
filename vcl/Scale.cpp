#include "vcl/Scale.h"

#include "vcl/Form.h"

#include <cmath>

int ScaledEdge(int p, qreal scale) {
    return int(std::lround(p * scale));
}

QRect ScaledRect(const QRect& design, qreal scale) {
    return QRect(QPoint(ScaledEdge(design.left(), scale), ScaledEdge(design.top(), scale)),
                 QPoint(ScaledEdge(design.left() + design.width(), scale) - 1,
                        ScaledEdge(design.top() + design.height(), scale) - 1));
}

QRect ScaledRect(const QRect& design, const TView& view) {
    return ScaledRect(design, view.Scale).translated(view.Origin);
}

TView ViewOf(const QWidget& control) {
    const auto* form = dynamic_cast<const TForm*>(control.window());
    return form ? form->View() : TView();
}
