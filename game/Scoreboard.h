#pragma once

#include "board/Geometry.h"
#include "game/GameState.h"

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

protected:
    ~TScoreboard() = default;
};
