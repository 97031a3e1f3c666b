/*
 * Works out ship placement and shot scoring from the arguments alone, keeping no state between
 * calls. To place a fleet, the computer tests each candidate with CountFreeCells, and once all
 * ships are stored it runs ComputeShipCentres before ComputeMinSpread, which reads the stored
 * centres. CountShots turns fired cells into hits, which NextToHit then looks for.
 */
#include "game/BoardRules.h"

#include <cmath>

namespace {

double Square(double x) {
    return x * x;
}

} // namespace

std::int32_t CountFreeCells(const TCellSlots& candidateX, const TCellSlots& candidateY, std::int32_t length,
                            const TCellMap& fleetMap) {
    std::int32_t count = 0;
    // InGrid comes first so that an outside cell never indexes the map; it merely leaves the count
    // below length, and the caller draws again.
    for (std::int32_t i = 0; i < length; ++i)
        if (InGrid(candidateX[i], candidateY[i]) && fleetMap[candidateX[i]][candidateY[i]] == CellFree)
            ++count;
    return count;
}

void ComputeShipCentres(TShips& ships) {
    for (TShip& ship : ships) {
        double sumX = 0.0;
        double sumY = 0.0;
        for (std::int32_t i = 0; i < ship.Length; ++i) {
            sumX += ship.CellX[i];
            sumY += ship.CellY[i];
        }
        ship.CentreX = sumX / ship.Length;
        ship.CentreY = sumY / ship.Length;
    }
}

double ComputeMinSpread(const TShips& ships) {
    double minSpread = 0.0;
    // The first pair must set the minimum, as no distance is below the initial 0.0.
    bool first = true;
    for (int a = 1; a <= ShipCount; ++a)
        for (int b = a + 1; b <= ShipCount; ++b) {
            const double spread = std::sqrt(Square(ships[a].CentreX - ships[b].CentreX) +
                                            Square(ships[a].CentreY - ships[b].CentreY));
            if (first || spread < minSpread)
                minSpread = spread;
            first = false;
        }
    return minSpread;
}

TCellMap BuildFleetMap(const TShips& ships) {
    TCellMap fleetMap{};
    for (const TShip& ship : ships)
        for (std::int32_t i = 0; i < ship.Length; ++i)
            if (InGrid(ship.CellX[i], ship.CellY[i]))
                fleetMap[ship.CellX[i]][ship.CellY[i]] = CellShip;
    return fleetMap;
}

// Safe to repeat on the same map, provided ShotHit is not below ShotFired: earlier hits then pass
// the test again and count in both totals.
TShotCount CountShots(TCellMap& shots, const TCellMap& fleetMap) {
    TShotCount count{0, 0};
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row) {
            std::int32_t& shot = shots[column][row];
            if (shot >= ShotFired && fleetMap[column][row] == CellShip) {
                shot = ShotHit;
                ++count.Hits;
            }
            if (shot >= ShotFired)
                ++count.Fired;
        }
    return count;
}

bool NextToHit(const TCellMap& shots, std::int32_t column, std::int32_t row) {
    const auto isHit = [&shots](std::int32_t c, std::int32_t r) {
        return InGrid(c, r) && shots[c][r] == ShotHit;
    };
    return isHit(column + 1, row) || isHit(column - 1, row) || isHit(column, row + 1) ||
           isHit(column, row - 1);
}

// The computer's target search relies on this check, since its loop ends only on a fresh cell.
bool HasFreshCell(const TCellMap& shots) {
    for (const auto& column : shots)
        for (std::int32_t shot : column)
            if (shot == ShotNone)
                return true;
    return false;
}
