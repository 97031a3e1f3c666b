#include "net/NetworkOpponent.h"

#include <utility>

TNetworkOpponent::TNetworkOpponent(const TGameState& game, TOpponentEvents& events, TPeerLink& link,
                                   bool isHost)
    : game(game)
    , events(events)
    , link(link)
    , isHost(isHost) {
    link.SetListener(this);
}

TNetworkOpponent::~TNetworkOpponent() {
    if (connected)
        link.SetListener(nullptr);
}

void TNetworkOpponent::Leave() {
    if (connected)
        link.Close(leClosedByUs, QString());
}

// FLEET: a new fleet; the friend forgets our commitment and any battle it was for.
void TNetworkOpponent::HideFleet() {
    if (!connected)
        return;
    SendNewGame();
}

// FIGHT: commit to the fleet on the board. Pressed again, it first withdraws the last commitment and
// leaves the battle, which starts over with the same fleet once the friend is ready again.
void TNetworkOpponent::FightStarted() {
    if (!connected)
        return;
    if (own || battle != btNone)
        SendNewGame();
    if (!FleetFault(game.PlayerShips).isEmpty()) {
        events.TurnChanged(tsFleetIncomplete);
        return;
    }
    own = TOwnCommitment{game.PlayerShips, FreshNonce()};
    link.Send(TCommit{Commit(own->Fleet, own->Nonce)});
    events.TurnChanged(tsWaitingForOpponent);
    StartBattleIfBothCommitted();
}

void TNetworkOpponent::ShotAt(TCellPoint cell) {
    ourTurn = false;
    shotInFlight = cell;
    link.Send(TShot{cell});
    link.ExpectAnswer();
}

// The game's answer to the friend's shot goes back to the friend; the turn is then ours.
void TNetworkOpponent::ShotAnswered(TCellPoint, bool hit) {
    if (hit)
        ++friendHits;
    link.Send(TAnswer{hit});
    if (friendHits == FleetCells)
        EndBattle();
    else {
        ourTurn = true;
        events.TurnChanged(tsYourTurn);
    }
}

void TNetworkOpponent::Received(const TMessage& message) {
    std::visit([this](const auto& m) { Handle(m); }, message);
}

void TNetworkOpponent::LinkEnded(TLinkEnd why, const QString&) {
    connected = false;
    LeaveBattle();
    switch (why) {
    case leFriendLeft:
        events.TurnChanged(tsOpponentLeft);
        break;
    case leConnectionLost:
        events.TurnChanged(tsConnectionLost);
        break;
    case leProtocolError:
    case leVersionsDiffer:
        events.TurnChanged(tsProtocolError);
        break;
    case leCheated:
    case leClosedByUs:
        break;
    }
    events.OpponentLeft();
}

void TNetworkOpponent::Handle(const TCommit& commit) {
    if (friendCommitment || battle == btFighting || battle == btAwaitingReveal)
        return BrokenRule("a second commitment");
    friendCommitment = commit.Commitment;
    StartBattleIfBothCommitted();
}

void TNetworkOpponent::Handle(const TShot& shot) {
    if (CrossedOurNewGame())
        return;
    if (battle != btFighting || ourTurn || shotInFlight)
        return BrokenRule("a shot out of turn");
    if (friendShots[shot.Cell.X][shot.Cell.Y] != ShotNone)
        return BrokenRule("a second shot at the same cell");
    friendShots[shot.Cell.X][shot.Cell.Y] = ShotFired;
    events.OpponentFired(shot.Cell);
}

void TNetworkOpponent::Handle(const TAnswer& answer) {
    if (CrossedOurNewGame())
        return;
    if (battle != btFighting || !shotInFlight)
        return BrokenRule("an answer to no shot");
    const TCellPoint cell = *std::exchange(shotInFlight, std::nullopt);
    friendAnswers.push_back({cell, answer.Hit});
    if (answer.Hit)
        ++ourHits;
    events.ShotAnswered(cell, answer.Hit);
    if (ourHits == FleetCells)
        EndBattle();
    else
        events.TurnChanged(tsOpponentsTurn);
}

void TNetworkOpponent::Handle(const TReveal& reveal) {
    if (CrossedOurNewGame())
        return;
    if (battle != btAwaitingReveal)
        return BrokenRule("a fleet shown before the end");
    battle = btOver;
    const QString fault = CheckReveal(*friendCommitment, reveal, friendAnswers);
    events.OpponentRevealed(reveal.Fleet, fault.isEmpty());
    events.TurnChanged(fault.isEmpty() ? tsFairGame : tsAnswersFalse);
    if (!fault.isEmpty())
        link.Close(leCheated, fault);
}

// The friend has started a new game: before a battle that withdraws their commitment; during or
// after one it ends the battle for both.
void TNetworkOpponent::Handle(const TNewGame&) {
    friendCommitment.reset();
    if (battle == btNone)
        return;
    LeaveBattle();
    own.reset();
    events.TurnChanged(tsOpponentNewGame);
}

void TNetworkOpponent::Handle(const TBye&) {
    link.Close(leFriendLeft, QString());
}

void TNetworkOpponent::SendNewGame() {
    newGameSent = newGameSent || own || battle != btNone;
    LeaveBattle();
    own.reset();
    link.Send(TNewGame{});
}

// The friend fires, answers and shows its fleet only in a battle; out of one, after our NEWGAME, such a
// message was sent in the battle we left before the friend had heard that we left it.
bool TNetworkOpponent::CrossedOurNewGame() const {
    return newGameSent && battle == btNone;
}

void TNetworkOpponent::LeaveBattle() {
    if (battle == btNone)
        return;
    battle = btNone;
    friendCommitment.reset();
    shotInFlight.reset();
}

// Battles are counted alike on both sides, so both agree who fires first.
void TNetworkOpponent::StartBattleIfBothCommitted() {
    if (!own || !friendCommitment || battle != btNone)
        return;
    battle = btFighting;
    newGameSent = false;
    ++battlesStarted;
    ourTurn = (battlesStarted % 2 == 1) == isHost;
    friendAnswers.clear();
    friendShots = {};
    ourHits = 0;
    friendHits = 0;
    events.TurnChanged(ourTurn ? tsYourTurn : tsOpponentsTurn);
}

// Ten hits on either side: both show their fleets.
void TNetworkOpponent::EndBattle() {
    battle = btAwaitingReveal;
    link.Send(TReveal{own->Fleet, own->Nonce});
    events.TurnChanged(tsWaitingForOpponent);
}

void TNetworkOpponent::BrokenRule(const QString& what) {
    link.Close(leProtocolError, QStringLiteral("Your friend's game sent %1.").arg(what));
}
