#pragma once

#include "game/GameState.h"
#include "game/RandomSource.h"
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

    // The result window is made after this one, so it is connected once it exists.
    void ConnectResultWindow(TForm2& resultWindow);
    const TGameState& State() const { return Game; }

    // Controls in creation order: a later one lies above an earlier one, the buttons above all.
    TImage Image1;
    TLabel Label1;
    TLabel Label2;
    TLabel Label4;
    TLabel Label5;
    TLabel Label6;
    TLabel Label7;
    TLabel Label8;
    TLabel Label9;
    TLabel Label10;
    TBitBtn BitBtn1;
    TBitBtn BitBtn2;
    TBitBtn BitBtn3;
    TBitBtn BitBtn4;
    TTimer Timer1;

    void Image1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void Timer1Timer();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();

private:
    friend struct TForm1Probe;
    struct TScoreSide;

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
    void EndOfGame(const TCaption TResultCaptions::*result);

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
    const TResultCaptions& ResultCaptions();

    TGameState Game{};
    TRandomSource Random;
    TForm2* Form2 = nullptr;
    std::optional<TScoreboardCaptions> scoreboardCaptions;
    std::optional<TResultCaptions> resultCaptions;
};
