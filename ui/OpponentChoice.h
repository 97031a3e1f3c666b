#pragma once

#include "game/ComputerOpponent.h"
#include "net/NetworkOpponent.h"

#include <functional>

// The opponent of each new game: the friend while one is connected, the computer otherwise. Once a
// friend's link has ended, the next FLEET plays the computer again.
class TOpponentChoice : public TOpponent {
public:
    explicit TOpponentChoice(TComputerOpponent& computer)
        : computer(computer)
        , current(&computer) {}

    // A friend plays from now on; the computer's countdown is stopped by the caller.
    void PlayFriend(TNetworkOpponent& networkFriend) {
        friendOpponent = &networkFriend;
        Choose(friendOpponent);
    }
    bool AgainstFriend() const { return current == friendOpponent; }
    // Told each time another opponent is chosen, so that what is said of it can follow.
    std::function<void()> OnChosen;

    void HideFleet() override {
        Choose(friendOpponent && friendOpponent->Connected() ? static_cast<TOpponent*>(friendOpponent)
                                                             : &computer);
        current->HideFleet();
    }
    void FightStarted() override { current->FightStarted(); }
    void ShotAt(TCellPoint cell) override { current->ShotAt(cell); }
    void ShotAnswered(TCellPoint cell, bool hit) override { current->ShotAnswered(cell, hit); }

private:
    void Choose(TOpponent* opponent) {
        const bool changed = opponent != current;
        current = opponent;
        if (changed && OnChosen)
            OnChosen();
    }

    TComputerOpponent& computer;
    TNetworkOpponent* friendOpponent = nullptr;
    TOpponent* current;
};
