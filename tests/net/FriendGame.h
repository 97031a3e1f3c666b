#pragma once

#include "GameDoubles.h"
#include "game/ComputerOpponent.h"
#include "net/NetworkOpponent.h"

#include <random>

// What Label1 says of the turn in a game against a friend.
const QString YourTurn = QStringLiteral("Your turn");
const QString FriendsTurn = QStringLiteral("Your friend's turn");
const QString FairGame = QStringLiteral("Both fleets checked: a fair game");
const QString FriendStartedAnew = QStringLiteral("Your friend started a new game: press FLEET");

// One of two games that play each other over a link, with no window: the player's fleet and shots are
// the computer's choices, from a seeded generator, pressed on the board as a player would.
struct TFriendSide {
    TFriendSide(TPeerLink& link, bool isHost, std::uint32_t seed)
        : Friend(Game.State(), Game, link, isHost)
        , generator(seed) {
        random.Script([this] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); });
    }

    const TGameState& State() const { return Game.State(); }
    QString Turn() const { return Scoreboard.Label("turn"); }
    QString Result() const { return Scoreboard.Label("result"); }

    // FLEET, then the ten cells of a fleet the computer would hide, ship by ship.
    void PlaceFleet() {
        TGameState scratch{};
        TManualClock clock;
        TRecordingScoreboard unused;
        TComputerOpponent placer(scratch, Game, clock, unused);
        placer.Random().Script([this] { return random.Draw(); });
        placer.HideFleet();
        Scoreboard.Labels.clear();
        Game.BitBtn1Click();
        for (const TShip& ship : scratch.ComputerShips)
            for (int i = 0; i < ship.Length; ++i)
                PressCell(Game, gsPlayer, CellName(ship.CellX[i], ship.CellY[i]));
    }
    // A press on the cell the computer's search picks, where the player may fire.
    bool FireIfMyTurn() {
        if (State().GameMode != gmPlayerTurn)
            return false;
        const std::optional<TCellPoint> target = PickComputerTarget(State().PlayerShots, random);
        PressCell(Game, gsComputer, CellName(target->X, target->Y));
        return true;
    }

    TRecordingPainter Painter;
    TRecordingScoreboard Scoreboard;
    TGame Game{Painter, Scoreboard, Friend};
    TNetworkOpponent Friend;

private:
    std::mt19937 generator;
    TRandomSource random;
};
