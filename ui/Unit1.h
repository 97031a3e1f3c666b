#pragma once

#include "board/PaintedBoard.h"
#include "board/Painter.h"
#include "game/ComputerOpponent.h"
#include "game/Game.h"
#include "ui/BoardCursor.h"
#include "ui/LabelScoreboard.h"
#include "ui/OpponentChoice.h"
#include "ui/ShotNews.h"
#include "ui/TimerClock.h"
#include "vcl/BitBtn.h"
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Timer.h"

class TForm2;

// The main window: the board, the scoreboard, the four buttons and the countdown timer. It owns the
// game against the computer and wires its controls to it; each handler is a forward.
class TForm1 : public TForm {
public:
    TForm1();

    // The result window is made after this one, so it is connected once it exists. Until then a
    // side's tenth hit still reveals the computer's fleet but announces nothing.
    void ConnectResultWindow(TForm2& resultWindow);
    const TGameState& State() const { return Game.State(); }
    // A friend at the other end of `link` is the opponent from now on, until the link ends; the host
    // fires first in the first battle. The link outlives this window.
    void PlayFriend(TPeerLink& link, bool isHost);

    // What the picture shows in each cell, kept by the painter as it draws; screen readers read the
    // board from it. It outlives the picture, whose accessible board listens to it.
    TPaintedBoard Painted;

    // Controls in creation order: a later one lies above an earlier one, the buttons above all.
    TImage Image1;   // the background; both grids, ships and shot marks are painted into it
    TLabel Label1;   // the computer's countdown, between the two status panels
    TLabel Label2;   // the player's score, "Score:3/10"
    TLabel Label4;   // the cell of the computer's last shot
    TLabel Label5;   // the computer's last shot: "Hit!!!" in red or "Splash!!!" in white
    TLabel Label6;   // the cells the player has fired at, "Total Hit:5"
    TLabel Label7;   // the cell of the player's last shot
    TLabel Label8;   // the player's last shot: "Hit!!!" in red or "Splash!!!" in white
    TLabel Label9;   // the computer's score
    TLabel Label10;  // the cells the computer has fired at
    TBitBtn BitBtn1; // FLEET: a new game
    TBitBtn BitBtn2; // FIGHT: the player starts firing
    TBitBtn BitBtn3; // RESTART: a new game, as FLEET
    TBitBtn BitBtn4; // EXIT: closes the window and ends the program
    TTimer Timer1;   // the computer's countdown, 10 ms a tick

    // The game and what it reaches the screen through; the computer or a friend over the network is its
    // opponent, whose shots a screen reader is also told of.
    TCanvasBoardPainter Painter;
    TLabelScoreboard Scoreboard;
    TTimerClock Clock;
    TGame Game;
    TShotNews ShotNews;
    TComputerOpponent Computer;
    std::optional<TNetworkOpponent> Friend;
    TOpponentChoice Opponents{Computer};
    // Where the keyboard acts on the board, the fifth focus stop after the buttons.
    TBoardCursor Cursor{*this};

    void Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) { Game.Image1MouseDown(X, Y); }
    void BitBtn1Click() { Game.BitBtn1Click(); }
    void BitBtn2Click() { Game.BitBtn2Click(); }
    void BitBtn4Click() { close(); }
    void Timer1Timer() { Computer.Timer1Timer(); }

protected:
    // Closing the window tells a friend that the player has left.
    void closeEvent(QCloseEvent* event) override;

private:
    void DescribeOpponent();
};
