#pragma once

#include <array>
#include <cstdint>

// Ships and the player's pending positions are numbered from 1, as the players count them.
template <typename T, int N> struct TNumbered {
    std::array<T, N> Items;
    T& operator[](int number) { return Items[number - 1]; }
    const T& operator[](int number) const { return Items[number - 1]; }
    auto begin() { return Items.begin(); }
    auto end() { return Items.end(); }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
    bool operator==(const TNumbered&) const = default;
};

constexpr int ShipCount = 4;
constexpr int FleetCells = 10;
constexpr int GridCells = 8;
// Marks a cell slot that holds no cell; every pixel computed from it lies far outside the picture.
constexpr std::int32_t NoCell = -1000;
constexpr TNumbered<std::int32_t, ShipCount> ShipLengths{{2, 2, 3, 3}};

struct TShip {
    std::int32_t Length;
    std::array<std::int32_t, 4> CellX;
    std::array<std::int32_t, 4> CellY;
    double CentreX;
    double CentreY;
    bool operator==(const TShip&) const = default;
};

using TShips = TNumbered<TShip, ShipCount>;

// Indexed [column][row]. A fleet map holds 0 (free) or 1 (ship); a shot map 0 (not fired at),
// 1 (fired at) or 2 (hit).
using TCellMap = std::array<std::array<std::int32_t, GridCells>, GridCells>;

enum TGameMode : std::int32_t { gmWaiting = 0, gmPlayerTurn = 1, gmPlacing = 2 };

constexpr bool InGrid(std::int32_t column, std::int32_t row) {
    return column >= 0 && column < GridCells && row >= 0 && row < GridCells;
}

// The whole state of the one game, all zero when the program starts. Names and meanings are the
// design's; the fields are grouped by who needs them.
struct TGameState {
    // The game itself: what a press means, both fleets, the four maps and the scores.
    TGameMode GameMode;
    TShips PlayerShips;
    TShips ComputerShips;
    TCellMap ComputerFleetMap;
    TCellMap PlayerFleetMap;
    TCellMap PlayerShots;
    TCellMap ComputerShots;
    std::int32_t PlayerScore;
    std::int32_t ComputerScore;
    std::int32_t TickCount;

    // The player's placement in progress: the ship being entered, its cells so far and the budget
    // of placing presses.
    TNumbered<std::int32_t, ShipCount> PendingX;
    TNumbered<std::int32_t, ShipCount> PendingY;
    std::int32_t ClickCount;
    std::int32_t CellPos;
    std::int32_t ShipNo;

    // Scratch of the computer's fleet loop: the candidate ship and the spread of the last fleet
    // drawn.
    std::array<std::int32_t, 4> CandidateX;
    std::array<std::int32_t, 4> CandidateY;
    double MinSpread;
    bool operator==(const TGameState&) const = default;
};
