/*
 * Supplies the parts of a seeded random test of the game's windows. TEventSource picks the next
 * event from the current state, as one weighted draw or as the head of a queued burst.
 * TEventPlayer delivers it as mouse presses or timer ticks, keeps the random draws the game took
 * meanwhile, and reports which buttons fired. TInvariantChecker takes that report with the new
 * state and compares it with the state kept from its previous check, so it has to be called after
 * each event, in order.
 */
#include "EventFuzzer.h"

#include "FleetChecks.h"
#include "Play.h"

#include "board/Geometry.h"
#include "game/BoardRules.h"

#include <QTest>

#include <algorithm>

namespace {

// A queued press whose cell is chosen when it is delivered: a right-grid cell not fired at yet.
const QPoint AnyFreshRightCell(-1, -1);

TFuzzEvent Event(TFuzzAction action, QPoint position = {}, int ticks = 0) {
    TFuzzEvent event;
    event.Action = action;
    event.Position = position;
    event.Ticks = ticks;
    return event;
}

int CountOnes(const TCellMap& map) {
    return CountCells(map, [](std::int32_t cell) { return cell == CellShip; });
}

int CountHits(const TCellMap& shots) {
    return CountCells(shots, [](std::int32_t shot) { return shot == ShotHit; });
}

bool AllIn(const TCellMap& map, std::int32_t low, std::int32_t high) {
    for (const auto& column : map)
        for (std::int32_t cell : column)
            if (cell < low || cell > high)
                return false;
    return true;
}

} // namespace

QString Describe(const TFuzzEvent& event) {
    switch (event.Action) {
    case TFuzzAction::Press:
        return QStringLiteral("press button %1 at (%2, %3)")
            .arg(int(event.Button))
            .arg(event.Position.x())
            .arg(event.Position.y());
    case TFuzzAction::DoubleClick:
        return QStringLiteral("double-click at (%1, %2)").arg(event.Position.x()).arg(event.Position.y());
    case TFuzzAction::Fleet:
        return QStringLiteral("click FLEET");
    case TFuzzAction::Fight:
        return QStringLiteral("click FIGHT");
    case TFuzzAction::Restart:
        return QStringLiteral("click RESTART");
    case TFuzzAction::Ticks:
        return QStringLiteral("%1 timer ticks").arg(event.Ticks);
    case TFuzzAction::ResultClick:
        return QStringLiteral("press button %1 on the result window at (%2, %3)")
            .arg(int(event.Button))
            .arg(event.Position.x())
            .arg(event.Position.y());
    }
    return {};
}

TEventSource::TEventSource(std::uint64_t seed)
    : random(seed) {}

TFuzzEvent TEventSource::Next(const TGameState& game, bool resultShown) {
    // The one-in-200 roll is made only while the queue is empty, so a burst runs to its end before
    // another event is chosen. Each burst queues several events, so after QueueBurst there is a
    // front to take.
    if (queued.empty() && Below(200) == 0)
        QueueBurst(game);
    if (queued.empty())
        return Single(game, resultShown);
    TFuzzEvent event = queued.front();
    queued.pop_front();
    // The cell is settled now and not when the burst was queued, since shots delivered in between
    // change which cells are fresh. Events queued without a position hold (0, 0) and do not match
    // the marker.
    if (event.Position == AnyFreshRightCell)
        event.Position = FreshRightCell(game);
    return event;
}

TFuzzEvent TEventSource::Single(const TGameState& game, bool resultShown) {
    // The limits are cumulative percentages: 30 to 44 gives the right grid 15 in 100, and 78 to 79
    // gives FIGHT 2 in 100. A roll of 80 to 83 with no result window falls through to timer ticks,
    // raising their share from 16 to 20 in 100.
    const int roll = Below(100);
    TFuzzEvent event;
    if (roll < 30) {
        event = Event(TFuzzAction::Press, CellPosition(PlayerGridLeft, PlayerGridTop, Below(8), Below(8)));
    } else if (roll < 45) {
        event =
            Event(TFuzzAction::Press, CellPosition(ComputerGridLeft, ComputerGridTop, Below(8), Below(8)));
    } else if (roll < 60) {
        event = Event(TFuzzAction::Press, FreshRightCell(game));
    } else if (roll < 70) {
        event = Event(TFuzzAction::Press, AnyPosition());
    } else if (roll < 74) {
        event =
            Event(TFuzzAction::DoubleClick,
                  Below(2) ? AnyPosition() : CellPosition(PlayerGridLeft, PlayerGridTop, Below(8), Below(8)));
    } else if (roll < 76) {
        event = Event(TFuzzAction::Fleet);
    } else if (roll < 78) {
        event = Event(TFuzzAction::Restart);
    } else if (roll < 80) {
        event = Event(TFuzzAction::Fight);
    } else if (roll < 84 && resultShown) {
        event = Event(TFuzzAction::ResultClick, QPoint(Below(275), Below(140)));
    } else {
        event = Event(TFuzzAction::Ticks, {}, Below(3) == 0 ? CountdownTicks : 1 + Below(20));
    }
    event.Button = AnyButton();
    return event;
}

void TEventSource::QueueBurst(const TGameState& game) {
    // Numbers 0 to 63 stand for the left grid's cells, column by column: 19 is column 2, row 3.
    // The shuffle makes the first FleetCells numbers distinct; repeatACell then sends the second
    // press to the same cell as the first.
    const auto placeFleet = [this](bool repeatACell) {
        queued.push_back(Event(TFuzzAction::Fleet));
        std::vector<int> cells(64);
        for (int i = 0; i < 64; ++i)
            cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), random);
        if (repeatACell)
            cells[1] = cells[0];
        for (int i = 0; i < FleetCells; ++i)
            queued.push_back(Event(TFuzzAction::Press,
                                   CellPosition(PlayerGridLeft, PlayerGridTop, cells[i] / 8, cells[i] % 8)));
    };
    const auto fireRounds = [this](int rounds) {
        for (int i = 0; i < rounds; ++i) {
            queued.push_back(Event(TFuzzAction::Press, AnyFreshRightCell));
            queued.push_back(Event(TFuzzAction::Ticks, {}, CountdownTicks));
        }
    };
    switch (Below(4)) {
    case 0: // a whole game to ten hits, and on past them
        placeFleet(Below(4) == 0);
        queued.push_back(Event(TFuzzAction::Fight));
        fireRounds(64);
        break;
    case 1: // ship 1's last cell outside the left grid: the ship stalls
        queued.push_back(Event(TFuzzAction::Fleet));
        queued.push_back(
            Event(TFuzzAction::Press, CellPosition(PlayerGridLeft, PlayerGridTop, Below(8), Below(8))));
        queued.push_back(Event(TFuzzAction::Press, CellPosition(ComputerGridLeft, ComputerGridTop, 3, 3)));
        for (int i = 0; i < 10; ++i)
            queued.push_back(
                Event(TFuzzAction::Press, CellPosition(PlayerGridLeft, PlayerGridTop, Below(8), Below(8))));
        break;
    case 2: // a countdown outlives a clear, then 64 shots leave the computer no fresh cell
        placeFleet(false);
        queued.push_back(Event(TFuzzAction::Fight));
        queued.push_back(Event(TFuzzAction::Press, AnyFreshRightCell));
        queued.push_back(Event(TFuzzAction::Fight));
        queued.push_back(Event(TFuzzAction::Ticks, {}, CountdownTicks));
        fireRounds(65);
        break;
    default: // RESTART or FIGHT while the computer counts down
        // The mode can be read now because a burst is queued only when nothing else is waiting, so
        // no earlier event can change it before delivery.
        if (game.GameMode != gmPlayerTurn)
            queued.push_back(Event(TFuzzAction::Fight));
        queued.push_back(Event(TFuzzAction::Press, AnyFreshRightCell));
        // At least one tick, and at least one short of the full countdown, so the button is
        // pressed midway. The full count queued after it would run out anything left of that
        // countdown.
        queued.push_back(Event(TFuzzAction::Ticks, {}, 1 + Below(CountdownTicks - 1)));
        queued.push_back(Event(Below(2) ? TFuzzAction::Restart : TFuzzAction::Fight));
        queued.push_back(Event(TFuzzAction::Ticks, {}, CountdownTicks));
        break;
    }
}

QPoint TEventSource::AnyPosition() {
    // The picture's visible edges and the grid lines are where off-by-one faults live.
    const int edgeRoll = Below(10);
    // Each axis has its own roll, so about nine points in a hundred have both axes forced to a
    // chosen line, which reaches the corners. 1019 and 766 are the largest values Below(1020) and
    // Below(767) can give.
    const int x = edgeRoll == 0 ? 0 : edgeRoll == 1 ? 1019 : edgeRoll == 2 ? 493 : Below(1020);
    const int yRoll = Below(10);
    const int y = yRoll == 0 ? 0 : yRoll == 1 ? 766 : yRoll == 2 ? 498 : Below(767);
    return {x, y};
}

QPoint TEventSource::CellPosition(int left, int top, int column, int row) {
    return {left + column * CellSize + Below(CellSize), top + row * CellSize + Below(CellSize)};
}

QPoint TEventSource::FreshRightCell(const TGameState& game) {
    std::vector<int> fresh;
    for (int cell = 0; cell < 64; ++cell)
        if (game.PlayerShots[cell / 8][cell % 8] == ShotNone)
            fresh.push_back(cell);
    // With each cell fired at, the press goes to a random used one. This also keeps Below from
    // being called with 0, which would give the distribution an upper bound under its lower one.
    const int cell = fresh.empty() ? Below(64) : fresh[Below(int(fresh.size()))];
    return CellPosition(ComputerGridLeft, ComputerGridTop, cell / 8, cell % 8);
}

Qt::MouseButton TEventSource::AnyButton() {
    const int roll = Below(10);
    return roll < 7 ? Qt::LeftButton : roll < 9 ? Qt::RightButton : Qt::MiddleButton;
}

TEventPlayer::TEventPlayer(std::uint64_t drawSeed)
    : drawRandom(drawSeed) {}

TButtonEffects TEventPlayer::Apply(TGameWindows& windows, TFuzzEvent& event) {
    // Draws left from an earlier delivery must go, or Replay would hand those out first. The
    // recording pointer is set only for the length of Deliver, so the player keeps no pointer to
    // an event that may not outlive the call.
    event.Draws.clear();
    recording = &event.Draws;
    replaying = nullptr;
    const TButtonEffects effects = Deliver(windows, event);
    recording = nullptr;
    return effects;
}

TButtonEffects TEventPlayer::Replay(TGameWindows& windows, const TFuzzEvent& event) {
    replaying = &event.Draws;
    replayPos = 0;
    const TButtonEffects effects = Deliver(windows, event);
    replaying = nullptr;
    return effects;
}

TButtonEffects TEventPlayer::Deliver(TGameWindows& windows, const TFuzzEvent& event) {
    TForm1& form = windows.Form1;
    TButtonEffects effects;
    const auto newGame = [&effects] {
        effects.NewGame = true;
    };
    const QMetaObject::Connection connections[] = {
        QObject::connect(&form.BitBtn1, &QPushButton::clicked, newGame),
        QObject::connect(&form.BitBtn3, &QPushButton::clicked, newGame),
        QObject::connect(&form.BitBtn2, &QPushButton::clicked, [&effects] { effects.Fight = true; })};
    form.Computer.Random().Script([this] {
        // A replayed event can ask for more draws than it recorded, since dropping earlier events
        // changes the state it meets. The extra ones then come from drawRandom and are not
        // recorded, as recording is null during a replay.
        if (replaying && replayPos < replaying->size())
            return (*replaying)[replayPos++];
        const double draw = std::generate_canonical<double, 53>(drawRandom);
        if (recording)
            recording->push_back(draw);
        return draw;
    });
    // A press at a design position goes to whatever control the window shows there, at the factor
    // and offset the window shows its design at, as the platform would deliver it.
    struct TTarget {
        QWidget* Widget;
        QPoint Local;
    };
    // childAt gives null where no child lies, and then the window itself gets the event. The point
    // is mapped into the receiver's own coordinates, which QTest expects.
    const auto target = [](TForm& window, QPoint position) {
        const QPoint shown = ShownAt(window.View(), position);
        QWidget* child = window.childAt(shown);
        QWidget* widget = child ? child : &window;
        return TTarget{widget, widget->mapFrom(&window, shown)};
    };
    switch (event.Action) {
    case TFuzzAction::Press: {
        // Press and release go to the same widget and point, so a left press on an enabled button
        // completes a click and sets effects through the signals.
        const auto [widget, local] = target(form, event.Position);
        QTest::mousePress(widget, event.Button, {}, local);
        QTest::mouseRelease(widget, event.Button, {}, local);
        break;
    }
    case TFuzzAction::DoubleClick: {
        const auto [widget, local] = target(form, event.Position);
        // A real double-click is press, release, double-click, release.
        QTest::mouseClick(widget, Qt::LeftButton, {}, local);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, local);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, local);
        break;
    }
    case TFuzzAction::Fleet:
        QTest::mouseClick(&form.BitBtn1, Qt::LeftButton);
        break;
    case TFuzzAction::Fight:
        QTest::mouseClick(&form.BitBtn2, Qt::LeftButton);
        break;
    case TFuzzAction::Restart:
        QTest::mouseClick(&form.BitBtn3, Qt::LeftButton);
        break;
    // The handler is called directly, so no time has to pass. Enabled is read before each tick: if
    // the fifth of 15 ticks stops the timer, the other ten are dropped.
    case TFuzzAction::Ticks:
        // Ticks arrive only while the timer runs.
        for (int i = 0; i < event.Ticks && form.Timer1.Enabled(); ++i)
            form.Timer1Timer();
        break;
    case TFuzzAction::ResultClick: {
        const auto [widget, local] = target(windows.Form2, event.Position);
        QTest::mouseClick(widget, event.Button, {}, local);
        break;
    }
    }
    // The lambdas refer to the local effects, so a connection kept past the return would write to
    // a dead object at the next click.
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    return effects;
}

// Keeps only the first failure of a Check call, so the order of the checks decides which message
// is reported.
bool TInvariantChecker::Expect(bool holds, const QString& what) {
    ++checks;
    if (!holds && fault.isEmpty())
        fault = what;
    return holds;
}

QString TInvariantChecker::Check(const TGameState& game, TButtonEffects effects) {
    fault.clear();
    Expect(game.GameMode == gmWaiting || game.GameMode == gmPlayerTurn || game.GameMode == gmPlacing,
           QStringLiteral("the mode is one of the three"));
    Expect(AllIn(game.ComputerFleetMap, 0, 1) && AllIn(game.PlayerFleetMap, 0, 1),
           QStringLiteral("fleet maps hold only 0 and 1"));
    Expect(AllIn(game.PlayerShots, 0, 2) && AllIn(game.ComputerShots, 0, 2),
           QStringLiteral("shot maps hold only 0, 1 and 2"));

    const auto checkSide = [&](const TCellMap& shotsBefore, const TCellMap& shots, const TCellMap& fleet,
                               std::int32_t score, const QString& side) {
        const int firedBefore = FiredCells(shotsBefore);
        const int fired = FiredCells(shots);
        // The comparison with the earlier shots applies only when no button cleared them: a drop
        // from 12 shots to 0 is right after RESTART and a fault otherwise.
        if (effects.NewGame || effects.Fight) {
            Expect(fired == 0 && score == 0,
                   side + QStringLiteral(": FLEET, RESTART and FIGHT clear the shots and score"));
        } else {
            // Compared cell by cell, because totals alone would miss a shot that moved from one
            // cell to another.
            bool upward = true;
            for (int c = 0; c < 8; ++c)
                for (int r = 0; r < 8; ++r)
                    upward = upward && shots[c][r] >= shotsBefore[c][r];
            Expect(upward, side + QStringLiteral(": a shot cell only moves 0 -> 1 -> 2 between clears"));
            Expect(fired - firedBefore <= 1, side + QStringLiteral(": at most one new shot per event"));
        }
        // Looked at only when this event added a shot. In each cell a 1 over a ship fails, a 2
        // over a free cell fails, and a 0 passes over either.
        if (fired == firedBefore + 1) {
            bool hitsExact = true;
            for (int c = 0; c < 8; ++c)
                for (int r = 0; r < 8; ++r)
                    hitsExact = hitsExact && (shots[c][r] == ShotHit) ==
                                                 (shots[c][r] >= ShotFired && fleet[c][r] == CellShip);
            Expect(hitsExact, side + QStringLiteral(": once scored, a shot is a hit exactly on a ship cell"));
            Expect(score == CountHits(shots), side + QStringLiteral(": the score counts the hits"));
        }
        // The ship-cell count is the tighter limit when the fleet map holds fewer than FleetCells:
        // with nine ship cells, a score of 10 fails.
        Expect(score >= 0 && score <= CountOnes(fleet) && score <= FleetCells,
               side + QStringLiteral(": the score never exceeds the ship cells it counts against"));
    };
    checkSide(before.PlayerShots, game.PlayerShots, game.ComputerFleetMap, game.PlayerScore, "player");
    checkSide(before.ComputerShots, game.ComputerShots, game.PlayerFleetMap, game.ComputerScore, "computer");

    // With ClickCount at 0 the placement and the computer's fleet go unchecked; a new game must
    // set it to 1, as tested below, which brings them in.
    if (game.ClickCount != 0) {
        Expect(game.ShipNo >= 1 && game.ShipNo <= ShipCount + 1, QStringLiteral("ShipNo stays within 1..5"));
        Expect(game.ClickCount >= 1 && game.ClickCount <= FleetCells + 1,
               QStringLiteral("ClickCount stays within 1..11"));
        Expect(game.CellPos >= 0 && game.CellPos <= game.ClickCount - 1,
               QStringLiteral("CellPos counts only placing presses taken"));
        bool pendingValid = true;
        for (int i = 1; i <= CellSlots; ++i)
            pendingValid = pendingValid &&
                           (game.PendingX[i] == NoCell || (game.PendingX[i] >= 0 && game.PendingX[i] < 8)) &&
                           (game.PendingY[i] == NoCell || (game.PendingY[i] >= 0 && game.PendingY[i] < 8));
        Expect(pendingValid, QStringLiteral("pending cells are inside the grid or empty"));
        // ShipNo one past ShipCount, 5 with four ships, means that each ship is stored. Up to then
        // the map has to be empty, even with three ships stored.
        if (game.ShipNo == ShipCount + 1)
            Expect(game.PlayerFleetMap == BuildFleetMap(game.PlayerShips),
                   QStringLiteral("a placed fleet's map holds exactly its ships' cells"));
        else
            Expect(CountOnes(game.PlayerFleetMap) == 0,
                   QStringLiteral("the player's fleet map stays empty until the fourth ship is stored"));
        const QString fleetFault = FleetFault(game);
        Expect(fleetFault.isEmpty(), QStringLiteral("the computer's fleet: ") + fleetFault);
    }
    // When one event set both flags, they do not tell which button came last, so neither of the
    // next two checks applies.
    if (effects.NewGame && !effects.Fight)
        Expect(game.GameMode == gmPlacing && game.ClickCount == 1 && game.CellPos == 0 && game.ShipNo == 1 &&
                   CountOnes(game.PlayerFleetMap) == 0,
               QStringLiteral("a new game starts placement afresh"));
    if (effects.Fight && !effects.NewGame)
        Expect(game.GameMode == gmPlayerTurn, QStringLiteral("FIGHT hands the board to the player's shots"));
    Expect(game.TickCount >= 0 && game.TickCount < CountdownTicks,
           QStringLiteral("the countdown stays within 0..14"));
    // Saved after the comparisons, and after a failure too, so the next call measures its changes
    // from this event alone.
    before = game;
    return fault;
}
