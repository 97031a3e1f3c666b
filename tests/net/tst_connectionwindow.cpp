/*
 * Each test stands on both sides of a real window: it emits the connection's StateChanged as the
 * network would, and clicks and types as the player would. The results are read from widgets found
 * by object name and from Fake().Calls, the list of what the window asked of the connection.
 * Fake() is shared by the whole program, so init() resets it before it builds a new connection and
 * window. The tests compare right after each emit, without waiting, and so rely on the window
 * reacting within the emit.
 */
#include "FakeConnection.h"
#include "TestMain.h"
#include "ui/ConnectionWindow.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

Q_DECLARE_METATYPE(TConnectionState)

// The connection window against a connection the test plays: what it shows at each step, and what it
// asks of the connection when the player clicks or types.
class TConnectionWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each row, not just around each test, so no row
    // sees the window or the calls of another.
    void init();
    void cleanup();
    void HostShowsTheInvitationAndAsksBeforeAnyonePlays_data();
    void HostShowsTheInvitationAndAsksBeforeAnyonePlays();
    void HostIsToldWhetherTheGameIsListed_data();
    void HostIsToldWhetherTheGameIsListed();
    void EveryStateIsShown_data();
    void EveryStateIsShown();
    void JoinsAGameFromTheListOrTheField_data();
    void JoinsAGameFromTheListOrTheField();
    void WithoutDiscoveryTheFieldStillJoins();
    void CancelEndsTheConnectionAndCloseOnlyCloses();
    void PlayingHandsOverToTheGame();

private:
    // Finds a child widget by type and object name, at any depth. The callers use the result
    // unchecked, so a missing widget ends the program with its name instead of returning null. The
    // names are thus a contract with the window: renaming a widget there means renaming it here.
    template <typename T> T* Find(const char* name) {
        T* child = Window->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no %s in the window", name);
        return child;
    }
    QString StateText() { return Find<QLabel>("State")->text(); }

    // Both are owned by the test: init() makes them and cleanup() deletes them, with no parent to
    // do it for them.
    TConnection* Connection = nullptr;
    TConnectionWindow* Window = nullptr;
};

void TConnectionWindowTest::init() {
    // The reset comes before the connection is made. Several tests compare the whole list of
    // calls, so one left from an earlier row would fail them.
    Fake() = TFakeConnection{};
    Connection = new TConnection(QStringLiteral("Ada"));
    Window = new TConnectionWindow(*Connection);
    Window->show();
    // A child counts as visible only while its window is shown, and the tests check just that on
    // several widgets.
    QVERIFY(QTest::qWaitForWindowExposed(Window));
}

void TConnectionWindowTest::cleanup() {
    // The window was given a reference to the connection, so it goes first and never outlives it.
    delete Window;
    delete Connection;
}

void TConnectionWindowTest::HostShowsTheInvitationAndAsksBeforeAnyonePlays_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TConnectionWindowTest::HostShowsTheInvitationAndAsksBeforeAnyonePlays() {
    QFETCH(bool, accept);
    Fake().ListeningPort = 5000;
    // One loopback, one link-local and one ordinary address. The link must use the ordinary one
    // although it comes last, while the Addresses label lists all three.
    Fake().LocalAddresses = {QHostAddress("127.0.0.1"), QHostAddress("fe80::1"), QHostAddress("192.0.2.20")};

    Window->StartHosting(5000);
    // Hosting is asked for at once, before any state comes back.
    QCOMPARE(Fake().Calls, QStringList{"Host 5000"});
    emit Connection->StateChanged(csListening, {});
    QCOMPARE(StateText(), QStringLiteral("Waiting for a friend..."));
    QCOMPARE(Find<QLineEdit>("Link")->text(), QStringLiteral("tidewar://192.0.2.20:5000"));
    for (const char* address : {"127.0.0.1", "fe80::1", "192.0.2.20"})
        QVERIFY2(Find<QLabel>("Addresses")->text().contains(QLatin1String(address)), address);
    QTest::mouseClick(Find<QPushButton>("CopyLink"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("tidewar://192.0.2.20:5000"));
    // Nobody has asked yet, so the question must still be hidden.
    QVERIFY(!Find<QLabel>("Question")->isVisible());

    // A name made to look like markup and a format string is shown as it stands.
    Fake().FriendName = QStringLiteral("<b>Eve</b> %1");
    emit Connection->StateChanged(csAsking, {});
    QLabel* question = Find<QLabel>("Question");
    QVERIFY(question->isVisible());
    // text() returns the same string whether or not the tags are drawn as markup, so the format
    // has to be checked too: a QLabel guesses it by default. The "%1" in the name would vanish if
    // another arg() ran over the finished sentence.
    QCOMPARE(question->textFormat(), Qt::PlainText);
    QCOMPARE(question->text(), QStringLiteral("<b>Eve</b> %1 wants to play. Accept?"));
    // Asking the player must not answer for them: the list still holds nothing but the hosting
    // call.
    QVERIFY(Fake().Calls == QStringList{"Host 5000"});

    QPushButton* answer = Find<QPushButton>(accept ? "Accept" : "Refuse");
    // The answer is given from the keyboard. Space presses the button that has the focus, so this
    // also fails if the button can't take it.
    answer->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(Fake().Calls.last(), accept ? QStringLiteral("AcceptFriend") : QStringLiteral("RefuseFriend"));
}

void TConnectionWindowTest::HostIsToldWhetherTheGameIsListed_data() {
    QTest::addColumn<bool>("listed");
    // What Discovery reports: the name the game is listed under in the first row, the reason it is
    // not listed in the second. The note column is the full sentence the window makes of it.
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("note");

    QTest::newRow("listed under the next name") << true << "<b>Ada</b> #2"
                                                << "Listed on the local network as \"<b>Ada</b> #2\".";
    QTest::newRow("not announced")
        << false << "the Avahi service stopped"
        << "This game could not be announced on the local network: the Avahi "
           "service stopped. Your friend can still join by the invitation link or an "
           "address below.";
}

// The note belongs to the wait it was given in, beside the state it adds to, and shows as plain text.
void TConnectionWindowTest::HostIsToldWhetherTheGameIsListed() {
    QFETCH(bool, listed);
    QFETCH(QString, said);
    QFETCH(QString, note);
    // The row decides which of the two reports is made, so the steps below serve both.
    auto tell = [&] {
        listed ? Window->ShowAdvertised(said) : Window->ShowNotAdvertised(said);
    };
    Fake().FriendName = QStringLiteral("Bob");

    Window->StartHosting(5000);
    // This report comes before the window is waiting, and the exact comparison below shows that it
    // leaves nothing behind. The same report during the wait is added on a line of its own.
    tell();
    emit Connection->StateChanged(csListening, {});
    QCOMPARE(StateText(), QStringLiteral("Waiting for a friend..."));
    tell();
    QCOMPARE(StateText(), QStringLiteral("Waiting for a friend...\n") + note);
    QCOMPARE(Find<QLabel>("State")->textFormat(), Qt::PlainText);
    // The long note wraps, so the window must have grown to the height that its width now calls
    // for, or the text would be cut.
    QVERIFY(Window->height() >= Window->heightForWidth(Window->width()));
    // Copying the link is something the player does during the wait, and it must not wipe the
    // note.
    QTest::mouseClick(Find<QPushButton>("CopyLink"), Qt::LeftButton);
    QVERIFY2(StateText().contains(note), qPrintable(StateText()));

    // Leaving the wait drops the note, and coming back to csListening does not restore it: the
    // last comparison allows only the detail, which also replaces the usual waiting text.
    emit Connection->StateChanged(csAsking, {});
    QVERIFY2(!StateText().contains(note), qPrintable(StateText()));
    emit Connection->StateChanged(csListening,
                                  QStringLiteral("You said no to Bob. Still waiting for a friend."));
    QCOMPARE(StateText(), QStringLiteral("You said no to Bob. Still waiting for a friend."));
}

// With no detail the window uses words of its own. The shown column is a piece of the text, not
// the whole of it, and the last column tells whether the attempt has ended.
void TConnectionWindowTest::EveryStateIsShown_data() {
    QTest::addColumn<TConnectionState>("state");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("over");

    QTest::newRow("connecting") << csConnecting << QString() << "Connecting to 10.0.0.5:47652..." << false;
    QTest::newRow("awaiting") << csAwaitingAcceptance << QString() << "Waiting for the host to accept you"
                              << false;
    QTest::newRow("awaiting, the host named")
        << csAwaitingAcceptance << "Waiting for <b>Eve</b> to accept you."
        << "Waiting for <b>Eve</b> to accept you." << false;
    QTest::newRow("refused") << csRefused << QString() << "did not accept you" << true;
    QTest::newRow("busy") << csBusy << QString() << "already playing with someone else" << true;
    // Here the detail does not replace the window's own sentence but follows it on a new line.
    QTest::newRow("lost") << csLost << "Nothing heard for 20 seconds."
                          << "lost.\nNothing heard for 20 seconds." << true;
    QTest::newRow("friend left") << csFriendLeft << QString() << "Your friend left." << true;
    QTest::newRow("versions differ") << csVersionsDiffer << "This game is version 1, your friend's version 2."
                                     << "This game is version 1, your friend's version 2." << true;
    QTest::newRow("protocol error") << csProtocolError << "A line was too long."
                                    << "A line was too long." << true;
    // csIdle with a detail is an attempt that failed to start, so it counts as over like the
    // others.
    QTest::newRow("port in use") << csIdle << "Port 47652 is in use."
                                 << "Port 47652 is in use." << true;
    QTest::newRow("cancelled") << csCancelled << QString() << "Cancelled." << true;
}

void TConnectionWindowTest::EveryStateIsShown() {
    QFETCH(TConnectionState, state);
    QFETCH(QString, detail);
    QFETCH(QString, shown);
    QFETCH(bool, over);

    // This supplies the address and port that the "connecting" row expects to read.
    Window->StartJoining(QStringLiteral("10.0.0.5"), 47652);
    emit Connection->StateChanged(state, detail);
    QVERIFY2(StateText().contains(shown), qPrintable(StateText()));
    // One button serves both purposes and keeps the object name "Cancel"; only its text changes.
    QCOMPARE(Find<QPushButton>("Cancel")->text(), over ? QStringLiteral("Close") : QStringLiteral("Cancel"));
    // Once over, the player may try again; while under way, not twice at once.
    QCOMPARE(Find<QPushButton>("Join")->isEnabled(), over);
    QCOMPARE(Find<QLineEdit>("Address")->isEnabled(), over);
}

// Row -1 means that the address is typed instead of chosen, and an empty call means that the
// connection must not be asked at all.
void TConnectionWindowTest::JoinsAGameFromTheListOrTheField_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("call");

    QTest::newRow("IPv4 game from the list") << 0 << QString() << "Join 192.0.2.20 47652";
    QTest::newRow("IPv6 game from the list") << 1 << QString() << "Join fe80::7%eth0 4000";
    QTest::newRow("typed address") << -1 << "harbour.local:6000"
                                   << "Join harbour.local 6000";
    // The spaces around the link, its scheme and its brackets are all gone by the time the
    // connection is asked: what is left is ::1 and 5000.
    QTest::newRow("pasted link") << -1 << " tidewar://[::1]:5000 "
                                 << "Join ::1 5000";
    QTest::newRow("nonsense") << -1 << "not an address" << QString();
}

void TConnectionWindowTest::JoinsAGameFromTheListOrTheField() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, call);

    Window->ChooseGame();
    Window->ShowGames({{QStringLiteral("<i>Ada</i>"), QStringLiteral("192.0.2.20"), 47652},
                       {QStringLiteral("Bo"), QStringLiteral("fe80::7%eth0"), 4000}});
    QListWidget* games = Find<QListWidget>("Games");
    QCOMPARE(games->count(), 2);
    QCOMPARE(games->item(0)->text(), QStringLiteral("<i>Ada</i>"));
    if (row >= 0)
        games->setCurrentRow(row);
    else
        QTest::keyClicks(Find<QLineEdit>("Address"), typed);
    // Both ways end with Return in the address field, so a game chosen in the list must join from
    // there too.
    Find<QLineEdit>("Address")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    // The whole list is compared, so a second join from the same key press would fail as well.
    QCOMPARE(Fake().Calls, call.isEmpty() ? QStringList{} : QStringList{call});
    if (call.isEmpty())
        QVERIFY2(StateText().contains(QStringLiteral("not an address")), qPrintable(StateText()));
}

void TConnectionWindowTest::WithoutDiscoveryTheFieldStillJoins() {
    Window->ChooseGame();
    Window->ShowDiscoveryUnavailable(QStringLiteral("The Avahi service is not running."));
    // The missing discovery has a label of its own, apart from the state text, and leaves the
    // field and the Join button working. The address typed has no port, so the default is used.
    QLabel* note = Find<QLabel>("DiscoveryNote");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("The Avahi service is not running."));
    QTest::keyClicks(Find<QLineEdit>("Address"), QStringLiteral("10.1.1.1"));
    QTest::mouseClick(Find<QPushButton>("Join"), Qt::LeftButton);
    QCOMPARE(Fake().Calls, QStringList{"Join 10.1.1.1 47652"});
}

void TConnectionWindowTest::CancelEndsTheConnectionAndCloseOnlyCloses() {
    Window->StartJoining(QStringLiteral("10.0.0.5"), 47652);
    emit Connection->StateChanged(csConnecting, {});
    QTest::mouseClick(Find<QPushButton>("Cancel"), Qt::LeftButton);
    // While the connection is being made, the button ends it and hides the window.
    QCOMPARE(Fake().Calls, (QStringList{"Join 10.0.0.5 47652", "Cancel"}));
    QVERIFY(!Window->isVisible());

    // The click above hid the window, so it is shown again for the second half.
    Window->show();
    emit Connection->StateChanged(csFriendLeft, {});
    QTest::mouseClick(Find<QPushButton>("Cancel"), Qt::LeftButton);
    // The friend has left and the button now only closes: the two earlier calls are still all
    // there are.
    QCOMPARE(Fake().Calls.size(), 2);
    QVERIFY(!Window->isVisible());
}

void TConnectionWindowTest::PlayingHandsOverToTheGame() {
    // The spy must exist before the states are played, since it records only what is emitted after
    // it is made.
    QSignalSpy ready(Window, &TConnectionWindow::ReadyToPlay);
    Fake().FriendName = QStringLiteral("Bo");
    Window->StartHosting(47652);
    emit Connection->StateChanged(csAsking, {});
    // The connection is played by the test, so it may go on to csPlaying without an answer from
    // the player. The window must report this once and hide itself.
    emit Connection->StateChanged(csPlaying, {});
    QCOMPARE(ready.size(), 1);
    QVERIFY(!Window->isVisible());
    // The game goes on in the main window: closing this one later leaves the connection alone.
    Window->close();
    QCOMPARE(Fake().Calls, QStringList{"Host 47652"});
}

TIDEWAR_TEST_MAIN(TConnectionWindowTest)
#include "tst_connectionwindow.moc"
