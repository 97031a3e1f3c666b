#pragma once

#include "Boards.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <memory>

// Reaches the main window's game state and steps, which only the handlers use in play.
struct TForm1Probe {
    static TGameState& Game(TForm1& form) { return form.Game; }
    static TRandomSource& Random(TForm1& form) { return form.Random; }
    static TCanvas& Canvas(TForm1& form) { return form.Image1.Canvas; }

    static void DrawGrid(TForm1& form, int left, int top) { form.DrawGrid(left, top); }
    static void DrawPlayerShips(TForm1& form) { form.DrawPlayerShips(); }
    static void DrawComputerShips(TForm1& form) { form.DrawComputerShips(); }
    static void DrawPlayerShots(TForm1& form) { form.DrawPlayerShots(); }
    static void DrawComputerShots(TForm1& form) { form.DrawComputerShots(); }

    static void PlaceComputerFleet(TForm1& form) { form.PlaceComputerFleet(); }
    static void MakeCandidate(TForm1& form, int length) { form.MakeCandidate(length); }

    static void ScorePlayerShots(TForm1& form) { form.ScorePlayerShots(); }
    static void ScoreComputerShots(TForm1& form) { form.ScoreComputerShots(); }
};

// Both windows, made and connected in start-up's order.
struct TGameWindows {
    TGameWindows() { Form1.ConnectResultWindow(Form2); }
    TForm1 Form1;
    TForm2 Form2;

    TGameState& Game() { return TForm1Probe::Game(Form1); }
    QRgb Pixel(int x, int y) const { return Form1.Image1.Picture.pixel(x, y); }
};
