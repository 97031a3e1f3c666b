#pragma once

#include "board/Geometry.h"
#include "game/GameState.h"

// What Label1 tells, in place of the countdown, in a game against a friend who takes turns of their
// own: whose turn it is, what the game waits for, and how it ended.
enum TTurnState {
    tsYourTurn,
    tsOpponentsTurn,
    tsWaitingForOpponent,
    tsFleetIncomplete,
    tsOpponentNewGame,
    tsFairGame,
    tsAnswersFalse,
    tsOpponentLeft,
    tsConnectionLost,
    tsProtocolError,
};
constexpr int TurnStates = tsProtocolError + 1;

// The status labels of both sides, the opponent's countdown and the result announcement. A side is
// the one that fired: the player's shots are told on the left half, the opponent's on the right.
class TScoreboard {
public:
    virtual void ShowShotCell(TGridSide shooter, int column, int row) = 0;
    // "Hit!!!" in red or "Splash!!!" in white, the colour set before the text.
    virtual void ShowShotResult(TGridSide shooter, bool hit) = 0;
    virtual void ShowScore(TGridSide shooter, std::int32_t score) = 0;
    virtual void ShowShotsFired(TGridSide shooter, std::int32_t fired) = 0;
    // Early in the countdown the opponent's last shot is wiped from the board.
    virtual void BlankOpponentShot() = 0;
    virtual void ShowCountdown(std::int32_t tick) = 0;
    virtual void AnnounceResult(TResult result) = 0;
    virtual void ShowTurnState(TTurnState state) = 0;

protected:
    ~TScoreboard() = default;
};
