#include "board/Geometry.h"

#include <cmath>

std::int32_t PixelToCell(std::int32_t p, std::int32_t origin) {
    return std::int32_t(std::floor(double(p - origin) / CellSize));
}

TCellRect CellRect(std::int32_t left, std::int32_t top, std::int32_t column, std::int32_t row) {
    return {left + column * CellSize, top + row * CellSize, left + (column + 1) * CellSize,
            top + (row + 1) * CellSize};
}

QPoint CellCentre(std::int32_t left, std::int32_t top, std::int32_t column, std::int32_t row) {
    return {int(std::nearbyint((column + 0.5) * CellSize + left)),
            int(std::nearbyint((row + 0.5) * CellSize + top))};
}

QString LocationText(std::int32_t column, std::int32_t row) {
    return QStringLiteral("Location[%1,%2]").arg(QLatin1String(ColLetters[column])).arg(GridCells - row);
}
