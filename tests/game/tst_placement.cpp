/*
 * Drives a painted game press by press through ship placement and checks the stored ships, the
 * fleet map, the picture and the counters that result. The tests start a game with BitBtn1Click,
 * feed cell names to Press, and compare the state and the drawn left grid as text. They cover
 * fleets that complete, presses that miss the player's grid, and ships that stall until a new game
 * clears them. The last test checks the pen and brush a placing press leaves on the canvas.
 */
#include "PaintedGame.h"
#include "TestMain.h"

#include <QTest>

// Qt Test calls each _data slot before its partner, which then runs once per row. The class is
// defined in a .cpp file, so the .moc include at the end must stay for its meta-object code to be
// built in.
class TPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void PressesEnterTheFleet_data();
    void PressesEnterTheFleet();
    void NewGameRestartsStalledPlacement();
    void PlacingPressLeavesPenGray_data();
    void PlacingPressLeavesPenGray();
};

namespace {

// Each ship reads as its length, a colon and its four cell slots, with -- for a slot that holds no
// cell.
const QString NoShips = QStringLiteral("0:--,--,--,-- 0:--,--,--,-- 0:--,--,--,-- 0:--,--,--,--");
const QString EmptyBoard = Board(EmptyRows);
const QString TenInsideShips = QStringLiteral("2:A8,B8,--,-- 2:D8,E8,--,-- 3:A6,A5,A4,-- 3:F1,G1,H1,--");
// Press numbers, counted from 1, that finish a ship when the lengths are 2, 2, 3 and 3: 2, 2+2=4,
// 4+3=7 and 7+3=10.
const QList<int> CompletingPresses{2, 4, 7, 10};

} // namespace

void TPlacementTest::PressesEnterTheFleet_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("ships");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("fleetMap");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shipNo");
    QTest::addColumn<int>("cellPos");
    QTest::addColumn<int>("clickCount");
    QTest::addColumn<QList<int>>("paintingPresses");

    // After the fourth ship ShipNo is 5, one past the last, and CellPos is back at 0. ClickCount
    // begins at 1, so ten presses bring it to 11. The pending slots still hold ship 4.
    QTest::newRow("ten inside") << TenInside << TenInsideShips << "F1,G1,H1,--" << Board(TenInsideRows)
                                << TenInsideShown << int(gmWaiting) << 5 << 0 << 11 << CompletingPresses;
    // The miss uses up ship 1's first position and leaves that slot without a cell, yet B8 in the
    // second position completes the ship. Its length stays 2 while one cell is mapped and painted.
    QTest::newRow("first press outside")
        << QStringList{"off", "B8", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1"}
        << "2:--,B8,--,-- 2:D8,E8,--,-- 3:A6,A5,A4,-- 3:F1,G1,H1,--"
        << "F1,G1,H1,--" << Board(R"(
            .1.11...
            ........
            1.......
            1.......
            1.......
            ........
            ........
            .....111)")
        << Board(R"(
            .y.yy...
            ........
            l.......
            l.......
            l.......
            ........
            ........
            .....lll)")
        << int(gmWaiting) << 5 << 0 << 11 << CompletingPresses;
    // The pending slots are not cleared between ships: ship 1 left A8 in the first slot, the miss
    // does not overwrite it, and E8 fills the second, so ship 2 is stored as A8,E8.
    QTest::newRow("ship 2's first press outside")
        << QStringList{"A8", "B8", "off", "E8", "A6", "A5", "A4", "F1", "G1", "H1"}
        << "2:A8,B8,--,-- 2:A8,E8,--,-- 3:A6,A5,A4,-- 3:F1,G1,H1,--"
        << "F1,G1,H1,--" << Board(R"(
            11..1...
            ........
            1.......
            1.......
            1.......
            ........
            ........
            .....111)")
        << Board(R"(
            yy..y...
            ........
            l.......
            l.......
            l.......
            ........
            ........
            .....lll)")
        << int(gmWaiting) << 5 << 0 << 11 << CompletingPresses;
    // A repeated cell is accepted and fills both slots, so ten presses mark only nine cells on the
    // map.
    QTest::newRow("one cell twice") << QStringList{"A8", "A8", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1"}
                                    << "2:A8,A8,--,-- 2:D8,E8,--,-- 3:A6,A5,A4,-- 3:F1,G1,H1,--"
                                    << "F1,G1,H1,--" << Board(R"(
                                        1..11...
                                        ........
                                        1.......
                                        1.......
                                        1.......
                                        ........
                                        ........
                                        .....111)")
                                    << Board(R"(
                                        y..yy...
                                        ........
                                        l.......
                                        l.......
                                        l.......
                                        ........
                                        ........
                                        .....lll)")
                                    << int(gmWaiting) << 5 << 0 << 11 << CompletingPresses;
    // The right-grid press takes ship 3's first position, which keeps ship 2's first cell.
    QTest::newRow("right grid during placement")
        << QStringList{"A8", "B8", "D8", "E8", ">C3", "A5", "A4", "F1", "G1", "H1"}
        << "2:A8,B8,--,-- 2:D8,E8,--,-- 3:D8,A5,A4,-- 3:F1,G1,H1,--"
        << "F1,G1,H1,--" << Board(R"(
            11.11...
            ........
            ........
            1.......
            1.......
            ........
            ........
            .....111)")
        << Board(R"(
            yy.ly...
            ........
            ........
            l.......
            l.......
            ........
            ........
            .....lll)")
        << int(gmWaiting) << 5 << 0 << 11 << CompletingPresses;
    // Positions past the fourth are never stored; the two presses after the tenth are not taken.
    QTest::newRow("ship 1's last press outside: stalled")
        << QStringList{"A8", "off", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1", "A1", "B1"} << NoShips
        << "A8,--,D8,E8" << EmptyBoard << EmptyBoard << int(gmPlacing) << 1 << 10 << 11 << QList<int>{};
    // Ship 1 is complete and stays painted. Ship 2 takes D8 in slot 1, the miss leaves ship 1's B8
    // in slot 2, and A6 and A5 go into slots 3 and 4. Presses 3 to 10 raise CellPos to 8 while
    // ShipNo stays at 2.
    QTest::newRow("ship 2's last press outside: stalled")
        << QStringList{"A8", "B8", "D8", "off", "A6", "A5", "A4", "F1", "G1", "H1", "A1"}
        << "2:A8,B8,--,-- 0:--,--,--,-- 0:--,--,--,-- 0:--,--,--,--"
        << "D8,B8,A6,A5" << EmptyBoard << Board(R"(
            yy......
            ........
            ........
            ........
            ........
            ........
            ........
            ........)")
        << int(gmPlacing) << 2 << 8 << 11 << QList<int>{2};
}

void TPlacementTest::PressesEnterTheFleet() {
    QFETCH(QStringList, presses);
    QFETCH(QString, ships);
    QFETCH(QString, pending);
    QFETCH(QString, fleetMap);
    QFETCH(QString, shown);
    QFETCH(int, mode);
    QFETCH(int, shipNo);
    QFETCH(int, cellPos);
    QFETCH(int, clickCount);
    QFETCH(QList<int>, paintingPresses);

    TPaintedGame painted;
    painted.Game.BitBtn1Click();
    for (int press = 1; press <= presses.size(); ++press) {
        const QImage before = painted.Picture();
        painted.Press(presses[press - 1]);
        // Compares both ways: a listed press must change the picture, and an unlisted one must
        // leave it identical.
        QVERIFY2((painted.Picture() != before) == paintingPresses.contains(press),
                 qPrintable(QStringLiteral("press %1").arg(press)));
        // The fleet map stays empty until the fourth ship is stored, even though finished ships
        // are already painted. In the stalled rows ShipNo stays below 5, so this is checked after
        // every press.
        if (painted.State().ShipNo <= ShipCount)
            QCOMPARE(RowsFromMap(painted.State().PlayerFleetMap), EmptyBoard);
    }

    const TGameState& game = painted.State();
    QCOMPARE(ShipsText(game.PlayerShips), ships);
    QCOMPARE(PendingText(game), pending);
    QCOMPARE(RowsFromMap(game.PlayerFleetMap), fleetMap);
    QCOMPARE(LeftFill(painted.Picture()), shown);
    QCOMPARE(int(game.GameMode), mode);
    QCOMPARE(game.ShipNo, shipNo);
    QCOMPARE(game.CellPos, cellPos);
    QCOMPARE(game.ClickCount, clickCount);
    // Holds for the right-grid row too: a press there during placement is not recorded as a shot.
    QCOMPARE(RowsFromMap(game.PlayerShots), EmptyBoard);
    QVERIFY(!painted.Clock.Running);
}

void TPlacementTest::NewGameRestartsStalledPlacement() {
    TPaintedGame painted;
    const TGameState& game = painted.State();
    painted.Game.BitBtn1Click();
    painted.PressAll({"A8", "off", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1", "A1"});
    painted.Game.BitBtn1Click();
    QCOMPARE(game.ShipNo, 1);
    QCOMPARE(game.CellPos, 0);
    QCOMPARE(game.ClickCount, 1);
    // A cell left over here would be picked up by a miss in the new game, as ship 2 picks up ship
    // 1's A8 in the table above.
    QCOMPARE(PendingText(game), QStringLiteral("--,--,--,--"));

    painted.PressAll(TenInside);
    QCOMPARE(ShipsText(game.PlayerShips), TenInsideShips);
    QCOMPARE(RowsFromMap(game.PlayerFleetMap), Board(TenInsideRows));
    QCOMPARE(LeftFill(painted.Picture()), TenInsideShown);
    QCOMPARE(game.GameMode, gmWaiting);
}

void TPlacementTest::PlacingPressLeavesPenGray_data() {
    QTest::addColumn<QStringList>("earlier");
    QTest::addColumn<QString>("press");
    QTest::newRow("a ship's first cell") << QStringList{} << "A8";
    QTest::newRow("a ship's last cell") << QStringList{"A8"} << "B8";
    QTest::newRow("outside the grid") << QStringList{} << "off";
    QTest::newRow("a stalled ship") << QStringList{"A8", "off"} << "C8";
}

// The pen comes to the press red, wide and with a clear brush, as another event may leave it.
void TPlacementTest::PlacingPressLeavesPenGray() {
    QFETCH(QStringList, earlier);
    QFETCH(QString, press);
    TPaintedGame painted;
    painted.Game.BitBtn1Click();
    painted.PressAll(earlier);
    TCanvas& canvas = painted.Canvas();
    // Set after the earlier presses, since a placing press resets the pen and brush itself.
    canvas.Pen = {clRed, 7};
    canvas.Brush.Style = bsClear;

    painted.Press(press);
    QCOMPARE(canvas.Brush.Style, bsSolid);
    QCOMPARE(canvas.Pen.Color, clGray);
    QCOMPARE(canvas.Pen.Width, 1);
    // Only the row that presses A8 and then B8 finishes ship 1 and so paints a ship.
    if (painted.State().ShipNo == 2) {
        // Grid lines and the ship's borders were drawn one pixel wide.
        QCOMPARE(painted.Picture().pixel(124, 300), GridNavy);
        // A point just inside the left border of B8; a border seven pixels wide would cover the
        // yellow fill here.
        QCOMPARE(painted.Picture().pixel(PlayerGridLeft + CellSize + 1, PlayerGridTop + 3), clYellow);
    }
}

TIDEWAR_TEST_MAIN(TPlacementTest)
#include "tst_placement.moc"
