#pragma once

#include "GameWindows.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

// Every kind of event a player and the platform produce.
enum class TFuzzAction { Press, DoubleClick, Fleet, Fight, Restart, Ticks, ResultClick };

struct TFuzzEvent {
    TFuzzAction Action = TFuzzAction::Press;
    QPoint Position;
    Qt::MouseButton Button = Qt::LeftButton;
    int Ticks = 0;
    // The random draws the game took while handling this event, so that a shortened sequence
    // replays each event with the same fleet and the same computer shots.
    std::vector<double> Draws;
};

// What the buttons did while an event was handled; a press can land on a button too.
struct TButtonEffects {
    bool NewGame = false;
    bool Fight = false;
};

QString Describe(const TFuzzEvent& event);

// Makes a reproducible stream of events from a seed. Most are single events anywhere, weighted
// towards the grids; some are bursts that steer the game into its rare paths: a stalled ship, a
// game played to ten hits, and a countdown left running across a clear followed by 64 shots, which
// leaves the computer with no fresh cell.
class TEventSource {
public:
    explicit TEventSource(std::uint64_t seed);
    TFuzzEvent Next(const TGameState& game, bool resultShown);

private:
    TFuzzEvent Single(const TGameState& game, bool resultShown);
    void QueueBurst(const TGameState& game);
    QPoint AnyPosition();
    QPoint CellPosition(int left, int top, int column, int row);
    QPoint FreshRightCell(const TGameState& game);
    Qt::MouseButton AnyButton();
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    std::mt19937_64 random;
    std::deque<TFuzzEvent> queued;
};

// Applies events to a pair of windows as the platform would deliver them and records the draws
// they take.
class TEventPlayer {
public:
    explicit TEventPlayer(std::uint64_t drawSeed);
    TButtonEffects Apply(TGameWindows& windows, TFuzzEvent& event);
    // Replays a recorded event with its own draws.
    TButtonEffects Replay(TGameWindows& windows, const TFuzzEvent& event);

private:
    TButtonEffects Deliver(TGameWindows& windows, const TFuzzEvent& event);
    std::mt19937_64 drawRandom;
    std::vector<double>* recording = nullptr;
    const std::vector<double>* replaying = nullptr;
    std::size_t replayPos = 0;
};

// Checks the game's state after each event against the rules the game promises.
class TInvariantChecker {
public:
    // Returns an empty string when every invariant holds.
    QString Check(const TGameState& game, TButtonEffects effects);
    std::int64_t ChecksMade() const { return checks; }

private:
    bool Expect(bool holds, const QString& what);

    TGameState before{};
    QString fault;
    std::int64_t checks = 0;
};
