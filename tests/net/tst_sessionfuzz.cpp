#include "NetPeers.h"

#include <QRandomGenerator>

// Feeds random byte streams and mutations of whole conversations to a hosting and to a joining game
// over loopback sockets. Every stream must end the link soon after the other side hangs up, with no
// crash, no hang and no sanitizer report; a stream of garbage must be refused as such.
// FUZZ_SESSION_INPUTS sets how many streams run (200 by default), FUZZ_SEED the first seed.
class TestSessionFuzz : public QObject {
    Q_OBJECT

private slots:
    void StreamsEndTheLinkAndGarbageIsRefused();
};

namespace {

const QByteArray Digest = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

// What a host says to a joiner in a whole game, and what a joiner says to a host.
const QByteArray HostConversation = "TIDEWAR 2 Raw\nACCEPT\nPING\nCOMMIT 1 " + Digest +
                                    "\nSHOT C5\nANSWER HIT\nPONG\nSHOT D5\nANSWER SPLASH\nREVEAL "
                                    "A8A7,C5D5,F1F2F3,H8G8F8 " +
                                    Digest + "\nNEWGAME 2\nBYE\n";
const QByteArray JoinerConversation = "TIDEWAR 2 Raw\nPING\nCOMMIT 1 " + Digest +
                                      "\nANSWER SPLASH\nSHOT H1\nREVEAL A1A2,B1B2,C1C2C3,D1D2D3 " + Digest +
                                      "\nNEWGAME 2\nBYE\n";

QByteArray RandomBytes(QRandomGenerator& random, qsizetype size) {
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// One to four edits: a byte changed, inserted or dropped, a stretch repeated or cut, a newline added.
QByteArray Mutate(QByteArray bytes, QRandomGenerator& random) {
    for (int edits = 1 + random.bounded(4); edits > 0; --edits) {
        const qsizetype at = random.bounded(bytes.size() + 1);
        const qsizetype length = random.bounded(1 + (bytes.size() - at) / 4 + 1);
        switch (random.bounded(6)) {
        case 0:
            if (at < bytes.size())
                bytes[at] = char(random.bounded(256));
            break;
        case 1:
            bytes.insert(at, char(random.bounded(256)));
            break;
        case 2:
            bytes.remove(at, length);
            break;
        case 3:
            bytes.insert(at, bytes.mid(at, length).repeated(1 + random.bounded(300)));
            break;
        case 4:
            bytes.insert(at, '\n');
            break;
        case 5:
            bytes.truncate(at);
            break;
        }
    }
    return bytes;
}

bool LinkHasEnded(const TStateLog& log, bool hosting) {
    static const QList<TConnectionState> ends{csRefused,        csBusy,          csLost,     csFriendLeft,
                                              csVersionsDiffer, csProtocolError, csCancelled};
    if (hosting && log.states.size() > 1 && log.Last() == csListening)
        return true;
    return ends.contains(log.Last());
}

int FromEnvironment(const char* name, int otherwise) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : otherwise;
}

} // namespace

void TestSessionFuzz::StreamsEndTheLinkAndGarbageIsRefused() {
    const int inputs = FromEnvironment("FUZZ_SESSION_INPUTS", 200);
    const int firstSeed = FromEnvironment("FUZZ_SEED", 1);
    for (int seed = firstSeed; seed < firstSeed + inputs; ++seed) {
        QRandomGenerator random{quint32(seed)};
        const bool hosting = seed % 2 == 0;
        const bool garbage = random.bounded(4) == 0;
        const QByteArray stream = garbage ? RandomBytes(random, MaxLineBytes + random.bounded(4096))
                                          : Mutate(hosting ? JoinerConversation : HostConversation, random);
        const QByteArray replay = "FUZZ_SEED=" + QByteArray::number(seed) +
                                  " FUZZ_SESSION_INPUTS=1, stream " + stream.left(400).toPercentEncoding();

        TPlayer player(QStringLiteral("Fuzz"));
        QObject::connect(&player.connection, &TConnection::StateChanged, &player.connection,
                         [&player](TConnectionState state) {
                             if (state == csAsking)
                                 player.connection.AcceptFriend();
                         });
        std::unique_ptr<TRawFriend> raw;
        if (hosting) {
            QVERIFY(player.connection.Host(0));
            raw = std::make_unique<TRawFriend>(player.connection.ListeningPort());
        } else {
            raw = std::make_unique<TRawFriend>();
            player.connection.Join(QStringLiteral("127.0.0.1"), raw->Port());
        }
        raw->Say(stream);
        raw->HangUpOnceSaid();
        QTRY_VERIFY2_WITH_TIMEOUT(LinkHasEnded(player.log, hosting), replay.constData(), SettleMs);
        if (garbage)
            QVERIFY2(player.log.LastDetail().contains(QStringLiteral("cannot take")), replay.constData());
    }
}

QTEST_GUILESS_MAIN(TestSessionFuzz)
#include "tst_sessionfuzz.moc"
