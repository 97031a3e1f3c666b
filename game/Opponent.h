#pragma once

#include "board/Geometry.h"
#include "game/Scoreboard.h"

// What the opponent tells the game, whenever it is ready: the answer to the player's shot, its own
// shot, or that it has gone; a friend over the network also whose turn it is and, at the end, the fleet.
class TOpponentEvents {
public:
    virtual void ShotAnswered(TCellPoint cell, bool hit) = 0;
    virtual void OpponentFired(TCellPoint cell) = 0;
    // Its turn passed without a shot.
    virtual void OpponentHeldFire() = 0;
    virtual void OpponentLeft() = 0;
    // An opponent with turns of its own says whose turn it is: only the player's lets a press fire.
    virtual void TurnChanged(TTurnState state) = 0;
    // After the end, the fleet the opponent shows, and whether it bears out every answer it gave.
    virtual void OpponentRevealed(const TShips& fleet, bool answersTrue) = 0;

protected:
    ~TOpponentEvents() = default;
};

// The side the player fights: it hides a fleet, answers the player's shots at it and takes its own
// turn after each, through TOpponentEvents, at once or later.
class TOpponent {
public:
    // A new game: a new fleet, hidden.
    virtual void HideFleet() = 0;
    // The player pressed FIGHT; both sides' shots start over.
    virtual void FightStarted() = 0;
    // The player fired at a cell not fired at before; the answer, and then the opponent's turn, follow.
    virtual void ShotAt(TCellPoint cell) = 0;
    // The game's answer to the opponent's own shot.
    virtual void ShotAnswered(TCellPoint cell, bool hit) = 0;

protected:
    ~TOpponent() = default;
};
