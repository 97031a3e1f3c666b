/*
 * Plays placing presses into the main window and checks the stored ships, the counters and the
 * painted left grid they leave. Each press taken uses up the next position of the pending ship,
 * even when it falls outside the grid. A ship is stored and painted when its last position gets a
 * cell, and the fleet map is written once the fourth ship is stored. A game takes ten placing
 * presses, so a ship whose last press falls outside stays incomplete until a new game.
 */
#include "Play.h"
#include "TestMain.h"

#include <QTest>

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

// What ShipsText gives for four ships not yet stored: length 0 and four blank positions each.
const QString NoShips = QStringLiteral("0:--,--,--,-- 0:--,--,--,-- 0:--,--,--,-- 0:--,--,--,--");
const QString EmptyBoard = Board(EmptyRows);
const QString TenInsideShips = QStringLiteral("2:A8,B8,--,-- 2:D8,E8,--,-- 3:A6,A5,A4,-- 3:F1,G1,H1,--");
// The presses, counted from 1, that complete a ship: lengths 2, 2, 3 and 3 add up to 2, 4, 7 and
// 10.
const QList<int> CompletingPresses{2, 4, 7, 10};

} // namespace

void TPlacementTest::PressesEnterTheFleet_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("ships");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("fleetMap");
    QTest::addColumn<QString>("shown");
    // A row's value must have its column's type, so the rows cast the mode to int.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("shipNo");
    QTest::addColumn<int>("cellPos");
    QTest::addColumn<int>("clickCount");
    QTest::addColumn<QList<int>>("paintingPresses");

    // The end state of a complete fleet: ShipNo is one past the four ships, CellPos is back at 0,
    // and ClickCount has gone from 1 to 11 over ten presses. The pending positions still hold ship
    // 4, as storing a ship does not blank them.
    QTest::newRow("ten inside") << TenInside << TenInsideShips << "F1,G1,H1,--" << Board(TenInsideRows)
                                << TenInsideShown << int(gmWaiting) << 5 << 0 << 11 << CompletingPresses;
    QTest::newRow("right button") << QStringList{"A8*", "B8*", "D8", "E8*", "A6*",
                                                 "A5",  "A4*", "F1", "G1*", "H1*"}
                                  << TenInsideShips << "F1,G1,H1,--" << Board(TenInsideRows) << TenInsideShown
                                  << int(gmWaiting) << 5 << 0 << 11 << CompletingPresses;
    // A new game starts with blank positions, so the first one stays blank. B8 still fills the
    // last one, and ship 1 is stored with length 2 but one cell, which leaves nine cells in the
    // fleet map.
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
    // Ship 1 leaves A8,B8 in the pending positions. The press outside uses up ship 2's first
    // position without writing it, so A8 stays, E8 replaces B8, and ship 2 shares a cell with ship
    // 1.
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
    // A repeated cell is not refused: A8 fills both positions of ship 1, and nine different cells
    // are marked.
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
    // Presses 3 to 10 all go to ship 2, which takes CellPos to 8. D8 fills its first position, the
    // press outside leaves ship 1's B8 in the second, and A6 and A5 fill the third and fourth. The
    // fleet map stays empty although ship 1 is stored and painted.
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

// Compares the picture before and after each press, so that a press that completes no ship is also
// shown to paint nothing.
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

    TGameWindows windows;
    TForm1& form = windows.Form1;
    form.BitBtn1Click();
    for (int press = 1; press <= presses.size(); ++press) {
        const QImage before = form.Image1.Picture();
        Press(form, presses[press - 1]);
        QVERIFY2((form.Image1.Picture() != before) == paintingPresses.contains(press),
                 qPrintable(QStringLiteral("press %1").arg(press)));
        // ShipNo passes ShipCount only when the fourth ship is stored; until then the map must be
        // empty, whatever ships are already painted.
        if (windows.Game().ShipNo <= ShipCount)
            QCOMPARE(RowsFromMap(windows.Game().PlayerFleetMap), EmptyBoard);
    }

    const TGameState& game = windows.Game();
    QCOMPARE(ShipsText(game.PlayerShips), ships);
    QCOMPARE(PendingText(game), pending);
    QCOMPARE(RowsFromMap(game.PlayerFleetMap), fleetMap);
    QCOMPARE(LeftFill(form), shown);
    QCOMPARE(int(game.GameMode), mode);
    QCOMPARE(game.ShipNo, shipNo);
    QCOMPARE(game.CellPos, cellPos);
    QCOMPARE(game.ClickCount, clickCount);
    // A press on the right grid during placement must not count as a shot, nor start the
    // countdown.
    QCOMPARE(RowsFromMap(game.PlayerShots), EmptyBoard);
    QVERIFY(!form.Timer1.Enabled());
}

// All ten presses are used up with ship 1 incomplete, so further presses cannot finish it. The new
// game must reset the counters and blank the positions before a whole fleet can be placed.
void TPlacementTest::NewGameRestartsStalledPlacement() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    form.BitBtn1Click();
    PressAll(form, {"A8", "off", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1", "A1"});
    Click(form.BitBtn1);
    QCOMPARE(windows.Game().ShipNo, 1);
    QCOMPARE(windows.Game().CellPos, 0);
    QCOMPARE(windows.Game().ClickCount, 1);
    QCOMPARE(PendingText(windows.Game()), QStringLiteral("--,--,--,--"));

    PressAll(form, TenInside);
    QCOMPARE(ShipsText(windows.Game().PlayerShips), TenInsideShips);
    QCOMPARE(RowsFromMap(windows.Game().PlayerFleetMap), Board(TenInsideRows));
    QCOMPARE(LeftFill(form), TenInsideShown);
    QCOMPARE(windows.Game().GameMode, gmWaiting);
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
    TGameWindows windows;
    TForm1& form = windows.Form1;
    form.BitBtn1Click();
    PressAll(form, earlier);
    TCanvas& canvas = form.Image1.Canvas;
    // Set after the earlier presses, so that only the press under test can account for the pen and
    // brush checked below.
    canvas.Pen = {clRed, 7};
    canvas.Brush.Style = bsClear;

    Press(form, press);
    QCOMPARE(canvas.Brush.Style, bsSolid);
    QCOMPARE(canvas.Pen.Color, clGray);
    QCOMPARE(canvas.Pen.Width, 1);
    // Only the row that presses A8 and then B8 stores a ship and moves ShipNo to 2; the others
    // have nothing painted to sample.
    if (windows.Game().ShipNo == 2) {
        // Grid lines and the ship's borders were drawn one pixel wide.
        QCOMPARE(form.Image1.Picture().pixel(124, 300), GridNavy);
        QCOMPARE(form.Image1.Picture().pixel(PlayerGridLeft + CellSize + 1, PlayerGridTop + 3), clYellow);
    }
}

TIDEWAR_TEST_MAIN(TPlacementTest)
#include "tst_placement.moc"
