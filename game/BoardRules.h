#pragma once

#include "game/GameState.h"

// Pure rules on ships and cell maps; they touch no control.

// How many of a candidate's first `length` cells lie inside the grid on a free cell.
std::int32_t CountFreeCells(const TCellSlots& candidateX, const TCellSlots& candidateY, std::int32_t length,
                            const TCellMap& fleetMap);

// Each ship's centre is the mean of its cells.
void ComputeShipCentres(TShips& ships);

// The smallest distance between the centres of two ships, pairs taken 1-2, 1-3, 1-4, 2-3, 2-4, 3-4.
double ComputeMinSpread(const TShips& ships);

// CellShip on every ship cell inside the grid; cells outside it are left out, a cell covered twice is one.
TCellMap BuildFleetMap(const TShips& ships);

struct TShotCount {
    std::int32_t Hits;
    std::int32_t Fired;
};

// Marks every fired cell that lies on a ship as a hit and counts hits and fired cells afresh.
TShotCount CountShots(TCellMap& shots, const TCellMap& fleetMap);

// Whether a neighbour of (column, row) inside the grid holds a hit; the grid does not wrap.
bool NextToHit(const TCellMap& shots, std::int32_t column, std::int32_t row);

bool HasFreshCell(const TCellMap& shots);
