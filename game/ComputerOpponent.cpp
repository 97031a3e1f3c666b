#include "game/ComputerOpponent.h"

#include "game/BoardRules.h"

#include <cmath>

namespace {

struct TDirection {
    std::int32_t StepX;
    std::int32_t StepY;
};

// Right, down, up, left.
constexpr std::array<TDirection, 4> Directions{{{1, 0}, {0, 1}, {0, -1}, {-1, 0}}};

// Centres of half-cell precision: more than 2.4 apart means at least 2.5 apart.
constexpr double SpreadLimit = 2.4;

// For this many attempts the computer takes only a fresh cell next to one of its hits.
constexpr std::int32_t FocusedAttempts = 100;

// 7·u rounded half to even: the edge columns and rows come up half as often as the others.
std::int32_t TargetIndex(double u) {
    return std::int32_t(std::nearbyint(7.0 * u));
}

} // namespace

TComputerOpponent::TComputerOpponent(TGameState& game, TOpponentEvents& events, TClock& clock,
                                     TScoreboard& scoreboard)
    : Game(game)
    , events(events)
    , clock(clock)
    , scoreboard(scoreboard) {}

// The fleet loop tests before it draws, so it runs only because the spread starts from 0.0 here;
// with the last game's spread still there, it would keep the old fleet.
void TComputerOpponent::HideFleet() {
    Game.MinSpread = 0.0;
    PlaceComputerFleet();
}

// The answer is at once; the computer's own shot waits for the countdown.
void TComputerOpponent::ShotAt(TCellPoint cell) {
    Game.TickCount = 0;
    clock.Start();
    events.ShotAnswered(cell, Game.ComputerFleetMap[cell.X][cell.Y] == CellShip);
}

void TComputerOpponent::Timer1Timer() {
    ++Game.TickCount;
    scoreboard.ShowCountdown(Game.TickCount);
    if (Game.TickCount == 2)
        scoreboard.BlankOpponentShot();
    if (Game.TickCount < CountdownTicks)
        return;
    Game.TickCount = 0;
    clock.Stop();
    // With every cell fired at already (a countdown that outlived a clear of the maps) there is
    // nothing to fire at and the turn makes no shot.
    if (const std::optional<TCellPoint> target = PickComputerTarget(Game.ComputerShots, random))
        events.OpponentFired(*target);
    else
        events.OpponentHeldFire();
}

// Draws whole fleets until every two ship centres lie far enough apart.
void TComputerOpponent::PlaceComputerFleet() {
    while (Game.MinSpread <= SpreadLimit) {
        Game.ComputerFleetMap = {};
        for (int n = 1; n <= ShipCount; ++n)
            PlaceComputerShip(n);
        ComputeShipCentres(Game.ComputerShips);
        Game.MinSpread = ComputeMinSpread(Game.ComputerShips);
    }
}

void TComputerOpponent::PlaceComputerShip(int n) {
    const std::int32_t L = ShipLengths[n];
    do
        MakeCandidate(L);
    while (CountFreeCells(Game.CandidateX, Game.CandidateY, L, Game.ComputerFleetMap) != L);
    StoreComputerShip(n);
}

void TComputerOpponent::MakeCandidate(int L) {
    const std::int32_t column = DrawnIndex(random.Draw(), GridCells);
    const std::int32_t row = DrawnIndex(random.Draw(), GridCells);
    const TDirection direction = Directions[DrawnIndex(random.Draw(), Directions.size())];
    for (std::int32_t i = 0; i < L; ++i) {
        Game.CandidateX[i] = column + i * direction.StepX;
        Game.CandidateY[i] = row + i * direction.StepY;
    }
}

void TComputerOpponent::StoreComputerShip(int n) {
    TShip& ship = Game.ComputerShips[n];
    ship.Length = ShipLengths[n];
    for (std::int32_t i = 0; i < ship.Length; ++i) {
        ship.CellX[i] = Game.CandidateX[i];
        ship.CellY[i] = Game.CandidateY[i];
        Game.ComputerFleetMap[ship.CellX[i]][ship.CellY[i]] = CellShip;
    }
}

std::optional<TCellPoint> PickComputerTarget(const TCellMap& shots, TRandomSource& random) {
    if (!HasFreshCell(shots))
        return std::nullopt;
    for (std::int32_t attempts = 1;; ++attempts) {
        const std::int32_t c = TargetIndex(random.Draw());
        const std::int32_t d = TargetIndex(random.Draw());
        if (shots[c][d] == ShotNone && (NextToHit(shots, c, d) || attempts > FocusedAttempts))
            return TCellPoint{c, d};
    }
}
