#include "NetPeers.h"

// Hosting and joining over loopback sockets: the handshake, the host's decision, keep-alive, the
// limits and the ways a link ends, each as the player's connection states show them.
class TestSession : public QObject {
    Q_OBJECT

private slots:
    void FriendsMeetAndPlay_data();
    void FriendsMeetAndPlay();
    void VersionsDifferNamesBoth();
    void PortsThatCannotBeUsedAreSaid();
    void SecondJoinerIsBusy();
    void RefusedFriendIsToldAndHostWaits();
    void SilentFriendIsNoticedAndIdleFriendIsNot();
    void AnswerIsDueInTime_data();
    void AnswerIsDueInTime();
    void FriendWhoReadsNothingIsDropped();
    void CancelClosesEverything();
    void FriendLeaves_data();
    void FriendLeaves();
    void BadInputEndsTheLink_data();
    void BadInputEndsTheLink();
    void HostTurnsAwayAnUnrulyJoiner_data();
    void HostTurnsAwayAnUnrulyJoiner();
};

namespace {

// Hosts as Anna and has Bob join from the address given, up to the host's question.
void MeetUntilAsked(TPlayer& host, TPlayer& joiner, const QString& address = QStringLiteral("127.0.0.1")) {
    QVERIFY(host.connection.Host(0));
    joiner.connection.Join(address, host.connection.ListeningPort());
    QTRY_COMPARE_WITH_TIMEOUT(host.log.Last(), csAsking, SettleMs);
    QTRY_COMPARE_WITH_TIMEOUT(joiner.log.Last(), csAwaitingAcceptance, SettleMs);
}

void Meet(TPlayer& host, TPlayer& joiner) {
    MeetUntilAsked(host, joiner);
    host.connection.AcceptFriend();
    QTRY_COMPARE_WITH_TIMEOUT(joiner.log.Last(), csPlaying, SettleMs);
}

// A raw friend that joins the host and is accepted: the link is the host's to watch.
void AcceptRawJoiner(TPlayer& host, TRawFriend& raw) {
    raw.Say("TIDEWAR 2 Raw\n");
    QTRY_COMPARE_WITH_TIMEOUT(host.log.Last(), csAsking, SettleMs);
    host.connection.AcceptFriend();
    QCOMPARE(host.log.Last(), csPlaying);
    QTRY_VERIFY_WITH_TIMEOUT(raw.heard.endsWith("ACCEPT\n"), SettleMs);
}

} // namespace

void TestSession::FriendsMeetAndPlay_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("IPv4") << QStringLiteral("127.0.0.1");
    QTest::newRow("IPv6") << QStringLiteral("::1");
}

// Both hellos, the question, the answer, then the game's messages both ways; the port closes once
// the friend is in.
void TestSession::FriendsMeetAndPlay() {
    QFETCH(QString, address);
    TPlayer host(QStringLiteral("Anna")), joiner(QStringLiteral("Bob"));
    MeetUntilAsked(host, joiner, address);
    QCOMPARE(host.log.states, (QList{csListening, csAsking}));
    QCOMPARE(host.log.LastDetail(), QStringLiteral("Bob wants to play. Accept?"));
    QCOMPARE(joiner.log.states, (QList{csConnecting, csAwaitingAcceptance}));
    QVERIFY(!host.connection.Link());
    const quint16 port = host.connection.ListeningPort();

    host.connection.AcceptFriend();
    QCOMPARE(host.log.Last(), csPlaying);
    QCOMPARE(host.connection.ListeningPort(), quint16(0));
    QTRY_COMPARE_WITH_TIMEOUT(joiner.log.Last(), csPlaying, SettleMs);
    QVERIFY(host.connection.IsHost() && !joiner.connection.IsHost());
    QCOMPARE(host.connection.FriendName(), QStringLiteral("Bob"));
    QCOMPARE(joiner.connection.FriendName(), QStringLiteral("Anna"));

    host.connection.Link()->Send(TShot{{2, 3}});
    QTRY_COMPARE_WITH_TIMEOUT(joiner.listener.received.size(), 1, SettleMs);
    QVERIFY(joiner.listener.received[0] == TMessage(TShot{{2, 3}}));
    joiner.connection.Link()->Send(TAnswer{true});
    QTRY_COMPARE_WITH_TIMEOUT(host.listener.received.size(), 1, SettleMs);
    QVERIFY(host.listener.received[0] == TMessage(TAnswer{true}));

    TRawFriend late(port);
    QTRY_VERIFY_WITH_TIMEOUT(late.Closed(), SettleMs);
    QVERIFY(late.heard.isEmpty());
}

// Each side hears the other's hello, and the one that finds another version says both numbers.
void TestSession::VersionsDifferNamesBoth() {
    TRawFriend newerHost;
    newerHost.Say("TIDEWAR 7 Future\n");
    TPlayer joiner(QStringLiteral("Bob"));
    joiner.connection.Join(QStringLiteral("127.0.0.1"), newerHost.Port());
    QTRY_COMPARE_WITH_TIMEOUT(joiner.log.Last(), csVersionsDiffer, SettleMs);
    QCOMPARE(joiner.log.LastDetail(),
             QStringLiteral("Future plays network version 7 and this game plays version "
                            "2: both need the same version of Tidewar."));
    QCOMPARE(newerHost.heard, QByteArray("TIDEWAR 2 Bob\n"));

    TPlayer host(QStringLiteral("Anna"));
    QVERIFY(host.connection.Host(0));
    TRawFriend olderJoiner(host.connection.ListeningPort());
    olderJoiner.Say("TIDEWAR 1 Past\n");
    QTRY_VERIFY_WITH_TIMEOUT(olderJoiner.Closed(), SettleMs);
    QCOMPARE(olderJoiner.heard, QByteArray("TIDEWAR 2 Anna\n"));
    QCOMPARE(host.log.Last(), csListening);
    QVERIFY2(host.log.LastDetail().contains(QStringLiteral("version 2")) &&
                 host.log.LastDetail().contains(QStringLiteral("version 1")),
             qPrintable(host.log.LastDetail()));
}

// A port another program holds cannot be hosted on; a port nobody listens on cannot be joined.
void TestSession::PortsThatCannotBeUsedAreSaid() {
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::Any));
    const quint16 taken = other.serverPort();
    const QString port = QString::number(taken);
    TPlayer host(QStringLiteral("Anna"));
    QVERIFY(!host.connection.Host(taken));
    QCOMPARE(host.log.states, QList{csIdle});
    QVERIFY2(
        host.log.LastDetail().startsWith(QStringLiteral("Port %1 cannot be opened for a game: ").arg(port)),
        qPrintable(host.log.LastDetail()));
    QCOMPARE(host.connection.ListeningPort(), quint16(0));

    other.close();
    TPlayer joiner(QStringLiteral("Bob"));
    joiner.connection.Join(QStringLiteral("127.0.0.1"), taken);
    QTRY_COMPARE_WITH_TIMEOUT(joiner.log.Last(), csLost, SettleMs);
    QCOMPARE(joiner.log.LastDetail(), QStringLiteral("No game is waiting at 127.0.0.1, port %1.").arg(port));
}

// One friend at a time: whoever comes while the host is asking about another hears BUSY and is let go.
void TestSession::SecondJoinerIsBusy() {
    TPlayer host(QStringLiteral("Anna")), joiner(QStringLiteral("Bob")), second(QStringLiteral("Cleo"));
    MeetUntilAsked(host, joiner);
    second.connection.Join(QStringLiteral("127.0.0.1"), host.connection.ListeningPort());
    QTRY_COMPARE_WITH_TIMEOUT(second.log.Last(), csBusy, SettleMs);
    TRawFriend raw(host.connection.ListeningPort());
    raw.Say("TIDEWAR 2 Raw\n");
    QTRY_VERIFY_WITH_TIMEOUT(raw.Closed(), SettleMs);
    QCOMPARE(raw.heard, QByteArray("BUSY\n"));

    QVERIFY2(host.log.Last() == csAsking, qPrintable(host.log.details.join('|')));
    QCOMPARE(host.connection.FriendName(), QStringLiteral("Bob"));
    host.connection.AcceptFriend();
    QTRY_COMPARE_WITH_TIMEOUT(joiner.log.Last(), csPlaying, SettleMs);
}

// The host goes on waiting; the next joiner here has no printable name and plays as "Player".
void TestSession::RefusedFriendIsToldAndHostWaits() {
    TPlayer host(QStringLiteral("Anna")), joiner(QStringLiteral("Bob")), next(QStringLiteral("\x01\t"));
    MeetUntilAsked(host, joiner);
    host.connection.RefuseFriend();
    QCOMPARE(host.log.Last(), csListening);
    QTRY_COMPARE_WITH_TIMEOUT(joiner.log.Last(), csRefused, SettleMs);
    QCOMPARE(joiner.log.LastDetail(), QStringLiteral("Anna did not accept."));

    next.connection.Join(QStringLiteral("127.0.0.1"), host.connection.ListeningPort());
    QTRY_COMPARE_WITH_TIMEOUT(host.log.Last(), csAsking, SettleMs);
    QCOMPARE(host.log.LastDetail(), QStringLiteral("Player wants to play. Accept?"));
}

// A friend who goes quiet, as when a cable is pulled, is lost after the silence limit; a pair that
// is idle all the while, a shot answered and then nothing, stays up on PING and PONG. The silent
// friend's host waits twice as long, so the pair has been idle for two of its limits by then.
void TestSession::SilentFriendIsNoticedAndIdleFriendIsNot() {
    TPlayer host(QStringLiteral("Anna")), joiner(QStringLiteral("Bob"));
    Meet(host, joiner);
    host.connection.Link()->Send(TShot{{0, 0}});
    host.connection.Link()->ExpectAnswer();
    QTRY_COMPARE_WITH_TIMEOUT(joiner.listener.received.size(), 1, SettleMs);
    joiner.connection.Link()->Send(TAnswer{false});

    TPlayer lonely(QStringLiteral("Dora"));
    TSessionTimings patient = ShortTimings();
    patient.Silence *= 2;
    lonely.connection.SetTimings(patient);
    QVERIFY(lonely.connection.Host(0));
    TRawFriend mute(lonely.connection.ListeningPort());
    AcceptRawJoiner(lonely, mute);
    QTRY_COMPARE_WITH_TIMEOUT(lonely.log.Last(), csLost, SettleMs);
    QCOMPARE(lonely.log.LastDetail(),
             QStringLiteral("Nothing came from Raw for 3 seconds: the connection is lost."));
    QCOMPARE(lonely.listener.ends, 1);
    QCOMPARE(lonely.listener.end, leConnectionLost);
    QVERIFY(mute.heard.count("PING\n") >= 2);

    QCOMPARE(host.log.Last(), csPlaying);
    QCOMPARE(joiner.log.Last(), csPlaying);
    QCOMPARE(host.listener.ends + joiner.listener.ends, 0);
}

void TestSession::AnswerIsDueInTime_data() {
    QTest::addColumn<QByteArray>("said");
    QTest::addColumn<bool>("answerDue");
    QTest::newRow("no answer") << QByteArray("PING\n") << true;
    QTest::newRow("a new game instead") << QByteArray("NEWGAME 2\n") << false;
}

// The friend keeps the link alive but never answers the shot: the link is lost, unless the friend has
// left the game the shot was for. This side's own PINGs, four idle spells after what the friend said,
// show that the answer's limit has passed.
void TestSession::AnswerIsDueInTime() {
    QFETCH(QByteArray, said);
    QFETCH(bool, answerDue);
    using namespace std::chrono_literals;
    TPlayer host(QStringLiteral("Anna"));
    host.connection.SetTimings(
        {.Handshake = 1000ms, .Answer = 400ms, .PingAfterIdle = 200ms, .Silence = 5000ms});
    QVERIFY(host.connection.Host(0));
    TRawFriend raw(host.connection.ListeningPort());
    AcceptRawJoiner(host, raw);
    host.connection.Link()->Send(TShot{{0, 0}});
    host.connection.Link()->ExpectAnswer();
    raw.Say(said);
    if (answerDue) {
        QTRY_COMPARE_WITH_TIMEOUT(host.log.Last(), csLost, SettleMs);
        QCOMPARE(host.log.LastDetail(), QStringLiteral("Raw did not answer the shot within 0.4 seconds."));
        QVERIFY(raw.heard.contains("SHOT A8\nPONG\n"));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(host.listener.received.size(), 1, SettleMs);
    const qsizetype pings = raw.heard.count("PING\n");
    QTRY_VERIFY_WITH_TIMEOUT(raw.heard.count("PING\n") >= pings + 4 || host.log.Last() != csPlaying,
                             SettleMs);
    QCOMPARE(host.log.Last(), csPlaying);
}

// A friend who sends PING after PING and reads none of the answers costs this side a bounded amount
// of memory: small socket buffers both ways make the limit show after a few thousand lines.
void TestSession::FriendWhoReadsNothingIsDropped() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QTcpSocket deaf;
    deaf.setReadBufferSize(1);
    deaf.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(deaf.waitForConnected(SettleMs) && server.waitForNewConnection(SettleMs));
    deaf.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
    QTcpSocket* ours = server.nextPendingConnection();
    ours->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4096);
    TNetSession session(ours, srHost, QStringLiteral("Anna"), ShortTimings());
    QList<TLinkEnd> ends;
    QString detail;
    connect(&session, &TNetSession::Ended, this, [&](TLinkEnd why, const QString& said) {
        ends.append(why);
        detail = said;
    });
    session.Start();
    deaf.write("TIDEWAR 2 Deaf\n" + QByteArray("PING\n").repeated(40'000));
    QTRY_COMPARE_WITH_TIMEOUT(ends, QList{leConnectionLost}, SettleMs);
    QCOMPARE(detail, QStringLiteral("Deaf has stopped reading what this game sends."));
}

// A friend in the game is told; a host's port closes; a link that has ended keeps saying how.
void TestSession::CancelClosesEverything() {
    TPlayer host(QStringLiteral("Anna")), joiner(QStringLiteral("Bob"));
    Meet(host, joiner);
    host.connection.Cancel();
    QCOMPARE(host.log.Last(), csCancelled);
    QVERIFY(!host.connection.Link());
    QCOMPARE(host.listener.ends, 1);
    QCOMPARE(host.listener.end, leClosedByUs);
    QTRY_COMPARE_WITH_TIMEOUT(joiner.log.Last(), csFriendLeft, SettleMs);
    QCOMPARE(joiner.log.LastDetail(), QStringLiteral("Anna left the game."));
    const qsizetype joinerStates = joiner.log.states.size();
    joiner.connection.Cancel();
    QCOMPARE(joiner.log.states.size(), joinerStates);

    TPlayer waiting(QStringLiteral("Cleo"));
    QVERIFY(waiting.connection.Host(0));
    const quint16 port = waiting.connection.ListeningPort();
    waiting.connection.Cancel();
    QCOMPARE(waiting.log.states, (QList{csListening, csCancelled}));
    QCOMPARE(waiting.connection.ListeningPort(), quint16(0));
    TRawFriend late(port);
    QTRY_VERIFY_WITH_TIMEOUT(late.Closed(), SettleMs);
    QVERIFY(late.heard.isEmpty());
}

void TestSession::FriendLeaves_data() {
    QTest::addColumn<QByteArray>("farewell");
    QTest::addColumn<bool>("hangUp");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("detail");
    QTest::newRow("says bye") << QByteArray("BYE\n") << true << int(csFriendLeft) << int(leFriendLeft)
                              << QStringLiteral("Raw left the game.");
    QTest::newRow("hangs up") << QByteArray() << true << int(csLost) << int(leConnectionLost)
                              << QStringLiteral("The connection to Raw was closed.");
    QTest::newRow("says bye, stays") << QByteArray("BYE\n") << false << int(csFriendLeft) << int(leFriendLeft)
                                     << QStringLiteral("Raw left the game.");
}

void TestSession::FriendLeaves() {
    QFETCH(QByteArray, farewell);
    QFETCH(bool, hangUp);
    QFETCH(int, state);
    QFETCH(int, end);
    QFETCH(QString, detail);
    TPlayer host(QStringLiteral("Anna"));
    QVERIFY(host.connection.Host(0));
    TRawFriend raw(host.connection.ListeningPort());
    AcceptRawJoiner(host, raw);
    raw.Say(farewell);
    if (hangUp)
        raw.HangUp();
    QTRY_COMPARE_WITH_TIMEOUT(int(host.log.Last()), state, SettleMs);
    QCOMPARE(host.log.LastDetail(), detail);
    QCOMPARE(host.listener.ends, 1);
    QCOMPARE(int(host.listener.end), end);
    QVERIFY(!host.connection.Link());
}

void TestSession::BadInputEndsTheLink_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    const QByteArray admitted = "TIDEWAR 2 Raw\nACCEPT\n";
    QTest::newRow("malformed") << admitted + "SHOT Z9\n" << int(csProtocolError);
    QTest::newRow("hello again") << admitted + "TIDEWAR 2 Raw\n" << int(csProtocolError);
    QTest::newRow("accept again") << admitted + "ACCEPT\n" << int(csProtocolError);
    QTest::newRow("NUL byte") << admitted + QByteArray("PING\0\n", 6) << int(csProtocolError);
    QTest::newRow("over-long line") << admitted + QByteArray(MaxLineBytes, 'x') << int(csProtocolError);
    QTest::newRow("flood") << admitted + QByteArray(1 << 20, 'A') << int(csProtocolError);
    QTest::newRow("no hello") << QByteArray("SHOT A1\n") << int(csProtocolError);
    QTest::newRow("game before the answer") << QByteArray("TIDEWAR 2 Raw\nSHOT A1\n") << int(csProtocolError);
    QTest::newRow("says nothing") << QByteArray() << int(csLost);
    QTest::newRow("half a hello") << QByteArray("TIDEWAR 2 R") << int(csLost);
    QTest::newRow("half a line, slowly") << admitted + "PIN" << int(csLost);
}

// The joiner's side against a raw host: the link ends with the state given, and the raw host is
// cut off.
void TestSession::BadInputEndsTheLink() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    TRawFriend raw;
    raw.Say(bytes);
    TPlayer joiner(QStringLiteral("Bob"));
    joiner.connection.Join(QStringLiteral("127.0.0.1"), raw.Port());
    QTRY_COMPARE_WITH_TIMEOUT(int(joiner.log.Last()), state, SettleMs);
    QTRY_VERIFY_WITH_TIMEOUT(raw.Closed(), SettleMs);
    QVERIFY(!joiner.connection.Link());
    QVERIFY(!joiner.log.LastDetail().isEmpty());
}

void TestSession::HostTurnsAwayAnUnrulyJoiner_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("says nothing") << QByteArray();
    QTest::newRow("no hello") << QByteArray("PING\n");
    QTest::newRow("speaks before it is let in") << QByteArray("TIDEWAR 2 Raw\nSHOT A1\n");
    QTest::newRow("over-long hello") << "TIDEWAR 2 " + QByteArray(MaxLineBytes, 'x');
    QTest::newRow("control character in the name") << QByteArray("TIDEWAR 2 R\x07w\n");
}

// The host is cut off from such a joiner and goes on waiting for a friend.
void TestSession::HostTurnsAwayAnUnrulyJoiner() {
    QFETCH(QByteArray, bytes);
    TPlayer host(QStringLiteral("Anna"));
    QVERIFY(host.connection.Host(0));
    TRawFriend raw(host.connection.ListeningPort());
    raw.Say(bytes);
    QTRY_VERIFY_WITH_TIMEOUT(raw.Closed(), SettleMs);
    QCOMPARE(host.log.Last(), csListening);
    QVERIFY(!host.log.LastDetail().isEmpty());
    QVERIFY(host.connection.ListeningPort() != 0);
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
