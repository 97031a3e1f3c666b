#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

// Ships and the player's pending positions are numbered from 1, as the players count them.
template <typename T, int N> struct TNumbered {
    std::array<T, N> Items;
    constexpr T& operator[](int number) { return Items[number - 1]; }
    constexpr const T& operator[](int number) const { return Items[number - 1]; }
    constexpr auto begin() { return Items.begin(); }
    constexpr auto end() { return Items.end(); }
    constexpr auto begin() const { return Items.begin(); }
    constexpr auto end() const { return Items.end(); }
    bool operator==(const TNumbered&) const = default;
};

constexpr int ShipCount = 4;
constexpr int FleetCells = 10;
constexpr int GridCells = 8;
// The cell slots of a ship and of the computer's candidate, and the player's pending positions.
constexpr int CellSlots = 4;
// Marks a cell slot that holds no cell; every pixel computed from it lies far outside the picture.
constexpr std::int32_t NoCell = -1000;
constexpr TNumbered<std::int32_t, ShipCount> ShipLengths{{2, 2, 3, 3}};
constexpr std::int32_t LongestShip = *std::max_element(ShipLengths.begin(), ShipLengths.end());
static_assert(FleetCells == std::accumulate(ShipLengths.begin(), ShipLengths.end(), 0));
static_assert(LongestShip <= CellSlots && LongestShip <= GridCells);

// Timer ticks from the player's shot to the computer's.
constexpr std::int32_t CountdownTicks = 15;

// A fleet map's cells.
constexpr std::int32_t CellFree = 0;
constexpr std::int32_t CellShip = 1;
// A shot map's cells. Scoring turns a fired cell on a ship into a hit.
constexpr std::int32_t ShotNone = 0;
constexpr std::int32_t ShotFired = 1;
constexpr std::int32_t ShotHit = 2;

using TCellSlots = std::array<std::int32_t, CellSlots>;

struct TShip {
    std::int32_t Length;
    TCellSlots CellX;
    TCellSlots CellY;
    double CentreX;
    double CentreY;
    bool operator==(const TShip&) const = default;
};

using TShips = TNumbered<TShip, ShipCount>;

// Indexed [column][row]. A fleet map holds CellFree or CellShip; a shot map ShotNone, ShotFired or
// ShotHit.
using TCellMap = std::array<std::array<std::int32_t, GridCells>, GridCells>;

enum TGameMode : std::int32_t { gmWaiting = 0, gmPlayerTurn = 1, gmPlacing = 2 };

// How a game ends for the player; a friend's fleet shown at the end can give the lie to their answers.
enum TResult { rsYouWin, rsGameOver, rsAnswersFalse };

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
    TNumbered<std::int32_t, CellSlots> PendingX;
    TNumbered<std::int32_t, CellSlots> PendingY;
    std::int32_t ClickCount;
    std::int32_t CellPos;
    std::int32_t ShipNo;

    // Scratch of the computer's fleet loop: the candidate ship and the spread of the last fleet
    // drawn.
    TCellSlots CandidateX;
    TCellSlots CandidateY;
    double MinSpread;
    bool operator==(const TGameState&) const = default;
};
