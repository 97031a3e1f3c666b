#pragma once

#include "Drawing.h"

// A light frame with cut corners and a tab on its bottom edge around a dark opening.
struct TPanel {
    TBox outer;
    TBox tab;
    TBox interior;
    QRgb frameTop;
    QRgb frameBottom;
    QRgb interiorLeft;
    QRgb interiorRight;
};

void DrawPanel(QImage& image, const TPanel& panel);
