#pragma once

#include "Boards.h"
#include "game/Clock.h"
#include "game/Game.h"
#include "ui/Captions.h"

#include <QStringList>

#include <array>
#include <map>
#include <utility>

// Test doubles of what the game reaches the screen through, for a game with no window: each records
// what the game asked of it.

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
// "countdown" "7", "result" "you win".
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

// A mouse-down at the centre of a cell.
inline void PressCell(TGame& game, TGridSide side, const QString& cell) {
    const QPoint at = CellNamed(cell);
    const auto [left, top] = GridOrigin(side);
    const TCellPoint centre = CellCentre(left, top, at.x(), at.y());
    game.Image1MouseDown(centre.X, centre.Y);
}
