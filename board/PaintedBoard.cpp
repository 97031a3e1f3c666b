/*
 * Clears, fills and marks all end in Set, the one place that writes a cell and notifies, and then
 * only on a real change.
 */
#include "board/PaintedBoard.h"

void TPaintedBoard::ClearGrid(TGridSide side) {
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            Set(side, column, row, {});
}

void TPaintedBoard::FillShipCell(TGridSide side, int column, int row, int length) {
    if (InGrid(column, row))
        Set(side, column, row, {std::int8_t(length), 0});
}

// The bit joins the marks already there and the ship's fill stays; column and row must be inside
// the grid.
void TPaintedBoard::AddMark(TGridSide side, int column, int row, TPaintedMark mark) {
    TPaintedCell cell = cells[side][column][row];
    cell.Marks |= mark;
    Set(side, column, row, cell);
}

void TPaintedBoard::Set(TGridSide side, int column, int row, TPaintedCell cell) {
    TPaintedCell& current = cells[side][column][row];
    if (current == cell)
        return;
    current = cell;
    if (listener)
        listener->CellChanged(side, column, row);
}
