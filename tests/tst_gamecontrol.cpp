#include "Play.h"
#include "TestMain.h"
#include "game/BoardRules.h"

#include <QTest>

#include <optional>

namespace {

enum TMode { AtStart, DuringPlacement, AfterPlacement, DuringFiring, DuringCountdown, AfterAWin };

// The player's fleet, entered cell by cell: ships of 2, 2, 3 and 3 cells down the left edge.
const std::array<QPoint, FleetCells> PlayerCells{
    {{0, 0}, {1, 0}, {0, 2}, {1, 2}, {0, 4}, {1, 4}, {2, 4}, {0, 6}, {1, 6}, {2, 6}}};

void PressLeftCell(TForm1& form, QPoint cell) {
    PressPicture(form, LeftAt(cell));
}

void FireAt(TForm1& form, QPoint cell) {
    PressPicture(form, RightAt(cell));
}

void ScriptComputerTarget(TForm1& form, QPoint cell) {
    ScriptDraws(form, TargetDraws(cell));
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

void PlaceFleet(TGameWindows& windows, int cells) {
    Click(windows.Form1.BitBtn1);
    for (int i = 0; i < cells; ++i)
        PressLeftCell(windows.Form1, PlayerCells[i]);
}

// Brings a fresh pair of windows to `mode` through the buttons, the board and the timer.
void ReachMode(TGameWindows& windows, TMode mode) {
    TForm1& form = windows.Form1;
    const TGameState& game = windows.Game();
    switch (mode) {
    case AtStart:
        return;
    case DuringPlacement:
        PlaceFleet(windows, 3);
        QCOMPARE(game.ShipNo, 2);
        QCOMPARE(game.CellPos, 1);
        return;
    case AfterPlacement:
        PlaceFleet(windows, FleetCells);
        QCOMPARE(game.GameMode, gmWaiting);
        return;
    case DuringFiring:
    case DuringCountdown:
        PlaceFleet(windows, FleetCells);
        Click(form.BitBtn2);
        FireAt(form, {3, 3});
        Tick(form, mode == DuringFiring ? CountdownTicks : 5);
        QCOMPARE(game.GameMode, mode == DuringFiring ? gmPlayerTurn : gmWaiting);
        QCOMPARE(form.Timer1.Enabled(), mode == DuringCountdown);
        return;
    case AfterAWin:
        PlaceFleet(windows, FleetCells);
        Click(form.BitBtn2);
        for (const QPoint cell : ComputerFleetCells(game)) {
            FireAt(form, cell);
            Tick(form, CountdownTicks);
        }
        QCOMPARE(game.PlayerScore, FleetCells);
        QVERIFY(windows.Form2.isVisible());
        return;
    }
}

const std::array<std::pair<TMode, const char*>, 6> Modes{{{AtStart, "at start"},
                                                          {DuringPlacement, "during placement"},
                                                          {AfterPlacement, "after placement"},
                                                          {DuringFiring, "during firing"},
                                                          {DuringCountdown, "during a countdown"},
                                                          {AfterAWin, "after the player has won"}}};

// What the player sees outside the picture: every label's text and colour, and the result window.
QStringList Scoreboard(const TGameWindows& windows) {
    const TForm1& form = windows.Form1;
    QStringList shown;
    for (const TLabel* label :
         {&form.Label1, &form.Label2, &form.Label4, &form.Label5, &form.Label6, &form.Label7, &form.Label8,
          &form.Label9, &form.Label10, &windows.Form2.Label1})
        shown << label->Caption() + '/' + QColor(label->FontColour()).name();
    shown << (windows.Form2.isVisible() ? "result shown" : "result hidden");
    shown << (form.Timer1.Enabled() ? "timer on" : "timer off");
    return shown;
}

// What a mode shows and holds, to compare with what follows a button press.
struct TSnapshot {
    TGameState Game;
    QStringList Scoreboard;
    QImage Picture;
};

TSnapshot Snapshot(TGameWindows& windows) {
    return {windows.Game(), Scoreboard(windows), windows.Form1.Image1.Picture()};
}

// Brings the windows to `mode` and tells what they show and hold there; nothing if that failed.
std::optional<TSnapshot> Reached(TGameWindows& windows, TMode mode) {
    ReachMode(windows, mode);
    if (QTest::currentTestFailed())
        return {};
    return Snapshot(windows);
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
    TGameWindows windows;
    windows.Form1.BitBtn1Click();
    newGamePicture = windows.Form1.Image1.Picture();
}

void TGameControlTest::NewGameResetsTheGameOnly_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("restart");
    for (const auto& [mode, name] : Modes) {
        QTest::addRow("FLEET %s", name) << int(mode) << false;
        QTest::addRow("RESTART %s", name) << int(mode) << true;
    }
}

// Both buttons reset the game state, paint two empty grids over whatever was on the board and hide a
// new fleet; labels, the result window and a running countdown stay as they were.
void TGameControlTest::NewGameResetsTheGameOnly() {
    QFETCH(int, mode);
    QFETCH(bool, restart);
    TGameWindows windows;
    const std::optional<TSnapshot> before = Reached(windows, TMode(mode));
    if (!before)
        return;
    TForm1& form = windows.Form1;
    QVERIFY(before->Picture != newGamePicture);

    Click(restart ? form.BitBtn3 : form.BitBtn1);
    const TGameState& game = windows.Game();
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

    QCOMPARE(Scoreboard(windows), before->Scoreboard);
    QCOMPARE(form.Image1.Picture(), newGamePicture);
    QCOMPARE(form.Image1.Picture().pixel(PlayerGridLeft, PlayerGridTop), clGray);
    QCOMPARE(form.Image1.Picture().pixel(ComputerGridLeft + 423, ComputerGridTop + 423), clGray);
}

// The countdown of a shot made before the new game ends the new game's placement: the computer fires
// into the cleared shot map and its mark lands on the fresh left grid.
void TGameControlTest::NewGameLetsARunningCountdownFinish() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    ReachMode(windows, DuringCountdown);
    if (QTest::currentTestFailed())
        return;
    const int ticksLeft = CountdownTicks - windows.Game().TickCount;
    Click(form.BitBtn1);
    PressLeftCell(form, PlayerCells[0]);
    ScriptComputerTarget(form, {5, 5});
    Tick(form, ticksLeft - 1);
    QCOMPARE(windows.Game().GameMode, gmPlacing);
    Tick(form, 1);

    const TGameState& game = windows.Game();
    QCOMPARE(game.GameMode, gmPlayerTurn);
    QVERIFY(!form.Timer1.Enabled());
    TCellMap shot{};
    shot[5][5] = ShotFired;
    QCOMPARE(RowsFromMap(game.ComputerShots), RowsFromMap(shot));
    QCOMPARE(RowsFromMap(game.PlayerFleetMap), RowsFromMap(TCellMap{}));
    const QPoint centre = PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, 5, 5));
    QCOMPARE(form.Image1.Picture().pixel(centre - QPoint(15, 0)), clWhite);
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
    TGameWindows windows;
    const std::optional<TSnapshot> before = Reached(windows, TMode(mode));
    if (!before)
        return;
    TForm1& form = windows.Form1;

    TGameState expected = before->Game;
    expected.GameMode = gmPlayerTurn;
    expected.PlayerShots = {};
    expected.ComputerShots = {};
    expected.PlayerScore = 0;
    expected.ComputerScore = 0;
    for (int press = 1; press <= 2; ++press) {
        Click(form.BitBtn2);
        CompareStates(windows.Game(), expected);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(Scoreboard(windows), before->Scoreboard);
        QCOMPARE(form.Image1.Picture(), before->Picture);
    }
}

void TGameControlTest::FightInMidGameJudgesTheNextShotsAfresh_data() {
    QTest::addColumn<bool>("hit");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QString>("score");
    QTest::newRow("hits") << true << "Hit!!!" << clRed << "Score:1/10";
    QTest::newRow("misses") << false << "Splash!!!" << clWhite << "Score:0/10";
}

// Each side has one hit when FIGHT is pressed again; its next shot is judged against the emptied
// shot map, so a hit on the same cell reads as a hit and a miss as a splash.
void TGameControlTest::FightInMidGameJudgesTheNextShotsAfresh() {
    QFETCH(bool, hit);
    QFETCH(QString, verdict);
    QFETCH(TColor, colour);
    QFETCH(QString, score);
    TGameWindows windows;
    TForm1& form = windows.Form1;
    PlaceFleet(windows, FleetCells);
    const QPoint computerShip = ComputerFleetCells(windows.Game()).first();
    const QPoint computerWater = FirstFreeCell(windows.Game().ComputerFleetMap);
    const QPoint playerShip = PlayerCells[0];
    const QPoint playerWater(7, 7);

    Click(form.BitBtn2);
    FireAt(form, computerShip);
    ScriptComputerTarget(form, playerShip);
    Tick(form, CountdownTicks);
    QCOMPARE(windows.Game().PlayerScore, 1);
    QCOMPARE(windows.Game().ComputerScore, 1);

    Click(form.BitBtn2);
    FireAt(form, hit ? computerShip : computerWater);
    QCOMPARE(form.Label8.Caption(), verdict);
    QCOMPARE(form.Label8.FontColour(), colour);
    QCOMPARE(form.Label2.Caption(), score);
    const QPoint target = hit ? playerShip : playerWater;
    ScriptComputerTarget(form, target);
    Tick(form, CountdownTicks);
    QCOMPARE(form.Label5.Caption(), verdict);
    QCOMPARE(form.Label5.FontColour(), colour);
    QCOMPARE(form.Label9.Caption(), score);
}

// With no grid painted and both fleet maps empty, a shot lands on the background's empty panel and
// is a splash for either side.
void TGameControlTest::FightBeforeAnyNewGameFiresAtTheEmptyPanel() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    Click(form.BitBtn2);
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    FireAt(form, {2, 2});
    QCOMPARE(windows.Game().PlayerShots[2][2], 1);
    QCOMPARE(form.Label8.Caption(), QStringLiteral("Splash!!!"));
    const QPoint centre = PicturePoint(CellCentre(ComputerGridLeft, ComputerGridTop, 2, 2));
    QCOMPARE(form.Image1.Picture().pixel(centre - QPoint(15, 0)), clWhite);
    QCOMPARE(form.Image1.Picture().pixel(centre), GridNavy);
    ScriptComputerTarget(form, {0, 0});
    Tick(form, CountdownTicks);
    QCOMPARE(windows.Game().ComputerShots[0][0], 1);
    QCOMPARE(form.Label5.Caption(), QStringLiteral("Splash!!!"));
}

TIDEWAR_TEST_MAIN(TGameControlTest)
#include "tst_gamecontrol.moc"
