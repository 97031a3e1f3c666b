#pragma once

#include "game/BoardPainter.h"
#include "game/GameState.h"
#include "game/Opponent.h"
#include "game/Scoreboard.h"

// One game against an opponent: what a press on the picture means, the player's fleet, FIGHT, both
// sides' shots, the scores and the end. It draws through the painter, tells through the scoreboard
// and learns the opponent's answers and shots as TOpponentEvents. Each step keeps the order of state
// changes, label writes and drawing calls that the screen depends on.
class TGame : public TOpponentEvents {
public:
    TGame(TBoardPainter& painter, TScoreboard& scoreboard, TOpponent& opponent);

    // Tests set up positions through the state; play changes it only through the steps.
    TGameState& State() { return Game; }
    const TGameState& State() const { return Game; }

    // game/PlayerFleet.cpp
    void Image1MouseDown(int X, int Y);
    void PlacingStep(int column, int row);
    void StorePlayerShip(int n);
    void BuildPlayerFleetMap();

    // game/GameControl.cpp
    void BitBtn1Click();
    void BitBtn2Click();

    // game/FiringTurns.cpp
    void FiringStep(int column, int row);
    void ShotAnswered(TCellPoint cell, bool hit) override;
    void OpponentFired(TCellPoint cell) override;
    void OpponentHeldFire() override;
    void OpponentLeft() override;
    void TurnChanged(TTurnState state) override;

    // game/Scoring.cpp
    void ScorePlayerShots();
    void ScoreComputerShots();
    void EndOfGame(TResult result);
    void OpponentRevealed(const TShips& fleet, bool answersTrue) override;

private:
    struct TScoreSide;
    void ScoreShots(const TScoreSide& side);
    void DrawOpponentFleet();

    TBoardPainter& painter;
    TScoreboard& scoreboard;
    TOpponent& opponent;
    TGameState Game{};
};
