#include "Play.h"

#include <QTest>

class TScoringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void EvaluationRewritesScoreboard_data();
    void EvaluationRewritesScoreboard();
    void TenthHitEndsTheGameOnScreen_data();
    void TenthHitEndsTheGameOnScreen();
    void LaterEvaluationAtTenRunsTheEndAgain();
    void RepeatedCellKeepsComputerBelowTen();
};

namespace {

using TRows = std::array<const char*, 8>;

struct TSide {
    TCellMap& Shots;
    TCellMap& FleetMap;
    std::int32_t& Score;
    TLabel& HitLabel;
    TLabel& ScoreLabel;
    TLabel& FiredLabel;
};

TSide SideOf(TGameWindows& windows, bool computer) {
    TGameState& game = windows.Game();
    TForm1& form = windows.Form1;
    if (computer)
        return {game.ComputerShots, game.PlayerFleetMap, game.ComputerScore,
                form.Label5,        form.Label9,         form.Label10};
    return {game.PlayerShots, game.ComputerFleetMap, game.PlayerScore, form.Label8, form.Label2, form.Label6};
}

void Evaluate(TForm1& form, bool computer) {
    if (computer)
        TForm1Probe::ScoreComputerShots(form);
    else
        TForm1Probe::ScorePlayerShots(form);
}

// A new game that hides the test fleet on the right grid.
void NewGame(TGameWindows& windows) {
    ScriptDraws(windows.Form1, FleetDraws(TestFleet));
    windows.Form1.BitBtn1Click();
}

} // namespace

void TScoringTest::initTestCase() {
    SubstituteFonts();
}

void TScoringTest::EvaluationRewritesScoreboard_data() {
    QTest::addColumn<bool>("computer");
    QTest::addColumn<TRows>("shots");
    QTest::addColumn<int>("oldScore");
    QTest::addColumn<QString>("shotsAfter");
    QTest::addColumn<QString>("hitText");
    QTest::addColumn<QRgb>("hitColour");
    QTest::addColumn<QString>("scoreText");
    QTest::addColumn<QString>("firedText");

    const TRows oneMiss{"........", "........", "........", "...1....",
                        "........", "........", "........", "........"};
    QTest::newRow("player's first evaluation after a new game")
        << false << oneMiss << 0 << Board(oneMiss) << "Splash!!!" << clWhite << "Score:0/10"
        << "Total Hit:1";
    QTest::newRow("computer's first evaluation after a new game")
        << true << oneMiss << 0 << Board(oneMiss) << "Splash!!!" << clWhite << "Score:0/10"
        << "Total Hit:1";
    QTest::newRow("player's hit") << false << TRows{"2.....1.", "........", "........", "...1....",
                                                    "........", "........", "........", "........"}
                                  << 1
                                  << Board({"2.....2.", "........", "........", "...1....", "........",
                                            "........", "........", "........"})
                                  << "Hit!!!" << clRed << "Score:2/10"
                                  << "Total Hit:3";
    QTest::newRow("player's miss") << false << TRows{"2.....2.", "........", "........", "...1....",
                                                     "....1...", "........", "........", "........"}
                                   << 2
                                   << Board({"2.....2.", "........", "........", "...1....", "....1...",
                                             "........", "........", "........"})
                                   << "Splash!!!" << clWhite << "Score:2/10"
                                   << "Total Hit:4";
    QTest::newRow("computer's hit") << true << TRows{"21......", "........", "........", "........",
                                                     "........", "........", "........", "........"}
                                    << 1
                                    << Board({"22......", "........", "........", "........", "........",
                                              "........", "........", "........"})
                                    << "Hit!!!" << clRed << "Score:2/10"
                                    << "Total Hit:2";
    QTest::newRow("computer's miss") << true << TRows{"22......", "1.......", "........", "........",
                                                      "........", "........", "........", "........"}
                                     << 2
                                     << Board({"22......", "1.......", "........", "........", "........",
                                               "........", "........", "........"})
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
    NewGame(windows);
    windows.Game().PlayerFleetMap = MapFromRows(TenInsideRows);
    const TSide side = SideOf(windows, computer);
    side.Shots = MapFromRows(shots);
    side.Score = oldScore;

    Evaluate(windows.Form1, computer);
    QCOMPARE(RowsFromMap(side.Shots), shotsAfter);
    QCOMPARE(side.HitLabel.Caption(), hitText);
    QCOMPARE(side.HitLabel.FontColour(), hitColour);
    QCOMPARE(side.ScoreLabel.Caption(), scoreText);
    QCOMPARE(side.FiredLabel.Caption(), firedText);
    QVERIFY(!windows.Form2.isVisible());
}

void TScoringTest::TenthHitEndsTheGameOnScreen_data() {
    QTest::addColumn<bool>("computer");
    QTest::addColumn<TRows>("playerShots");
    QTest::addColumn<TRows>("computerShots");
    QTest::addColumn<QRgb>("penColour");
    QTest::addColumn<char>("borders");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("marks");

    const TRows playerTenth{"22....22", "........", "........", "..1.....",
                            "........", ".....1..", "........", "222..221"};
    const QString playerTenthMarks = Board(
        {"xx....xx", "........", "........", "..o.....", "........", ".....o..", "........", "xxx..xxx"});
    // The computer's last mark was a miss, so the pen comes to the winning shot white.
    QTest::newRow("player's tenth hit after a computer's miss")
        << false << playerTenth << EmptyRows << clWhite << 'w' << "YOU WIN !!" << playerTenthMarks;
    // A press that fired no shot came between the computer's last mark and the winning shot.
    QTest::newRow("player's tenth hit after a press that fired no shot")
        << false << playerTenth << EmptyRows << clGray << 'g' << "YOU WIN !!" << playerTenthMarks;
    QTest::newRow("computer's tenth hit") << true << TRows{"2.......", "........", "........", "...1....",
                                                           "........", "........", "........", "........"}
                                          << TRows{"22.22...", "........", "2.......", "2...1...",
                                                   "2.......", "........", "........", ".....221"}
                                          << clRed << 'r' << "GAME OVER"
                                          << Board({"x.......", "........", "........", "...o....",
                                                    "........", "........", "........", "........"});
}

// The pen comes to the evaluation two pixels wide with the brush clear, as a firing press or the
// computer's shot leaves it.
void TScoringTest::TenthHitEndsTheGameOnScreen() {
    QFETCH(bool, computer);
    QFETCH(TRows, playerShots);
    QFETCH(TRows, computerShots);
    QFETCH(QRgb, penColour);
    QFETCH(char, borders);
    QFETCH(QString, resultText);
    QFETCH(QString, marks);

    TGameWindows windows;
    TForm1& form = windows.Form1;
    NewGame(windows);
    TGameState& game = windows.Game();
    game.PlayerFleetMap = MapFromRows(TenInsideRows);
    game.PlayerShots = MapFromRows(playerShots);
    game.ComputerShots = MapFromRows(computerShots);
    SideOf(windows, computer).Score = 9;
    TCanvas& canvas = TForm1Probe::Canvas(form);
    canvas.Pen = {penColour, 2};
    canvas.Brush.Style = bsClear;
    const QImage before = form.Image1.Picture;

    Evaluate(form, computer);
    const TSide side = SideOf(windows, computer);
    QCOMPARE(side.ScoreLabel.Caption(), QStringLiteral("Score:10/10"));
    QCOMPARE(side.HitLabel.Caption(), QStringLiteral("Hit!!!"));
    QVERIFY(windows.Form2.isVisible());
    QCOMPARE(windows.Form2.Label1.Caption(), resultText);
    QCOMPARE(RightFill(form), TestFleetShown);
    QCOMPARE(RightMarks(form), marks);
    QCOMPARE(BorderBoard(form, ComputerGridLeft, ComputerGridTop), TestFleetBorders(borders));
    // The player's own fleet is not painted here.
    QCOMPARE(form.Image1.Picture.copy(0, 0, 500, 768), before.copy(0, 0, 500, 768));
}

void TScoringTest::LaterEvaluationAtTenRunsTheEndAgain() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    NewGame(windows);
    TGameState& game = windows.Game();
    game.PlayerFleetMap = MapFromRows(TenInsideRows);
    game.PlayerShots = MapFromRows(TestFleetRows);
    TForm1Probe::ScorePlayerShots(form);
    QCOMPARE(windows.Form2.Label1.Caption(), QStringLiteral("YOU WIN !!"));
    QTest::mouseClick(&windows.Form2.Image1, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!windows.Form2.isVisible());
    // Cover the revealed fleet, so that the next evaluation must reveal it again.
    TForm1Probe::Canvas(form).Pen.Width = 1;
    TForm1Probe::DrawGrid(form, ComputerGridLeft, ComputerGridTop);

    game.PlayerShots[3][3] = 1;
    TForm1Probe::ScorePlayerShots(form);
    QCOMPARE(form.Label8.Caption(), QStringLiteral("Splash!!!"));
    QCOMPARE(form.Label8.FontColour(), clWhite);
    QCOMPARE(form.Label2.Caption(), QStringLiteral("Score:10/10"));
    QCOMPARE(form.Label6.Caption(), QStringLiteral("Total Hit:11"));
    QVERIFY(windows.Form2.isVisible());
    QCOMPARE(windows.Form2.Label1.Caption(), QStringLiteral("YOU WIN !!"));
    QCOMPARE(RightFill(form), TestFleetShown);
    QCOMPARE(RightMarks(form), Board({"xx....xx", "........", "........", "...o....", "........", "........",
                                      "........", "xxx..xxx"}));

    // The computer reaches ten as well: its text replaces the player's.
    game.ComputerShots = MapFromRows(TenInsideRows);
    TForm1Probe::ScoreComputerShots(form);
    QVERIFY(windows.Form2.isVisible());
    QCOMPARE(windows.Form2.Label1.Caption(), QStringLiteral("GAME OVER"));
}

void TScoringTest::RepeatedCellKeepsComputerBelowTen() {
    TGameWindows windows;
    NewGame(windows);
    PressAll(windows.Form1, {"A8", "A8", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1"});
    TGameState& game = windows.Game();
    for (auto& column : game.ComputerShots)
        column.fill(1);
    TForm1Probe::ScoreComputerShots(windows.Form1);
    QCOMPARE(windows.Form1.Label9.Caption(), QStringLiteral("Score:9/10"));
    QCOMPARE(windows.Form1.Label10.Caption(), QStringLiteral("Total Hit:64"));
    QVERIFY(!windows.Form2.isVisible());
}

QTEST_MAIN(TScoringTest)
#include "tst_scoring.moc"
