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
    QString ResultText;
};

void TForm1::ScorePlayerShots() {
    ScoreShots({Game.PlayerShots, Game.ComputerFleetMap, Game.PlayerScore, Label8, Label2, Label6,
                QStringLiteral("YOU WIN !!")});
}

void TForm1::ScoreComputerShots() {
    ScoreShots({Game.ComputerShots, Game.PlayerFleetMap, Game.ComputerScore, Label5, Label9, Label10,
                QStringLiteral("GAME OVER")});
}

// Counts the whole shot map afresh, so the score is the number of distinct ship cells fired at.
void TForm1::ScoreShots(const TScoreSide& side) {
    const std::int32_t oldScore = side.Score;
    const TShotCount count = CountShots(side.Shots, side.FleetMap);
    side.Score = count.Hits;
    if (side.Score != oldScore) {
        side.HitLabel.SetFontColour(clRed);
        side.HitLabel.SetCaption(QStringLiteral("Hit!!!"));
    } else {
        side.HitLabel.SetFontColour(clWhite);
        side.HitLabel.SetCaption(QStringLiteral("Splash!!!"));
    }
    side.ScoreLabel.SetCaption(QStringLiteral("Score:%1/10").arg(side.Score));
    side.FiredLabel.SetCaption(QStringLiteral("Total Hit:%1").arg(count.Fired));
    if (side.Score == FleetCells)
        EndOfGame(side.ResultText);
}

// Play goes on after this; every later scoring that still finds ten runs it again. A main window
// without its result window still reveals the fleet.
void TForm1::EndOfGame(const QString& resultText) {
    if (Form2)
        Form2->Show();
    Image1.Canvas.Pen.Width = 1;
    DrawComputerShips();
    DrawPlayerShots();
    if (Form2)
        Form2->Label1.SetCaption(resultText);
}
