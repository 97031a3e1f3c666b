/*
 * Checks the exchange of shots by driving a painted game through presses and clock ticks and
 * reading back its labels, picture and state. A fresh shot by the player starts a countdown; its
 * last tick lets the computer search for a target, fire and hand the turn back. The search is
 * steered by scripted draws, two for each attempt, and the draws left over tell how many attempts
 * it made. Helpers bring a game to a given point of this cycle, and the order of their steps
 * matters because FIGHT clears the shot maps. The later tests press the new-game button or FIGHT
 * while the clock is still running, and fill the whole grid with shots.
 */
#include "PaintedGame.h"
#include "TestMain.h"

#include <QTest>

#include <map>

class TFiringTest : public QObject {
    Q_OBJECT

private slots:
    void PlayerPress_data();
    void PlayerPress();
    void PressesDuringCountdownDoNothing();
    void CountdownEndsWithComputerShot_data();
    void CountdownEndsWithComputerShot();
    void TargetSearch_data();
    void TargetSearch();
    void RefusedForTheFirstHundredAttempts_data();
    void RefusedForTheFirstHundredAttempts();
    void DrawRoundsToTheNearestCell_data();
    void DrawRoundsToTheNearestCell();
    void EdgeColumnsAndRowsComeUpHalfAsOften();
    void RestartDuringCountdown();
    void FightDuringCountdown();
    void EveryLeftCellFiredAtEndsTurnWithoutShot();
};

namespace {

// Everything a press could change that shows or steers the game.
struct TShown {
    QImage Picture;
    std::map<QString, QString> Labels;
    QString State;
    bool operator==(const TShown&) const = default;
};

TShown Shown(TPaintedGame& painted) {
    const TGameState& game = painted.State();
    // Mode, tick, timer and both shot maps go into one string, so that a single comparison covers
    // them and a failure cannot hide in a state that is not painted.
    const QString state = QStringLiteral("mode %1 tick %2 timer %3\n%4\n%5")
                              .arg(game.GameMode)
                              .arg(game.TickCount)
                              .arg(painted.Clock.Running)
                              .arg(RowsFromMap(game.PlayerShots), RowsFromMap(game.ComputerShots));
    return {painted.Picture(), painted.Scoreboard.Labels, state};
}

void PressAt(TPaintedGame& painted, QPoint position) {
    painted.PressAt({position.x(), position.y()});
}

QStringList Repeated(const QString& cell, int times) {
    QStringList cells;
    for (int i = 0; i < times; ++i)
        cells << cell;
    return cells;
}

// The ten-inside fleet entered, FIGHT, then the player's shot at `cell` and `ticks` of its countdown.
void CountingDown(TPaintedGame& painted, const QString& cell, int ticks) {
    // The cell has to be a fresh one, otherwise the press starts no countdown. With `ticks` below
    // CountdownTicks the computer has not yet answered when this returns.
    painted.StartFiring();
    painted.Press(gsComputer, cell);
    painted.Tick(ticks);
}

// The computer's turn after the player's shot at C5, with the ten-inside fleet on the left grid, the
// computer's shot map as given and these attempts scripted: A5, A6, A4, D8 and F1 are ship cells.
void ComputerTurn(TPaintedGame& painted, const TCellMap& shots, const QStringList& attempts) {
    painted.StartFiring();
    // The map is set after StartFiring because FIGHT would clear it. The draws are scripted last,
    // just before the ticks that end in the computer's shot, so that nothing earlier can use them
    // up.
    painted.State().ComputerShots = shots;
    painted.Press(gsComputer, "C5");
    painted.ScriptDraws(AttemptDraws(attempts));
    painted.Tick(CountdownTicks);
}

// The one cell of a shot map that has been fired at.
QPoint FiredCell(const TCellMap& shots) {
    // Goes column by column and returns the first marked cell, so the result is the one shot only
    // if the map holds no other.
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (shots[column][row] != ShotNone)
                return {column, row};
    // No cell has been fired at.
    return {-1, -1};
}

// The computer's answers to the player's earlier shots in the tables below.
const QStringList EarlierAnswers{"H5", "G5", "F5"};

} // namespace

// Each row gives the shots already exchanged, the position pressed and what should then be seen.
// In the shot maps 1 is a miss and 2 a hit; the picture shows them as o and x. Names count rows
// from the bottom, indices from the top, so C5 is column 2, row 3.
void TFiringTest::PlayerPress_data() {
    QTest::addColumn<QStringList>("earlier");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("shotCell");
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<QString>("shotsAfter");
    QTest::addColumn<QString>("marksAfter");
    QTest::addColumn<QString>("shotResult");

    QTest::newRow("a fresh miss") << QStringList{} << RightAt(u"C5") << "C5" << true << Board(R"(
        ........
        ........
        ........
        ..1.....
        ........
        ........
        ........
        ........)") << Board(R"(
                                      ........
                                      ........
                                      ........
                                      ..o.....
                                      ........
                                      ........
                                      ........
                                      ........)")
                                  << "splash";
    QTest::newRow("a fresh hit") << QStringList{} << RightAt(u"A8") << "A8" << true << Board(R"(
        2.......
        ........
        ........
        ........
        ........
        ........
        ........
        ........)") << Board(R"(
                                     x.......
                                     ........
                                     ........
                                     ........
                                     ........
                                     ........
                                     ........
                                     ........)")
                                 << "hit";
    // x = 951 is still in column H, while 952, tested further down, is the closing line and no
    // longer belongs to the grid.
    QTest::newRow("a fresh hit in the far corner")
        << QStringList{} << QPoint(951, 497) << "H1" << true << Board(R"(
                                                       ........
                                                       ........
                                                       ........
                                                       ........
                                                       ........
                                                       ........
                                                       ........
                                                       .......2)")
        << Board(R"(
                                                       ........
                                                       ........
                                                       ........
                                                       ........
                                                       ........
                                                       ........
                                                       ........
                                                       .......x)")
        << "hit";
    // The state after C5 and D4 have been fired at, both misses. The refused presses below must
    // leave it as it is.
    const QString twoMisses = Board(R"(
        ........
        ........
        ........
        ..1.....
        ...1....
        ........
        ........
        ........)");
    const QString twoRings = Board(R"(
        ........
        ........
        ........
        ..o.....
        ...o....
        ........
        ........
        ........)");
    // The result label shows the splash of D4 and stays. Only the cell label moves, from D4 back
    // to C5, although no shot is made.
    QTest::newRow("a cell fired at before")
        << QStringList{"C5", "D4"} << RightAt(u"C5") << "C5" << false << twoMisses << twoRings << "splash";
    // The same cell name on the player's own grid. This press and the ones outside the grids do
    // not even change the cell label, which keeps D4.
    QTest::newRow("the left grid") << QStringList{"C5", "D4"} << LeftAt(u"C5") << "D4" << false << twoMisses
                                   << twoRings << "splash";
    QTest::newRow("between the grids")
        << QStringList{"C5", "D4"} << QPoint(510, 200) << "D4" << false << twoMisses << twoRings << "splash";
    QTest::newRow("the right grid's closing line")
        << QStringList{"C5", "D4"} << QPoint(952, 200) << "D4" << false << twoMisses << twoRings << "splash";
    QTest::newRow("just above the right grid")
        << QStringList{"C5", "D4"} << QPoint(600, 73) << "D4" << false << twoMisses << twoRings << "splash";
}

// The pen comes to the press red and wide with a clear brush, so that what the press sets shows.
void TFiringTest::PlayerPress() {
    QFETCH(QStringList, earlier);
    QFETCH(QPoint, position);
    QFETCH(QString, shotCell);
    QFETCH(bool, fresh);
    QFETCH(QString, shotsAfter);
    QFETCH(QString, marksAfter);
    QFETCH(QString, shotResult);

    TPaintedGame painted;
    painted.StartFiring();
    // Each earlier shot is played to the end of its countdown, so the press under test falls in
    // the player's turn again.
    for (int i = 0; i < earlier.size(); ++i)
        painted.FireAndAnswer(earlier[i], EarlierAnswers[i]);
    TCanvas& canvas = painted.Canvas();
    // Set before the snapshot and before the press. Values unlike the expected gray, 1 and solid
    // are needed, or a press that sets nothing would pass.
    canvas.Pen = {clRed, 7};
    canvas.Brush.Style = bsClear;
    TShown expected = Shown(painted);

    PressAt(painted, position);
    QCOMPARE(painted.Label("player cell"), shotCell);
    QCOMPARE(painted.Label("player result"), shotResult);
    QCOMPARE(RowsFromMap(painted.State().PlayerShots), shotsAfter);
    QCOMPARE(RightMarks(painted.Picture()), marksAfter);
    // Checked for all rows, so the press sets pen and brush even when it misses the grid or the
    // cell was fired at before.
    QCOMPARE(canvas.Brush.Style, bsSolid);
    QCOMPARE(canvas.Pen.Color, clGray);
    QCOMPARE(canvas.Pen.Width, 1);
    // A fresh shot starts the count at 0 with the clock running. Any other press may differ from
    // the snapshot in the cell label alone; for presses off the right grid that label is D4
    // already, so nothing may change.
    if (fresh) {
        QCOMPARE(painted.State().TickCount, 0);
        QVERIFY(painted.Clock.Running);
        QCOMPARE(painted.State().GameMode, gmWaiting);
    } else {
        expected.Labels["player cell"] = shotCell;
        QCOMPARE(Shown(painted), expected);
    }
}

// Five ticks into the countdown the mode is gmWaiting, in which a press must not fire, move a
// label or restart the count. The pen is compared on its own because TShown does not hold it.
void TFiringTest::PressesDuringCountdownDoNothing() {
    TPaintedGame painted;
    CountingDown(painted, "C5", 5);
    const TShown expected = Shown(painted);
    const TPen penBefore = painted.Canvas().Pen;
    painted.PressAll({">D4", ">C5", "A8", "off"});
    QCOMPARE(Shown(painted), expected);
    QCOMPARE(painted.Canvas().Pen.Color, penBefore.Color);
    QCOMPARE(painted.Canvas().Pen.Width, penBefore.Width);
}

// A miss is drawn with a white pen of width 5, a hit with a red one of width 10. The computer's
// marks are painted over the player's own grid, so the pen left behind tells which mark was
// painted last.
void TFiringTest::CountdownEndsWithComputerShot_data() {
    QTest::addColumn<QStringList>("earlierTargets");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("hitText");
    QTest::addColumn<QString>("leftMarks");
    QTest::addColumn<QRgb>("penColour");
    QTest::addColumn<int>("penWidth");

    QTest::newRow("a miss") << QStringList{} << "D5"
                            << "splash" << Board(R"(
                                ........
                                ........
                                ........
                                ...o....
                                ........
                                ........
                                ........
                                ........)")
                            << clWhite << 5;
    QTest::newRow("a hit") << QStringList{} << "A8"
                           << "hit" << Board(R"(
                               x.......
                               ........
                               ........
                               ........
                               ........
                               ........
                               ........
                               ........)")
                           << clRed << 10;
    // The pen is left as the last mark in column order set it, not as the newest shot's.
    QTest::newRow("a hit, with a miss later in column order") << QStringList{"H3"} << "A8"
                                                              << "hit" << Board(R"(
                                                                  x.......
                                                                  ........
                                                                  ........
                                                                  ........
                                                                  ........
                                                                  .......o
                                                                  ........
                                                                  ........)")
                                                              << clWhite << 5;
}

void TFiringTest::CountdownEndsWithComputerShot() {
    QFETCH(QStringList, earlierTargets);
    QFETCH(QString, target);
    QFETCH(QString, hitText);
    QFETCH(QString, leftMarks);
    QFETCH(QRgb, penColour);
    QFETCH(int, penWidth);

    TPaintedGame painted;
    painted.StartFiring();
    // One shot is needed for each earlier target and one more for the turn under test, so with two
    // cells here a row may hold at most one earlier target.
    const QStringList playerShots{"C5", "D4"};
    for (int i = 0; i < earlierTargets.size(); ++i)
        painted.FireAndAnswer(playerShots[i], earlierTargets[i]);
    const QString cellBefore = painted.Label("computer cell");
    const QString resultBefore = painted.Label("computer result");
    painted.Press(gsComputer, playerShots[earlierTargets.size()]);
    painted.ScriptDraws(TargetDraws(target));

    // The first 14 ticks only count. The computer's labels still show its previous shot at tick 1
    // and are blank from tick 2 on, so the old answer cannot be taken for the new one.
    for (int tick = 1; tick < CountdownTicks; ++tick) {
        painted.Tick(1);
        QCOMPARE(painted.Label("countdown"), QString::number(tick));
        QCOMPARE(painted.Label("computer cell"), tick == 1 ? cellBefore : QString());
        QCOMPARE(painted.Label("computer result"), tick == 1 ? resultBefore : QString());
        QCOMPARE(painted.State().GameMode, gmWaiting);
        QVERIFY(painted.Clock.Running);
    }
    // The 15th tick fires. TickCount goes back to 0 for the next turn while the label keeps
    // showing 15.
    painted.Tick(1);
    const TCanvas& canvas = painted.Canvas();
    QCOMPARE(painted.Label("countdown"), QStringLiteral("15"));
    QCOMPARE(painted.Label("computer cell"), target);
    QCOMPARE(painted.Label("computer result"), hitText);
    QCOMPARE(painted.State().GameMode, gmPlayerTurn);
    QCOMPARE(painted.State().TickCount, 0);
    QVERIFY(!painted.Clock.Running);
    QCOMPARE(LeftMarks(painted.Picture()), leftMarks);
    QCOMPARE(canvas.Pen.Color, penColour);
    QCOMPARE(canvas.Pen.Width, penWidth);
    QCOMPARE(canvas.Brush.Style, bsSolid);
}

// The rule behind the rows: in the first 100 attempts a drawn cell is taken only if it is unmarked
// and shares a side with a hit; from the 101st on, being unmarked is enough. Each list has a spare
// attempt at the end, so that a search that goes on too long is noticed.
void TFiringTest::TargetSearch_data() {
    QTest::addColumn<TRows>("shots");
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<int>("attemptsTaken");
    QTest::addColumn<QString>("shotsAfter");

    // D5 is unmarked all the time but has no hit beside it, so it is refused 100 times; then E4 is
    // taken at once. C3 must stay unused.
    QTest::newRow("first turn: the 101st attempt takes a fresh cell with no hit beside it")
        << EmptyRows << Repeated("D5", 100) + QStringList{"E4", "C3"} << 101 << Board(R"(
            ........
            ........
            ........
            ........
            ....1...
            ........
            ........
            ........)");
    const TRows hitOnA5{R"(
        ........
        ........
        ........
        2.......
        ........
        ........
        ........
        ........)"};
    // A6 and A4 are recorded as 2 because the ship on A4 to A6 lies there; B5 is water and gets 1.
    // The neighbour rule looks at the hit, not at what the new cell hides.
    QTest::newRow("the first attempt takes a cell above a hit")
        << hitOnA5 << QStringList{"A6", "C3"} << 1 << Board(R"(
            ........
            ........
            2.......
            2.......
            ........
            ........
            ........
            ........)");
    QTest::newRow("the first attempt takes a cell below a hit")
        << hitOnA5 << QStringList{"A4", "C3"} << 1 << Board(R"(
            ........
            ........
            ........
            2.......
            2.......
            ........
            ........
            ........)");
    QTest::newRow("the first attempt takes a cell right of a hit")
        << hitOnA5 << QStringList{"B5", "C3"} << 1 << Board(R"(
            ........
            ........
            ........
            21......
            ........
            ........
            ........
            ........)");
    QTest::newRow("the first attempt takes a cell left of a hit") << TRows{R"(
        ....2...
        ........
        ........
        ........
        ........
        ........
        ........
        ........)"} << QStringList{"D8", "C3"} << 1 << Board(R"(
            ...22...
            ........
            ........
            ........
            ........
            ........
            ........
            ........)");
    // B5 lies beside the hit but is a known miss, and A5 is the hit itself. A4 is the first
    // unmarked neighbour, hence three attempts.
    QTest::newRow("a marked cell beside a hit is refused") << TRows{R"(
        ........
        ........
        ........
        21......
        ........
        ........
        ........
        ........)"} << QStringList{"B5", "A5", "A4", "C3"} << 3
                                                           << Board(R"(
                                                               ........
                                                               ........
                                                               ........
                                                               21......
                                                               2.......
                                                               ........
                                                               ........
                                                               ........)");
    // H4 uses up the 100 attempts. A8 and A7 are then refused as the 101st and 102nd because they
    // are marked, and C3 is taken as the 103rd.
    QTest::newRow("marked cells are refused after 100 attempts too") << TRows{R"(
        2.......
        1.......
        ........
        ........
        ........
        ........
        ........
        ........)"} << Repeated("H4", 100) + QStringList{"A8", "A7", "C3", "D3"}
                                                                     << 103 << Board(R"(
                                                                         2.......
                                                                         1.......
                                                                         ........
                                                                         ........
                                                                         ........
                                                                         ..1.....
                                                                         ........
                                                                         ........)");
}

// The remaining scripted draws tell how many attempts the computer made.
void TFiringTest::TargetSearch() {
    QFETCH(TRows, shots);
    QFETCH(QStringList, attempts);
    QFETCH(int, attemptsTaken);
    QFETCH(QString, shotsAfter);

    TPaintedGame painted;
    ComputerTurn(painted, MapFromRows(shots), attempts);
    // Two draws belong to each attempt. In the first row 102 attempts are scripted and 101 used,
    // which leaves 2 draws; one attempt too few would leave 4.
    QCOMPARE(painted.Computer.Random().ScriptedDrawsLeft(),
             std::size_t(2 * (attempts.size() - attemptsTaken)));
    QCOMPARE(RowsFromMap(painted.State().ComputerShots), shotsAfter);
    QCOMPARE(painted.Label("computer cell"), attempts[attemptsTaken - 1]);
}

// Each cell here is unmarked but should not count as the neighbour of a hit: it touches the mark
// only at a corner, lies beside a miss, or would be a neighbour only through an error in the index
// arithmetic.
void TFiringTest::RefusedForTheFirstHundredAttempts_data() {
    QTest::addColumn<QString>("marked");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("cell");
    QTest::newRow("diagonal to a hit, above right") << "A5" << 2 << "B6";
    QTest::newRow("diagonal to a hit, above left") << "B5" << 2 << "A6";
    QTest::newRow("diagonal to a hit, below right") << "B5" << 2 << "C4";
    QTest::newRow("diagonal to a hit, below left") << "B5" << 2 << "A4";
    QTest::newRow("beside a miss") << "A5" << 1 << "A6";
    // Maps are stored column by column, so these neighbours would lie next to each other in memory.
    QTest::newRow("row 7 is not beside the next column's row 0") << "D8" << 2 << "C1";
    QTest::newRow("row 0 is not beside the previous column's row 7") << "F1" << 2 << "G8";
    // The two edge columns would meet if the column were taken modulo 8.
    QTest::newRow("column 0 is not beside column 7") << "H5" << 2 << "A5";
    QTest::newRow("column 7 is not beside column 0") << "A4" << 2 << "H4";
}

// Each of the first hundred attempts draws the cell and is refused; the 101st takes it.
void TFiringTest::RefusedForTheFirstHundredAttempts() {
    QFETCH(QString, marked);
    QFETCH(int, mark);
    QFETCH(QString, cell);
    TCellMap shots{};
    // The mark is written straight into the map and need not agree with the fleet: B5 is marked as
    // a hit here though no ship lies on it.
    shots[CellNamed(marked).x()][CellNamed(marked).y()] = mark;
    TPaintedGame painted;
    ComputerTurn(painted, shots, Repeated(cell, 101) + QStringList{"C3"});
    // Only C3's two draws may be left. Had the cell been accepted at the first attempt, 202 would
    // be left; had it been refused at the 101st too, C3 would have been used up.
    QCOMPARE(painted.Computer.Random().ScriptedDrawsLeft(), std::size_t(2));
    const QPoint target = CellNamed(cell);
    // Either mark will do, because some of the cells, such as A6 and A4, hold a ship and the
    // others are water.
    QVERIFY(painted.State().ComputerShots[target.x()][target.y()] != ShotNone);
    QCOMPARE(painted.Label("computer cell"), cell);
}

void TFiringTest::DrawRoundsToTheNearestCell_data() {
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("index");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("just below 1") << std::nextafter(1.0, 0.0) << 7;
    // 7 times the draw is rounded; exactly halfway goes to the even neighbour.
    for (int half = 1; half < 14; half += 2) {
        const int below = half / 2;
        const int even = below % 2 == 0 ? below : below + 1;
        QTest::addRow("just below %d/14", half) << half / 14.0 - 1e-9 << below;
        QTest::addRow("%d/14, halfway", half) << half / 14.0 << even;
        QTest::addRow("just above %d/14", half) << half / 14.0 + 1e-9 << below + 1;
    }
}

// Every attempt draws the same column and row; with no hit on the grid the 101st takes the cell.
void TFiringTest::DrawRoundsToTheNearestCell() {
    QFETCH(double, draw);
    QFETCH(int, index);
    TPaintedGame painted;
    // FIGHT without a fleet entered: no shot can hit, so the mark must be a miss whichever cell is
    // drawn.
    painted.Game.BitBtn2Click();
    painted.Press(gsComputer, "C5");
    // 101 attempts of two draws. Since column and row come from the same value, the shot lands on
    // the diagonal at [index][index].
    painted.ScriptDraws(std::vector<double>(2 * 101, draw));
    painted.Tick(CountdownTicks);
    TCellMap expected{};
    expected[index][index] = ShotFired;
    QCOMPARE(RowsFromMap(painted.State().ComputerShots), RowsFromMap(expected));
    QCOMPARE(painted.Label("computer cell"), CellName(index, index));
}

// The computer's shots from the clock-seeded draws the game really uses: the edge columns and rows,
// which take half a rounding interval each, come up half as often as the others. Each turn starts
// from empty shot maps, so every shot is the first fresh cell drawn after 100 refused attempts.
// The bounds lie about six standard deviations out.
void TFiringTest::EdgeColumnsAndRowsComeUpHalfAsOften() {
    TRecordedGame game;
    game.Game.BitBtn2Click();
    const int turns = 2000;
    std::array<int, 8> columns{};
    std::array<int, 8> rows{};
    int onDiagonal = 0;
    for (int turn = 0; turn < turns; ++turn) {
        // FIGHT at the end of the loop has cleared the player's map, so C5 is a fresh shot in each
        // turn. The target has to be read before that clear.
        game.Press(gsComputer, "C5");
        game.Tick(CountdownTicks);
        const QPoint target = FiredCell(game.State().ComputerShots);
        ++columns[target.x()];
        ++rows[target.y()];
        onDiagonal += target.x() == target.y() ? 1 : 0;
        game.Game.BitBtn2Click();
    }
    QStringList counts;
    double edge = 0.0;
    double middle = 0.0;
    for (int i = 0; i < 8; ++i) {
        counts << QStringLiteral("%1/%2").arg(columns[i]).arg(rows[i]);
        (i == 0 || i == 7 ? edge : middle) += columns[i] + rows[i];
    }
    const double ratio = (edge / 4.0) / (middle / 12.0);
    QVERIFY2(ratio > 0.35 && ratio < 0.65,
             qPrintable(QStringLiteral("columns/rows %1").arg(counts.join(' '))));
    // The two draws of an attempt are independent: a shared seed would keep every shot on the diagonal.
    QVERIFY2(onDiagonal < turns * 0.3, qPrintable(QStringLiteral("%1 on the diagonal").arg(onDiagonal)));
}

// The countdown goes on into the new game and ends its placement; the new fleet map is still empty,
// so the computer's shot at a ship already entered is a splash.
void TFiringTest::RestartDuringCountdown() {
    TPaintedGame painted;
    CountingDown(painted, "C5", 5);
    // The new game draws its fleet first and the computer's shot comes later, so the fleet's draws
    // have to stand before the target's in the one queue.
    std::vector<double> draws = FleetDraws(TestFleet);
    const std::vector<double> target = TargetDraws(QStringLiteral("A8"));
    draws.insert(draws.end(), target.begin(), target.end());
    painted.ScriptDraws(draws);

    painted.Game.BitBtn1Click();
    const TGameState& game = painted.State();
    QCOMPARE(game.GameMode, gmPlacing);
    // The new game resets neither the count nor the clock, so ten more ticks, not fifteen, lead to
    // the computer's shot.
    QCOMPARE(game.TickCount, 5);
    QVERIFY(painted.Clock.Running);
    QCOMPARE(LeftFill(painted.Picture()), Board(EmptyRows));
    QCOMPARE(RightMarks(painted.Picture()), Board(EmptyRows));
    // A8 and B8 complete the first ship and are filled. D8 is only the first cell of the second
    // ship and is not painted yet.
    painted.PressAll({"A8", "B8", "D8"});
    QCOMPARE(LeftFill(painted.Picture()), Board(R"(
        yy......
        ........
        ........
        ........
        ........
        ........
        ........
        ........)"));

    painted.Tick(1);
    QCOMPARE(painted.Label("countdown"), QStringLiteral("6"));
    // 6 + 9 = 15: the shot falls here and the mode changes from placing to the player's turn with
    // the second ship half entered.
    painted.Tick(9);
    QCOMPARE(game.GameMode, gmPlayerTurn);
    QVERIFY(!painted.Clock.Running);
    QCOMPARE(painted.Label("computer cell"), QStringLiteral("A8"));
    QCOMPARE(painted.Label("computer result"), QStringLiteral("splash"));
    QCOMPARE(LeftMarks(painted.Picture()), Board(R"(
        o.......
        ........
        ........
        ........
        ........
        ........
        ........
        ........)"));

    // E8 would complete the ship begun on D8, but placement is over. The pending cells keep D8 in
    // the first slot and B8, left from the first ship, in the second, where E8 would have gone.
    painted.Press(QStringLiteral("E8"));
    QCOMPARE(game.ClickCount, 4);
    QCOMPARE(game.CellPos, 1);
    QCOMPARE(game.ShipNo, 2);
    QCOMPARE(PendingText(game), QStringLiteral("D8,B8,--,--"));
}

// A fresh shot after FIGHT restarts the count from 0, and the two player shots get one answer.
void TFiringTest::FightDuringCountdown() {
    TPaintedGame painted;
    const TGameState& game = painted.State();
    CountingDown(painted, "C5", 5);
    // FIGHT gives the turn to the player at once but leaves the clock of the old countdown
    // running.
    painted.Game.BitBtn2Click();
    QCOMPARE(game.GameMode, gmPlayerTurn);
    QVERIFY(painted.Clock.Running);

    // C5 counts as fresh again because FIGHT has cleared the player's map. Had the count not gone
    // back to 0 here, the five old ticks would bring the answer after ten more.
    painted.Press(gsComputer, "C5");
    QCOMPARE(game.GameMode, gmWaiting);
    QCOMPARE(game.TickCount, 0);
    QCOMPARE(game.PlayerShots[2][3], 1);
    painted.ScriptDraws(TargetDraws(QStringLiteral("D5")));
    painted.Tick(1);
    QCOMPARE(painted.Label("countdown"), QStringLiteral("1"));
    // 1 + 13 = 14 ticks, one short of the shot. The next tick brings it, and the clock stops, so
    // no second answer is pending for the first C5.
    painted.Tick(13);
    QCOMPARE(FiredCells(game.ComputerShots), 0);
    painted.Tick(1);
    QCOMPARE(FiredCells(game.ComputerShots), 1);
    QCOMPARE(game.ComputerShots[3][3], 1);
    QVERIFY(!painted.Clock.Running);
}

// A countdown that outlives FIGHT's clear answers once more than the player can fire afterwards: the
// 65th computer turn after the clear finds every cell fired at, makes no shot and hands the turn back.
void TFiringTest::EveryLeftCellFiredAtEndsTurnWithoutShot() {
    TPaintedGame painted;
    const TGameState& game = painted.State();
    CountingDown(painted, "A8", 3);
    painted.Game.BitBtn2Click();
    QStringList cells;
    // Column order from A8 down to H1, so cells[0] is A8 and cells[63] is H1.
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row)
            cells << CellName(column, row);
    // The old count stands at 3, so 12 ticks complete it and the computer fires at A8 before the
    // player has fired since the clear. From here on it is one shot ahead.
    painted.ScriptDraws(TargetDraws(cells[0]));
    painted.Tick(12);
    // The player fires at cells 0 to 62 and the computer answers with cells 1 to 63. Afterwards
    // the computer has used all 64 cells and the player has one left.
    for (int i = 0; i < 63; ++i)
        painted.FireAndAnswer(cells[i], cells[i + 1]);
    painted.Press(gsComputer, cells[63]);
    // These draws are bait: a search that starts on the full grid would take them, and since no
    // cell is unmarked it could never find a target.
    painted.ScriptDraws({0.5, 0.5});
    painted.Tick(14);
    QCOMPARE(FiredCells(game.ComputerShots), 64);
    QCOMPARE(FiredCells(game.PlayerShots), 64);
    // Taken at tick 14, when the computer's labels are already blank, so that the picture can be
    // compared across the last tick alone.
    const TShown before = Shown(painted);

    painted.Tick(1);
    QCOMPARE(game.GameMode, gmPlayerTurn);
    QVERIFY(!painted.Clock.Running);
    QCOMPARE(game.TickCount, 0);
    // Both draws are still there, so the full grid was noticed before the first attempt.
    QCOMPARE(painted.Computer.Random().ScriptedDrawsLeft(), std::size_t(2));
    const TShown after = Shown(painted);
    QCOMPARE(after.Picture, before.Picture);
    // The ten 2s are the cells of the player's fleet and all the rest are misses, just as before
    // the turn.
    QCOMPARE(RowsFromMap(game.ComputerShots), Board(R"(
        22122111
        11111111
        21111111
        21111111
        21111111
        11111111
        11111111
        11111222)"));
    QCOMPARE(painted.Label("countdown"), QStringLiteral("15"));
    // The labels were blanked during the countdown and, without a shot, nothing fills them again.
    // The count of shots fired stays at 64.
    QCOMPARE(painted.Label("computer cell"), QString());
    QCOMPARE(painted.Label("computer result"), QString());
    QCOMPARE(painted.Label("computer fired"), QStringLiteral("64"));
}

TIDEWAR_TEST_MAIN(TFiringTest)
#include "tst_firing.moc"
