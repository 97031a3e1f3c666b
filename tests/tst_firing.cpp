/*
 * Drives the firing phase through presses on the picture, button clicks and timer ticks, then
 * reads the outcome back from captions, picture marks and the game state. A turn has a fixed
 * order: a fresh press on the right grid starts a countdown, its fifteenth tick lets the computer
 * search for a cell, and the turn goes back to the player. Where a test scripts the computer's
 * random draws, it does so before the tick that uses them, two draws to an attempt, so the draws
 * left over tell how long the search ran. One statistical test leaves the draws unscripted.
 */
#include "Play.h"
#include "TestMain.h"

#include <QTest>

// Qt Test runs the private slots in the order declared here, and a test with a partner named with
// _data once for each row of that partner. Each test function builds its own windows or form, so
// no game state passes between rows or tests.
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

// Everything a press could change that shows or steers the game; Label7 comes first.
struct TShown {
    // QImage compares by content, so a picture that was redrawn with the same pixels still counts
    // as unchanged.
    QImage Picture;
    QStringList Labels;
    // One text with the mode, tick count, timer, visibility of Form2 and both shot maps, so a
    // single comparison covers them all.
    QString State;
    bool operator==(const TShown&) const = default;
};

// Takes the snapshot by value, so it can be kept across a press and compared with a later one. The
// canvas pen and brush are not part of it; tests that care about them check them separately.
TShown Shown(TGameWindows& windows) {
    TForm1& form = windows.Form1;
    TShown shown{form.Image1.Picture(), {}, {}};
    // Label7 has to stay first, because PlayerPress replaces Labels[0] with the one change it
    // expects. Each entry is the caption followed directly by the font colour in hexadecimal, and
    // an expected entry must be built the same way to compare equal.
    for (const TLabel* label : {&form.Label7, &form.Label1, &form.Label2, &form.Label4, &form.Label5,
                                &form.Label6, &form.Label8, &form.Label9, &form.Label10})
        shown.Labels << label->Caption() + QString::number(label->FontColour(), 16);
    const TGameState& game = windows.Game();
    // The two maps go into one arg call, which fills %5 and %6 together; the single-value calls
    // before it fill the lowest marker left each time.
    shown.State = QStringLiteral("mode %1 tick %2 timer %3 result %4\n%5\n%6")
                      .arg(game.GameMode)
                      .arg(game.TickCount)
                      .arg(form.Timer1.Enabled())
                      .arg(windows.Form2.isVisible())
                      .arg(RowsFromMap(game.PlayerShots), RowsFromMap(game.ComputerShots));
    return shown;
}

// Fills a list of attempts with one cell, mostly to use up the first hundred attempts of a search.
// For example, Repeated("D5", 100) followed by E4 makes E4 the 101st attempt.
QStringList Repeated(const QString& cell, int times) {
    QStringList cells;
    for (int i = 0; i < times; ++i)
        cells << cell;
    return cells;
}

// The ten-inside fleet entered, FIGHT, then the player's shot at `cell` and `ticks` of its countdown.
void CountingDown(TGameWindows& windows, QStringView cell, int ticks) {
    // No draws are scripted here for the computer's shot, so callers pass fewer ticks than the
    // whole countdown and script the draws themselves before they let it end.
    StartFiring(windows, TenInside);
    PressPicture(windows.Form1, RightAt(cell));
    Tick(windows.Form1, ticks);
}

// The computer's turn after the player's shot at C5, with the ten-inside fleet on the left grid, the
// computer's shot map as given and these attempts scripted: A5, A6, A4, D8 and F1 are ship cells.
void ComputerTurn(TGameWindows& windows, const TCellMap& shots, const QStringList& attempts) {
    // The order matters. The shot map is set after FIGHT, which clears it, and the draws are
    // scripted before the ticks, because the last tick of the countdown is the one that uses them.
    StartFiring(windows, TenInside);
    windows.Game().ComputerShots = shots;
    PressPicture(windows.Form1, RightAt(u"C5"));
    ScriptDraws(windows.Form1, AttemptDraws(attempts));
    Tick(windows.Form1, CountdownTicks);
}

// The one cell of a shot map that has been fired at.
QPoint FiredCell(const TCellMap& shots) {
    // Searches column by column and returns the first cell fired at, so the answer is meaningful
    // as the latest shot only when the map holds a single one. An empty map gives (-1,-1), which a
    // caller must not use as an index.
    for (int column = 0; column < GridCells; ++column)
        for (int row = 0; row < GridCells; ++row)
            if (shots[column][row] != ShotNone)
                return {column, row};
    return {-1, -1};
}

// The computer's answers to the player's earlier shots in the tables below.
const QStringList EarlierAnswers{"H5", "G5", "F5"};

} // namespace

void TFiringTest::PlayerPress_data() {
    QTest::addColumn<QStringList>("earlier");
    // Positions are in picture pixels, so rows can aim at a grid's border or between the grids as
    // well as at a cell.
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("label7");
    // True where the press enters a new shot and starts the countdown; false where it may change
    // nothing but Label7 and the drawing tools.
    QTest::addColumn<bool>("fresh");
    QTest::addColumn<QString>("shotsAfter");
    QTest::addColumn<QString>("marksAfter");
    QTest::addColumn<QString>("label8");

    QTest::newRow("a fresh miss") << QStringList{} << RightAt(u"C5") << "Location[C,5]" << true << Board(R"(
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
                                  << "Splash!!!";
    QTest::newRow("a fresh hit") << QStringList{} << RightAt(u"A8") << "Location[A,8]" << true << Board(R"(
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
                                 << "Hit!!!";
    // The point is the last one that belongs to H1: x 951 still hits the grid, while x 952, used
    // in a later row, is already its closing line and enters no shot.
    QTest::newRow("a fresh hit in the far corner")
        << QStringList{} << QPoint(951, 497) << "Location[H,1]" << true << Board(R"(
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
        << "Hit!!!";
    // The state after the earlier shots at C5 and D4, shared by the rows whose press must not add
    // a shot. Column C, row 5 is index [2][3], since row 8 is stored as row 0.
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
    // Label7 follows the press to C5 although that cell was used before. In the rows after this
    // one the press hits no right-grid cell, so Label7 keeps D4, the place of the last shot.
    QTest::newRow("a cell fired at before") << QStringList{"C5", "D4"} << RightAt(u"C5") << "Location[C,5]"
                                            << false << twoMisses << twoRings << "Splash!!!";
    QTest::newRow("the left grid") << QStringList{"C5", "D4"} << LeftAt(u"C5") << "Location[D,4]" << false
                                   << twoMisses << twoRings << "Splash!!!";
    QTest::newRow("between the grids") << QStringList{"C5", "D4"} << QPoint(510, 200) << "Location[D,4]"
                                       << false << twoMisses << twoRings << "Splash!!!";
    QTest::newRow("the right grid's closing line")
        << QStringList{"C5", "D4"} << QPoint(952, 200) << "Location[D,4]" << false << twoMisses << twoRings
        << "Splash!!!";
    QTest::newRow("just above the right grid")
        << QStringList{"C5", "D4"} << QPoint(600, 73) << "Location[D,4]" << false << twoMisses << twoRings
        << "Splash!!!";
}

// The pen comes to the press red and wide with a clear brush, so that what the press sets shows.
void TFiringTest::PlayerPress() {
    QFETCH(QStringList, earlier);
    QFETCH(QPoint, position);
    QFETCH(QString, label7);
    QFETCH(bool, fresh);
    QFETCH(QString, shotsAfter);
    QFETCH(QString, marksAfter);
    QFETCH(QString, label8);

    TGameWindows windows;
    TForm1& form = windows.Form1;
    StartFiring(windows, TenInside);
    // Each earlier shot is played out with its answer, so that the countdown is over and the
    // player has the turn again when the press under test comes.
    for (int i = 0; i < earlier.size(); ++i)
        FireAndAnswer(form, earlier[i], EarlierAnswers[i]);
    TCanvas& canvas = form.Image1.Canvas;
    canvas.Pen = {clRed, 7};
    canvas.Brush.Style = bsClear;
    // Taken after the pen and brush are changed and before the press, so the press is the only
    // thing that can make a difference to it.
    TShown expected = Shown(windows);

    PressPicture(form, position);
    QCOMPARE(form.Label7.Caption(), label7);
    QCOMPARE(form.Label8.Caption(), label8);
    QCOMPARE(RowsFromMap(windows.Game().PlayerShots), shotsAfter);
    QCOMPARE(RightMarks(form), marksAfter);
    // The drawing tools are checked for every row, so even a press that enters no shot must leave
    // a solid brush and a gray pen of width 1.
    QCOMPARE(canvas.Brush.Style, bsSolid);
    QCOMPARE(canvas.Pen.Color, clGray);
    QCOMPARE(canvas.Pen.Width, 1);
    if (fresh) {
        // The count starts at 0 and the mode leaves the player's turn at once, which is what
        // closes the board to more presses until the computer has answered.
        QCOMPARE(windows.Game().TickCount, 0);
        QVERIFY(form.Timer1.Enabled());
        QCOMPARE(windows.Game().GameMode, gmWaiting);
    } else {
        // A refused press still sets Label7 and turns it yellow. With that one entry replaced, the
        // rest of the snapshot, picture included, must equal the one from before the press.
        expected.Labels[0] = label7 + QString::number(clYellow, 16);
        QCOMPARE(Shown(windows), expected);
    }
}

// Covers the four kinds of press: a fresh cell, the cell just fired at, the left grid and a point
// off both grids. Unlike a refused press in the player's own turn, these must not even change
// Label7.
void TFiringTest::PressesDuringCountdownDoNothing() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    CountingDown(windows, u"C5", 5);
    const TShown expected = Shown(windows);
    // Copied by value before the presses, because the snapshot leaves out the pen and a redraw
    // would show in its colour or width.
    const TPen penBefore = form.Image1.Canvas.Pen;
    for (const QPoint& position : {RightAt(u"D4"), RightAt(u"C5"), LeftAt(u"A8"), OffTheGrids})
        PressPicture(form, position);
    QCOMPARE(Shown(windows), expected);
    QCOMPARE(form.Image1.Canvas.Pen.Color, penBefore.Color);
    QCOMPARE(form.Image1.Canvas.Pen.Width, penBefore.Width);
}

void TFiringTest::CountdownEndsWithComputerShot_data() {
    // Cells the computer hit or missed in turns before the one under test. They matter because
    // their marks are drawn again together with the new one.
    QTest::addColumn<QStringList>("earlierTargets");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("hitText");
    QTest::addColumn<QRgb>("hitColour");
    QTest::addColumn<QString>("leftMarks");
    // A ring is drawn in white at width 5, a cross in red at width 10. With earlier shot H3 and
    // target A8, the cross in column 0 is drawn before the ring in column 7, so white and 5 remain
    // although the newest shot was a hit.
    QTest::addColumn<QRgb>("penColour");
    QTest::addColumn<int>("penWidth");

    QTest::newRow("a miss") << QStringList{} << "D5"
                            << "Splash!!!" << clWhite << Board(R"(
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
                           << "Hit!!!" << clRed << Board(R"(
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
                                                              << "Hit!!!" << clRed << Board(R"(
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
    QFETCH(QRgb, hitColour);
    QFETCH(QString, leftMarks);
    QFETCH(QRgb, penColour);
    QFETCH(int, penWidth);

    TGameWindows windows;
    TForm1& form = windows.Form1;
    StartFiring(windows, TenInside);
    // One shot is needed for each earlier target plus one for the turn under test, so these two
    // cells allow at most one earlier target per row.
    const QStringList playerShots{"C5", "D4"};
    for (int i = 0; i < earlierTargets.size(); ++i)
        FireAndAnswer(form, playerShots[i], earlierTargets[i]);
    // Read before the press, because the caption from the previous turn has to survive the first
    // tick.
    const QString label4Before = form.Label4.Caption();
    PressPicture(form, RightAt(playerShots[earlierTargets.size()]));
    // Scripted after the earlier turns are finished, so that these draws serve the countdown
    // started by the last press.
    ScriptDraws(form, TargetDraws(target));

    // Ticks 1 to 14 only count. The old answer stands in Label4 and Label5 during tick 1 and is
    // gone from tick 2 on, while the mode and the timer stay as the press left them.
    for (int tick = 1; tick < CountdownTicks; ++tick) {
        Tick(form, 1);
        QCOMPARE(form.Label1.Caption(), QString::number(tick));
        QCOMPARE(form.Label4.Caption(), tick == 1 ? label4Before : QString());
        QCOMPARE(form.Label5.Caption().isEmpty(), tick >= 2);
        QCOMPARE(windows.Game().GameMode, gmWaiting);
        QVERIFY(form.Timer1.Enabled());
    }
    // The fifteenth tick fires the shot, stops the timer and gives the turn back. The stored count
    // returns to 0 while Label1 goes on showing 15.
    Tick(form, 1);
    const TCanvas& canvas = form.Image1.Canvas;
    QCOMPARE(form.Label1.Caption(), QStringLiteral("15"));
    QCOMPARE(form.Label4.Caption(), LocationText(CellNamed(target).x(), CellNamed(target).y()));
    QCOMPARE(form.Label5.Caption(), hitText);
    QCOMPARE(form.Label5.FontColour(), hitColour);
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    QCOMPARE(windows.Game().TickCount, 0);
    QVERIFY(!form.Timer1.Enabled());
    QCOMPARE(LeftMarks(form), leftMarks);
    QCOMPARE(canvas.Pen.Color, penColour);
    QCOMPARE(canvas.Pen.Width, penWidth);
    QCOMPARE(canvas.Brush.Style, bsSolid);
}

// The rows describe a search with two stages. The first hundred attempts accept only an unmarked
// cell directly above, below, left or right of a hit; from attempt 101 on, an unmarked cell
// anywhere will do.
void TFiringTest::TargetSearch_data() {
    QTest::addColumn<TRows>("shots");
    QTest::addColumn<QStringList>("attempts");
    // Counted from 1 and including the attempt that is accepted. Each row lists at least one
    // attempt more than this, so that a search that goes on too long uses up draws that should be
    // left.
    QTest::addColumn<int>("attemptsTaken");
    QTest::addColumn<QString>("shotsAfter");

    // With no hit on the map, D5 is refused a hundred times although it is free. E4 is then taken
    // as attempt 101, and C3 stays unused.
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
    // A5 lies in column 0 and so has no left neighbour; the row for a cell left of a hit uses a
    // hit on E8 instead.
    const TRows hitOnA5{R"(
        ........
        ........
        ........
        2.......
        ........
        ........
        ........
        ........)"};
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
    // B5 touches the hit but is already marked, and A5 is the hit itself, so both are refused. A4
    // is free and below the hit, which makes it the third attempt and the one taken.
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
    // H4 is refused a hundred times because it is not beside the hit on A8. Attempts 101 and 102
    // draw the marked cells A8 and A7, so the shot falls on C3 at attempt 103 and D3 is left.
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

    TGameWindows windows;
    TForm1& form = windows.Form1;
    ComputerTurn(windows, MapFromRows(shots), attempts);
    // Each attempt uses one draw for the column and one for the row. Four listed attempts of which
    // three are taken leave 2 * (4 - 3) = 2 draws.
    QCOMPARE(form.Computer.Random().ScriptedDrawsLeft(), std::size_t(2 * (attempts.size() - attemptsTaken)));
    QCOMPARE(RowsFromMap(windows.Game().ComputerShots), shotsAfter);
    // The attempt count starts at 1 and the list at 0, so the accepted cell is at attemptsTaken -
    // 1.
    const QPoint target = CellNamed(attempts[attemptsTaken - 1]);
    QCOMPARE(form.Label4.Caption(), LocationText(target.x(), target.y()));
}

void TFiringTest::RefusedForTheFirstHundredAttempts_data() {
    QTest::addColumn<QString>("marked");
    // Uses the numbers of the shot map: 1 for a miss, 2 for a hit.
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("cell");
    QTest::newRow("diagonal to a hit, above right") << "A5" << 2 << "B6";
    QTest::newRow("diagonal to a hit, above left") << "B5" << 2 << "A6";
    QTest::newRow("diagonal to a hit, below right") << "B5" << 2 << "C4";
    QTest::newRow("diagonal to a hit, below left") << "B5" << 2 << "A4";
    QTest::newRow("beside a miss") << "A5" << 1 << "A6";
    // Maps are stored column by column, so these neighbours would lie next to each other in memory.
    QTest::newRow("row 7 is not beside the next column's row 0") << "D8" << 2 << "C1";
    // With eight rows to a column, F1 is cell 5 * 8 + 7 = 47 in memory and G8 is cell 6 * 8 + 0 =
    // 48, so a neighbour test by memory position would join them.
    QTest::newRow("row 0 is not beside the previous column's row 7") << "F1" << 2 << "G8";
    // These two cells share a row at opposite edges. A neighbour test that wrapped the column
    // number around would wrongly find the hit.
    QTest::newRow("column 0 is not beside column 7") << "H5" << 2 << "A5";
    QTest::newRow("column 7 is not beside column 0") << "A4" << 2 << "H4";
}

// Each of the first hundred attempts draws the cell and is refused; the 101st takes it.
void TFiringTest::RefusedForTheFirstHundredAttempts() {
    QFETCH(QString, marked);
    QFETCH(int, mark);
    QFETCH(QString, cell);
    // The braces set every cell to zero, so the marked cell is the only one that can influence the
    // search.
    TCellMap shots{};
    shots[CellNamed(marked).x()][CellNamed(marked).y()] = mark;
    TGameWindows windows;
    TForm1& form = windows.Form1;
    // The list holds 102 attempts, or 204 draws. Taking the cell at attempt 101 leaves the two
    // draws of C3, whereas taking it at the first attempt would leave 202.
    ComputerTurn(windows, shots, Repeated(cell, 101) + QStringList{"C3"});
    QCOMPARE(form.Computer.Random().ScriptedDrawsLeft(), std::size_t(2));
    const QPoint target = CellNamed(cell);
    // Only checks that the cell was fired at, because some of the cells in the table hold a ship
    // and others do not.
    QVERIFY(windows.Game().ComputerShots[target.x()][target.y()] != ShotNone);
    QCOMPARE(form.Label4.Caption(), LocationText(target.x(), target.y()));
}

void TFiringTest::DrawRoundsToTheNearestCell_data() {
    QTest::addColumn<double>("draw");
    QTest::addColumn<int>("index");
    // The lowest draw gives index 0, and the largest double below 1 gives 7, so the product never
    // leads past the last cell.
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("just below 1") << std::nextafter(1.0, 0.0) << 7;
    // 7 times the draw is rounded; exactly halfway goes to the even neighbour.
    for (int half = 1; half < 14; half += 2) {
        // For half = 3 the draw 3/14 gives 7 * 3/14 = 1.5: below is 1, so slightly less gives 1,
        // slightly more gives 2, and the halfway value goes to the even 2. For half = 13 the
        // product is 6.5 and the even neighbour is 6, the lower one.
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
    TForm1 form;
    // FIGHT is clicked without a fleet, so the left grid has no ship and the shot below must be a
    // plain miss wherever it lands.
    form.BitBtn2Click();
    PressPicture(form, RightAt(u"C5"));
    // Exactly enough draws for 101 attempts. As column and row come from equal draws, the cell
    // lies on the diagonal at [index][index].
    ScriptDraws(form, std::vector<double>(2 * 101, draw));
    Tick(form, CountdownTicks);
    TCellMap expected{};
    expected[index][index] = ShotFired;
    QCOMPARE(RowsFromMap(form.State().ComputerShots), RowsFromMap(expected));
    QCOMPARE(form.Label4.Caption(), LocationText(index, index));
}

// The computer's shots from the clock-seeded draws the game really uses: the edge columns and rows,
// which take half a rounding interval each, come up half as often as the others. Each turn starts
// from empty shot maps, so every shot is the first fresh cell drawn after 100 refused attempts.
// The bounds lie about six standard deviations out.
void TFiringTest::EdgeColumnsAndRowsComeUpHalfAsOften() {
    TForm1 form;
    form.BitBtn2Click();
    const int turns = 2000;
    std::array<int, 8> columns{};
    std::array<int, 8> rows{};
    int onDiagonal = 0;
    const QPoint press = RightAt(u"C5");
    // No draws are scripted in this loop. The fixed press at C5 is fresh each time because the
    // FIGHT click at the end of the turn clears the shot maps, which also leaves FiredCell a
    // single shot to find.
    for (int turn = 0; turn < turns; ++turn) {
        form.Image1MouseDown(Qt::LeftButton, {}, press.x(), press.y());
        Tick(form, CountdownTicks);
        const QPoint target = FiredCell(form.State().ComputerShots);
        ++columns[target.x()];
        ++rows[target.y()];
        onDiagonal += target.x() == target.y() ? 1 : 0;
        form.BitBtn2Click();
    }
    QStringList counts;
    double edge = 0.0;
    double middle = 0.0;
    for (int i = 0; i < 8; ++i) {
        counts << QStringLiteral("%1/%2").arg(columns[i]).arg(rows[i]);
        (i == 0 || i == 7 ? edge : middle) += columns[i] + rows[i];
    }
    // Compares averages per line: four edge lines (two columns, two rows) against twelve inner
    // ones. An edge line is expected in 1/14 of the turns, about 143 of 2000, and an inner one in
    // 1/7, about 286, which gives 0.5. Eight equally likely lines would give about 1 and fail.
    const double ratio = (edge / 4.0) / (middle / 12.0);
    QVERIFY2(ratio > 0.35 && ratio < 0.65,
             qPrintable(QStringLiteral("columns/rows %1").arg(counts.join(' '))));
    // The two draws of an attempt are independent: a shared seed would keep every shot on the diagonal.
    QVERIFY2(onDiagonal < turns * 0.3, qPrintable(QStringLiteral("%1 on the diagonal").arg(onDiagonal)));
}

// The countdown goes on into the new game and ends its placement; the new fleet map is still empty,
// so the computer's shot at a ship already entered is a splash.
void TFiringTest::RestartDuringCountdown() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    CountingDown(windows, u"C5", 5);
    // The script must follow the order of use: RESTART first takes the draws that place the
    // computer's new fleet, and the countdown's last tick then takes those for the shot at A8.
    std::vector<double> draws = FleetDraws(TestFleet);
    const std::vector<double> target = TargetDraws(QStringLiteral("A8"));
    draws.insert(draws.end(), target.begin(), target.end());
    ScriptDraws(form, draws);

    Click(form.BitBtn3);
    // RESTART changes the mode and clears both grids but leaves the count at 5 and the timer
    // running, which is why the old countdown can still end.
    QCOMPARE(windows.Game().GameMode, gmPlacing);
    QCOMPARE(windows.Game().TickCount, 5);
    QVERIFY(form.Timer1.Enabled());
    QCOMPARE(LeftFill(form), Board(EmptyRows));
    QCOMPARE(RightMarks(form), Board(EmptyRows));
    // A8 and B8 complete the first ship, which is filled in. D8 only begins the second, so that
    // the countdown ends in the middle of a ship.
    PressAll(form, {"A8", "B8", "D8"});
    QCOMPARE(LeftFill(form), Board(R"(
        yy......
        ........
        ........
        ........
        ........
        ........
        ........
        ........)"));

    // The count carries on from 5: one tick shows 6, and nine more reach 15, where the computer
    // fires and placing is over.
    Tick(form, 1);
    QCOMPARE(form.Label1.Caption(), QStringLiteral("6"));
    Tick(form, 9);
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    QVERIFY(!form.Timer1.Enabled());
    QCOMPARE(form.Label4.Caption(), QStringLiteral("Location[A,8]"));
    QCOMPARE(form.Label5.Caption(), QStringLiteral("Splash!!!"));
    QCOMPARE(LeftMarks(form), Board(R"(
        o.......
        ........
        ........
        ........
        ........
        ........
        ........
        ........)"));

    // The press at E8 comes after placing has ended and must add nothing: the click count stays at
    // its starting 1 plus three presses. D8 has taken the first pending place, and B8 is still
    // there from the first ship.
    Press(form, QStringLiteral("E8"));
    QCOMPARE(windows.Game().ClickCount, 4);
    QCOMPARE(windows.Game().CellPos, 1);
    QCOMPARE(windows.Game().ShipNo, 2);
    QCOMPARE(PendingText(windows.Game()), QStringLiteral("D8,B8,--,--"));
}

// A fresh shot after FIGHT restarts the count from 0, and the two player shots get one answer.
void TFiringTest::FightDuringCountdown() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    CountingDown(windows, u"C5", 5);
    Click(form.BitBtn2);
    // The player has the turn here while the timer is still running, a combination that the normal
    // course of a turn does not produce.
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    QVERIFY(form.Timer1.Enabled());

    // C5 was fired at before FIGHT; that it starts a new countdown shows that the shot map was
    // cleared.
    PressPicture(form, RightAt(u"C5"));
    QCOMPARE(windows.Game().GameMode, gmWaiting);
    QCOMPARE(windows.Game().TickCount, 0);
    QCOMPARE(windows.Game().PlayerShots[2][3], 1);
    ScriptDraws(form, TargetDraws(QStringLiteral("D5")));
    Tick(form, 1);
    QCOMPARE(form.Label1.Caption(), QStringLiteral("1"));
    // This brings the new count to 14. Had the old count of 5 gone on, the computer would have
    // fired at the tenth tick after the press.
    Tick(form, 13);
    QCOMPARE(FiredCells(windows.Game().ComputerShots), 0);
    Tick(form, 1);
    QCOMPARE(FiredCells(windows.Game().ComputerShots), 1);
    QCOMPARE(windows.Game().ComputerShots[3][3], 1);
    QVERIFY(!form.Timer1.Enabled());
}

// A countdown that outlives FIGHT's clear answers once more than the player can fire afterwards: the
// 65th computer turn after the clear finds every cell fired at, makes no shot and hands the turn back.
void TFiringTest::EveryLeftCellFiredAtEndsTurnWithoutShot() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    CountingDown(windows, u"A8", 3);
    // FIGHT clears the maps but leaves the count at 3, so the computer still owes an answer to a
    // shot that is no longer on the map.
    Click(form.BitBtn2);
    QStringList cells;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row)
            cells << CellName(column, row);
    // Twelve more ticks bring the count from 3 to 15, and the computer fires at the first cell
    // before the player has fired at all. From here on it is one shot ahead.
    ScriptDraws(form, TargetDraws(cells[0]));
    Tick(form, 12);
    // The answer is one cell further on than the player's shot, so after 63 rounds the computer
    // has fired at all 64 cells and the player at 63.
    for (int i = 0; i < 63; ++i)
        FireAndAnswer(form, cells[i], cells[i + 1]);
    PressPicture(form, RightAt(cells[63]));
    // These two draws are there to be left over: their survival shows that the last turn does not
    // begin a search, which could find no free cell to end on.
    ScriptDraws(form, {0.5, 0.5});
    Tick(form, 14);
    QCOMPARE(FiredCells(windows.Game().ComputerShots), 64);
    QCOMPARE(FiredCells(windows.Game().PlayerShots), 64);
    const TShown before = Shown(windows);

    Tick(form, 1);
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    QVERIFY(!form.Timer1.Enabled());
    QCOMPARE(windows.Game().TickCount, 0);
    QCOMPARE(form.Computer.Random().ScriptedDrawsLeft(), std::size_t(2));
    // Only the picture is compared with the earlier snapshot, because the mode, the timer, the
    // count and Label1 are meant to change with this tick.
    const TShown after = Shown(windows);
    QCOMPARE(after.Picture, before.Picture);
    // The ten 2s are the cells of the ten-inside fleet; the other 54 cells were misses.
    QCOMPARE(RowsFromMap(windows.Game().ComputerShots), Board(R"(
        22122111
        11111111
        21111111
        21111111
        21111111
        11111111
        11111111
        11111222)"));
    QCOMPARE(form.Label1.Caption(), QStringLiteral("15"));
    QVERIFY(form.Label4.Caption().isEmpty());
    QVERIFY(form.Label5.Caption().isEmpty());
    // The number equals the 64 cells fired at on each grid.
    QCOMPARE(form.Label10.Caption(), QStringLiteral("Total Hit:64"));
}

// The moc output is included last because the test class is defined in this source file instead of
// a header, and the generated code needs that definition before it.
TIDEWAR_TEST_MAIN(TFiringTest)
#include "tst_firing.moc"
