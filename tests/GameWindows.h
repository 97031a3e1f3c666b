#pragma once

#include "Boards.h"
#include "ui/Accessibility.h"
#include "ui/Resources.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <map>
#include <memory>

// A control of the main window by its field name, "Image1" to "BitBtn4".
inline QWidget* Control(TForm1& form, const QString& name) {
    const std::map<QString, QWidget*> controls{
        {"Image1", &form.Image1},   {"Label1", &form.Label1},   {"Label2", &form.Label2},
        {"Label4", &form.Label4},   {"Label5", &form.Label5},   {"Label6", &form.Label6},
        {"Label7", &form.Label7},   {"Label8", &form.Label8},   {"Label9", &form.Label9},
        {"Label10", &form.Label10}, {"BitBtn1", &form.BitBtn1}, {"BitBtn2", &form.BitBtn2},
        {"BitBtn3", &form.BitBtn3}, {"BitBtn4", &form.BitBtn4}};
    return controls.at(name);
}

// Both windows, made and connected in start-up's order, the game's accessible interfaces first.
struct TGameWindows {
    TGameWindows() { Form1.ConnectResultWindow(Form2); }
    const bool accessibilityInstalled = (InstallGameAccessibility(), true);
    TForm1 Form1;
    TForm2 Form2;

    TGameState& Game() { return Form1.Game.State(); }
    QRgb Pixel(int x, int y) const { return Form1.Image1.Picture().pixel(x, y); }
};
