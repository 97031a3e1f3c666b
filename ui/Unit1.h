#pragma once

#include "board/DrawnBoard.h"
#include "game/GameState.h"
#include "game/RandomSource.h"
#include "ui/BoardCursor.h"
#include "ui/Captions.h"
#include "vcl/BitBtn.h"
#include "vcl/Form.h"
#include "vcl/Image.h"
#include "vcl/Label.h"
#include "vcl/Timer.h"

#include <optional>

class TForm2;

// The main window: the board, the scoreboard, the four buttons and the countdown timer. The game
// steps are its methods, defined by concern under game/ and board/.
class TForm1 : public TForm {
public:
    TForm1();

    // The result window is made after this one, so it is connected once it exists. Until then a
    // side's tenth hit still reveals the computer's fleet but announces nothing.
    void ConnectResultWindow(TForm2& resultWindow);
    const TGameState& State() const { return Game; }

    // What the picture shows in each cell, kept by the painter as it draws; screen readers read the
    // board from it. It outlives the picture, whose accessible board listens to it.
    TDrawnBoard Drawn;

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
    // Where the keyboard acts on the board, the fifth focus stop after the buttons.
    TBoardCursor Cursor{*this};

    // ui/Unit1.cpp
    void Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void BitBtn4Click();
    // game/FiringTurns.cpp
    void Timer1Timer();
    // game/GameControl.cpp
    void BitBtn1Click();
    void BitBtn2Click();

private:
    friend struct TForm1Probe;
    struct TScoreSide;

    void DescribeScoreboard();

    // game/ComputerFleet.cpp
    void PlaceComputerFleet();
    void PlaceComputerShip(int n);
    void MakeCandidate(int L);
    void StoreComputerShip(int n);

    // game/PlayerFleet.cpp
    void PlacingStep(int column, int row);
    void StorePlayerShip(int n);
    void BuildPlayerFleetMap();

    // game/Scoring.cpp
    void ScorePlayerShots();
    void ScoreComputerShots();
    void ScoreShots(const TScoreSide& side);
    void EndOfGame(TResult result);

    // game/FiringTurns.cpp
    void FiringStep(int column, int row);
    void ComputerShot();
    bool PickComputerTarget();

    // board/Painter.cpp
    void DrawGrid(int left, int top);
    void DrawPlayerShips();
    void DrawComputerShips();
    void DrawPlayerShots();
    void DrawComputerShots();
    void DrawShips(const TShips& ships, int left, int top);
    void DrawShots(const TCellMap& shots, int left, int top);

    // Made when play first needs them, not at start-up.
    const TScoreboardCaptions& Captions();

    TGameState Game{};
    TRandomSource Random;
    // Null until ConnectResultWindow; EndOfGame checks it.
    TForm2* Form2 = nullptr;
    std::optional<TScoreboardCaptions> scoreboardCaptions;
};
