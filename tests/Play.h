#pragma once

#include "GameDoubles.h"
#include "GameWindows.h"
#include "GridPictures.h"
#include "Scripted.h"
#include "board/Geometry.h"
#include "board/PicturePoint.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

#include <vector>

// Playing the main window as a player does, with cells named as the board names them, and reading
// back what the grids show.

// Where a window that shows its design as `view` shows the centre of a design pixel.
inline QPoint ShownAt(const TView& view, QPoint position) {
    const auto shown = [scale = view.Scale](int p) {
        return int(std::floor((p + 0.5) * scale));
    };
    return view.Origin + QPoint(shown(position.x()), shown(position.y()));
}

// A press and release on the main picture where it shows a picture position (never (0, 0), which
// QTest takes for the centre), in a window shown at any factor.
inline void PressPicture(TForm1& form, QPoint position, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&form.Image1, button, {}, ShownAt({form.Scale(), {}}, position));
}

// Shows the main window and makes it active, as a player's desktop does; the offscreen platform
// activates no window by itself. False where either does not happen.
inline bool ShowActive(TForm1& form) {
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    QApplication::setActiveWindow(&form);
    return QTest::qWaitForWindowActive(&form);
}

inline void Click(QPushButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
}

// One press described as a token: "C3" on that cell of the left grid, ">C3" on that cell of the right
// grid, "off" on the picture outside both grids; a trailing '*' presses the right button.
inline void Press(TForm1& form, QString token) {
    const Qt::MouseButton button = token.endsWith('*') ? Qt::RightButton : Qt::LeftButton;
    token.remove('*');
    const QPoint position = token == QLatin1String("off") ? PicturePoint(OffTheGrids)
                            : token.startsWith('>')       ? RightAt(QStringView(token).mid(1))
                                                          : LeftAt(token);
    PressPicture(form, position, button);
}

inline void PressAll(TForm1& form, const QStringList& tokens) {
    for (const QString& token : tokens)
        Press(form, token);
}

inline void Tick(TForm1& form, int ticks) {
    for (int i = 0; i < ticks; ++i)
        form.Timer1Timer();
}

inline void ScriptDraws(TForm1& form, std::vector<double> draws) {
    form.Computer.Random().Script(std::move(draws));
}

// A fresh shot at a cell of the right grid and the whole countdown, the computer answering at target.
inline void FireAndAnswer(TForm1& form, const QString& shot, const QString& target) {
    PressPicture(form, RightAt(shot));
    ScriptDraws(form, TargetDraws(target));
    Tick(form, CountdownTicks);
}

// FLEET with the test fleet hidden.
inline void NewGameWithTestFleet(TForm1& form) {
    ScriptDraws(form, FleetDraws(TestFleet));
    Click(form.BitBtn1);
}

// FLEET with the test fleet hidden, the player's fleet entered with these presses, then FIGHT.
inline void StartFiring(TGameWindows& windows, const QStringList& fleetPresses) {
    NewGameWithTestFleet(windows.Form1);
    PressAll(windows.Form1, fleetPresses);
    Click(windows.Form1.BitBtn2);
}

// One step of play: "FLEET" (the test fleet hidden), "FIGHT", "RESTART", "A8" a press on the left
// grid, ">C5" on the right grid, "=A8" the computer's shot at the end of a whole countdown.
inline void Step(TForm1& form, const QString& step) {
    if (step == QLatin1String("FLEET"))
        NewGameWithTestFleet(form);
    else if (step == QLatin1String("FIGHT"))
        Click(form.BitBtn2);
    else if (step == QLatin1String("RESTART"))
        Click(form.BitBtn3);
    else if (step.startsWith('=')) {
        ScriptDraws(form, TargetDraws(step.mid(1)));
        Tick(form, CountdownTicks);
    } else
        Press(form, step);
}

// A step that presses a cell.
inline const QRegularExpression CellPress(QStringLiteral("^>?[A-H][1-8]$"));
