#include "game/BoardRules.h"
#include "ui/Unit1.h"

#include <cmath>

namespace {

// For this many attempts the computer takes only a fresh cell next to one of its hits.
constexpr std::int32_t FocusedAttempts = 100;

// 7·u rounded half to even: the edge columns and rows come up half as often as the others.
std::int32_t TargetIndex(double u) {
    return std::int32_t(std::nearbyint(7.0 * u));
}

} // namespace

// A mouse-down while the player may fire. A fresh cell of the right grid hands the turn over.
void TForm1::FiringStep(int column, int row) {
    TCanvas& canvas = Image1.Canvas;
    canvas.Pen.Width = 2;
    canvas.Brush.Style = bsClear;
    if (InGrid(column, row)) {
        Label7.SetCaption(Captions().Location(column, row));
        if (Game.PlayerShots[column][row] == ShotNone) {
            Game.TickCount = 0;
            Timer1.SetEnabled(true);
            Game.GameMode = gmWaiting;
            Game.PlayerShots[column][row] = ShotFired;
            ScorePlayerShots();
            DrawPlayerShots();
        }
    }
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = clGray;
    canvas.Pen.Width = 1;
}

// The computer's countdown; its last tick makes the computer's shot and hands the turn back.
void TForm1::Timer1Timer() {
    ++Game.TickCount;
    Label1.SetCaption(Captions().Tick(Game.TickCount));
    if (Game.TickCount == 2) {
        Label4.SetCaption(Captions().Blank);
        Label5.SetCaption(Captions().Blank);
    }
    if (Game.TickCount < CountdownTicks)
        return;
    Game.TickCount = 0;
    Game.GameMode = gmPlayerTurn;
    Timer1.SetEnabled(false);
    ComputerShot();
}

void TForm1::ComputerShot() {
    TCanvas& canvas = Image1.Canvas;
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = 2;
    canvas.Brush.Style = bsClear;
    if (!PickComputerTarget())
        return;
    ScoreComputerShots();
    DrawComputerShots();
}

// Marks the computer's target in its shot map. With every cell fired at already (a countdown that
// outlived a clear of the maps) there is nothing to fire at and the turn makes no shot.
bool TForm1::PickComputerTarget() {
    TCanvas& canvas = Image1.Canvas;
    if (!HasFreshCell(Game.ComputerShots)) {
        canvas.Brush.Style = bsSolid;
        canvas.Pen.Width = 1;
        return false;
    }
    for (std::int32_t attempts = 1;; ++attempts) {
        const std::int32_t c = TargetIndex(Random.Draw());
        const std::int32_t d = TargetIndex(Random.Draw());
        const bool accepted = Game.ComputerShots[c][d] == ShotNone &&
                              (NextToHit(Game.ComputerShots, c, d) || attempts > FocusedAttempts);
        if (accepted) {
            Game.ComputerShots[c][d] = ShotFired;
            Label4.SetCaption(Captions().Location(c, d));
        }
        canvas.Brush.Style = bsSolid;
        canvas.Pen.Width = 1;
        if (accepted)
            return true;
    }
}
