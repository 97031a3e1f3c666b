#include "FriendGame.h"
#include "GameWindows.h"
#include "MemoryLink.h"
#include "Play.h"
#include "TestMain.h"
#include "ui/Spoken.h"

#include <QTest>

// The main window with a friend as the opponent: Label1 tells the turns, screen readers read the same,
// and once the friend has gone the next FLEET plays the computer again.

class TFriendWindowTest : public QObject {
    Q_OBJECT

private slots:
    void TurnsAreToldThenTheComputerPlaysAgain();
    void ClosingTheWindowTellsTheFriend();
    void ScreenReaderSpeaksOfTheFriend();
};

namespace {

// What a screen reader is told of the opponent in the window as it stands: the descriptions of
// FIGHT and the opponent's labels, a label's name, and the news of the opponent's hit at C5 and of a
// press while waiting.
QStringList OpponentWordsOf(const TForm1& form) {
    TGameState game{};
    game.ComputerShots[2][3] = ShotHit;
    game.ComputerScore = 1;
    TGameState waiting{};
    waiting.GameMode = gmWaiting;
    const TOpponentWords& opponent = OpponentWords(form.Opponents.AgainstFriend());
    return {form.BitBtn2.accessibleDescription(),
            form.Label1.accessibleDescription(),
            form.Label4.accessibleDescription(),
            form.Label5.accessibleDescription(),
            form.Label10.accessibleDescription(),
            form.Label9.accessibleDescription(),
            ScoreboardName(form, form.Label9),
            OpponentShotNews(game, 2, 3, opponent),
            PressNews(waiting, waiting, gsComputer, 2, 3, opponent)};
}

const QStringList ComputersWords{"Start firing at the computer's grid",
                                 "Countdown to the computer's shot",
                                 "The computer's last shot",
                                 "The computer's last shot's result",
                                 "Cells the computer has fired at",
                                 "The computer's score",
                                 "computer's score: none yet",
                                 "computer fires at C5: hit, computer's score: 1 of 10",
                                 "wait for the computer's shot"};

} // namespace

void TFriendWindowTest::TurnsAreToldThenTheComputerPlaysAgain() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    TMemoryLinkPair link;
    TFriendSide joiner(link.Joiner, false, 5);
    form.PlayFriend(link.Host, true);
    Click(form.BitBtn1);
    PressAll(form, TenInside);
    Click(form.BitBtn2);
    link.Deliver();
    QCOMPARE(form.Label1.Caption(), QStringLiteral("Waiting for your friend"));
    joiner.PlaceFleet();
    joiner.Game.BitBtn2Click();
    link.Deliver();
    QCOMPARE(form.Label1.Caption(), QStringLiteral("Your turn"));
    QCOMPARE(ScoreboardName(form, form.Label1), QStringLiteral("Your turn"));

    Press(form, ">C5");
    link.Deliver();
    QCOMPARE(form.Label7.Caption(), QStringLiteral("Location[C,5]"));
    QCOMPARE(form.Label1.Caption(), QStringLiteral("Your friend's turn"));
    QVERIFY(!form.Timer1.isActive());
    Press(form, ">D5");
    QCOMPARE(form.State().PlayerShots[3][3], ShotNone);
    QVERIFY(joiner.FireIfMyTurn());
    link.Deliver();
    QCOMPARE(form.Label1.Caption(), QStringLiteral("Your turn"));
    QCOMPARE(FiredCells(form.State().ComputerShots), 1);

    joiner.Friend.Leave();
    link.Deliver();
    QCOMPARE(form.Label1.Caption(), QStringLiteral("Your friend left"));
    Press(form, ">D5");
    QCOMPARE(form.State().PlayerShots[3][3], ShotNone);
    NewGameWithTestFleet(form);
    QCOMPARE(RowsFromMap(form.State().ComputerFleetMap), Board(TestFleetRows));
    PressAll(form, TenInside);
    Click(form.BitBtn2);
    Press(form, ">D5");
    QVERIFY(form.Timer1.isActive());
    QCOMPARE(link.Host.Outgoing.size(), std::size_t(0));
}

void TFriendWindowTest::ClosingTheWindowTellsTheFriend() {
    TGameWindows windows;
    TMemoryLinkPair link;
    TFriendSide joiner(link.Joiner, false, 6);
    windows.Form1.PlayFriend(link.Host, true);
    windows.Form1.close();
    link.Deliver();
    QCOMPARE(link.Host.Ended, std::optional(leClosedByUs));
    QCOMPARE(joiner.Turn(), QStringLiteral("Your friend left"));
}

// From the friend's arrival the opponent is spoken of as the friend; the next game against the
// computer speaks of the computer again, word for word as before.
void TFriendWindowTest::ScreenReaderSpeaksOfTheFriend() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    QCOMPARE(OpponentWordsOf(form), ComputersWords);
    TMemoryLinkPair link;
    TFriendSide joiner(link.Joiner, false, 7);
    form.PlayFriend(link.Host, true);
    Click(form.BitBtn1);
    link.Deliver();
    const QStringList friendsWords{"Start firing at your friend's grid",
                                   "Whose turn it is",
                                   "Your friend's last shot",
                                   "Your friend's last shot's result",
                                   "Cells your friend has fired at",
                                   "Your friend's score",
                                   "your friend's score: none yet",
                                   "your friend fires at C5: hit, your friend's score: 1 of 10",
                                   "wait for your friend's shot"};
    QCOMPARE(OpponentWordsOf(form), friendsWords);
    joiner.Friend.Leave();
    link.Deliver();
    QCOMPARE(OpponentWordsOf(form), friendsWords);
    Click(form.BitBtn1);
    QCOMPARE(OpponentWordsOf(form), ComputersWords);
}

TIDEWAR_TEST_MAIN(TFriendWindowTest)
#include "tst_friendwindow.moc"
