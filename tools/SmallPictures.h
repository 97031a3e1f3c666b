#pragma once

#include <QImage>

// The result window's picture, 274 x 138 design pixels, one panel in the style of the main window's
// lower panels; scale device pixels to a design pixel.
QImage DrawResultBackground(int scale);
