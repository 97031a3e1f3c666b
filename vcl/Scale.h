#pragma once

#include <QRect>

class QWidget;

// A control that lays itself out and paints at the factor its window is shown at.
class TScaledControl {
public:
    virtual void ApplyScale(qreal scale) = 0;

protected:
    ~TScaledControl() = default;
};

// Where the edge between picture pixels `p - 1` and `p` lies in a view `scale` times the picture's
// size: on the nearest pixel boundary.
int ScaledEdge(int p, qreal scale);

// Where a rectangle of design pixels lies in a view shown `scale` times its designed size: each edge
// goes to the nearest pixel, so controls that meet in the design meet in the view.
QRect ScaledRect(const QRect& design, qreal scale);

// The factor the window of a control is shown at.
qreal ScaleOf(const QWidget& control);
