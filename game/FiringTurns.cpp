#include "game/Game.h"

// A mouse-down while the player may fire. A fresh cell of the right grid goes to the opponent, whose
// answer is scored and drawn; its turn follows.
void TGame::FiringStep(int column, int row) {
    painter.AimPlayerShot();
    if (InGrid(column, row)) {
        scoreboard.ShowShotCell(gsPlayer, column, row);
        if (Game.PlayerShots[column][row] == ShotNone) {
            Game.GameMode = gmWaiting;
            Game.PlayerShots[column][row] = ShotFired;
            opponent.ShotAt({column, row});
        }
    }
    painter.EndPress();
}

// What is known of the opponent's fleet is the cells it has answered as hits.
void TGame::ShotAnswered(TCellPoint cell, bool hit) {
    if (hit)
        Game.ComputerFleetMap[cell.X][cell.Y] = CellShip;
    ScorePlayerShots();
    painter.DrawShots(gsComputer, Game.PlayerShots);
}

// The opponent's shot hands the turn back to the player.
void TGame::OpponentFired(TCellPoint cell) {
    Game.GameMode = gmPlayerTurn;
    painter.AimOpponentShot();
    Game.ComputerShots[cell.X][cell.Y] = ShotFired;
    scoreboard.ShowShotCell(gsComputer, cell.X, cell.Y);
    painter.EndOpponentAim();
    ScoreComputerShots();
    painter.DrawShots(gsPlayer, Game.ComputerShots);
    opponent.ShotAnswered(cell, Game.PlayerFleetMap[cell.X][cell.Y] == CellShip);
}

// A turn without a shot (the computer finds no cell left to fire at) still hands the turn back and
// leaves the pen and brush as a shot would have found them.
void TGame::OpponentHeldFire() {
    Game.GameMode = gmPlayerTurn;
    painter.AimOpponentShot();
    painter.EndOpponentAim();
}

// Nobody is left to fire at: presses on the picture do nothing until a new game.
void TGame::OpponentLeft() {
    Game.GameMode = gmWaiting;
}

void TGame::TurnChanged(TTurnState state) {
    Game.GameMode = state == tsYourTurn ? gmPlayerTurn : gmWaiting;
    scoreboard.ShowTurnState(state);
}
