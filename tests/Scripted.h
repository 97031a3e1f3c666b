#pragma once

#include "Boards.h"

#include <array>
#include <vector>

// The fleets and shots the tests play with: the player's presses by cell name, and the scripted
// draws of the random source that make the computer hide a chosen fleet and fire at chosen cells.

// Ten presses inside the left grid: ships of two at A8-B8 and D8-E8, of three down A6-A4 and along
// F1-H1.
inline const QStringList TenInside{"A8", "B8", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1"};
constexpr TRows TenInsideRows{R"(
    11.11...
    ........
    1.......
    1.......
    1.......
    ........
    ........
    .....111)"};

struct TShipDraw {
    int Column;
    int Row;
    int Direction; // 0 right, 1 down, 2 up, 3 left
};

// The draws that make the computer hide these four ships, start cell and direction each.
inline std::vector<double> FleetDraws(const std::array<TShipDraw, ShipCount>& ships) {
    std::vector<double> draws;
    for (const TShipDraw& ship : ships)
        draws.insert(draws.end(), {ship.Column / 100.0, ship.Row / 100.0, ship.Direction / 100.0});
    return draws;
}

// Two ships at each end of the top and the bottom row: far enough apart to be taken at once.
constexpr std::array<TShipDraw, ShipCount> TestFleet{{{0, 0, 0}, {6, 0, 0}, {0, 7, 0}, {5, 7, 0}}};
inline const QStringList TestFleetCells{"A8", "B8", "G8", "H8", "A1", "B1", "C1", "F1", "G1", "H1"};
constexpr TRows TestFleetRows{R"(
    11....11
    ........
    ........
    ........
    ........
    ........
    ........
    111..111)"};

// The draw that the computer's target search turns into this column or row (7 needs a draw of
// 13/14 or more, and draws stay below 1).
inline double TargetDraw(int index) {
    return index == 7 ? 0.99 : index / 7.0;
}

// The computer's attempts at these cells, one attempt each.
inline std::vector<double> AttemptDraws(const QStringList& cells) {
    std::vector<double> draws;
    for (const QString& name : cells) {
        const QPoint cell = CellNamed(name);
        draws.insert(draws.end(), {TargetDraw(cell.x()), TargetDraw(cell.y())});
    }
    return draws;
}

// Enough attempts at one cell for the computer to take it whether or not it lies next to a hit.
inline std::vector<double> TargetDraws(QPoint cell) {
    std::vector<double> draws;
    for (int i = 0; i < 101; ++i)
        draws.insert(draws.end(), {TargetDraw(cell.x()), TargetDraw(cell.y())});
    return draws;
}
inline std::vector<double> TargetDraws(const QString& cell) {
    return TargetDraws(CellNamed(cell));
}
