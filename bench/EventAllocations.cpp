#include "bench/EventAllocations.h"

#include "bench/AllocationCounter.h"
#include "bench/QuietAboutRaise.h"
#include "board/Geometry.h"
#include "board/PicturePoint.h"
#include "tests/GameWindows.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int RunsPerEvent = 3;

// A mouse button event made before counting starts, so that only its delivery is counted.
std::unique_ptr<QMouseEvent> MouseEvent(QEvent::Type type, QWidget& target, QPoint position) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    return std::make_unique<QMouseEvent>(type, position, target.mapToGlobal(position), Qt::LeftButton, held,
                                         Qt::NoModifier);
}

QPoint LeftCell(int column, int row) {
    return PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, column, row));
}

QPoint RightCell(int column, int row) {
    return PicturePoint(CellCentre(ComputerGridLeft, ComputerGridTop, column, row));
}

void Deliver(QWidget& target, QEvent& event) {
    QCoreApplication::sendEvent(&target, &event);
}

// A press and release on a control, as a click reaches it.
void Click(QWidget& target, QPoint position) {
    Deliver(target, *MouseEvent(QEvent::MouseButtonPress, target, position));
    Deliver(target, *MouseEvent(QEvent::MouseButtonRelease, target, position));
}

// Lets the posted events and paints of the last event through, outside any count.
void Settle(TGameWindows& windows) {
    windows.Form1.Timer1.SetEnabled(false);
    QCoreApplication::processEvents();
}

// The fleet's ships along rows 0, 2, 4 and 6 of the left grid.
void PlaceFleet(TGameWindows& windows) {
    for (int ship = 1; ship <= ShipCount; ++ship)
        for (int cell = 0; cell < ShipLengths[ship]; ++cell)
            Click(windows.Form1.Image1, LeftCell(cell, 2 * (ship - 1)));
}

void RunCountdown(TGameWindows& windows) {
    for (int tick = 0; tick < CountdownTicks; ++tick)
        windows.Form1.Timer1Timer();
}

// A whole game: the fleet placed, every cell of the right grid fired at with the computer's reply
// after each, both result texts shown and the result window hidden again by a click.
void WarmUpGame(TGameWindows& windows) {
    windows.Form1.BitBtn1Click();
    PlaceFleet(windows);
    windows.Form1.BitBtn2Click();
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row) {
            Click(windows.Form1.Image1, RightCell(column, row));
            RunCountdown(windows);
            if (windows.Form2.isVisible())
                Click(windows.Form2.Image1, QPoint(10, 10));
            Settle(windows);
        }
}

// The first fresh cell of the right grid that holds a ship, or that holds none.
QPoint FreshRightCell(TGameWindows& windows, bool ship) {
    const TGameState& game = windows.Game();
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (game.PlayerShots[column][row] == ShotNone &&
                (game.ComputerFleetMap[column][row] == CellShip) == ship)
                return RightCell(column, row);
    return {};
}

// Every ship cell of the computer's fleet hit but the last, which `target` is then set to.
void OneHitFromWinning(TGameWindows& windows, QPoint& target) {
    windows.Form1.BitBtn1Click();
    PlaceFleet(windows);
    windows.Form1.BitBtn2Click();
    TGameState& game = windows.Game();
    int left = FleetCells;
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (game.ComputerFleetMap[column][row] == CellShip && --left > 0)
                game.PlayerShots[column][row] = ShotHit;
    game.PlayerScore = FleetCells - 1;
    target = FreshRightCell(windows, true);
}

struct TAllocationCase {
    const char* Name;
    std::function<void(TGameWindows&)> Prepare;
    std::function<void(TGameWindows&)> Event;
    // A handler of the game's, which must not allocate; a repaint is only reported, since every
    // paint event opens painters on the window as the toolkit has it.
    bool Handler = true;
};

// The countdown's tick number `tick`; the last one makes the computer's shot.
TAllocationCase CountdownTick(const char* name, int tick) {
    return {name,
            [tick](TGameWindows& w) {
                w.Game().GameMode = gmWaiting;
                w.Game().TickCount = tick - 1;
            },
            [](TGameWindows& w) {
                w.Form1.Timer1Timer();
            }};
}

// A key on the board, made before counting starts.
std::unique_ptr<QKeyEvent> KeyEvent(Qt::Key key) {
    return std::make_unique<QKeyEvent>(QEvent::KeyPress, key, Qt::NoModifier);
}

// Puts the keyboard's cursor on a cell of its grid, from the grid's top-left cell.
void MoveCursor(TGameWindows& windows, int column, int row) {
    const auto key = [&windows](Qt::Key pressed) {
        Deliver(windows.Form1.Image1, *KeyEvent(pressed));
    };
    for (int step = 0; step < GridCells; ++step)
        key(Qt::Key_Up);
    key(Qt::Key_Home);
    for (int step = 0; step < column; ++step)
        key(Qt::Key_Right);
    for (int step = 0; step < row; ++step)
        key(Qt::Key_Down);
}

// The first fresh cell of the right grid as a column and row, for the cursor.
QPoint FreshCell(TGameWindows& windows, bool ship) {
    const QPoint centre = FreshRightCell(windows, ship);
    return {PixelToCell(centre.x(), ComputerGridLeft), PixelToCell(centre.y(), ComputerGridTop)};
}

std::vector<TAllocationCase> Cases(std::unique_ptr<QMouseEvent>& press, std::unique_ptr<QMouseEvent>& release,
                                   std::unique_ptr<QKeyEvent>& key) {
    const auto deliverKey = [&key](TGameWindows& w) {
        Deliver(w.Form1.Image1, *key);
    };
    const auto pressOn = [&press](QWidget& target, QPoint position) {
        press = MouseEvent(QEvent::MouseButtonPress, target, position);
    };
    const auto deliverPress = [&press](TGameWindows& w) {
        Deliver(w.Form1.Image1, *press);
    };
    return {
        {"new game (FLEET)", [](TGameWindows&) {},
         [](TGameWindows& w) {
             w.Form1.BitBtn1Click();
         }},
        {"placing click",
         [pressOn](TGameWindows& w) {
             w.Form1.BitBtn1Click();
             pressOn(w.Form1.Image1, LeftCell(0, 0));
         },
         deliverPress},
        {"ship-completing click",
         [pressOn](TGameWindows& w) {
             w.Form1.BitBtn1Click();
             Click(w.Form1.Image1, LeftCell(0, 0));
             pressOn(w.Form1.Image1, LeftCell(1, 0));
         },
         deliverPress},
        {"placing key",
         [&key](TGameWindows& w) {
             w.Form1.BitBtn1.click();
             MoveCursor(w, 1, 0);
             key = KeyEvent(Qt::Key_Space);
         },
         deliverKey},
        {"cursor key",
         [&key](TGameWindows& w) {
             MoveCursor(w, 3, 3);
             key = KeyEvent(Qt::Key_Right);
         },
         deliverKey},
        {"FIGHT", [](TGameWindows&) {},
         [](TGameWindows& w) {
             w.Form1.BitBtn2Click();
         }},
        {"firing click (splash)",
         [pressOn](TGameWindows& w) {
             w.Game().GameMode = gmPlayerTurn;
             pressOn(w.Form1.Image1, FreshRightCell(w, false));
         },
         deliverPress},
        {"firing click (hit)",
         [pressOn](TGameWindows& w) {
             w.Game().GameMode = gmPlayerTurn;
             pressOn(w.Form1.Image1, FreshRightCell(w, true));
         },
         deliverPress},
        {"firing key (hit)",
         [&key](TGameWindows& w) {
             w.Form1.BitBtn2.click();
             const QPoint cell = FreshCell(w, true);
             MoveCursor(w, cell.x(), cell.y());
             key = KeyEvent(Qt::Key_Space);
         },
         deliverKey},
        CountdownTick("countdown tick 2", 2),
        CountdownTick("countdown tick 7", 7),
        CountdownTick("computer turn (tick 15)", CountdownTicks),
        {"winning shot: result window shown",
         [pressOn](TGameWindows& w) {
             QPoint target;
             OneHitFromWinning(w, target);
             pressOn(w.Form1.Image1, target);
         },
         deliverPress},
        {"click hides the result window",
         [&press, &release](TGameWindows& w) {
             w.Form2.Announce(rsYouWin);
             QCoreApplication::processEvents();
             press = MouseEvent(QEvent::MouseButtonPress, w.Form2.Image1, QPoint(10, 10));
             release = MouseEvent(QEvent::MouseButtonRelease, w.Form2.Image1, QPoint(10, 10));
         },
         [&press, &release](TGameWindows& w) {
             Deliver(w.Form2.Image1, *press);
             Deliver(w.Form2.Image1, *release);
         }},
        {"repaint picture", [](TGameWindows&) {}, [](TGameWindows& w) { w.Form1.Image1.repaint(); }, false},
    };
}

int ThreadCount() {
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

std::string Joined(const std::map<std::string, long long>& counts) {
    std::string text;
    for (const auto& [call, count] : counts)
        text += (text.empty() ? "" : ", ") + call + " " + std::to_string(count);
    return text;
}

} // namespace

int CountEventAllocations(TGameWindows& windows) {
    if (!AllocationCounter::Available()) {
        std::fprintf(stderr, "allocations are not counted in a sanitizer build\n");
        return 2;
    }
    // A text made here must count as the program's own, or a pass would say nothing.
    AllocationCounter::Start();
    const QString probe = QString::number(CountdownTicks);
    if (AllocationCounter::Stop().GameCalls == 0) {
        std::fprintf(stderr, "the counter did not see the program's own allocation\n");
        return 2;
    }
    QuietAboutRaise();
    windows.Form1.show();
    QCoreApplication::processEvents();
    WarmUpGame(windows);

    std::unique_ptr<QMouseEvent> press;
    std::unique_ptr<QMouseEvent> release;
    std::unique_ptr<QKeyEvent> key;
    bool gameAllocated = false;
    std::printf("Allocations per event after a warm-up game, the largest of %d runs: calls / bytes\n",
                RunsPerEvent);
    std::printf("%-36s %14s %18s %16s  %s\n", "event", "game's own", "toolkit internal", "other threads",
                "toolkit internal by the call that made them");
    const int threadsBefore = ThreadCount();
    for (const TAllocationCase& event : Cases(press, release, key)) {
        AllocationCounter::TTally largest;
        for (int run = 0; run < RunsPerEvent; ++run) {
            event.Prepare(windows);
            QCoreApplication::processEvents();
            AllocationCounter::Start();
            event.Event(windows);
            const AllocationCounter::TTally tally = AllocationCounter::Stop();
            Settle(windows);
            if (tally.GameCalls + tally.ToolkitCalls + tally.OtherThreadCalls >=
                largest.GameCalls + largest.ToolkitCalls + largest.OtherThreadCalls)
                largest = tally;
            if (event.Handler && tally.GameCalls > 0) {
                gameAllocated = true;
                std::printf("  %s, run %d: the game's own code allocated: %s\n", event.Name, run + 1,
                            Joined(tally.GameByCall).c_str());
            }
        }
        std::printf("%-36s %6lld / %-7lld %7lld / %-9lld %6lld / %-8lld  %s\n", event.Name, largest.GameCalls,
                    largest.GameBytes, largest.ToolkitCalls, largest.ToolkitBytes, largest.OtherThreadCalls,
                    largest.OtherThreadBytes, Joined(largest.ToolkitByCall).c_str());
    }
    std::printf("threads in the process: %d before these events, %d after them\n", threadsBefore,
                ThreadCount());
    std::printf(gameAllocated ? "FAIL: the game's own code allocated during play\n"
                              : "PASS: the game's own code allocated nothing during play\n");
    return gameAllocated ? 1 : 0;
}
