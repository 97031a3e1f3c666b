/*
 * Drives TLabelScoreboard against nine labels and compares the caption and colour of all nine at
 * once, so a write to the wrong label fails just as a missing one does. The table rows name a
 * side, a call and the number of the label that must change, counted in the order in which Shown()
 * lists them. The second test keeps one scoreboard through a sequence of calls, because what
 * blanking and announcing do depends on the calls before them.
 */
#include "TestMain.h"
#include "ui/LabelScoreboard.h"
#include "ui/Unit2.h"

#include <QTest>

// The scoreboard over labels of its own, on a widget that is never shown, and the result window:
// which text and colour each of the game's calls writes where.

namespace {

// Members are built in the order declared and destroyed in reverse: Display must come before the
// labels that take its address, and the labels before the scoreboard that is given them.
struct TLabelsUnderTest {
    QWidget Display;
    TLabel Countdown{&Display, {0, 0}, "", QFont(), clBlack, clBlack};
    TLabel PlayerCell{&Display, {0, 0}, "", QFont(), clYellow, clBlack};
    TLabel PlayerResult{&Display, {0, 0}, "", QFont(), clYellow, clBlack};
    TLabel PlayerFired{&Display, {0, 0}, "", QFont(), clYellow, clBlack};
    TLabel PlayerScore{&Display, {0, 0}, "", QFont(), clYellow, clBlack};
    TLabel OpponentCell{&Display, {0, 0}, "", QFont(), clYellow, clBlack};
    TLabel OpponentResult{&Display, {0, 0}, "", QFont(), clYellow, clBlack};
    TLabel OpponentFired{&Display, {0, 0}, "", QFont(), clYellow, clBlack};
    TLabel OpponentScore{&Display, {0, 0}, "", QFont(), clYellow, clBlack};
    TLabelScoreboard Scoreboard{Countdown,
                                {PlayerCell, PlayerResult, PlayerFired, PlayerScore},
                                {OpponentCell, OpponentResult, OpponentFired, OpponentScore}};

    // Each label's caption and colour, the countdown first, then the player's half and the opponent's,
    // each as cell, result, cells fired at, score.
    QStringList Shown() const {
        QStringList shown;
        // The position in this list is the label number in the test table: the player's score,
        // fifth here, is 4, and the opponent's, four further on, is 8.
        for (const TLabel* label : {&Countdown, &PlayerCell, &PlayerResult, &PlayerFired, &PlayerScore,
                                    &OpponentCell, &OpponentResult, &OpponentFired, &OpponentScore})
            shown << label->Caption() + '/' + QColor(label->FontColour()).name();
        return shown;
    }
};

} // namespace

class TScoreboardTest : public QObject {
    Q_OBJECT

private slots:
    void EachCallWritesItsLabel_data();
    void EachCallWritesItsLabel();
    void ResultIsAnnouncedOnceConnected();
};

void TScoreboardTest::EachCallWritesItsLabel_data() {
    QTest::addColumn<int>("shooter");
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("label");
    QTest::addColumn<QString>("shown");
    // The test passes column 2 and row 3, both counted from 0: the third letter is C, and rows are
    // numbered down from 8, so 8 - 3 = 5.
    QTest::newRow("the player's shot at C5") << int(gsPlayer) << "cell" << 1 << "Location[C,5]/#ffff00";
    // The labels start out yellow, so red for a hit and white for a splash show that the call sets
    // the colour along with the text.
    QTest::newRow("the player's hit") << int(gsPlayer) << "hit" << 2 << "Hit!!!/#ff0000";
    QTest::newRow("the player's splash") << int(gsPlayer) << "splash" << 2 << "Splash!!!/#ffffff";
    QTest::newRow("the player's cells fired at") << int(gsPlayer) << "fired" << 3 << "Total Hit:64/#ffff00";
    QTest::newRow("the player's score") << int(gsPlayer) << "score" << 4 << "Score:10/10/#ffff00";
    QTest::newRow("the opponent's shot at C5") << int(gsComputer) << "cell" << 5 << "Location[C,5]/#ffff00";
    QTest::newRow("the opponent's hit") << int(gsComputer) << "hit" << 6 << "Hit!!!/#ff0000";
    QTest::newRow("the opponent's splash") << int(gsComputer) << "splash" << 6 << "Splash!!!/#ffffff";
    QTest::newRow("the opponent's cells fired at")
        << int(gsComputer) << "fired" << 7 << "Total Hit:64/#ffff00";
    QTest::newRow("the opponent's score") << int(gsComputer) << "score" << 8 << "Score:10/10/#ffff00";
    QTest::newRow("the countdown") << int(gsComputer) << "countdown" << 0 << "7/#000000";
}

// A call writes one label and leaves the others as they were.
void TScoreboardTest::EachCallWritesItsLabel() {
    QFETCH(int, shooter);
    QFETCH(QString, call);
    QFETCH(int, label);
    QFETCH(QString, shown);
    TLabelsUnderTest labels;
    QStringList expected = labels.Shown();
    const TGridSide side = TGridSide(shooter);
    // A name that matches none of these branches ends in ShowCountdown, so a new kind of call
    // needs a branch of its own.
    if (call == "cell")
        labels.Scoreboard.ShowShotCell(side, 2, 3);
    else if (call == "hit" || call == "splash")
        labels.Scoreboard.ShowShotResult(side, call == "hit");
    else if (call == "fired")
        labels.Scoreboard.ShowShotsFired(side, 64);
    else if (call == "score")
        labels.Scoreboard.ShowScore(side, 10);
    else
        labels.Scoreboard.ShowCountdown(7);
    expected[label] = shown;
    QCOMPARE(labels.Shown(), expected);
}

// Blanking wipes the opponent's last shot only; the result shows in the result window once it is
// connected, the later result replacing the earlier.
void TScoreboardTest::ResultIsAnnouncedOnceConnected() {
    TLabelsUnderTest labels;
    // Both sides get a shot first, so that the blanking has something to wipe and something to
    // leave.
    labels.Scoreboard.ShowShotCell(gsPlayer, 0, 0);
    labels.Scoreboard.ShowShotCell(gsComputer, 0, 0);
    labels.Scoreboard.ShowShotResult(gsComputer, true);
    labels.Scoreboard.BlankOpponentShot();
    QCOMPARE(labels.PlayerCell.Caption(), QStringLiteral("Location[A,8]"));
    QCOMPARE(labels.OpponentCell.Caption(), QString());
    QCOMPARE(labels.OpponentResult.Caption(), QString());

    TForm2 resultWindow;
    // Nothing is connected yet: the call must manage without a window and leave this one hidden.
    labels.Scoreboard.AnnounceResult(rsYouWin);
    QVERIFY(!resultWindow.isVisible());
    labels.Scoreboard.ConnectResultWindow(resultWindow);
    labels.Scoreboard.AnnounceResult(rsYouWin);
    QVERIFY(resultWindow.isVisible());
    QCOMPARE(resultWindow.Label1.Caption(), QStringLiteral("YOU WIN !!"));
    labels.Scoreboard.AnnounceResult(rsGameOver);
    QCOMPARE(resultWindow.Label1.Caption(), QStringLiteral("GAME OVER"));
}

TIDEWAR_TEST_MAIN(TScoreboardTest)
#include "tst_scoreboard.moc"
