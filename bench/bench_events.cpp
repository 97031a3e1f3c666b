// Times the game's events, each run many times, and prints the median of each. Run it headless:
// QT_QPA_PLATFORM=offscreen bench_events
#include "tests/GameWindows.h"

#include "board/Geometry.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct TBenchCase {
    const char* Name;
    int Runs;
    // Brings the windows to where the event starts; not timed.
    std::function<void(TGameWindows&)> Prepare;
    std::function<void(TGameWindows&)> Event;
};

double MedianMicroseconds(const TBenchCase& bench, TGameWindows& windows) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    times.reserve(std::size_t(bench.Runs));
    for (int run = 0; run < bench.Runs; ++run) {
        bench.Prepare(windows);
        const Clock::time_point start = Clock::now();
        bench.Event(windows);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// A press of the left button on the main picture, delivered as the platform delivers it.
void PressPicture(TForm1& form, QPoint position) {
    QMouseEvent press(QEvent::MouseButtonPress, position, form.Image1.mapToGlobal(position), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form.Image1, &press);
}

// Misses on every other free cell, 32 at most, so that a shot map holds as many marks as halfway
// through a game.
TCellMap HalfMissed(const TCellMap& fleetMap) {
    TCellMap shots{};
    int misses = 0;
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if ((column + row) % 2 == 0 && fleetMap[column][row] == 0 && misses < 32) {
                shots[column][row] = 1;
                ++misses;
            }
    return shots;
}

QPoint FreshMiss(const TCellMap& shots, const TCellMap& fleetMap) {
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (shots[column][row] == 0 && fleetMap[column][row] == 0)
                return {column, row};
    return {};
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SubstituteFonts();
    TGameWindows windows;
    windows.Form1.BitBtn1Click();

    const auto nothing = [](TGameWindows&) {
    };
    QPoint target;
    const std::vector<TBenchCase> cases{
        // Both grids painted, then the fleet loop.
        {"new game (FLEET)", 2001, nothing,
         [](TGameWindows& w) {
             w.Form1.BitBtn1Click();
         }},
        // The fleet loop alone, started as a new game starts it: from no accepted fleet.
        {"computer fleet loop", 5001,
         [](TGameWindows& w) {
             w.Game().MinSpread = 0.0;
             w.Game().ComputerFleetMap = {};
         },
         [](TGameWindows& w) {
             TForm1Probe::PlaceComputerFleet(w.Form1);
         }},
        // The press that completes ship 1: the left grid is painted again with the ship on it.
        {"placing click", 5001,
         [](TGameWindows& w) {
             TGameState& game = w.Game();
             game.GameMode = gmPlacing;
             game.ClickCount = 2;
             game.CellPos = 1;
             game.ShipNo = 1;
             game.PendingX[1] = 0;
             game.PendingY[1] = 0;
         },
         [](TGameWindows& w) {
             PressPicture(w.Form1, CellCentre(PlayerGridLeft, PlayerGridTop, 1, 0));
         }},
        // A fresh shot among 32 earlier misses: scored, and every mark painted again.
        {"firing click", 5001,
         [&target](TGameWindows& w) {
             TGameState& game = w.Game();
             game.GameMode = gmPlayerTurn;
             w.Form1.Timer1.SetEnabled(false);
             game.PlayerShots = HalfMissed(game.ComputerFleetMap);
             target = FreshMiss(game.PlayerShots, game.ComputerFleetMap);
         },
         [&target](TGameWindows& w) {
             PressPicture(w.Form1, CellCentre(ComputerGridLeft, ComputerGridTop, target.x(), target.y()));
         }},
        // The countdown's last tick with no hit on the left grid, so that the clock's draws need at
        // least 101 attempts; 32 earlier misses are painted again with the new mark.
        {"computer turn >100 tries", 2001,
         [](TGameWindows& w) {
             TGameState& game = w.Game();
             game.GameMode = gmWaiting;
             game.TickCount = 14;
             game.ComputerShots = HalfMissed(game.PlayerFleetMap);
             w.Form1.Timer1.SetEnabled(true);
         },
         [](TGameWindows& w) {
             w.Form1.Timer1Timer();
         }},
    };
    std::printf("%-24s %12s %8s\n", "event", "median us", "runs");
    for (const TBenchCase& bench : cases)
        std::printf("%-24s %12.1f %8d\n", bench.Name, MedianMicroseconds(bench, windows), bench.Runs);
    return 0;
}
