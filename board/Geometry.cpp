/*
 * Converts between picture pixels and grid cells without checking that a cell lies inside the
 * grid.
 */
#include "board/Geometry.h"

#include <cmath>

// Integer division would truncate -1 / 53 to 0.
std::int32_t PixelToCell(std::int32_t p, std::int32_t origin) {
    return std::int32_t(std::floor(double(p - origin) / CellSize));
}

TCellRect CellRect(std::int32_t left, std::int32_t top, std::int32_t column, std::int32_t row) {
    return {left + column * CellSize, top + row * CellSize, left + (column + 1) * CellSize,
            top + (row + 1) * CellSize};
}

// With left 69, column 0 gives 95.5, hence 96; column 1 gives 148.5, hence 148.
TCellPoint CellCentre(std::int32_t left, std::int32_t top, std::int32_t column, std::int32_t row) {
    return {std::int32_t(std::nearbyint((column + 0.5) * CellSize + left)),
            std::int32_t(std::nearbyint((row + 0.5) * CellSize + top))};
}
