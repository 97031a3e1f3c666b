/*
 * Checks the evaluation of a side's shots: it turns fired cells that lie on the other side's fleet
 * into hits, rewrites that side's three labels and, at a score of ten, reveals the computer's
 * fleet and shows the result window. The tests start a new game, write shots and scores straight
 * into its state and then call the evaluation, except for one that plays ten turns through the
 * window. Small helpers pick the labels, shots, score and evaluation of either side, so that
 * player and computer can share a test body.
 */
#include "Play.h"
#include "TestMain.h"

#include <QTest>

class TScoringTest : public QObject {
    Q_OBJECT

private slots:
    void EvaluationRewritesScoreboard_data();
    void EvaluationRewritesScoreboard();
    void TenthHitEndsTheGameOnScreen_data();
    void TenthHitEndsTheGameOnScreen();
    void TenthHitWithoutResultWindowRevealsTheFleet();
    void LaterEvaluationAtTenRunsTheEndAgain();
    void RepeatedCellKeepsComputerBelowTen();
};

namespace {

// The labels a side's evaluation writes: Hit/Splash, score and cells fired at.
std::array<const TLabel*, 3> ScoreLabels(const TForm1& form, bool computer) {
    // The order matters: callers unpack the array by position as the hit, score and fired labels.
    if (computer)
        return {&form.Label5, &form.Label9, &form.Label10};
    return {&form.Label8, &form.Label2, &form.Label6};
}

TCellMap& ShotsOf(TGameState& game, bool computer) {
    return computer ? game.ComputerShots : game.PlayerShots;
}

std::int32_t& ScoreOf(TGameState& game, bool computer) {
    return computer ? game.ComputerScore : game.PlayerScore;
}

// Neither evaluation takes arguments: the fleet, the shots and the old score must be in the game
// state before the call.
void Evaluate(TForm1& form, bool computer) {
    if (computer)
        form.Game.ScoreComputerShots();
    else
        form.Game.ScorePlayerShots();
}

} // namespace

// In the shot boards 1 is a cell fired at and not marked as a hit, and 2 is a hit. In each row
// oldScore equals the number of 2s in shots, as the evaluation before would have left it.
void TScoringTest::EvaluationRewritesScoreboard_data() {
    QTest::addColumn<bool>("computer");
    QTest::addColumn<TRows>("shots");
    QTest::addColumn<int>("oldScore");
    QTest::addColumn<QString>("shotsAfter");
    QTest::addColumn<QString>("hitText");
    QTest::addColumn<QRgb>("hitColour");
    QTest::addColumn<QString>("scoreText");
    QTest::addColumn<QString>("firedText");

    // D5 is empty in both fleets, so one board serves the first evaluation of either side.
    const TRows oneMiss{R"(
        ........
        ........
        ........
        ...1....
        ........
        ........
        ........
        ........)"};
    QTest::newRow("player's first evaluation after a new game")
        << false << oneMiss << 0 << Board(oneMiss) << "Splash!!!" << clWhite << "Score:0/10"
        << "Total Hit:1";
    QTest::newRow("computer's first evaluation after a new game")
        << true << oneMiss << 0 << Board(oneMiss) << "Splash!!!" << clWhite << "Score:0/10"
        << "Total Hit:1";
    // G8 lies on the test fleet, so its 1 becomes 2 and the score goes from 1 to 2. The old miss
    // at D5 stays 1 but still counts as fired at, which makes the total 3.
    QTest::newRow("player's hit") << false << TRows{R"(
        2.....1.
        ........
        ........
        ...1....
        ........
        ........
        ........
        ........)"} << 1 << Board(R"(
                                      2.....2.
                                      ........
                                      ........
                                      ...1....
                                      ........
                                      ........
                                      ........
                                      ........)")
                                  << "Hit!!!" << clRed << "Score:2/10"
                                  << "Total Hit:3";
    // The new shot at E4 misses, so the text is Splash!!! although two hits are on the board: it
    // tells of the latest shot, not of the score. Two hits and two misses make the total 4.
    QTest::newRow("player's miss") << false << TRows{R"(
        2.....2.
        ........
        ........
        ...1....
        ....1...
        ........
        ........
        ........)"} << 2 << Board(R"(
                                       2.....2.
                                       ........
                                       ........
                                       ...1....
                                       ....1...
                                       ........
                                       ........
                                       ........)")
                                   << "Splash!!!" << clWhite << "Score:2/10"
                                   << "Total Hit:4";
    QTest::newRow("computer's hit") << true << TRows{R"(
        21......
        ........
        ........
        ........
        ........
        ........
        ........
        ........)"} << 1 << Board(R"(
                                        22......
                                        ........
                                        ........
                                        ........
                                        ........
                                        ........
                                        ........
                                        ........)")
                                    << "Hit!!!" << clRed << "Score:2/10"
                                    << "Total Hit:2";
    // A7 touches the hit at A8 but lies on no ship, so the score stays 2 while the cells fired at
    // come to 3.
    QTest::newRow("computer's miss") << true << TRows{R"(
        22......
        1.......
        ........
        ........
        ........
        ........
        ........
        ........)"} << 2 << Board(R"(
                                         22......
                                         1.......
                                         ........
                                         ........
                                         ........
                                         ........
                                         ........
                                         ........)")
                                     << "Splash!!!" << clWhite << "Score:2/10"
                                     << "Total Hit:3";
}

// The computer's fleet is the test fleet, the player's the ten-inside fleet.
void TScoringTest::EvaluationRewritesScoreboard() {
    QFETCH(bool, computer);
    QFETCH(TRows, shots);
    QFETCH(int, oldScore);
    QFETCH(QString, shotsAfter);
    QFETCH(QString, hitText);
    QFETCH(QRgb, hitColour);
    QFETCH(QString, scoreText);
    QFETCH(QString, firedText);

    TGameWindows windows;
    NewGameWithTestFleet(windows.Form1);
    TGameState& game = windows.Game();
    // Written straight into the map, which spares the ten placing presses. These writes follow the
    // new game so that its setup cannot overwrite them.
    game.PlayerFleetMap = MapFromRows(TenInsideRows);
    ShotsOf(game, computer) = MapFromRows(shots);
    ScoreOf(game, computer) = oldScore;

    Evaluate(windows.Form1, computer);
    QCOMPARE(RowsFromMap(ShotsOf(game, computer)), shotsAfter);
    const auto [hitLabel, scoreLabel, firedLabel] = ScoreLabels(windows.Form1, computer);
    QCOMPARE(hitLabel->Caption(), hitText);
    QCOMPARE(hitLabel->FontColour(), hitColour);
    QCOMPARE(scoreLabel->Caption(), scoreText);
    QCOMPARE(firedLabel->Caption(), firedText);
    QVERIFY(!windows.Form2.isVisible());
}

// In both rows the winning side has nine hits and a fired cell at H1, which the evaluation makes
// the tenth. The marks column holds what the right grid must show: the player's shots, whichever
// side won.
void TScoringTest::TenthHitEndsTheGameOnScreen_data() {
    QTest::addColumn<bool>("computer");
    QTest::addColumn<TRows>("playerShots");
    QTest::addColumn<TRows>("computerShots");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("marks");

    // H1 goes in as 1 and must come out as a cross, so the marks have to be painted after the
    // evaluation has turned it into a hit. The misses at C5 and F3 show as rings.
    QTest::newRow("player's tenth hit") << false << TRows{R"(
        22....22
        ........
        ........
        ..1.....
        ........
        .....1..
        ........
        222..221)"} << EmptyRows << "YOU WIN !!"
                                        << Board(R"(
                                            xx....xx
                                            ........
                                            ........
                                            ..o.....
                                            ........
                                            .....o..
                                            ........
                                            xxx..xxx)");
    // The right grid must show the player's hit at A8 and miss at D5, and none of the computer's
    // shots.
    QTest::newRow("computer's tenth hit") << true << TRows{R"(
        2.......
        ........
        ........
        ...1....
        ........
        ........
        ........
        ........)"} << TRows{R"(
                                              22.22...
                                              ........
                                              2.......
                                              2...1...
                                              2.......
                                              ........
                                              ........
                                              .....221)"}
                                          << "GAME OVER" << Board(R"(
                                              x.......
                                              ........
                                              ........
                                              ...o....
                                              ........
                                              ........
                                              ........
                                              ........)");
}

// Either side's tenth hit shows the result window and reveals the computer's fleet under the
// player's marks. The borders' colour comes from the events before; tst_wholegame plays them.
void TScoringTest::TenthHitEndsTheGameOnScreen() {
    QFETCH(bool, computer);
    QFETCH(TRows, playerShots);
    QFETCH(TRows, computerShots);
    QFETCH(QString, resultText);
    QFETCH(QString, marks);

    TGameWindows windows;
    TForm1& form = windows.Form1;
    NewGameWithTestFleet(form);
    TGameState& game = windows.Game();
    game.PlayerFleetMap = MapFromRows(TenInsideRows);
    game.PlayerShots = MapFromRows(playerShots);
    game.ComputerShots = MapFromRows(computerShots);
    ScoreOf(game, computer) = 9;
    // The player's fleet was put in the map without being painted, so if the evaluation drew it,
    // the left part of the picture would differ from this copy.
    const QImage before = form.Image1.Picture();

    Evaluate(form, computer);
    const auto [hitLabel, scoreLabel, firedLabel] = ScoreLabels(form, computer);
    QCOMPARE(scoreLabel->Caption(), QStringLiteral("Score:10/10"));
    QCOMPARE(hitLabel->Caption(), QStringLiteral("Hit!!!"));
    QVERIFY(windows.Form2.isVisible());
    QCOMPARE(windows.Form2.Label1.Caption(), resultText);
    QCOMPARE(RightFill(form), TestFleetShown);
    QCOMPARE(RightMarks(form), marks);
    // The player's own fleet is not painted here.
    QCOMPARE(form.Image1.Picture().copy(0, 0, 500, 768), before.copy(0, 0, 500, 768));
}

// A main window that was never connected to its result window plays on to ten hits: the fleet is
// revealed and nothing is announced.
void TScoringTest::TenthHitWithoutResultWindowRevealsTheFleet() {
    // A TForm1 on its own, without the TGameWindows of the other tests, has no result window to
    // show.
    TForm1 form;
    NewGameWithTestFleet(form);
    PressAll(form, TenInside);
    Click(form.BitBtn2);
    // None of these cells lies on the ten-inside fleet and none repeats, so the computer scores
    // nothing and only the player reaches ten. The loop needs one target for each of its
    // FleetCells turns.
    const QStringList targets{"A1", "B1", "C1", "D1", "E1", "F2", "G2", "H2", "A2", "B2"};
    for (int i = 0; i < FleetCells; ++i) {
        // Shots are indexed by column, then by row from the top, so B8 is [1][0]. Each hit must
        // read 2 by the end of its own turn.
        const QPoint cell = CellNamed(TestFleetCells[i]);
        FireAndAnswer(form, TestFleetCells[i], targets[i]);
        QCOMPARE(form.State().PlayerShots[cell.x()][cell.y()], 2);
    }
    QCOMPARE(form.Label2.Caption(), QStringLiteral("Score:10/10"));
    QCOMPARE(RightFill(form), TestFleetShown);
    QCOMPARE(RightMarks(form), Board(R"(
        xx....xx
        ........
        ........
        ........
        ........
        ........
        ........
        xxx..xxx)"));
}

// The end depends on the score standing at ten, not on a new hit: an evaluation after the win
// shows the window and reveals the fleet again even though the latest shot missed.
void TScoringTest::LaterEvaluationAtTenRunsTheEndAgain() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    NewGameWithTestFleet(form);
    TGameState& game = windows.Game();
    game.PlayerFleetMap = MapFromRows(TenInsideRows);
    // The test fleet's own cells serve as the shots, so a single evaluation scores all ten.
    game.PlayerShots = MapFromRows(TestFleetRows);
    form.Game.ScorePlayerShots();
    QCOMPARE(windows.Form2.Label1.Caption(), QStringLiteral("YOU WIN !!"));
    // The click closes the result window, so that its return below can only come from the next
    // evaluation.
    QTest::mouseClick(&windows.Form2.Image1, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!windows.Form2.isVisible());
    // Cover the revealed fleet, so that the next evaluation must reveal it again.
    form.Image1.Canvas.Pen.Width = 1;
    form.Painter.DrawGrid(gsComputer);

    // This is D5, where the test fleet has no ship: the cells fired at go from 10 to 11 and the
    // score stays at ten.
    game.PlayerShots[3][3] = ShotFired;
    form.Game.ScorePlayerShots();
    QCOMPARE(form.Label8.Caption(), QStringLiteral("Splash!!!"));
    QCOMPARE(form.Label8.FontColour(), clWhite);
    QCOMPARE(form.Label2.Caption(), QStringLiteral("Score:10/10"));
    QCOMPARE(form.Label6.Caption(), QStringLiteral("Total Hit:11"));
    QVERIFY(windows.Form2.isVisible());
    QCOMPARE(windows.Form2.Label1.Caption(), QStringLiteral("YOU WIN !!"));
    QCOMPARE(RightFill(form), TestFleetShown);
    QCOMPARE(RightMarks(form), Board(R"(
        xx....xx
        ........
        ........
        ...o....
        ........
        ........
        ........
        xxx..xxx)"));

    // The computer reaches ten as well: its text replaces the player's.
    game.ComputerShots = MapFromRows(TenInsideRows);
    // The shots cover the player's whole fleet, so this one evaluation takes the computer to ten.
    // The window is still open from the player's win, and its text has to change.
    form.Game.ScoreComputerShots();
    QVERIFY(windows.Form2.isVisible());
    QCOMPARE(windows.Form2.Label1.Caption(), QStringLiteral("GAME OVER"));
}

// With A8 placed twice the player's fleet has nine different cells, so even shots at all 64 cells
// give the computer nine hits, and the game does not end.
void TScoringTest::RepeatedCellKeepsComputerBelowTen() {
    TGameWindows windows;
    NewGameWithTestFleet(windows.Form1);
    PressAll(windows.Form1, {"A8", "A8", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1"});
    TGameState& game = windows.Game();
    for (auto& column : game.ComputerShots)
        column.fill(1);
    windows.Form1.Game.ScoreComputerShots();
    QCOMPARE(windows.Form1.Label9.Caption(), QStringLiteral("Score:9/10"));
    QCOMPARE(windows.Form1.Label10.Caption(), QStringLiteral("Total Hit:64"));
    QVERIFY(!windows.Form2.isVisible());
}

TIDEWAR_TEST_MAIN(TScoringTest)
#include "tst_scoring.moc"
