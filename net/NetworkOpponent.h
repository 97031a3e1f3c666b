#pragma once

#include "game/GameState.h"
#include "game/Opponent.h"
#include "net/FairPlay.h"
#include "net/PeerLink.h"

#include <optional>
#include <vector>

// A friend over the network as the player's opponent. Both place a fleet; FIGHT sends this side's
// commitment, and the battle starts once both sides have sent theirs for the same game. The host fires
// first in odd-numbered games, the friend in even ones; turns then alternate strictly. At the tenth
// hit on either side both show their fleets, and each checks the other's against its commitment and
// answers. FLEET (a new fleet) and FIGHT pressed again (the same fleet) leave the game, when there is
// a commitment or a battle to leave, and tell the friend with NEWGAME and the next game's number; a
// friend's NEWGAME ends our battle and commitment too, and the player starts the next with FLEET.
// What the friend sent for the old game before our NEWGAME reached it is dropped; anything else the
// friend sends out of turn or out of order closes the link.
class TNetworkOpponent : public TOpponent, public TLinkListener {
public:
    TNetworkOpponent(const TGameState& game, TOpponentEvents& events, TPeerLink& link, bool isHost);
    ~TNetworkOpponent();
    TNetworkOpponent(const TNetworkOpponent&) = delete;
    TNetworkOpponent& operator=(const TNetworkOpponent&) = delete;

    void HideFleet() override;
    void FightStarted() override;
    void ShotAt(TCellPoint cell) override;
    void ShotAnswered(TCellPoint cell, bool hit) override;

    void Received(const TMessage& message) override;
    void LinkEnded(TLinkEnd why, const QString& detail) override;

    // Whether the friend is still there to play with.
    bool Connected() const { return connected; }
    // The player leaves: the friend is told, and the link closes.
    void Leave();

private:
    enum TBattle { btNone, btFighting, btAwaitingReveal, btOver };

    struct TOwnCommitment {
        TShips Fleet;
        TNonce Nonce;
    };

    void Handle(const TCommit& commit);
    void Handle(const TShot& shot);
    void Handle(const TAnswer& answer);
    void Handle(const TReveal& reveal);
    void Handle(const TNewGame&);
    void Handle(const TBye&);
    void Handle(const TPing&) {}
    void Handle(const TPong&) {}
    template <typename TOther> void Handle(const TOther&) {
        BrokenRule("a message that belongs to the handshake");
    }

    void LeaveGame();
    bool CrossedOurNewGame() const;
    void LeaveBattle();
    void StartBattleIfBothCommitted();
    void EndBattle();
    void BrokenRule(const QString& what);

    const TGameState& game;
    TOpponentEvents& events;
    TPeerLink& link;
    const bool isHost;
    bool connected = true;

    std::optional<TOwnCommitment> own;
    std::optional<TDigest> friendCommitment;
    TBattle battle = btNone;
    TGameNumber gameNumber = 1;
    bool ourTurn = false;
    // We left a game with NEWGAME, and no battle has started since.
    bool newGameSent = false;
    std::optional<TCellPoint> shotInFlight;
    std::vector<TGivenAnswer> friendAnswers;
    TCellMap friendShots{};
    std::int32_t ourHits = 0;
    std::int32_t friendHits = 0;
};
