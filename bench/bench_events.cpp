// Times the game's events, each run many times, and prints the median of each. Run it headless:
//   QT_QPA_PLATFORM=offscreen bench_events [--shown] [--screen-reader] [--case NAME] [--runs N]
// --case runs only the case whose name starts with NAME; --shown shows the window before the events,
// so that they draw for the screen too (with QT_SCALE_FACTOR, at the device's resolution);
// --screen-reader first reads the board as a screen reader does, on an accessibility bus with
// QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Under
//   valgrind --tool=callgrind --collect-atstart=no bench_events --case NAME --runs N
// only the events themselves are counted, so the total instructions over N are one event's.
//   QT_QPA_PLATFORM=offscreen bench_events --allocations
// plays a warm-up game, then counts each handler's allocations and fails if the game's own code
// made any (bench/AllocationCounter.h says how they are told apart).
#include "bench/EventAllocations.h"
#include "tests/GameWindows.h"

#include "board/Geometry.h"
#include "board/PicturePoint.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TBenchCase {
    const char* Name;
    int Runs;
    // Brings the windows to where the event starts; not timed.
    std::function<void(TGameWindows&)> Prepare;
    std::function<void(TGameWindows&)> Event;
};

double MedianMicroseconds(const TBenchCase& bench, int runs, TGameWindows& windows) {
    using Clock = std::chrono::steady_clock;
    // One untimed run first, so that caches filled once per program are not charged to the event.
    bench.Prepare(windows);
    bench.Event(windows);
    std::vector<double> times;
    times.reserve(std::size_t(runs));
    for (int run = 0; run < runs; ++run) {
        bench.Prepare(windows);
        const Clock::time_point start = Clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        bench.Event(windows);
        CALLGRIND_TOGGLE_COLLECT;
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// Shows the game and reads its board as a screen reader's first look does, so that its grids and
// cells exist, once the platform reports an assistive technology.
bool ReadAsAScreenReaderDoes(TGameWindows& windows) {
    windows.Form1.show();
    for (int wait = 0; wait < 200 && !QAccessible::isActive(); ++wait) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!QAccessible::isActive()) {
        std::fprintf(stderr, "no assistive technology: run on an accessibility bus with "
                             "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1\n");
        return false;
    }
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&windows.Form1.Image1);
    for (int grid = 0; grid < board->childCount(); ++grid)
        for (int cell = 0; cell < board->child(grid)->childCount(); ++cell)
            if (QAccessibleTextInterface* text = board->child(grid)->child(cell)->textInterface())
                text->text(0, text->characterCount());
    return true;
}

// A press of the left button on the main picture, delivered as the platform delivers it.
void PressPicture(TForm1& form, QPoint position) {
    QMouseEvent press(QEvent::MouseButtonPress, position, form.Image1.mapToGlobal(position), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form.Image1, &press);
}

// A key pressed on the board, delivered as the platform delivers it to the widget with the focus.
void KeyOnBoard(TForm1& form, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&form.Image1, &press);
}

// Puts the keyboard's cursor on a cell of its grid, from the grid's top-left cell.
void MoveCursor(TForm1& form, QPoint cell) {
    for (int step = 0; step < GridCells; ++step)
        KeyOnBoard(form, Qt::Key_Up);
    KeyOnBoard(form, Qt::Key_Home);
    for (int step = 0; step < cell.x(); ++step)
        KeyOnBoard(form, Qt::Key_Right);
    for (int step = 0; step < cell.y(); ++step)
        KeyOnBoard(form, Qt::Key_Down);
}

// Misses on every other free cell, 32 at most, so that a shot map holds as many marks as halfway
// through a game.
TCellMap HalfMissed(const TCellMap& fleetMap) {
    TCellMap shots{};
    int misses = 0;
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if ((column + row) % 2 == 0 && fleetMap[column][row] == CellFree && misses < 32) {
                shots[column][row] = ShotFired;
                ++misses;
            }
    return shots;
}

QPoint FreshMiss(const TCellMap& shots, const TCellMap& fleetMap) {
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (shots[column][row] == ShotNone && fleetMap[column][row] == CellFree)
                return {column, row};
    return {};
}

// Ship 1 has its first cell, A8; the next placing press on B8 completes it.
void ShipOneAwaitsItsLastCell(TGameWindows& w) {
    TGameState& game = w.Game();
    game.GameMode = gmPlacing;
    game.ClickCount = 2;
    game.CellPos = 1;
    game.ShipNo = 1;
    game.PendingX[1] = 0;
    game.PendingY[1] = 0;
}

// Painting waits until the platform has exposed the window. Shown, the events draw what the screen
// shows too, at the device's resolution where a picture pixel is not one device pixel.
void ShowWindow(TGameWindows& windows) {
    if (windows.Form1.isVisible())
        return;
    windows.Form1.show();
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SubstituteFonts();
    TGameWindows windows;
    if (argc > 1 && std::strcmp(argv[1], "--allocations") == 0)
        return CountEventAllocations(windows);
    windows.Form1.BitBtn1Click();

    const auto nothing = [](TGameWindows&) {
    };
    QPoint target;
    const auto prepareShot = [&target](TGameWindows& w) {
        TGameState& game = w.Game();
        game.GameMode = gmPlayerTurn;
        w.Form1.Timer1.SetEnabled(false);
        game.PlayerShots = HalfMissed(game.ComputerFleetMap);
        target = FreshMiss(game.PlayerShots, game.ComputerFleetMap);
    };
    const auto fireShot = [&target](TGameWindows& w) {
        PressPicture(w.Form1,
                     PicturePoint(CellCentre(ComputerGridLeft, ComputerGridTop, target.x(), target.y())));
    };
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
             w.Form1.Computer.PlaceComputerFleet();
         }},
        // The press that completes ship 1: the left grid is painted again with the ship on it.
        {"placing click", 5001, ShipOneAwaitsItsLastCell,
         [](TGameWindows& w) {
             PressPicture(w.Form1, PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, 1, 0)));
         }},
        // The same press by Space on the board, the cursor on the cell.
        {"placing key", 5001,
         [](TGameWindows& w) {
             ShipOneAwaitsItsLastCell(w);
             MoveCursor(w.Form1, {1, 0});
         },
         [](TGameWindows& w) {
             KeyOnBoard(w.Form1, Qt::Key_Space);
         }},
        // A fresh shot among 32 earlier misses: scored, and every mark painted again.
        {"firing click", 5001, prepareShot, fireShot},
        // The same shot by Space, the cursor on the computer's grid as FIGHT put it there.
        {"firing key", 5001,
         [&prepareShot, &target](TGameWindows& w) {
             if (w.Form1.Cursor.Side() != gsComputer)
                 w.Form1.BitBtn2.click();
             prepareShot(w);
             MoveCursor(w.Form1, target);
         },
         [](TGameWindows& w) {
             KeyOnBoard(w.Form1, Qt::Key_Space);
         }},
        // The cursor moved one cell: its mark taken off one cell and put on the next.
        {"cursor key", 5001,
         [](TGameWindows& w) {
             MoveCursor(w.Form1, {3, 3});
         },
         [](TGameWindows& w) {
             KeyOnBoard(w.Form1, Qt::Key_Right);
         }},
        // The same shot with the picture showing only the earlier misses, and then the event loop,
        // where the board tells a listening screen reader of the one cell that changed (run with
        // --screen-reader on an accessibility bus).
        {"firing click, then told", 2001,
         [&prepareShot](TGameWindows& w) {
             prepareShot(w);
             w.Form1.Painter.DrawGrid(gsComputer);
             w.Form1.Painter.DrawShots(gsComputer, w.Form1.State().PlayerShots);
             QCoreApplication::processEvents();
         },
         [&fireShot](TGameWindows& w) {
             fireShot(w);
             QCoreApplication::processEvents();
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
        // The whole picture painted as an event's drawing gets it onto the screen: through the shown
        // window's backing store, with the labels and buttons that lie over the picture.
        {"repaint picture", 2001, [](TGameWindows& w) { ShowWindow(w); },
         [](TGameWindows& w) {
             w.Form1.Image1.repaint();
         }},
    };
    std::string only;
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shown") == 0)
            ShowWindow(windows);
        else if (std::strcmp(argv[i], "--case") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::stoi(argv[++i]);
        else if (std::strcmp(argv[i], "--screen-reader") == 0 && !ReadAsAScreenReaderDoes(windows))
            return 1;
    }
    std::printf("%-24s %12s %8s\n", "event", "median us", "runs");
    bool found = false;
    for (const TBenchCase& bench : cases) {
        if (!only.empty() && bench.Name != only)
            continue;
        found = true;
        const int caseRuns = runs > 0 ? runs : bench.Runs;
        std::printf("%-24s %12.1f %8d\n", bench.Name, MedianMicroseconds(bench, caseRuns, windows), caseRuns);
    }
    if (!found)
        std::fprintf(stderr, "no case is named %s\n", only.c_str());
    return found ? 0 : 1;
}
