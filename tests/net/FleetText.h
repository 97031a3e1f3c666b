#pragma once

#include "Boards.h"

#include <QStringList>

// A fleet written as the friend reveals it, ship 1 to 4 separated by commas: "A8B8,D8E8,A6A5A4,F1G1H1".
// Cells are read as written, so a fleet may leave the grid ("I9") or break any rule; the unused slots
// hold no cell.
inline TShips FleetFromText(const QString& text) {
    TShips fleet{};
    const QStringList ships = text.split(QLatin1Char(','));
    for (int n = 1; n <= ShipCount; ++n) {
        TShip& ship = fleet[n];
        ship.CellX.fill(NoCell);
        ship.CellY.fill(NoCell);
        const QString cells = n <= ships.size() ? ships[n - 1] : QString();
        ship.Length = std::int32_t(cells.size() / 2);
        for (int i = 0; i < ship.Length && i < CellSlots; ++i) {
            const QPoint at = CellNamed(QStringView(cells).mid(2 * i, 2));
            ship.CellX[i] = at.x();
            ship.CellY[i] = at.y();
        }
    }
    return fleet;
}
