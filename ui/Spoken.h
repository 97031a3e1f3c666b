#pragma once

#include "board/PaintedBoard.h"

#include <QString>

class TForm1;
class TLabel;
struct TGameState;

// What a screen reader is given to say beyond what the board and buttons show: the scoreboard in
// words, and the news of each press on the board and of the opponent's shot. Made only when a
// screen reader asks, never in play without one.

// Whom the player plays, in the words said of it: "computer" and "the computer" in a game against
// the computer, "your friend" in both places against a friend.
struct TOpponentWords {
    QString Name;    // "computer fires at D3", "computer's score: 3 of 10"
    QString Subject; // "wait for the computer's shot", "Cells the computer has fired at"
};
const TOpponentWords& OpponentWords(bool againstFriend);

// A scoreboard label's name: whose value it is and what it means, "your score: 3 of 10", from the
// text it shows; "none yet" where it shows its placeholder.
QString ScoreboardName(const TForm1& form, const TLabel& label);

// What a press on a cell did, from the game before and after it: "B2, ship 3, cell 2 of 3", "C5,
// Splash!!!", "A8, Hit!!!, your score: 1 of 10". Empty where the press did nothing.
QString PressNews(const TGameState& before, const TGameState& after, TGridSide side, int column, int row,
                  const TOpponentWords& opponent);

// What FLEET or RESTART (the player's grid) and FIGHT (the opponent's grid) started.
QString StartNews(TGridSide side, const TOpponentWords& opponent);

// The opponent's shot at a cell of the player's grid: "computer fires at D3: hit".
QString OpponentShotNews(const TGameState& game, int column, int row, const TOpponentWords& opponent);
