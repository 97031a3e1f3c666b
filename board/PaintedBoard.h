#pragma once

#include "board/Geometry.h"
#include "game/GameState.h"

#include <array>
#include <cstdint>

// What the picture shows in each cell of the two grids, as the painter has drawn it: the ship fill
// and the marks over it. It follows the drawing, not the game state, so that whatever reads it
// learns no more than a look at the board would tell: a hidden ship is not here until it is drawn.
enum TPaintedMark : std::uint8_t { dmRing = 1, dmCross = 2 };

struct TPaintedCell {
    // 0 where no ship is drawn, otherwise the length of the ship whose fill covers the cell.
    std::int8_t ShipLength;
    // TPaintedMark bits drawn over the fill.
    std::uint8_t Marks;
    bool operator==(const TPaintedCell&) const = default;
};

// Told of every cell whose drawing changed; the board keeps nothing else for it.
class TPaintedBoardListener {
public:
    virtual void CellChanged(TGridSide side, int column, int row) = 0;

protected:
    ~TPaintedBoardListener() = default;
};

class TPaintedBoard {
public:
    const TPaintedCell& Cell(TGridSide side, int column, int row) const { return cells[side][column][row]; }

    // An empty grid covers everything drawn in it.
    void ClearGrid(TGridSide side);
    // A ship's fill covers the marks inside its cell. Cells outside the grid are skipped.
    void FillShipCell(TGridSide side, int column, int row, int length);
    void AddMark(TGridSide side, int column, int row, TPaintedMark mark);

    void SetListener(TPaintedBoardListener* newListener) { listener = newListener; }
    bool Listened() const { return listener != nullptr; }

private:
    void Set(TGridSide side, int column, int row, TPaintedCell cell);

    std::array<std::array<std::array<TPaintedCell, GridCells>, GridCells>, 2> cells{};
    TPaintedBoardListener* listener = nullptr;
};
