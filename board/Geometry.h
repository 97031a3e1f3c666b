#pragma once

#include "game/GameState.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

constexpr std::int32_t PlayerGridLeft = 69;
constexpr std::int32_t PlayerGridTop = 74;
constexpr std::int32_t ComputerGridLeft = 528;
constexpr std::int32_t ComputerGridTop = 74;
constexpr std::int32_t CellSize = 53;
// The painted edge of a whole grid.
constexpr std::int32_t GridExtent = GridCells * CellSize;

constexpr std::array<const char*, GridCells> ColLetters{"A", "B", "C", "D", "E", "F", "G", "H"};
static_assert(ColLetters.back() != nullptr, "a letter for every column");

struct TCellRect {
    std::int32_t X1, Y1, X2, Y2;
    bool operator==(const TCellRect&) const = default;
};

// Floors, so a pixel left of or above a grid gives -1, never 0.
std::int32_t PixelToCell(std::int32_t p, std::int32_t origin);
// Right and bottom are exclusive, as the canvas takes them.
TCellRect CellRect(std::int32_t left, std::int32_t top, std::int32_t column, std::int32_t row);
// Every centre is an exact half and goes to the even neighbour.
QPoint CellCentre(std::int32_t left, std::int32_t top, std::int32_t column, std::int32_t row);
// "Location[A,8]" for the top-left cell, "Location[H,1]" for the bottom-right one.
QString LocationText(std::int32_t column, std::int32_t row);
