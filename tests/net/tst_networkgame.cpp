#include "FriendGame.h"
#include "LoopbackFriends.h"
#include "MemoryLink.h"
#include "TestMain.h"

#include <QTest>

#include <algorithm>

// Two games that play each other through the friend as an opponent: over a TCP socket on the loopback
// address as two programs do, and over a connection in memory where a test sets the order in which
// messages cross.

namespace {

const QString AnswersFalse = QStringLiteral("Your friend's answers did not match their fleet");

// A fleet's ships and their cells in order, as they cross the network: the reveal's line.
QByteArray ShipCells(const TShips& fleet) {
    return FormatMessage(TReveal{fleet, {}});
}

// A shot is at most one per cell on each side, so a battle ends within this many turns.
constexpr int MostTurns = 2 * GridCells * GridCells;

struct TTwoGames {
    TMemoryLinkPair Link;
    TFriendSide Host{Link.Host, true, 1};
    TFriendSide Joiner{Link.Joiner, false, 2};

    TTwoGames() = default;
    TTwoGames(std::uint32_t hostSeed, std::uint32_t joinerSeed)
        : Host(Link.Host, true, hostSeed)
        , Joiner(Link.Joiner, false, joinerSeed) {}

    // Both place a fleet and press FIGHT.
    void StartBattle() {
        for (TFriendSide* side : {&Host, &Joiner}) {
            side->PlaceFleet();
            Link.Deliver();
        }
        for (TFriendSide* side : {&Host, &Joiner}) {
            side->Game.BitBtn2Click();
            Link.Deliver();
        }
    }
    // Whoever may fire does, until neither may: the battle has ended or the link has.
    int PlayOut() {
        int turns = 0;
        while (turns < MostTurns && (Host.FireIfMyTurn() || Joiner.FireIfMyTurn())) {
            Link.Deliver();
            ++turns;
        }
        return turns;
    }
    // Delivers the next message on its way, the host's first; false when none is.
    bool DeliverNext() {
        const bool fromHost = !Link.Host.Outgoing.empty();
        if (!fromHost && Link.Joiner.Outgoing.empty())
            return false;
        TMemoryLinkPair::DeliverOne(fromHost ? Link.Host : Link.Joiner, fromHost ? Link.Joiner : Link.Host);
        return true;
    }
    // The first game, one message or shot at a time with `first` pressing FIGHT first, until the other
    // side has sent a message of the kind given, which is still on its way.
    bool PlayUntilOnItsWay(TFriendSide& first, const TMessage& kind) {
        TFriendSide& second = &first == &Host ? Joiner : Host;
        const std::deque<TMessage>& sent = (&first == &Host ? Link.Joiner : Link.Host).Outgoing;
        const auto onItsWay = [&] {
            return std::any_of(sent.begin(), sent.end(),
                               [&](const TMessage& message) { return message.index() == kind.index(); });
        };
        first.PlaceFleet();
        second.PlaceFleet();
        Link.Deliver();
        first.Game.BitBtn2Click();
        Link.Deliver();
        second.Game.BitBtn2Click();
        for (int step = 0; step < 4 * MostTurns && !onItsWay(); ++step)
            if (!DeliverNext() && !Host.FireIfMyTurn() && !Joiner.FireIfMyTurn())
                return false;
        return onItsWay();
    }
};

} // namespace

Q_DECLARE_METATYPE(TMessage)

class TNetworkGameTest : public QObject {
    Q_OBJECT

private slots:
    void ManyWholeGamesEndAlikeOnBothSides();
    void BattleWaitsForBothCommitments();
    void LyingFriendIsCaughtAtTheEnd();
    void FriendWhoLeavesOrGoesSilent_data();
    void FriendWhoLeavesOrGoesSilent();
    void MessageOutOfOrderClosesTheLink_data();
    void MessageOutOfOrderClosesTheLink();
    void BattleMessageCrossingNewGameIsDropped_data();
    void BattleMessageCrossingNewGameIsDropped();
};

// Game after game with the same friend over a TCP socket: the host fires first in odd games, the
// joiner in even ones; one side wins and the other loses, and each sees the other's fleet as it was
// placed.
void TNetworkGameTest::ManyWholeGamesEndAlikeOnBothSides() {
    TLoopbackGames games;
    QVERIFY(games.Meet(11, 12));
    TFriendSide& host = *games.Host;
    TFriendSide& joiner = *games.Joiner;
    for (int game = 1; game <= 40; ++game) {
        QVERIFY(games.StartBattle(game > 1));
        const bool hostFirst = game % 2 == 1;
        QCOMPARE(host.Turn(), hostFirst ? YourTurn : FriendsTurn);
        QCOMPARE(joiner.Turn(), hostFirst ? FriendsTurn : YourTurn);
        for (int turn = 0; TFriendSide* shooter = games.NextShooter(); ++turn) {
            QVERIFY(turn < MostTurns);
            shooter->FireIfMyTurn();
        }
        for (TFriendSide* side : {&host, &joiner}) {
            QCOMPARE(side->Turn(), FairGame);
            QCOMPARE(side->State().GameMode, gmWaiting);
        }
        const bool hostWon = host.Result() == QLatin1String("you win");
        QCOMPARE(host.Result(), hostWon ? "you win" : "game over");
        QCOMPARE(joiner.Result(), hostWon ? "game over" : "you win");
        QCOMPARE(host.State().PlayerScore, hostWon ? FleetCells : joiner.State().ComputerScore);
        QCOMPARE(joiner.State().PlayerScore, hostWon ? host.State().ComputerScore : FleetCells);
        QCOMPARE(ShipCells(host.State().ComputerShips), ShipCells(joiner.State().PlayerShips));
        QCOMPARE(ShipCells(joiner.State().ComputerShips), ShipCells(host.State().PlayerShips));
        QCOMPARE(host.State().PlayerShots, joiner.State().ComputerShots);
        QVERIFY(host.Friend.Connected() && joiner.Friend.Connected());
    }
}

// The first to press FIGHT waits for the friend, and cannot fire until the battle starts.
void TNetworkGameTest::BattleWaitsForBothCommitments() {
    TTwoGames games;
    games.Host.PlaceFleet();
    games.Joiner.PlaceFleet();
    games.Link.Deliver();
    games.Host.Game.BitBtn2Click();
    games.Link.Deliver();
    QCOMPARE(games.Host.Turn(), QStringLiteral("Waiting for your friend"));
    QVERIFY(!games.Host.FireIfMyTurn());
    QCOMPARE(games.Joiner.Turn(), QStringLiteral("(none)"));
    games.Joiner.Game.BitBtn2Click();
    games.Link.Deliver();
    QCOMPARE(games.Host.Turn(), YourTurn);
    QCOMPARE(games.Joiner.Turn(), FriendsTurn);
    QVERIFY(!games.Joiner.FireIfMyTurn());
    QVERIFY(games.Host.FireIfMyTurn());
    games.Link.Deliver();
    QCOMPARE(games.Host.Turn(), FriendsTurn);
    QCOMPARE(games.Joiner.Turn(), YourTurn);
    QCOMPARE(games.Link.Host.AnswersExpected, 1);
}

// The liar's game answers every shot "splash", whatever its fleet: the honest side sees the lie when
// the fleets are shown, is told so, sees the fleet that was hidden, and the link closes.
void TNetworkGameTest::LyingFriendIsCaughtAtTheEnd() {
    TTwoGames games(21, 22);
    games.StartBattle();
    games.Joiner.Game.State().PlayerFleetMap = {};
    games.PlayOut();
    QCOMPARE(games.Host.Turn(), AnswersFalse);
    QCOMPARE(games.Host.Result(), QStringLiteral("answers false"));
    QCOMPARE(games.Host.State().ComputerShips, games.Joiner.State().PlayerShips);
    const QString view = games.Host.Painter.View(gsComputer);
    for (const TShip& ship : games.Joiner.State().PlayerShips)
        for (int i = 0; i < ship.Length; ++i) {
            const bool fired = games.Host.State().PlayerShots[ship.CellX[i]][ship.CellY[i]] != ShotNone;
            QCOMPARE(view[ship.CellY[i] * (GridCells + 1) + ship.CellX[i]],
                     fired ? QChar('o') : QChar('0' + ship.Length));
        }
    QCOMPARE(games.Link.Host.Ended, std::optional(leCheated));
    QVERIFY(games.Link.Host.Detail.startsWith("your friend answered splash at "));
    QCOMPARE(games.Joiner.Result(), QStringLiteral("you win"));
    QCOMPARE(games.Joiner.Turn(), QStringLiteral("Your friend left"));
}

void TNetworkGameTest::FriendWhoLeavesOrGoesSilent_data() {
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("hostSees");
    QTest::newRow("left") << false << "Your friend left";
    QTest::newRow("cable pulled") << true << "Connection lost";
}

// Mid-battle the friend leaves or falls silent: the game says so and takes no more shots.
void TNetworkGameTest::FriendWhoLeavesOrGoesSilent() {
    QFETCH(bool, cut);
    QFETCH(QString, hostSees);
    TTwoGames games;
    games.StartBattle();
    for (int turn = 0; turn < 6; ++turn) {
        QVERIFY(games.Host.FireIfMyTurn() || games.Joiner.FireIfMyTurn());
        games.Link.Deliver();
    }
    if (cut)
        games.Link.Cut();
    else
        games.Joiner.Friend.Leave();
    games.Link.Deliver();
    QCOMPARE(games.Host.Turn(), hostSees);
    QVERIFY(!games.Host.Friend.Connected());
    QVERIFY(!games.Host.FireIfMyTurn());
    QCOMPARE(games.Host.State().GameMode, gmWaiting);
}

void TNetworkGameTest::MessageOutOfOrderClosesTheLink_data() {
    QTest::addColumn<bool>("inBattle");
    QTest::addColumn<TMessage>("message");
    QTest::newRow("a shot before the battle") << false << TMessage(TShot{{2, 3}});
    QTest::newRow("an answer to no shot") << true << TMessage(TAnswer{true});
    QTest::newRow("a fleet shown before the end") << true << TMessage(TReveal{});
    QTest::newRow("a second commitment") << true << TMessage(TCommit{1, {}});
    QTest::newRow("a commitment to a game not yet started") << false << TMessage(TCommit{2, {}});
    QTest::newRow("a new game out of sequence") << true << TMessage(TNewGame{3});
    QTest::newRow("a hello after the handshake") << false << TMessage(THello{ProtocolVersion, "Ann"});
    QTest::newRow("a shot out of turn") << true << TMessage(TShot{{2, 3}});
}

// The host fires first, so during the battle a shot from the joiner is out of turn.
void TNetworkGameTest::MessageOutOfOrderClosesTheLink() {
    QFETCH(bool, inBattle);
    QFETCH(TMessage, message);
    TTwoGames games;
    if (inBattle)
        games.StartBattle();
    games.Link.Host.Receive(message);
    QCOMPARE(games.Link.Host.Ended, std::optional(leProtocolError));
    QVERIFY(games.Link.Host.Detail.startsWith("Your friend's game sent "));
    QCOMPARE(games.Host.Turn(), QStringLiteral("Connection closed: your friend's game sent something wrong"));
    games.Link.Deliver();
    QCOMPARE(games.Joiner.Turn(), QStringLiteral("Your friend left"));
}

void TNetworkGameTest::BattleMessageCrossingNewGameIsDropped_data() {
    QTest::addColumn<bool>("byHost");
    QTest::addColumn<bool>("fightAgain");
    QTest::addColumn<TMessage>("crossing");
    for (const bool byHost : {true, false}) {
        const char* who = byHost ? "host" : "joiner";
        QTest::addRow("%s: a commitment after FLEET", who) << byHost << false << TMessage(TCommit{});
        QTest::addRow("%s: a commitment after FIGHT again", who) << byHost << true << TMessage(TCommit{});
        QTest::addRow("%s: a shot after FLEET", who) << byHost << false << TMessage(TShot{});
        QTest::addRow("%s: an answer after FLEET", who) << byHost << false << TMessage(TAnswer{});
        QTest::addRow("%s: a fleet shown after FLEET", who) << byHost << false << TMessage(TReveal{});
        QTest::addRow("%s: a shot after FIGHT again", who) << byHost << true << TMessage(TShot{});
    }
}

// In the first game one side starts anew while a message the friend sent for that game is on its way;
// a commitment on its way is the friend's, made once this side had committed. The message arrives
// after the side has left the game and is dropped: the link stays open, the side waiting for the next
// battle waits on, the friend is asked to start anew, and the next battle, in which the joiner fires
// first, plays out fairly.
void TNetworkGameTest::BattleMessageCrossingNewGameIsDropped() {
    QFETCH(bool, byHost);
    QFETCH(bool, fightAgain);
    QFETCH(TMessage, crossing);
    TTwoGames games(31, 32);
    TFriendSide& side = byHost ? games.Host : games.Joiner;
    TFriendSide& other = byHost ? games.Joiner : games.Host;
    QVERIFY(games.PlayUntilOnItsWay(side, crossing));
    if (fightAgain)
        side.Game.BitBtn2Click();
    else
        side.PlaceFleet();
    const QString waiting = side.Turn();
    games.Link.Deliver();
    QVERIFY(games.Link.Host.Open && games.Link.Joiner.Open);
    QCOMPARE(side.Turn(), waiting);
    QCOMPARE(FiredCells(side.State().ComputerShots), 0);
    QCOMPARE(other.Turn(), FriendStartedAnew);

    other.PlaceFleet();
    games.Link.Deliver();
    if (!fightAgain) {
        side.Game.BitBtn2Click();
        games.Link.Deliver();
    }
    other.Game.BitBtn2Click();
    games.Link.Deliver();
    QCOMPARE(games.Joiner.Turn(), YourTurn);
    QCOMPARE(games.Host.Turn(), FriendsTurn);
    QVERIFY(games.PlayOut() < MostTurns);
    QCOMPARE(games.Host.Turn(), FairGame);
    QCOMPARE(games.Joiner.Turn(), FairGame);
}

TIDEWAR_TEST_MAIN(TNetworkGameTest)
#include "tst_networkgame.moc"
