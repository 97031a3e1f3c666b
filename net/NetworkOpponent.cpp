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
    if (connected)
        LeaveGame();
}

// FIGHT: commit to the fleet on the board. Pressed again, it first withdraws the last commitment and
// leaves the battle, which starts over with the same fleet once the friend is ready again.
void TNetworkOpponent::FightStarted() {
    if (!connected)
        return;
    LeaveGame();
    if (!FleetFault(game.PlayerShips).isEmpty()) {
        events.TurnChanged(tsFleetIncomplete);
        return;
    }
    own = TOwnCommitment{game.PlayerShips, FreshNonce()};
    link.Send(TCommit{gameNumber, Commit(own->Fleet, own->Nonce)});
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

// A commitment to a game we have left was made before the friend read our NEWGAME, and the friend
// withdraws it on reading it.
void TNetworkOpponent::Handle(const TCommit& commit) {
    if (commit.Game < gameNumber)
        return;
    if (commit.Game > gameNumber)
        return BrokenRule("a commitment to a game not yet started");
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

// The friend has left the game: their commitment is withdrawn, and so is ours with any battle, which
// the friend has left or, having committed before our commitment arrived, drops. A NEWGAME to the
// game we are in crossed our own.
void TNetworkOpponent::Handle(const TNewGame& newGame) {
    if (newGame.Game <= gameNumber)
        return;
    if (newGame.Game != gameNumber + 1)
        return BrokenRule("a new game out of sequence");
    gameNumber = newGame.Game;
    friendCommitment.reset();
    if (!own && battle == btNone)
        return;
    LeaveBattle();
    own.reset();
    events.TurnChanged(tsOpponentNewGame);
}

void TNetworkOpponent::Handle(const TBye&) {
    link.Close(leFriendLeft, QString());
}

// A commitment or a battle to leave: the next game starts, and the friend hears its number.
void TNetworkOpponent::LeaveGame() {
    if (!own && battle == btNone)
        return;
    newGameSent = true;
    LeaveBattle();
    own.reset();
    friendCommitment.reset();
    link.Send(TNewGame{++gameNumber});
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

// Both sides start a battle in the same game, so both agree who fires first.
void TNetworkOpponent::StartBattleIfBothCommitted() {
    if (!own || !friendCommitment || battle != btNone)
        return;
    battle = btFighting;
    newGameSent = false;
    ourTurn = (gameNumber % 2 == 1) == isHost;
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
