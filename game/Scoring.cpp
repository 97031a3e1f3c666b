#include "game/BoardRules.h"
#include "game/Game.h"

struct TGame::TScoreSide {
    TCellMap& Shots;
    const TCellMap& FleetMap;
    std::int32_t& Score;
    TGridSide Shooter;
    TResult Result;
};

void TGame::ScorePlayerShots() {
    ScoreShots({Game.PlayerShots, Game.ComputerFleetMap, Game.PlayerScore, gsPlayer, rsYouWin});
}

void TGame::ScoreComputerShots() {
    ScoreShots({Game.ComputerShots, Game.PlayerFleetMap, Game.ComputerScore, gsComputer, rsGameOver});
}

// Counts the whole shot map afresh, so the score is the number of distinct ship cells fired at.
void TGame::ScoreShots(const TScoreSide& side) {
    const std::int32_t oldScore = side.Score;
    const TShotCount count = CountShots(side.Shots, side.FleetMap);
    side.Score = count.Hits;
    scoreboard.ShowShotResult(side.Shooter, side.Score != oldScore);
    scoreboard.ShowScore(side.Shooter, side.Score);
    scoreboard.ShowShotsFired(side.Shooter, count.Fired);
    if (side.Score == FleetCells)
        EndOfGame(side.Result);
}

// Play goes on after this; every later scoring that still finds ten runs it again.
void TGame::EndOfGame(TResult result) {
    DrawOpponentFleet();
    scoreboard.AnnounceResult(result);
}

// A friend's fleet is known only now; drawn as the computer's is at the end, with the shots over it.
void TGame::OpponentRevealed(const TShips& fleet, bool answersTrue) {
    Game.ComputerShips = fleet;
    DrawOpponentFleet();
    if (!answersTrue)
        scoreboard.AnnounceResult(rsAnswersFalse);
}

void TGame::DrawOpponentFleet() {
    painter.UseThinPen();
    painter.DrawShips(gsComputer, Game.ComputerShips);
    painter.DrawShots(gsComputer, Game.PlayerShots);
}
