#include "FriendGame.h"
#include "MemoryLink.h"
#include "TestMain.h"

#include <QTest>

// Two games that play each other through the friend as an opponent, over a connection in memory.

namespace {

const QString YourTurn = QStringLiteral("Your turn");
const QString FriendsTurn = QStringLiteral("Your friend's turn");
const QString FairGame = QStringLiteral("Both fleets checked: a fair game");
const QString AnswersFalse = QStringLiteral("Your friend's answers did not match their fleet");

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
    void ShotOnItsWayWhenFleetIsPressed();
    void BattleMessageCrossingNewGameIsDropped_data();
    void BattleMessageCrossingNewGameIsDropped();
};

// Game after game with the same friend: the host fires first in odd games, the joiner in even ones;
// one side wins and the other loses, and each sees the other's fleet as it was placed.
void TNetworkGameTest::ManyWholeGamesEndAlikeOnBothSides() {
    TTwoGames games(11, 12);
    for (int game = 1; game <= 40; ++game) {
        games.StartBattle();
        const bool hostFirst = game % 2 == 1;
        QCOMPARE(games.Host.Turn(), hostFirst ? YourTurn : FriendsTurn);
        QCOMPARE(games.Joiner.Turn(), hostFirst ? FriendsTurn : YourTurn);
        QVERIFY(games.PlayOut() < MostTurns);
        for (TFriendSide* side : {&games.Host, &games.Joiner}) {
            QCOMPARE(side->Turn(), FairGame);
            QCOMPARE(side->State().GameMode, gmWaiting);
        }
        const bool hostWon = games.Host.Result() == QLatin1String("you win");
        QCOMPARE(games.Host.Result(), hostWon ? "you win" : "game over");
        QCOMPARE(games.Joiner.Result(), hostWon ? "game over" : "you win");
        QCOMPARE(games.Host.State().PlayerScore, hostWon ? FleetCells : games.Joiner.State().ComputerScore);
        QCOMPARE(games.Joiner.State().PlayerScore, hostWon ? games.Host.State().ComputerScore : FleetCells);
        QCOMPARE(games.Host.State().ComputerShips, games.Joiner.State().PlayerShips);
        QCOMPARE(games.Joiner.State().ComputerShips, games.Host.State().PlayerShips);
        QCOMPARE(games.Host.State().PlayerShots, games.Joiner.State().ComputerShots);
        QVERIFY(games.Link.Host.Open && games.Link.Joiner.Open);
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
    QTest::newRow("a second commitment") << true << TMessage(TCommit{});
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

// The joiner fires while the host presses FLEET: the shot arrives after the host has left the battle,
// and is dropped; the host's NEWGAME ends the joiner's battle, and the next battle plays out fairly.
void TNetworkGameTest::ShotOnItsWayWhenFleetIsPressed() {
    TTwoGames games(31, 32);
    games.StartBattle();
    QVERIFY(games.Host.FireIfMyTurn());
    games.Link.Deliver();
    QVERIFY(games.Joiner.FireIfMyTurn());
    games.Host.PlaceFleet();
    games.Link.Deliver();
    QVERIFY(games.Link.Host.Open && games.Link.Joiner.Open);
    QCOMPARE(FiredCells(games.Host.State().ComputerShots), 0);
    QCOMPARE(games.Joiner.Turn(), QStringLiteral("Your friend started a new game: press FLEET"));
    games.Joiner.PlaceFleet();
    games.Link.Deliver();
    for (TFriendSide* side : {&games.Host, &games.Joiner}) {
        side->Game.BitBtn2Click();
        games.Link.Deliver();
    }
    QCOMPARE(games.Joiner.Turn(), YourTurn);
    QVERIFY(games.PlayOut() < MostTurns);
    QCOMPARE(games.Host.Turn(), FairGame);
    QCOMPARE(games.Joiner.Turn(), FairGame);
}

void TNetworkGameTest::BattleMessageCrossingNewGameIsDropped_data() {
    QTest::addColumn<bool>("byHost");
    QTest::addColumn<bool>("fightAgain");
    QTest::addColumn<TMessage>("message");
    for (const bool byHost : {true, false}) {
        const char* who = byHost ? "host" : "joiner";
        QTest::addRow("%s: a shot after FLEET", who) << byHost << false << TMessage(TShot{{2, 3}});
        QTest::addRow("%s: an answer after FLEET", who) << byHost << false << TMessage(TAnswer{true});
        QTest::addRow("%s: a fleet shown after FLEET", who) << byHost << false << TMessage(TReveal{});
        QTest::addRow("%s: a shot after FIGHT again", who) << byHost << true << TMessage(TShot{{2, 3}});
    }
}

// Mid-battle one side starts anew; what the friend sent in the battle before hearing of it arrives
// later and is dropped: the link stays open and the side waiting for the next battle waits on.
void TNetworkGameTest::BattleMessageCrossingNewGameIsDropped() {
    QFETCH(bool, byHost);
    QFETCH(bool, fightAgain);
    QFETCH(TMessage, message);
    TTwoGames games;
    games.StartBattle();
    TFriendSide& side = byHost ? games.Host : games.Joiner;
    TMemoryLink& end = byHost ? games.Link.Host : games.Link.Joiner;
    if (fightAgain)
        side.Game.BitBtn2Click();
    else
        side.PlaceFleet();
    const QString waiting = side.Turn();
    end.Receive(message);
    QVERIFY(end.Open);
    QCOMPARE(side.Turn(), waiting);
    QCOMPARE(FiredCells(side.State().ComputerShots), 0);
}

TIDEWAR_TEST_MAIN(TNetworkGameTest)
#include "tst_networkgame.moc"
