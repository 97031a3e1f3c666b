/*
 * Drives the game through its button handlers, board presses and clock ticks, then compares the
 * state, the scoreboard labels, the painter's calls and the picture they leave. Draws are scripted
 * before the step that consumes them, so the computer's fleet and its shots are known in advance.
 * Taking the painter's calls also empties the record, so each comparison covers only what happened
 * since the last one. A second set of tests plays against an opponent that merely records what it
 * is told, with the test itself delivering the answers.
 */
#include "GameDoubles.h"
#include "TestMain.h"

#include <QTest>

#include <map>
#include <optional>

// The game and the computer opponent with no window, against the test doubles of GameDoubles.h.

namespace {

// An opponent that answers when the test says so, as one over the network would.
class TLaterOpponent : public TOpponent {
public:
    // Nothing here calls back into the game, so it stays waiting until the test calls ShotAnswered
    // or OpponentFired.
    void HideFleet() override { Calls << "hide fleet"; }
    void FightStarted() override { Calls << "fight"; }
    void ShotAt(TCellPoint cell) override { Calls << "shot at " + Name(cell); }
    void ShotAnswered(TCellPoint cell, bool hit) override {
        Calls << "answered " + Name(cell) + (hit ? " hit" : " splash");
    }
    QStringList Calls;

private:
    static QString Name(TCellPoint cell) { return QLatin1String(NameOfCell(cell.X, cell.Y).data()); }
};

// Game is built from the other three, so it must stay the last member: members are constructed in
// the order of declaration and destroyed in reverse.
struct TRemoteGame {
    TRecordingPainter Painter;
    TRecordingScoreboard Scoreboard;
    TLaterOpponent Opponent;
    TGame Game{Painter, Scoreboard, Opponent};
};

// Rows count from the top while names count from the bottom: "C6" is column 2 and row 8 - 6 = 2.
TCellPoint Cell(const QString& name) {
    const QPoint at = CellNamed(name);
    return {at.x(), at.y()};
}

// A missing target becomes the text "none", so one string column of the data table can expect
// either outcome.
QString TargetName(const std::optional<TCellPoint>& target) {
    return target ? QString(QLatin1String(NameOfCell(target->X, target->Y).data())) : QStringLiteral("none");
}

} // namespace

// Lets a whole map be a test data column; the macro has to stand at global scope, before the first
// addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(TCellMap)

class TGameTest : public QObject {
    Q_OBJECT

private slots:
    void PlacingDrawsTheGridOnlyWhenAShipIsComplete();
    void TurnAgainstTheComputer();
    void ComputerTurnWithNoFreshCellFiresNothing();
    // Qt Test runs the slot with the _data suffix first, then the slot of the same name once for
    // each row it added.
    void TenthHitRevealsTheFleetAndAnnounces_data();
    void TenthHitRevealsTheFleetAndAnnounces();
    void OpponentThatAnswersLater();
    void PickComputerTargetFollowsItsHits_data();
    void PickComputerTargetFollowsItsHits();
};

void TGameTest::PlacingDrawsTheGridOnlyWhenAShipIsComplete() {
    TRecordedGame game;
    // The new game draws the computer's fleet during the click, so the script must be in place
    // before it.
    game.Computer.Random().Script(FleetDraws(TestFleet));
    game.Game.BitBtn1Click();
    QCOMPARE(game.Painter.TakeCalls(), (QStringList{"thin pen", "grid player", "grid computer"}));
    QCOMPARE(RowsFromMap(game.State().ComputerFleetMap), Board(TestFleetRows));
    // The computer's ships are in its fleet map but must not show in the picture.
    QCOMPARE(game.Painter.View(gsComputer), Board(EmptyRows));

    game.Press(gsPlayer, "A8");
    QCOMPARE(game.Painter.TakeCalls(), (QStringList{"thin pen", "end press"}));
    game.Press(gsPlayer, "B8");
    QCOMPARE(game.Painter.TakeCalls(), (QStringList{"thin pen", "grid player", "ships player", "end press"}));
    // A8 and B8 are pressed above, so the remaining eight cells complete the fleet.
    for (const QString& cell : TenInside.mid(2))
        game.Press(gsPlayer, cell);
    QCOMPARE(game.State().GameMode, gmWaiting);
    QCOMPARE(RowsFromMap(game.State().PlayerFleetMap), Board(TenInsideRows));
    QCOMPARE(game.Painter.View(gsPlayer), Board(R"(
        22.22...
        ........
        3.......
        3.......
        3.......
        ........
        ........
        .....333)"));
    QCOMPARE(game.Painter.View(gsComputer), Board(EmptyRows));
}

// A hit on the computer's fleet, the countdown, and the computer's miss: each side's half of the
// scoreboard, the painter's hand-offs and who may fire next.
void TGameTest::TurnAgainstTheComputer() {
    TRecordedGame game;
    game.StartFiring();
    game.Painter.TakeCalls();
    game.Press(gsComputer, "A8");
    QCOMPARE(game.Painter.TakeCalls(), (QStringList{"aim player", "shots computer", "end press"}));
    QCOMPARE(game.State().GameMode, gmWaiting);
    QVERIFY(game.Clock.Running);
    // The whole map is compared, so a computer label or a countdown written too early would fail
    // here too.
    const std::map<QString, QString> afterShot{
        {"player cell", "A8"}, {"player result", "hit"}, {"player score", "1"}, {"player fired", "1"}};
    QCOMPARE(game.Scoreboard.Labels, afterShot);
    // B8 holds a ship cell as well, yet shows as empty: only the cell fired at gives anything
    // away.
    QCOMPARE(game.Painter.View(gsComputer).left(2), QString("x."));

    game.Tick(1);
    QCOMPARE(game.Scoreboard.Label("countdown"), QString("1"));
    // The first tick leaves the computer's labels unwritten, which reads as "(none)"; the second
    // writes empty text to them.
    QCOMPARE(game.Scoreboard.Label("computer cell"), QString("(none)"));
    game.Tick(1);
    QCOMPARE(game.Scoreboard.Label("computer cell"), QString(""));
    QCOMPARE(game.Scoreboard.Label("computer result"), QString(""));
    // With the two ticks above this makes CountdownTicks - 1, one short of the computer's shot.
    game.Tick(CountdownTicks - 3);
    QCOMPARE(game.Scoreboard.Label("countdown"), QString::number(CountdownTicks - 1));
    QCOMPARE(game.State().GameMode, gmWaiting);
    QVERIFY(game.Painter.TakeCalls().isEmpty());

    game.Computer.Random().Script(TargetDraws("C3"));
    game.Tick(1);
    QCOMPARE(game.Painter.TakeCalls(), (QStringList{"aim opponent", "end opponent aim", "shots player"}));
    QVERIFY(!game.Clock.Running);
    QCOMPARE(game.State().GameMode, gmPlayerTurn);
    // The count is back at zero for the next countdown, while the label keeps the final number.
    QCOMPARE(game.State().TickCount, 0);
    QCOMPARE(game.Scoreboard.Label("countdown"), QString::number(CountdownTicks));
    QCOMPARE(game.Scoreboard.Label("computer cell"), QString("C3"));
    QCOMPARE(game.Scoreboard.Label("computer result"), QString("splash"));
    QCOMPARE(game.Scoreboard.Label("computer score"), QString("0"));
    QCOMPARE(game.Scoreboard.Label("computer fired"), QString("1"));
    QCOMPARE(game.Painter.View(gsPlayer), Board(R"(
        22.22...
        ........
        3.......
        3.......
        3.......
        ..o.....
        ........
        .....333)"));
}

// A countdown that outlived a clear of the maps finds every cell fired at: the turn passes with no
// shot, and the pen and brush are handed over as after a shot.
void TGameTest::ComputerTurnWithNoFreshCellFiresNothing() {
    TRecordedGame game;
    game.StartFiring();
    game.Painter.TakeCalls();
    TGameState& state = game.Game.State();
    for (auto& column : state.ComputerShots)
        column.fill(ShotFired);
    state.GameMode = gmWaiting;
    state.TickCount = CountdownTicks - 1;
    // Set by hand because no shot started the clock; otherwise the later check that it stopped
    // would prove nothing.
    game.Clock.Running = true;
    game.Tick(1);
    QCOMPARE(game.Painter.TakeCalls(), (QStringList{"aim opponent", "end opponent aim"}));
    QCOMPARE(game.State().GameMode, gmPlayerTurn);
    QVERIFY(!game.Clock.Running);
    QCOMPARE(game.Scoreboard.Label("computer cell"), QString("(none)"));
    QCOMPARE(game.Computer.Random().ScriptedDrawsLeft(), std::size_t(0));
}

void TGameTest::TenthHitRevealsTheFleetAndAnnounces_data() {
    QTest::addColumn<bool>("playerWins");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("result");
    // The reveal comes before the shot's usual painting, so "shots computer" appears twice: once
    // over the uncovered ships, once for the winning shot.
    QTest::newRow("the player's tenth hit")
        << true << QStringList{"aim player",     "thin pen",       "ships computer",
                               "shots computer", "shots computer", "end press"}
        << "you win";
    // The reveal falls between the end of the aim and the mark on the player's grid.
    QTest::newRow("the computer's tenth hit")
        << false << QStringList{"aim opponent",   "end opponent aim", "thin pen",
                                "ships computer", "shots computer",   "shots player"}
        << "game over";
}

// Nine hits and a score of nine are written straight into the state, and only the tenth shot is
// played. The first cell of the fleet is left out of the map so that it is still fresh for that
// shot.
void TGameTest::TenthHitRevealsTheFleetAndAnnounces() {
    QFETCH(bool, playerWins);
    QFETCH(QStringList, calls);
    QFETCH(QString, result);
    TRecordedGame game;
    game.StartFiring();
    game.Painter.TakeCalls();
    TGameState& state = game.Game.State();
    const QStringList& fleet = playerWins ? TestFleetCells : TenInside;
    TCellMap& shots = playerWins ? state.PlayerShots : state.ComputerShots;
    for (const QString& cell : fleet.mid(1))
        shots[CellNamed(cell).x()][CellNamed(cell).y()] = ShotHit;
    (playerWins ? state.PlayerScore : state.ComputerScore) = FleetCells - 1;
    if (playerWins) {
        game.Press(gsComputer, fleet.first());
    } else {
        // Puts the countdown one tick from its end, so a single tick makes the computer fire.
        state.GameMode = gmWaiting;
        state.TickCount = CountdownTicks - 1;
        game.Computer.Random().Script(TargetDraws(fleet.first()));
        game.Tick(1);
    }
    QCOMPARE(game.Painter.TakeCalls(), calls);
    QCOMPARE(game.Scoreboard.Label("result"), result);
    // The top row of the computer's grid shows hits on all four ship cells if the player won, and
    // the untouched ships if the computer did.
    QCOMPARE(game.Painter.View(gsComputer).split('\n').first(),
             QString(playerWins ? "xx....xx" : "22....22"));
}

// The game waits for the answer to its shot, keeps what the answers tell of the opponent's fleet,
// answers the opponent's shot in turn, and stops play when the opponent leaves.
void TGameTest::OpponentThatAnswersLater() {
    TRemoteGame remote;
    TGame& game = remote.Game;
    game.BitBtn1Click();
    for (const QString& cell : TenInside)
        PressCell(game, gsPlayer, cell);
    game.BitBtn2Click();
    QCOMPARE(remote.Opponent.Calls, (QStringList{"hide fleet", "fight"}));

    PressCell(game, gsComputer, "C6");
    QCOMPARE(remote.Opponent.Calls.last(), QString("shot at C6"));
    QCOMPARE(game.State().GameMode, gmWaiting);
    QCOMPARE(remote.Scoreboard.Label("player result"), QString("(none)"));
    // Drops the calls made by the press, so the check after the answer sees only what the answer
    // painted.
    remote.Painter.TakeCalls();

    game.ShotAnswered(Cell("C6"), true);
    // The map of the opponent's fleet is filled in from the answer, here at column 2, row 2 for
    // C6.
    QCOMPARE(game.State().ComputerFleetMap[2][2], CellShip);
    QCOMPARE(remote.Scoreboard.Label("player result"), QString("hit"));
    QCOMPARE(remote.Scoreboard.Label("player score"), QString("1"));
    QCOMPARE(remote.Painter.TakeCalls(), QStringList{"shots computer"});

    // A8 is one of the player's ship cells; the turn comes back with no clock tick, as the
    // opponent's shot ends the wait.
    game.OpponentFired(Cell("A8"));
    QCOMPARE(game.State().GameMode, gmPlayerTurn);
    QCOMPARE(remote.Opponent.Calls.last(), QString("answered A8 hit"));
    QCOMPARE(remote.Scoreboard.Label("computer score"), QString("1"));

    game.OpponentLeft();
    PressCell(game, gsComputer, "D6");
    // The last call is still the earlier answer, so the press on D6 sent no shot.
    QCOMPARE(remote.Opponent.Calls.last(), QString("answered A8 hit"));
    QCOMPARE(game.State().GameMode, gmWaiting);
}

void TGameTest::PickComputerTargetFollowsItsHits_data() {
    QTest::addColumn<TCellMap>("shots");
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("drawsLeft");
    // The 2 is a hit at D5, in the fourth row from the top, and the 1 below it is a miss at D4.
    const TCellMap hitAtD5 = MapFromRows(TRows{R"(
        ........
        ........
        ........
        ...2....
        ...1....
        ........
        ........
        ........)"});
    TCellMap allFired;
    for (auto& column : allFired)
        column.fill(ShotFired);
    // An attempt takes two draws, so the two left over show that A1 was never tried.
    QTest::newRow("next to a hit: taken at once") << hitAtD5 << QStringList{"E5", "A1"} << "E5" << 2;
    QTest::newRow("away from the hits: tried again") << hitAtD5 << QStringList{"A1", "C5"} << "C5" << 0;
    QTest::newRow("fired at before: tried again") << hitAtD5 << QStringList{"D4", "D6"} << "D6" << 0;
    // B2 is refused 100 times for having no hit beside it and accepted on attempt 101. That uses
    // 202 of the 204 scripted draws and leaves the two for C2.
    QTest::newRow("no hit yet: the 101st attempt takes any fresh cell")
        << TCellMap{} << (QStringList() << QList<QString>(101, "B2") << "C2") << "B2" << 2;
    // Both draws remain, so the full map is noticed before any cell is drawn; drawing alone could
    // never find a fresh one.
    QTest::newRow("every cell fired at: no target, no draw") << allFired << QStringList{"A1"} << "none" << 2;
}

void TGameTest::PickComputerTargetFollowsItsHits() {
    QFETCH(TCellMap, shots);
    QFETCH(QStringList, attempts);
    QFETCH(QString, target);
    QFETCH(int, drawsLeft);
    TRandomSource random;
    random.Script(AttemptDraws(attempts));
    QCOMPARE(TargetName(PickComputerTarget(shots, random)), target);
    // The count of draws left tells at which attempt the search stopped, which the target alone
    // would not show.
    QCOMPARE(int(random.ScriptedDrawsLeft()), drawsLeft);
}

TIDEWAR_TEST_MAIN(TGameTest)
#include "tst_game.moc"
