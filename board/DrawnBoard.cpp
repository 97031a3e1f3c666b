/*
 * Each change builds a whole cell value and passes it to Set, which stores it and tells the
 * listener only if it differs, so redrawing the same content stays silent.
 */
#include "board/DrawnBoard.h"

void TDrawnBoard::ClearGrid(TGridSide side) {
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            Set(side, column, row, {});
}

void TDrawnBoard::FillShipCell(TGridSide side, int column, int row, int length) {
    if (InGrid(column, row))
        Set(side, column, row, {std::int8_t(length), 0});
}

void TDrawnBoard::AddMark(TGridSide side, int column, int row, TDrawnMark mark) {
    TDrawnCell cell = cells[side][column][row];
    cell.Marks |= mark;
    Set(side, column, row, cell);
}

void TDrawnBoard::Set(TGridSide side, int column, int row, TDrawnCell cell) {
    TDrawnCell& drawn = cells[side][column][row];
    if (drawn == cell)
        return;
    // Stored before the listener is called, so the array already holds the new value by then.
    drawn = cell;
    if (listener)
        listener->CellChanged(side, column, row);
}
