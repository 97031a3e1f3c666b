#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// The main window's picture, 1024 x 768 design pixels, with the grid wells left flat for the game to
// paint in; scale device pixels to a design pixel.
QImage DrawBackground(int scale);

// The part area of the FLEET plate, drawn again with its word moved by wordOffset.
QImage DrawFleetPlate(const QRect& area, QPoint wordOffset, int scale);
