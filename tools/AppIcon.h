#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>

// One layer of the application icon: a filled outline, or a stroke with round ends.
struct TIconShape {
    QPainterPath path;
    QColor colour;
    qreal strokeWidth = 0;
};

// The application icon drawn for size x size pixels: a corner of the board in its frame, a ship on
// it with a hit, and a miss. Each size places its edges on whole pixels of its own.
QList<TIconShape> AppIconShapes(int size);

// The shapes painted smoothly into a transparent picture.
QImage DrawAppIcon(int size);

// The window's icon: the 32 x 32 shapes painted without smoothing, in 16 colours.
QImage DrawWindowIcon();

// The shapes as a scalable SVG document.
QByteArray AppIconSvg(int size);
