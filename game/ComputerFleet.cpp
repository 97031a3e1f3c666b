#include "game/BoardRules.h"
#include "ui/Unit1.h"

namespace {

struct TDirection {
    std::int32_t StepX;
    std::int32_t StepY;
};

// Right, down, up, left.
constexpr std::array<TDirection, 4> Directions{{{1, 0}, {0, 1}, {0, -1}, {-1, 0}}};

// Centres of half-cell precision: more than 2.4 apart means at least 2.5 apart.
constexpr double SpreadLimit = 2.4;

} // namespace

// Draws whole fleets until every two ship centres lie far enough apart. The loop tests before it
// draws, so it runs only because the new game has just set MinSpread to 0.0; called with the last
// game's spread still there, it would keep the old fleet.
void TForm1::PlaceComputerFleet() {
    while (Game.MinSpread <= SpreadLimit) {
        Game.ComputerFleetMap = {};
        for (int n = 1; n <= ShipCount; ++n)
            PlaceComputerShip(n);
        ComputeShipCentres(Game.ComputerShips);
        Game.MinSpread = ComputeMinSpread(Game.ComputerShips);
    }
}

void TForm1::PlaceComputerShip(int n) {
    const std::int32_t L = ShipLengths[n];
    do
        MakeCandidate(L);
    while (CountFreeCells(Game.CandidateX, Game.CandidateY, L, Game.ComputerFleetMap) != L);
    StoreComputerShip(n);
}

void TForm1::MakeCandidate(int L) {
    const std::int32_t column = DrawnIndex(Random.Draw(), GridCells);
    const std::int32_t row = DrawnIndex(Random.Draw(), GridCells);
    const TDirection direction = Directions[DrawnIndex(Random.Draw(), Directions.size())];
    for (std::int32_t i = 0; i < L; ++i) {
        Game.CandidateX[i] = column + i * direction.StepX;
        Game.CandidateY[i] = row + i * direction.StepY;
    }
}

void TForm1::StoreComputerShip(int n) {
    TShip& ship = Game.ComputerShips[n];
    ship.Length = ShipLengths[n];
    for (std::int32_t i = 0; i < ship.Length; ++i) {
        ship.CellX[i] = Game.CandidateX[i];
        ship.CellY[i] = Game.CandidateY[i];
        Game.ComputerFleetMap[ship.CellX[i]][ship.CellY[i]] = CellShip;
    }
}
