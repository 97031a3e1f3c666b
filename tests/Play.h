#pragma once

#include "GameWindows.h"
#include "Scripted.h"
#include "board/Geometry.h"
#include "board/PicturePoint.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

#include <vector>

// Playing the main window as a player does, with cells named as the board names them, and reading
// back what the grids show.

// The empty grid's fill.
constexpr TColor GridNavy = qRgb(5, 29, 57);

// "2:A8,B8,--,--": the length, then all four cell slots.
inline QString ShipText(const TShip& ship) {
    QStringList cells;
    for (int slot = 0; slot < CellSlots; ++slot)
        cells << CellName(ship.CellX[slot], ship.CellY[slot]);
    return QString::number(ship.Length) + ':' + cells.join(',');
}

inline QString ShipsText(const TShips& ships) {
    QStringList texts;
    for (const TShip& ship : ships)
        texts << ShipText(ship);
    return texts.join(' ');
}

inline QString PendingText(const TGameState& game) {
    QStringList cells;
    for (int position = 1; position <= CellSlots; ++position)
        cells << CellName(game.PendingX[position], game.PendingY[position]);
    return cells.join(',');
}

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

// The picture position of a cell's centre on the left or the right grid.
inline QPoint LeftAt(QPoint cell) {
    return PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, cell.x(), cell.y()));
}
inline QPoint LeftAt(QStringView name) {
    return LeftAt(CellNamed(name));
}
inline QPoint RightAt(QPoint cell) {
    return PicturePoint(CellCentre(ComputerGridLeft, ComputerGridTop, cell.x(), cell.y()));
}
inline QPoint RightAt(QStringView name) {
    return RightAt(CellNamed(name));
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

// A position on the picture outside both grids, on the left emblem.
constexpr QPoint OffTheGrids(150, 600);

// One press described as a token: "C3" on that cell of the left grid, ">C3" on that cell of the right
// grid, "off" on the picture outside both grids; a trailing '*' presses the right button.
inline void Press(TForm1& form, QString token) {
    const Qt::MouseButton button = token.endsWith('*') ? Qt::RightButton : Qt::LeftButton;
    token.remove('*');
    const QPoint position = token == QLatin1String("off") ? OffTheGrids
                            : token.startsWith('>')       ? RightAt(QStringView(token).mid(1))
                                                          : LeftAt(token);
    PressPicture(form, position, button);
}

// The ten cells as the left grid shows them once the fleet is entered.
inline const QString TenInsideShown = Board(R"(
    yy.yy...
    ........
    l.......
    l.......
    l.......
    ........
    ........
    .....lll)");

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

// A board read off a grid of the picture, one character a cell, in Board's layout.
template <typename TCellReader> QString ReadBoard(TCellReader readCell) {
    QStringList rows;
    for (int row = 0; row < 8; ++row) {
        QString line;
        for (int column = 0; column < 8; ++column)
            line += readCell(column, row);
        rows << line;
    }
    return rows.join('\n');
}

// What fills a cell, read near its top-left corner where no mark reaches: 'y' yellow, 'l' lime, '.'
// the empty grid's navy, '?' anything else.
inline char CellFill(const TForm1& form, int left, int top, int column, int row) {
    const TCellRect cell = CellRect(left, top, column, row);
    const QRgb pixel = form.Image1.Picture().pixel(cell.X1 + 3, cell.Y1 + 3);
    return pixel == clYellow ? 'y' : pixel == clLime ? 'l' : pixel == GridNavy ? '.' : '?';
}

inline QString FillBoard(const TForm1& form, int left, int top) {
    return ReadBoard([&](int column, int row) { return CellFill(form, left, top, column, row); });
}

// The shot mark in each cell of a grid: 'x' a red cross, 'o' a white ring, '.' none.
inline QString MarksBoard(const TForm1& form, int left, int top) {
    return ReadBoard([&](int column, int row) {
        const QPoint centre = PicturePoint(CellCentre(left, top, column, row));
        const QRgb middle = form.Image1.Picture().pixel(centre);
        const QRgb ring = form.Image1.Picture().pixel(centre.x(), centre.y() - 12);
        return middle == clRed ? 'x' : ring == clWhite ? 'o' : '.';
    });
}

inline QString LeftFill(const TForm1& form) {
    return FillBoard(form, PlayerGridLeft, PlayerGridTop);
}
inline QString RightFill(const TForm1& form) {
    return FillBoard(form, ComputerGridLeft, ComputerGridTop);
}
inline QString LeftMarks(const TForm1& form) {
    return MarksBoard(form, PlayerGridLeft, PlayerGridTop);
}
inline QString RightMarks(const TForm1& form) {
    return MarksBoard(form, ComputerGridLeft, ComputerGridTop);
}

// The one-pixel border around each ship cell of a grid, read on the cell's right edge, which no grid
// line covers: 'r' red, 'w' white, 'g' gray, '?' anything else or a wider border; '.' where no ship is.
inline QString BorderBoard(const TForm1& form, int left, int top) {
    return ReadBoard([&](int column, int row) {
        const char fill = CellFill(form, left, top, column, row);
        const TCellRect cell = CellRect(left, top, column, row);
        const QRgb border = form.Image1.Picture().pixel(cell.X2 - 1, cell.Y1 + 3);
        const QRgb inside = form.Image1.Picture().pixel(cell.X2 - 2, cell.Y1 + 3);
        if (fill != 'y' && fill != 'l')
            return '.';
        if (inside != (fill == 'y' ? clYellow : clLime))
            return '?';
        return border == clRed ? 'r' : border == clWhite ? 'w' : border == clGray ? 'g' : '?';
    });
}

// The test fleet as the right grid shows it once revealed, and its borders in one colour.
inline const QString TestFleetShown = Board(R"(
    yy....yy
    ........
    ........
    ........
    ........
    ........
    ........
    lll..lll)");
inline QString TestFleetBorders(char colour) {
    return Board(R"(
        ww....ww
        ........
        ........
        ........
        ........
        ........
        ........
        www..www)")
        .replace('w', QChar(colour));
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
