#include "game/BoardRules.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

struct TForm1::TScoreSide {
    TCellMap& Shots;
    const TCellMap& FleetMap;
    std::int32_t& Score;
    TLabel& HitLabel;
    TLabel& ScoreLabel;
    TLabel& FiredLabel;
    TResult Result;
};

void TForm1::ScorePlayerShots() {
    ScoreShots({Game.PlayerShots, Game.ComputerFleetMap, Game.PlayerScore, Label8, Label2, Label6, rsYouWin});
}

void TForm1::ScoreComputerShots() {
    ScoreShots(
        {Game.ComputerShots, Game.PlayerFleetMap, Game.ComputerScore, Label5, Label9, Label10, rsGameOver});
}

// Counts the whole shot map afresh, so the score is the number of distinct ship cells fired at.
void TForm1::ScoreShots(const TScoreSide& side) {
    const std::int32_t oldScore = side.Score;
    const TShotCount count = CountShots(side.Shots, side.FleetMap);
    side.Score = count.Hits;
    const TScoreboardCaptions& captions = Captions();
    if (side.Score != oldScore) {
        side.HitLabel.SetFontColour(clRed);
        side.HitLabel.SetCaption(captions.Hit);
    } else {
        side.HitLabel.SetFontColour(clWhite);
        side.HitLabel.SetCaption(captions.Splash);
    }
    side.ScoreLabel.SetCaption(captions.Score(side.Score));
    side.FiredLabel.SetCaption(captions.TotalHit(count.Fired));
    if (side.Score == FleetCells)
        EndOfGame(side.Result);
}

// Play goes on after this; every later scoring that still finds ten runs it again. A main window
// without its result window still reveals the fleet.
void TForm1::EndOfGame(TResult result) {
    Image1.Canvas.Pen.Width = 1;
    DrawComputerShips();
    DrawPlayerShots();
    if (Form2)
        Form2->Announce(result);
}
