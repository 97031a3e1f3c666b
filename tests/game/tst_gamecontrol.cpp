#include "PaintedGame.h"
#include "TestMain.h"
#include "game/BoardRules.h"

#include <QTest>

#include <optional>

namespace {

enum TMode { AtStart, DuringPlacement, AfterPlacement, DuringFiring, DuringCountdown, AfterAWin };

// The player's fleet, entered cell by cell: ships of 2, 2, 3 and 3 cells down the left edge.
const std::array<QPoint, FleetCells> PlayerCells{
    {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 4}, {1, 4}, {2, 4}, {0, 6}, {1, 6}, {2, 6}}};

void PressLeftCell(TPaintedGame& game, QPoint cell) {
    game.Press(gsPlayer, CellName(cell.x(), cell.y()));
}

void FireAt(TPaintedGame& game, QPoint cell) {
    game.Press(gsComputer, CellName(cell.x(), cell.y()));
}

void ScriptComputerTarget(TPaintedGame& game, QPoint cell) {
    game.ScriptDraws(TargetDraws(cell));
}

QList<QPoint> ComputerFleetCells(const TGameState& game) {
    QList<QPoint> cells;
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (game.ComputerFleetMap[column][row] == CellShip)
                cells << QPoint(column, row);
    return cells;
}

QPoint FirstFreeCell(const TCellMap& fleetMap) {
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (fleetMap[column][row] == CellFree)
                return {column, row};
    return {};
}

void PlaceFleet(TPaintedGame& game, int cells) {
    game.Game.BitBtn1Click();
    for (int i = 0; i < cells; ++i)
        PressLeftCell(game, PlayerCells[i]);
}

// Brings a fresh game to `mode` through the buttons, the board and the clock.
void ReachMode(TPaintedGame& painted, TMode mode) {
    const TGameState& game = painted.State();
    switch (mode) {
    case AtStart:
        return;
    case DuringPlacement:
        PlaceFleet(painted, 3);
        QCOMPARE(game.ShipNo, 2);
        QCOMPARE(game.CellPos, 1);
        return;
    case AfterPlacement:
        PlaceFleet(painted, FleetCells);
        QCOMPARE(game.GameMode, gmWaiting);
        return;
    case DuringFiring:
    case DuringCountdown:
        PlaceFleet(painted, FleetCells);
        painted.Game.BitBtn2Click();
        FireAt(painted, {3, 3});
        painted.Tick(mode == DuringFiring ? CountdownTicks : 5);
        QCOMPARE(game.GameMode, mode == DuringFiring ? gmPlayerTurn : gmWaiting);
        QCOMPARE(painted.Clock.Running, mode == DuringCountdown);
        return;
    case AfterAWin:
        PlaceFleet(painted, FleetCells);
        painted.Game.BitBtn2Click();
        for (const QPoint cell : ComputerFleetCells(game)) {
            FireAt(painted, cell);
            painted.Tick(CountdownTicks);
        }
        QCOMPARE(game.PlayerScore, FleetCells);
        QCOMPARE(painted.Label("result"), QString("you win"));
        return;
    }
}

const std::array<std::pair<TMode, const char*>, 6> Modes{{{AtStart, "at start"},
                                                          {DuringPlacement, "during placement"},
                                                          {AfterPlacement, "after placement"},
                                                          {DuringFiring, "during firing"},
                                                          {DuringCountdown, "during a countdown"},
                                                          {AfterAWin, "after the player has won"}}};

// What the player sees outside the picture: every label, the result and whether the clock runs.
QStringList Scoreboard(const TPaintedGame& painted) {
    QStringList shown;
    for (const auto& [label, text] : painted.Scoreboard.Labels)
        shown << label + ": " + text;
    shown << (painted.Clock.Running ? "timer on" : "timer off");
    return shown;
}

// What a mode shows and holds, to compare with what follows a button press.
struct TSnapshot {
    TGameState Game;
    QStringList Scoreboard;
    QImage Picture;
};

TSnapshot Snapshot(TPaintedGame& painted) {
    return {painted.State(), Scoreboard(painted), painted.Picture()};
}

// Brings the game to `mode` and tells what it shows and holds there; nothing if that failed.
std::optional<TSnapshot> Reached(TPaintedGame& painted, TMode mode) {
    ReachMode(painted, mode);
    if (QTest::currentTestFailed())
        return {};
    return Snapshot(painted);
}

QString CellsText(const std::array<std::int32_t, 4>& cellX, const std::array<std::int32_t, 4>& cellY) {
    QStringList cells;
    for (int slot = 0; slot < 4; ++slot)
        cells << CellName(cellX[slot], cellY[slot]);
    return cells.join(',');
}

// Every field of a state, the four maps as grids side by side, to show where two states part.
QString StateText(const TGameState& game) {
    QStringList lines{QStringLiteral("mode %1, scores %2 and %3, tick %4")
                          .arg(game.GameMode)
                          .arg(game.PlayerScore)
                          .arg(game.ComputerScore)
                          .arg(game.TickCount),
                      QStringLiteral("player's ships %1").arg(ShipsText(game.PlayerShips)),
                      QStringLiteral("computer's ships %1").arg(ShipsText(game.ComputerShips)),
                      QStringLiteral("placing: ship %1, cell %2, press %3, pending %4")
                          .arg(game.ShipNo)
                          .arg(game.CellPos)
                          .arg(game.ClickCount)
                          .arg(PendingText(game)),
                      QStringLiteral("candidate %1, spread %2")
                          .arg(CellsText(game.CandidateX, game.CandidateY))
                          .arg(game.MinSpread, 0, 'g', 17),
                      QStringLiteral("computer's fleet, player's fleet, player's shots, computer's shots:")};
    const std::array<QStringList, 4> maps{
        RowsFromMap(game.ComputerFleetMap).split('\n'), RowsFromMap(game.PlayerFleetMap).split('\n'),
        RowsFromMap(game.PlayerShots).split('\n'), RowsFromMap(game.ComputerShots).split('\n')};
    for (int row = 0; row < GridCells; ++row)
        lines << QStringList{maps[0][row], maps[1][row], maps[2][row], maps[3][row]}.join("  ");
    return lines.join('\n');
}

// The whole states, whatever fields they gain; Qt Test cuts long failure messages short, so both
// states are printed before the failure.
void CompareStates(const TGameState& actual, const TGameState& expected) {
    if (actual == expected)
        return;
    qInfo().noquote() << "actual state:\n" + StateText(actual) + "\nexpected state:\n" + StateText(expected);
    QFAIL("the states differ; both are printed above");
}

} // namespace

class TGameControlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void NewGameResetsTheGameOnly_data();
    void NewGameResetsTheGameOnly();
    void NewGameLetsARunningCountdownFinish();
    void FightStartsFiringFromEmptyShotMaps_data();
    void FightStartsFiringFromEmptyShotMaps();
    void FightInMidGameJudgesTheNextShotsAfresh_data();
    void FightInMidGameJudgesTheNextShotsAfresh();
    void FightBeforeAnyNewGameFiresAtTheEmptyPanel();

private:
    QImage newGamePicture;
};

void TGameControlTest::initTestCase() {
    TPaintedGame painted;
    painted.Game.BitBtn1Click();
    newGamePicture = painted.Picture();
}

void TGameControlTest::NewGameResetsTheGameOnly_data() {
    QTest::addColumn<int>("mode");
    for (const auto& [mode, name] : Modes)
        QTest::addRow("%s", name) << int(mode);
}

// A new game (FLEET and RESTART alike) resets the game state, paints two empty grids over whatever was
// on the board and hides a new fleet; labels, the result and a running countdown stay as they were.
void TGameControlTest::NewGameResetsTheGameOnly() {
    QFETCH(int, mode);
    TPaintedGame painted;
    const std::optional<TSnapshot> before = Reached(painted, TMode(mode));
    if (!before)
        return;
    QVERIFY(before->Picture != newGamePicture);

    painted.Game.BitBtn1Click();
    const TGameState& game = painted.State();
    QCOMPARE(ComputerFleetCells(game).size(), FleetCells);
    QCOMPARE(RowsFromMap(BuildFleetMap(game.ComputerShips)), RowsFromMap(game.ComputerFleetMap));
    QVERIFY(game.MinSpread > 2.4);
    for (const TShip& ship : game.ComputerShips)
        for (int i = ship.Length; i < CellSlots; ++i)
            QVERIFY(ship.CellX[i] == NoCell && ship.CellY[i] == NoCell);

    TGameState expected = before->Game;
    expected.GameMode = gmPlacing;
    for (TShip& ship : expected.PlayerShips) {
        ship.CellX.fill(NoCell);
        ship.CellY.fill(NoCell);
    }
    expected.PendingX.Items.fill(NoCell);
    expected.PendingY.Items.fill(NoCell);
    expected.PlayerFleetMap = {};
    expected.PlayerShots = {};
    expected.ComputerShots = {};
    expected.PlayerScore = 0;
    expected.ComputerScore = 0;
    expected.ClickCount = 1;
    expected.CellPos = 0;
    expected.ShipNo = 1;
    // The fleet loop's own results, checked above.
    expected.ComputerShips = game.ComputerShips;
    expected.ComputerFleetMap = game.ComputerFleetMap;
    expected.CandidateX = game.CandidateX;
    expected.CandidateY = game.CandidateY;
    expected.MinSpread = game.MinSpread;
    CompareStates(game, expected);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(Scoreboard(painted), before->Scoreboard);
    QCOMPARE(painted.Picture(), newGamePicture);
    QCOMPARE(painted.Picture().pixel(PlayerGridLeft, PlayerGridTop), clGray);
    QCOMPARE(painted.Picture().pixel(ComputerGridLeft + 423, ComputerGridTop + 423), clGray);
}

// The countdown of a shot made before the new game ends the new game's placement: the computer fires
// into the cleared shot map and its mark lands on the fresh left grid.
void TGameControlTest::NewGameLetsARunningCountdownFinish() {
    TPaintedGame painted;
    ReachMode(painted, DuringCountdown);
    if (QTest::currentTestFailed())
        return;
    const int ticksLeft = CountdownTicks - painted.State().TickCount;
    painted.Game.BitBtn1Click();
    PressLeftCell(painted, PlayerCells[0]);
    ScriptComputerTarget(painted, {5, 5});
    painted.Tick(ticksLeft - 1);
    QCOMPARE(painted.State().GameMode, gmPlacing);
    painted.Tick(1);

    const TGameState& game = painted.State();
    QCOMPARE(game.GameMode, gmPlayerTurn);
    QVERIFY(!painted.Clock.Running);
    TCellMap shot{};
    shot[5][5] = ShotFired;
    QCOMPARE(RowsFromMap(game.ComputerShots), RowsFromMap(shot));
    QCOMPARE(RowsFromMap(game.PlayerFleetMap), RowsFromMap(TCellMap{}));
    const QPoint centre = PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, 5, 5));
    QCOMPARE(painted.Picture().pixel(centre - QPoint(15, 0)), clWhite);
}

void TGameControlTest::FightStartsFiringFromEmptyShotMaps_data() {
    QTest::addColumn<int>("mode");
    for (const auto& [mode, name] : Modes)
        QTest::addRow("%s", name) << int(mode);
}

// FIGHT paints nothing and changes nothing but the mode, the shot maps and the scores, and a second
// press changes nothing more. During placement the ships stored so far stay painted while the player's
// fleet map stays empty.
void TGameControlTest::FightStartsFiringFromEmptyShotMaps() {
    QFETCH(int, mode);
    TPaintedGame painted;
    const std::optional<TSnapshot> before = Reached(painted, TMode(mode));
    if (!before)
        return;

    TGameState expected = before->Game;
    expected.GameMode = gmPlayerTurn;
    expected.PlayerShots = {};
    expected.ComputerShots = {};
    expected.PlayerScore = 0;
    expected.ComputerScore = 0;
    for (int press = 1; press <= 2; ++press) {
        painted.Game.BitBtn2Click();
        CompareStates(painted.State(), expected);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Scoreboard(painted), before->Scoreboard);
        QCOMPARE(painted.Picture(), before->Picture);
    }
}

void TGameControlTest::FightInMidGameJudgesTheNextShotsAfresh_data() {
    QTest::addColumn<bool>("hit");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("score");
    QTest::newRow("hits") << true << "hit"
                          << "1";
    QTest::newRow("misses") << false << "splash"
                            << "0";
}

// Each side has one hit when FIGHT is pressed again; its next shot is judged against the emptied
// shot map, so a hit on the same cell reads as a hit and a miss as a splash.
void TGameControlTest::FightInMidGameJudgesTheNextShotsAfresh() {
    QFETCH(bool, hit);
    QFETCH(QString, verdict);
    QFETCH(QString, score);
    TPaintedGame painted;
    PlaceFleet(painted, FleetCells);
    const QPoint computerShip = ComputerFleetCells(painted.State()).first();
    const QPoint computerWater = FirstFreeCell(painted.State().ComputerFleetMap);
    const QPoint playerShip = PlayerCells[0];
    const QPoint playerWater(7, 7);

    painted.Game.BitBtn2Click();
    FireAt(painted, computerShip);
    ScriptComputerTarget(painted, playerShip);
    painted.Tick(CountdownTicks);
    QCOMPARE(painted.State().PlayerScore, 1);
    QCOMPARE(painted.State().ComputerScore, 1);

    painted.Game.BitBtn2Click();
    FireAt(painted, hit ? computerShip : computerWater);
    QCOMPARE(painted.Label("player result"), verdict);
    QCOMPARE(painted.Label("player score"), score);
    const QPoint target = hit ? playerShip : playerWater;
    ScriptComputerTarget(painted, target);
    painted.Tick(CountdownTicks);
    QCOMPARE(painted.Label("computer result"), verdict);
    QCOMPARE(painted.Label("computer score"), score);
}

// With no grid painted and both fleet maps empty, a shot lands on the background's empty panel and
// is a splash for either side.
void TGameControlTest::FightBeforeAnyNewGameFiresAtTheEmptyPanel() {
    TPaintedGame painted;
    painted.Game.BitBtn2Click();
    QCOMPARE(painted.State().GameMode, gmPlayerTurn);
    FireAt(painted, {2, 2});
    QCOMPARE(painted.State().PlayerShots[2][2], 1);
    QCOMPARE(painted.Label("player result"), QString("splash"));
    const QPoint centre = PicturePoint(CellCentre(ComputerGridLeft, ComputerGridTop, 2, 2));
    QCOMPARE(painted.Picture().pixel(centre - QPoint(15, 0)), clWhite);
    QCOMPARE(painted.Picture().pixel(centre), GridNavy);
    ScriptComputerTarget(painted, {0, 0});
    painted.Tick(CountdownTicks);
    QCOMPARE(painted.State().ComputerShots[0][0], 1);
    QCOMPARE(painted.Label("computer result"), QString("splash"));
}

TIDEWAR_TEST_MAIN(TGameControlTest)
#include "tst_gamecontrol.moc"
