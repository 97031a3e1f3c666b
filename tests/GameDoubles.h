#pragma once

#include "Scripted.h"
#include "board/Geometry.h"
#include "game/ComputerOpponent.h"
#include "game/Game.h"
#include "ui/Captions.h"

#include <QStringList>

#include <array>
#include <map>
#include <utility>
#include <vector>

// The game against the computer with no window: test doubles of the painter, the scoreboard and the
// clock that record what the game asked of them. Nothing here needs Qt Widgets.

// Each call in order ("grid player", "aim opponent", ...), and what every cell would show: '.'
// nothing, '2' or '3' a ship of that length, 'o' a ring, 'x' a cross.
class TRecordingPainter : public TBoardPainter {
public:
    TRecordingPainter() {
        for (auto& side : cells)
            for (auto& column : side)
                column.fill('.');
    }

    void DrawGrid(TGridSide side) override {
        Calls << "grid " + SideName(side);
        for (auto& column : cells[side])
            column.fill('.');
    }
    void DrawShips(TGridSide side, const TShips& ships) override {
        Calls << "ships " + SideName(side);
        for (const TShip& ship : ships)
            for (int k = 0; k < ship.Length; ++k)
                if (InGrid(ship.CellX[k], ship.CellY[k]))
                    cells[side][ship.CellX[k]][ship.CellY[k]] = char('0' + ship.Length);
    }
    void DrawShots(TGridSide side, const TCellMap& shots) override {
        Calls << "shots " + SideName(side);
        for (int column = 0; column < GridCells; ++column)
            for (int row = 0; row < GridCells; ++row)
                if (shots[column][row] == ShotFired || shots[column][row] == ShotHit)
                    cells[side][column][row] = shots[column][row] == ShotHit ? 'x' : 'o';
    }
    void UseThinPen() override { Calls << "thin pen"; }
    void AimPlayerShot() override { Calls << "aim player"; }
    void EndPress() override { Calls << "end press"; }
    void AimOpponentShot() override { Calls << "aim opponent"; }
    void EndOpponentAim() override { Calls << "end opponent aim"; }

    // A grid in Board's layout.
    QString View(TGridSide side) const {
        QStringList lines;
        for (int row = 0; row < GridCells; ++row) {
            QString line;
            for (int column = 0; column < GridCells; ++column)
                line += QLatin1Char(cells[side][column][row]);
            lines << line;
        }
        return lines.join('\n');
    }
    // The calls since the last look.
    QStringList TakeCalls() { return std::exchange(Calls, {}); }

    QStringList Calls;

private:
    static QString SideName(TGridSide side) { return side == gsPlayer ? "player" : "computer"; }
    std::array<std::array<std::array<char, GridCells>, GridCells>, 2> cells;
};

// Each label by what it tells: "player cell" "A8", "player result" "hit", "computer score" "3",
// "countdown" "7", "result" "you win", "turn" what Label1 says of whose turn it is; a label never
// written reads "(none)".
class TRecordingScoreboard : public TScoreboard {
public:
    void ShowShotCell(TGridSide shooter, int column, int row) override {
        Labels[Half(shooter) + " cell"] = QLatin1String(NameOfCell(column, row).data());
    }
    void ShowShotResult(TGridSide shooter, bool hit) override {
        Labels[Half(shooter) + " result"] = hit ? "hit" : "splash";
    }
    void ShowScore(TGridSide shooter, std::int32_t score) override {
        Labels[Half(shooter) + " score"] = QString::number(score);
    }
    void ShowShotsFired(TGridSide shooter, std::int32_t fired) override {
        Labels[Half(shooter) + " fired"] = QString::number(fired);
    }
    void BlankOpponentShot() override {
        Labels["computer cell"] = "";
        Labels["computer result"] = "";
    }
    void ShowCountdown(std::int32_t tick) override { Labels["countdown"] = QString::number(tick); }
    void AnnounceResult(TResult result) override {
        Labels["result"] = result == rsYouWin     ? "you win"
                           : result == rsGameOver ? "game over"
                                                  : "answers false";
    }
    void ShowTurnState(TTurnState state) override { Labels["turn"] = TurnText(state); }

    QString Label(const QString& name) const { return Labels.contains(name) ? Labels.at(name) : "(none)"; }
    std::map<QString, QString> Labels;

private:
    static QString Half(TGridSide shooter) { return shooter == gsPlayer ? "player" : "computer"; }
};

class TManualClock : public TClock {
public:
    void Start() override { Running = true; }
    void Stop() override { Running = false; }
    bool Running = false;
};

// A point on the picture outside both grids, on the left emblem.
constexpr TCellPoint OffTheGrids{150, 600};

// The picture point of a cell's centre on a grid.
inline TCellPoint CellCentreOn(TGridSide side, const QString& cell) {
    const QPoint at = CellNamed(cell);
    const auto [left, top] = GridOrigin(side);
    return CellCentre(left, top, at.x(), at.y());
}

// A mouse-down at the centre of a cell.
inline void PressCell(TGame& game, TGridSide side, const QString& cell) {
    const TCellPoint centre = CellCentreOn(side, cell);
    game.Image1MouseDown(centre.X, centre.Y);
}

// The game against the computer, wired as the main window wires it, drawing through a painter of the
// test's choice.
class TComputerGame {
public:
    explicit TComputerGame(TBoardPainter& painter)
        : Game(painter, Scoreboard, Computer) {}
    TComputerGame(const TComputerGame&) = delete;
    TComputerGame& operator=(const TComputerGame&) = delete;

    TRecordingScoreboard Scoreboard;
    TManualClock Clock;
    TGame Game;
    TComputerOpponent Computer{Game.State(), Game, Clock, Scoreboard};

    TGameState& State() { return Game.State(); }
    QString Label(const QString& name) const { return Scoreboard.Label(name); }

    void PressAt(TCellPoint point) { Game.Image1MouseDown(point.X, point.Y); }
    void Press(TGridSide side, const QString& cell) { PressCell(Game, side, cell); }
    // One press as a token: "C3" on that cell of the left grid, ">C3" of the right grid, "off" on
    // the picture outside both grids.
    void Press(const QString& token) {
        if (token == QLatin1String("off"))
            PressAt(OffTheGrids);
        else if (token.startsWith('>'))
            Press(gsComputer, token.mid(1));
        else
            Press(gsPlayer, token);
    }
    void PressAll(const QStringList& tokens) {
        for (const QString& token : tokens)
            Press(token);
    }
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i)
            Computer.Timer1Timer();
    }
    void ScriptDraws(std::vector<double> draws) { Computer.Random().Script(std::move(draws)); }
    // FLEET with the test fleet hidden.
    void NewGameWithTestFleet() {
        ScriptDraws(FleetDraws(TestFleet));
        Game.BitBtn1Click();
    }
    // FLEET with the test fleet hidden, the player's fleet entered with these presses, FIGHT.
    void StartFiring(const QStringList& fleetPresses = TenInside) {
        NewGameWithTestFleet();
        PressAll(fleetPresses);
        Game.BitBtn2Click();
    }
    // A fresh shot at a cell of the right grid and the whole countdown, the computer answering at
    // target.
    void FireAndAnswer(const QString& shot, const QString& target) {
        Press(gsComputer, shot);
        ScriptDraws(TargetDraws(target));
        Tick(CountdownTicks);
    }
};

// The computer's game with the recording painter.
struct TRecordingPainterPart {
    TRecordingPainter Painter;
};
struct TRecordedGame : TRecordingPainterPart, TComputerGame {
    TRecordedGame()
        : TComputerGame(Painter) {}
};
