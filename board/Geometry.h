#pragma once

#include "game/GameState.h"

#include <array>
#include <cstdint>

// Where the two grids lie in the picture and what their cells are called. Standard C++ only, so that
// the game's rules can map a picture pixel to a cell.

// The player's grid on the left, the opponent's on the right.
enum TGridSide { gsPlayer = 0, gsComputer = 1 };

constexpr std::int32_t PlayerGridLeft = 69;
constexpr std::int32_t PlayerGridTop = 74;
constexpr std::int32_t ComputerGridLeft = 528;
constexpr std::int32_t ComputerGridTop = 74;
constexpr std::int32_t CellSize = 53;
// The painted edge of a whole grid.
constexpr std::int32_t GridExtent = GridCells * CellSize;

// A cell by column and row, or a picture pixel.
struct TCellPoint {
    std::int32_t X;
    std::int32_t Y;
    bool operator==(const TCellPoint&) const = default;
};

// The top-left corner of a side's grid.
constexpr TCellPoint GridOrigin(TGridSide side) {
    return side == gsPlayer ? TCellPoint{PlayerGridLeft, PlayerGridTop}
                            : TCellPoint{ComputerGridLeft, ComputerGridTop};
}

struct TCellRect {
    std::int32_t X1, Y1, X2, Y2;
    bool operator==(const TCellRect&) const = default;
};

// Floors, so a pixel left of or above a grid gives -1, never 0.
std::int32_t PixelToCell(std::int32_t p, std::int32_t origin);
// Right and bottom are exclusive, as the canvas takes them.
TCellRect CellRect(std::int32_t left, std::int32_t top, std::int32_t column, std::int32_t row);
// Every centre is an exact half and goes to the even neighbour.
TCellPoint CellCentre(std::int32_t left, std::int32_t top, std::int32_t column, std::int32_t row);

// The board's edges letter the columns from A on the left and number the rows from 8 at the top.
constexpr char ColumnLetter(std::int32_t column) {
    return char('A' + column);
}
constexpr char RowDigit(std::int32_t row) {
    return char('0' + GridCells - row);
}
// "A8" for the top-left cell, "H1" for the bottom-right one, as a terminated string.
using TCellName = std::array<char, 3>;
constexpr TCellName NameOfCell(std::int32_t column, std::int32_t row) {
    return {ColumnLetter(column), RowDigit(row), '\0'};
}
