#pragma once

#include <QRect>

class QWidget;

// How a window shows its design: `Scale` times its designed size, the design's top-left at `Origin`
// in the window (away from the corner only in a window larger than the design shown).
struct TView {
    qreal Scale = 1;
    QPoint Origin;

    bool operator==(const TView&) const = default;
};

// Where the edge between picture pixels `p - 1` and `p` lies in a view `scale` times the picture's
// size: on the nearest pixel boundary.
int ScaledEdge(int p, qreal scale);

// Where a rectangle of design pixels lies in a view shown `scale` times its designed size: each edge
// goes to the nearest pixel, so controls that meet in the design meet in the view.
QRect ScaledRect(const QRect& design, qreal scale);
// The same in the window, for a control placed in the design's coordinates.
QRect ScaledRect(const QRect& design, const TView& view);

// A whole size shown `scale` times its designed size: the pixels it covers entirely.
QSize ScaledSize(QSize size, qreal scale);

// How the window of a control shows the design.
TView ViewOf(const QWidget& control);

// A control placed by its rectangle in the design, which lays itself out and paints at the factor
// and place its window shows the design at.
class TScaledControl {
public:
    void ApplyView(const TView& newView);

    qreal Scale() const { return view.Scale; }
    // Device pixels per design pixel: the window's factor times the screen's pixels per point.
    qreal DeviceScale() const;

protected:
    TScaledControl(QWidget& control, const QRect& design);
    ~TScaledControl() = default;

    const QRect& Design() const { return design; }
    void SetDesign(const QRect& newDesign);

private:
    void Place();

    QWidget& control;
    QRect design;
    TView view;
};
