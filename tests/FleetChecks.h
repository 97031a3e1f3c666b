/*
 * Tests the fleet the computer hides at a new game and puts the first broken rule into words.
 * FleetFault walks the ships in number order, gathering their cells in one set, then holds the
 * fleet map against that set and the distances between centres against MinSpread. The later steps
 * rely on the ship loop having passed, as it returns at the first fault.
 */
#pragma once

#include "game/GameState.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

inline double Distance(const TShip& a, const TShip& b) {
    return std::hypot(a.CentreX - b.CentreX, a.CentreY - b.CentreY);
}

// Why the computer's fleet breaks a rule of every new game, or empty when it keeps them all.
inline QString FleetFault(const TGameState& game) {
    std::set<std::pair<int, int>> cells;
    for (int n = 1; n <= ShipCount; ++n) {
        const TShip& ship = game.ComputerShips[n];
        if (ship.Length != ShipLengths[n])
            return QStringLiteral("ship %1 has length %2").arg(n).arg(ship.Length);
        // The first two cells fix the direction: (3,4) then (3,5) gives a step of (0,1), so a
        // third cell must be (3,6). A diagonal step sums to 2 and a repeated cell to 0, and both
        // fail.
        const int stepX = ship.CellX[1] - ship.CellX[0];
        const int stepY = ship.CellY[1] - ship.CellY[0];
        if (std::abs(stepX) + std::abs(stepY) != 1)
            return QStringLiteral("ship %1 does not start with two neighbouring cells").arg(n);
        double sumX = 0.0;
        double sumY = 0.0;
        for (int i = 0; i < ship.Length; ++i) {
            const int x = ship.CellX[i];
            const int y = ship.CellY[i];
            if (x != ship.CellX[0] + i * stepX || y != ship.CellY[0] + i * stepY)
                return QStringLiteral("ship %1 is not straight").arg(n);
            if (!InGrid(x, y))
                return QStringLiteral("ship %1 leaves the grid at (%2,%3)").arg(n).arg(x).arg(y);
            if (!cells.insert({x, y}).second)
                return QStringLiteral("ship %1 overlaps at (%2,%3)").arg(n).arg(x).arg(y);
            sumX += x;
            sumY += y;
        }
        for (int i = ship.Length; i < CellSlots; ++i)
            if (ship.CellX[i] != NoCell || ship.CellY[i] != NoCell)
                return QStringLiteral("slot %1 of ship %2 holds a cell").arg(i).arg(n);
        if (ship.CentreX != sumX / ship.Length || ship.CentreY != sumY / ship.Length)
            return QStringLiteral("ship %1's centre is not the mean of its cells").arg(n);
    }
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (game.ComputerFleetMap[column][row] != (cells.contains({column, row}) ? CellShip : CellFree))
                return QStringLiteral("the fleet map disagrees with the ships at (%1,%2)")
                    .arg(column)
                    .arg(row);
    // Larger than any distance inside the grid, so the first pair replaces it.
    double smallest = 100.0;
    for (int a = 1; a <= ShipCount; ++a)
        for (int b = a + 1; b <= ShipCount; ++b) {
            const double distance = Distance(game.ComputerShips[a], game.ComputerShips[b]);
            // Exactly 2.5 passes: centres (1,1) and (2.5,3) differ by 1.5 and 2.
            if (distance < 2.5)
                return QStringLiteral("ships %1 and %2 lie %3 apart").arg(a).arg(b).arg(distance);
            smallest = std::min(smallest, distance);
        }
    // Compared without a tolerance, so the game has to compute its distances the same way.
    if (game.MinSpread != smallest)
        return QStringLiteral("MinSpread %1 is not the smallest distance %2")
            .arg(game.MinSpread)
            .arg(smallest);
    return {};
}
