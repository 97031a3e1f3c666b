#include "game/Game.h"

TGame::TGame(TBoardPainter& painter, TScoreboard& scoreboard, TOpponent& opponent)
    : painter(painter)
    , scoreboard(scoreboard)
    , opponent(opponent) {}

// FLEET and RESTART: a new game. Labels and a running countdown are left as they are.
void TGame::BitBtn1Click() {
    painter.UseThinPen();
    Game.PendingX.Items.fill(NoCell);
    Game.PendingY.Items.fill(NoCell);
    Game.PlayerScore = 0;
    Game.ComputerScore = 0;
    for (TShips* ships : {&Game.PlayerShips, &Game.ComputerShips})
        for (TShip& ship : *ships) {
            ship.CellX.fill(NoCell);
            ship.CellY.fill(NoCell);
        }
    painter.DrawGrid(gsPlayer);
    painter.DrawGrid(gsComputer);
    Game.ComputerFleetMap = {};
    Game.PlayerFleetMap = {};
    Game.PlayerShots = {};
    Game.ComputerShots = {};
    Game.ClickCount = 1;
    Game.CellPos = 0;
    Game.ShipNo = 1;
    Game.GameMode = gmPlacing;
    opponent.HideFleet();
}

// FIGHT: firing starts over from empty shot maps. The scores start over with them, so that each
// side's next Hit or Splash tells the truth about its shot.
void TGame::BitBtn2Click() {
    Game.GameMode = gmPlayerTurn;
    Game.PlayerShots = {};
    Game.ComputerShots = {};
    Game.PlayerScore = 0;
    Game.ComputerScore = 0;
    opponent.FightStarted();
}
