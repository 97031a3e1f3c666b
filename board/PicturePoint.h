#pragma once

#include "board/Geometry.h"

#include <QPoint>

// A point of the board's geometry as a pixel of the picture.
inline QPoint PicturePoint(TCellPoint point) {
    return {point.X, point.Y};
}
