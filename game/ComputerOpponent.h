#pragma once

#include "game/Clock.h"
#include "game/GameState.h"
#include "game/Opponent.h"
#include "game/RandomSource.h"
#include "game/Scoreboard.h"

#include <optional>

// The computer as the player's opponent. It hides its fleet in the game's ComputerShips and
// ComputerFleetMap, answers a shot at once, then counts 15 ticks of its clock on the scoreboard and
// fires at a cell its target search picks.
class TComputerOpponent : public TOpponent {
public:
    TComputerOpponent(TGameState& game, TOpponentEvents& events, TClock& clock, TScoreboard& scoreboard);

    void HideFleet() override;
    void FightStarted() override {}
    void ShotAt(TCellPoint cell) override;
    // Its search reads its hits from the game's shot map.
    void ShotAnswered(TCellPoint, bool) override {}

    // One tick of the countdown; its last tick makes the computer's shot.
    void Timer1Timer();

    void PlaceComputerFleet();
    void PlaceComputerShip(int n);
    void MakeCandidate(int L);
    void StoreComputerShip(int n);

    TRandomSource& Random() { return random; }

private:
    TGameState& Game;
    TOpponentEvents& events;
    TClock& clock;
    TScoreboard& scoreboard;
    TRandomSource random;
};

// A fresh cell of the player's grid to fire at, next to one of the computer's hits for the first 100
// attempts and any fresh cell after; none once every cell has been fired at.
std::optional<TCellPoint> PickComputerTarget(const TCellMap& shots, TRandomSource& random);
