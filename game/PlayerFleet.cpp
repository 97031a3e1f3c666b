#include "game/BoardRules.h"
#include "game/Game.h"

// A mouse-down anywhere on the picture, in picture pixels.
void TGame::Image1MouseDown(int X, int Y) {
    const int leftColumn = PixelToCell(X, PlayerGridLeft);
    const int leftRow = PixelToCell(Y, PlayerGridTop);
    const int rightColumn = PixelToCell(X, ComputerGridLeft);
    const int rightRow = PixelToCell(Y, ComputerGridTop);
    if (Game.GameMode == gmPlacing && Game.ClickCount <= FleetCells)
        PlacingStep(leftColumn, leftRow);
    if (Game.GameMode == gmPlayerTurn)
        FiringStep(rightColumn, rightRow);
}

// One placing mouse-down. It uses up a position and a click of the budget wherever it falls; only
// a cell of the left grid is entered, unchecked, and a ship shows once its last cell is in.
void TGame::PlacingStep(int column, int row) {
    const std::int32_t L = ShipLengths[Game.ShipNo];
    ++Game.CellPos;
    ++Game.ClickCount;
    painter.UseThinPen();
    if (InGrid(column, row)) {
        // Past its last position a ship is stalled; positions beyond the pending slots are never read.
        if (Game.CellPos <= std::int32_t(Game.PendingX.Items.size())) {
            Game.PendingX[Game.CellPos] = column;
            Game.PendingY[Game.CellPos] = row;
        }
        if (Game.CellPos == L) {
            StorePlayerShip(Game.ShipNo);
            painter.DrawGrid(gsPlayer);
            painter.DrawShips(gsPlayer, Game.PlayerShips);
            Game.CellPos = 0;
            ++Game.ShipNo;
            if (Game.ShipNo == ShipCount + 1) {
                Game.GameMode = gmWaiting;
                BuildPlayerFleetMap();
            }
        }
    }
    painter.EndPress();
}

// Pending positions count from 1, as the presses do; a ship's cell slots count from 0.
void TGame::StorePlayerShip(int n) {
    TShip& ship = Game.PlayerShips[n];
    ship.Length = ShipLengths[n];
    for (std::int32_t i = 1; i <= ship.Length; ++i) {
        ship.CellX[i - 1] = Game.PendingX[i];
        ship.CellY[i - 1] = Game.PendingY[i];
    }
}

void TGame::BuildPlayerFleetMap() {
    Game.PlayerFleetMap = BuildFleetMap(Game.PlayerShips);
}
