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
};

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

TIDEWAR_TEST_MAIN(TFriendWindowTest)
#include "tst_friendwindow.moc"
