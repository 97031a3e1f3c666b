#include "Play.h"

#include <QTest>

class TWholeGameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void PlayedToTheEnd_data();
    void PlayedToTheEnd();
};

void TWholeGameTest::initTestCase() {
    SubstituteFonts();
}

void TWholeGameTest::PlayedToTheEnd_data() {
    QTest::addColumn<QStringList>("playerShots");
    QTest::addColumn<QStringList>("computerTargets");
    QTest::addColumn<QString>("resultText");
    QTest::addColumn<QString>("leftMarks");
    QTest::addColumn<QString>("rightMarks");
    QTest::addColumn<char>("borders");
    QTest::addColumn<QStringList>("labels");

    // The player sinks the test fleet with one miss; the computer hits twice. The computer's last mark
    // before the winning shot, in column order, is the miss at H4, so the revealed borders are white.
    QTest::newRow("YOU WIN !!")
        << QStringList{"C5", "A8", "B8", "G8", "H8", "A1", "B1", "C1", "F1", "G1", "H1"}
        << QStringList{"H4", "A8", "D4", "B8", "C5", "E2", "E3", "C4", "H5", "B6", "F3"} << "YOU WIN !!"
        << Board({"xx......", "........", ".o......", "..o....o", "..oo...o", "....oo..", "....o...",
                  "........"})
        << Board({"xx....xx", "........", "........", "..o.....", "........", "........", "........",
                  "xxx..xxx"})
        << 'w' << QStringList{"Location[H,1]", "Hit!!!",    "Total Hit:11", "Score:10/10",
                              "Location[F,3]", "Splash!!!", "Total Hit:11", "Score:2/10"};
    // The computer works its way through the player's fleet while the player hits twice.
    QTest::newRow("GAME OVER") << QStringList{"C5", "D5", "A8", "E5", "F5", "C4", "D4", "E4", "F4", "B8"}
                               << QStringList{"A8", "B8", "D8", "E8", "A6", "A5", "A4", "F1", "G1", "H1"}
                               << "GAME OVER"
                               << Board({"xx.xx...", "........", "x.......", "x.......", "x.......",
                                         "........", "........", ".....xxx"})
                               << Board({"xx......", "........", "........", "..oooo..", "..oooo..",
                                         "........", "........", "........"})
                               << 'r'
                               << QStringList{"Location[B,8]", "Hit!!!", "Total Hit:10", "Score:2/10",
                                              "Location[H,1]", "Hit!!!", "Total Hit:10", "Score:10/10"};
}

// FLEET, ten presses for the player's fleet, FIGHT, then turns of a press on the right grid and a
// countdown of fifteen ticks; the computer's fleet and shots come from scripted draws.
void TWholeGameTest::PlayedToTheEnd() {
    QFETCH(QStringList, playerShots);
    QFETCH(QStringList, computerTargets);
    QFETCH(QString, resultText);
    QFETCH(QString, leftMarks);
    QFETCH(QString, rightMarks);
    QFETCH(char, borders);
    QFETCH(QStringList, labels);

    TGameWindows windows;
    TForm1& form = windows.Form1;
    StartFiring(windows, TenInside);
    QCOMPARE(LeftFill(form), Board({"yy.yy...", "........", "l.......", "l.......", "l.......", "........",
                                    "........", ".....lll"}));
    for (int turn = 0; turn < playerShots.size(); ++turn) {
        QVERIFY2(!windows.Form2.isVisible(), qPrintable(QStringLiteral("turn %1").arg(turn + 1)));
        QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
        FireAndAnswer(form, playerShots[turn], computerTargets[turn]);
    }

    QVERIFY(windows.Form2.isVisible());
    QCOMPARE(windows.Form2.Label1.Caption(), resultText);
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
    QCOMPARE(LeftFill(form), Board({"yy.yy...", "........", "l.......", "l.......", "l.......", "........",
                                    "........", ".....lll"}));
    QCOMPARE(LeftMarks(form), leftMarks);
    QCOMPARE(RightFill(form), TestFleetShown);
    QCOMPARE(RightMarks(form), rightMarks);
    QCOMPARE(BorderBoard(form, ComputerGridLeft, ComputerGridTop), TestFleetBorders(borders));
    const QStringList shownLabels{form.Label7.Caption(),  form.Label8.Caption(), form.Label6.Caption(),
                                  form.Label2.Caption(),  form.Label4.Caption(), form.Label5.Caption(),
                                  form.Label10.Caption(), form.Label9.Caption()};
    QCOMPARE(shownLabels, labels);
}

QTEST_MAIN(TWholeGameTest)
#include "tst_wholegame.moc"
