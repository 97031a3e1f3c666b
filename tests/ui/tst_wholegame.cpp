/*
 * Plays whole games through the windows, from placing the fleet to the result, then reads back the
 * result text, the fills, marks and borders in the picture, and eight labels. Each row scripts
 * both sides, one player shot and one computer target per turn, so the final picture is known
 * beforehand. The mode and the hidden result window are checked before every turn, so a game that
 * ends too early fails at that turn.
 */
#include "Play.h"
#include "TestMain.h"

#include <QTest>

class TWholeGameTest : public QObject {
    Q_OBJECT

private slots:
    void PlayedToTheEnd_data();
    void PlayedToTheEnd();
};

// The lists playerShots and computerTargets must be equally long, as one turn index reads both;
// the wins take 11 turns, the loss 10.
void TWholeGameTest::PlayedToTheEnd_data() {
    QTest::addColumn<QStringList>("playerShots");
    QTest::addColumn<QStringList>("computerTargets");
    QTest::addColumn<QString>("pressBeforeLastShot");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("leftMarks");
    QTest::addColumn<QString>("rightMarks");
    QTest::addColumn<char>("borders");
    QTest::addColumn<QStringList>("labels");

    // The player sinks the test fleet with one miss; the computer hits twice. The revealed borders take
    // the pen that the computer's last painting left, the pen of its last mark in column order.
    const QStringList playerWins = QStringList{"C5"} + TestFleetCells;
    // Ten hits on the fleet and the opening miss at C5 make 11 shots. The top line is row 8 and
    // the first column A, so C5 is the third character of the fourth line.
    const QString playerWinsMarks = Board(R"(
        xx....xx
        ........
        ........
        ..o.....
        ........
        ........
        ........
        xxx..xxx)");
    // The player's four labels come first, then the computer's. The computer has 11 shots too: its
    // answer to the winning shot is still fired and counted.
    const QStringList playerWinsLabels{"Location[H,1]", "Hit!!!",    "Total Hit:11", "Score:10/10",
                                       "Location[F,3]", "Splash!!!", "Total Hit:11", "Score:2/10"};
    // The name speaks of the board, not of the firing order: H4 is fired first, but lies last when
    // the marks are gone through column by column, each from row 8 down. A8 and B8 are the two
    // hits behind Score:2/10.
    const QStringList missAtH4Last{"H4", "A8", "D4", "B8", "C5", "E2", "E3", "C4", "H5", "B6", "F3"};
    const QString missAtH4LastMarks = Board(R"(
        xx......
        ........
        .o......
        ..o....o
        ..oo...o
        ....oo..
        ....o...
        ........)");
    QTest::newRow("YOU WIN !!, the computer's last mark a miss: white borders")
        << playerWins << missAtH4Last << ""
        << "YOU WIN !!" << missAtH4LastMarks << playerWinsMarks << 'w' << playerWinsLabels;
    // A press on a cell fired at before fires no shot and leaves the pen gray.
    QTest::newRow("YOU WIN !! after a press that fired no shot: gray borders")
        << playerWins << missAtH4Last << ">C5"
        << "YOU WIN !!" << missAtH4LastMarks << playerWinsMarks << 'g' << playerWinsLabels;
    // Only the first target differs from the rows above: H1 in place of H4. H1 is a hit and comes
    // after H5 in column order, so the pen left is red and the score is 3/10.
    QTest::newRow("YOU WIN !!, the computer's last mark a hit: red borders")
        << playerWins << QStringList{"H1", "A8", "D4", "B8", "C5", "E2", "E3", "C4", "H5", "B6", "F3"} << ""
        << "YOU WIN !!" << Board(R"(
            xx......
            ........
            .o......
            ..o....o
            ..oo....
            ....oo..
            ....o...
            .......x)")
        << playerWinsMarks << 'r' << QStringList{"Location[H,1]", "Hit!!!",    "Total Hit:11", "Score:10/10",
                                                 "Location[F,3]", "Splash!!!", "Total Hit:11", "Score:3/10"};
    // The computer works its way through the player's fleet while the player hits twice.
    QTest::newRow("GAME OVER") << QStringList{"C5", "D5", "A8", "E5", "F5", "C4", "D4", "E4", "F4", "B8"}
                               << QStringList{"A8", "B8", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1"}
                               << ""
                               << "GAME OVER" << Board(R"(
                                   xx.xx...
                                   ........
                                   x.......
                                   x.......
                                   x.......
                                   ........
                                   ........
                                   .....xxx)")
                               << Board(R"(
                                   xx......
                                   ........
                                   ........
                                   ..oooo..
                                   ..oooo..
                                   ........
                                   ........
                                   ........)")
                               << 'r'
                               << QStringList{"Location[B,8]", "Hit!!!", "Total Hit:10", "Score:2/10",
                                              "Location[H,1]", "Hit!!!", "Total Hit:10", "Score:10/10"};
}

// FLEET, ten presses for the player's fleet, FIGHT, then turns of a press on the right grid and a
// countdown of fifteen ticks; the computer's fleet and shots come from scripted draws.
void TWholeGameTest::PlayedToTheEnd() {
    QFETCH(QStringList, playerShots);
    QFETCH(QStringList, computerTargets);
    QFETCH(QString, pressBeforeLastShot);
    QFETCH(QString, resultText);
    QFETCH(QString, leftMarks);
    QFETCH(QString, rightMarks);
    QFETCH(char, borders);
    QFETCH(QStringList, labels);

    TGameWindows windows;
    TForm1& form = windows.Form1;
    StartFiring(windows, TenInside);
    QCOMPARE(LeftFill(form.Image1.Picture()), TenInsideShown);
    for (int turn = 0; turn < playerShots.size(); ++turn) {
        QVERIFY2(!windows.Form2.isVisible(), qPrintable(QStringLiteral("turn %1").arg(turn + 1)));
        QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
        // Made just before the winning shot, with no answer of the computer in between to change
        // the pen.
        if (turn == playerShots.size() - 1 && !pressBeforeLastShot.isEmpty())
            Press(form, pressBeforeLastShot);
        FireAndAnswer(form, playerShots[turn], computerTargets[turn]);
    }

    QVERIFY(windows.Form2.isVisible());
    QCOMPARE(windows.Form2.Label1.Caption(), resultText);
    // The mode is the player's turn even after the result, so it is the result window, not the
    // mode, that tells the game is over.
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    QCOMPARE(LeftFill(form.Image1.Picture()), TenInsideShown);
    QCOMPARE(LeftMarks(form.Image1.Picture()), leftMarks);
    QCOMPARE(RightFill(form.Image1.Picture()), TestFleetShown);
    QCOMPARE(RightMarks(form.Image1.Picture()), rightMarks);
    QCOMPARE(BorderBoard(form.Image1.Picture(), ComputerGridLeft, ComputerGridTop),
             TestFleetBorders(borders));
    // The labels' numbers do not follow their meaning; this order is cell, result, cells fired at
    // and score, the player's first, and must match the lists in the rows.
    const QStringList shownLabels{form.Label7.Caption(),  form.Label8.Caption(), form.Label6.Caption(),
                                  form.Label2.Caption(),  form.Label4.Caption(), form.Label5.Caption(),
                                  form.Label10.Caption(), form.Label9.Caption()};
    QCOMPARE(shownLabels, labels);
}

TIDEWAR_TEST_MAIN(TWholeGameTest)
#include "tst_wholegame.moc"
