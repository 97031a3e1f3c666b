#include "board/Geometry.h"
#include "game/BoardRules.h"
#include "ui/Unit1.h"

// One placing mouse-down. It uses up a position and a click of the budget wherever it falls; only
// a cell of the left grid is entered, unchecked, and a ship shows once its last cell is in.
void TForm1::PlacingStep(int column, int row) {
    const std::int32_t L = ShipLengths[Game.ShipNo];
    ++Game.CellPos;
    ++Game.ClickCount;
    TCanvas& canvas = Image1.Canvas;
    canvas.Pen.Width = 1;
    if (InGrid(column, row)) {
        // Past its last position a ship is stalled; positions beyond the pending slots are never read.
        if (Game.CellPos <= std::int32_t(Game.PendingX.Items.size())) {
            Game.PendingX[Game.CellPos] = column;
            Game.PendingY[Game.CellPos] = row;
        }
        if (Game.CellPos == L) {
            StorePlayerShip(Game.ShipNo);
            DrawGrid(gsPlayer);
            DrawPlayerShips();
            Game.CellPos = 0;
            ++Game.ShipNo;
            if (Game.ShipNo == ShipCount + 1) {
                Game.GameMode = gmWaiting;
                BuildPlayerFleetMap();
            }
        }
    }
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = clGray;
    canvas.Pen.Width = 1;
}

// Pending positions count from 1, as the presses do; a ship's cell slots count from 0.
void TForm1::StorePlayerShip(int n) {
    TShip& ship = Game.PlayerShips[n];
    ship.Length = ShipLengths[n];
    for (std::int32_t i = 1; i <= ship.Length; ++i) {
        ship.CellX[i - 1] = Game.PendingX[i];
        ship.CellY[i - 1] = Game.PendingY[i];
    }
}

void TForm1::BuildPlayerFleetMap() {
    Game.PlayerFleetMap = BuildFleetMap(Game.PlayerShips);
}
