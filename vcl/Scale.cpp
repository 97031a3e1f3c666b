#include "vcl/Scale.h"

#include "vcl/Form.h"

#include <cmath>

QRect ScaledRect(const QRect& design, qreal scale) {
    const auto edge = [scale](int x) {
        return int(std::lround(x * scale));
    };
    return QRect(QPoint(edge(design.left()), edge(design.top())),
                 QPoint(edge(design.left() + design.width()) - 1, edge(design.top() + design.height()) - 1));
}

QRect ScaledRect(const QRect& design, const TView& view) {
    return ScaledRect(design, view.Scale).translated(view.Origin);
}

TView ViewOf(const QWidget& control) {
    const auto* form = dynamic_cast<const TForm*>(control.window());
    return form ? form->View() : TView();
}
