#pragma once

#include "game/Opponent.h"

class TGame;
class TImage;
class TOpponentChoice;

// Passes the opponent's events on to the game, and has a listening screen reader say each shot the
// opponent takes once the game has scored and drawn it: "computer fires at D3: hit" or "your friend
// fires at D3: hit", and, against a friend, what Label1 says of the turns.
class TShotNews : public TOpponentEvents {
public:
    TShotNews(TGame& game, TImage& board, const TOpponentChoice& opponents)
        : game(game)
        , board(board)
        , opponents(opponents) {}

    void ShotAnswered(TCellPoint cell, bool hit) override;
    void OpponentFired(TCellPoint cell) override;
    void OpponentHeldFire() override;
    void OpponentLeft() override;
    void TurnChanged(TTurnState state) override;
    void OpponentRevealed(const TShips& fleet, bool answersTrue) override;

private:
    TGame& game;
    TImage& board;
    const TOpponentChoice& opponents;
};
