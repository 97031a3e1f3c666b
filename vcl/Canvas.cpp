#include "vcl/Canvas.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

TCanvas::TCanvas(QImage& picture, QWidget& display)
    : picture(picture)
    , display(display) {}

void TCanvas::Prepare(QPainter& painter, bool fill) const {
    QPen pen(QColor(Pen.Color), Pen.Width);
    pen.setCapStyle(Pen.Width == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(fill && Brush.Style == bsSolid ? QBrush(QColor(Brush.Color())) : QBrush(Qt::NoBrush));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    QPainter painter(&picture);
    if (x2 - x1 <= 1 || y2 - y1 <= 1) {
        // Qt draws boxes this thin wrongly; all of such a box is border.
        if (x2 > x1 && y2 > y1)
            painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), QColor(Pen.Color));
    } else if (Pen.Width == 1) {
        Prepare(painter, true);
        painter.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    } else {
        Prepare(painter, true);
        const double inset = Pen.Width / 2.0;
        painter.drawRect(QRectF(x1 + inset, y1 + inset, x2 - x1 - Pen.Width, y2 - y1 - Pen.Width));
    }
    display.update();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    QPainter painter(&picture);
    Prepare(painter, true);
    const double inset = Pen.Width / 2.0;
    painter.drawEllipse(QRectF(x1 + inset, y1 + inset, x2 - x1 - Pen.Width, y2 - y1 - Pen.Width));
    display.update();
}

void TCanvas::MoveTo(int x, int y) {
    PenPos = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
    const QPoint end(x, y);
    // A one-pixel line leaves out its end pixel, so a line to where it starts draws nothing.
    if (end != PenPos || Pen.Width > 1) {
        QPainter painter(&picture);
        Prepare(painter, false);
        painter.drawLine(PenPos, end);
        display.update();
    }
    PenPos = end;
}
