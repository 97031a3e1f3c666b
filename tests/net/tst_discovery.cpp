/*
 * Runs discovery against a private D-Bus daemon, with either no Avahi on it or a fake one that
 * lives in this same process. Discovery and the fake each have their own connection, so every
 * call, reply and signal passes through the daemon and arrives later, which is why the tests wait
 * for results. A test sets the fake's fields first, then starts it, makes the spies and only then
 * calls discovery. The daemon lasts for all the tests, while the fake's fields and both
 * connections are renewed for each row.
 */
#include "TestMain.h"
#include "net/Discovery.h"

#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString AvahiService = QStringLiteral("org.freedesktop.Avahi");
const QString CollisionError = QStringLiteral("org.freedesktop.Avahi.CollisionError");
// A signal reaches a client that listens on the path it was given, so the fake's signals must come
// from the same paths that its replies hand out.
const QString GroupPath = QStringLiteral("/Client1/EntryGroup1");
const QString BrowserPath = QStringLiteral("/Client1/ServiceBrowser1");

// Avahi as the test plays it on a bus of its own: one entry group, whose services it takes or refuses
// as the test says, and whose commit ends in the state the test says; a browser whose games the test
// announces. Its D-Bus names and replies are those of avahi-daemon.
class TFakeAvahi : public QDBusVirtualObject {
public:
    // Names that another game on this computer has: AddService refuses them.
    QStringList TakenHere;
    // Names that another game on the network has: the group collides once they are committed.
    QStringList TakenOnNetwork;
    // Makes each commit collide, whatever the name, so that renaming alone can never succeed.
    bool EveryNameTaken = false;
    // Errors that EntryGroupNew and AddService answer with, and whether the group fails once committed.
    QString EntryGroupNewError;
    // Used only for a name that is not in TakenHere, since the collision is checked first.
    QString AddServiceError;
    bool GroupFails = false;
    // The names passed to AddService in order, refused ones included; the last is the one that a
    // commit concerns.
    QStringList Added;
    // Set once a browser has been asked for, and a test can wait on it before it announces a game.
    bool Browsing = false;

    // Receives the calls to every path, as the object is registered for the whole tree, and
    // chooses the answer by the method's name alone. Methods without a branch, Commit among them,
    // get an empty reply, so the caller is never left waiting for one.
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
        const QString member = call.member();
        // The service name is the fourth argument of AddService, after interface, protocol and
        // flags, and the third of ResolveService. For calls with fewer arguments, value() gives an
        // empty string instead of failing.
        const int nameAt = member == QStringLiteral("AddService")       ? 3
                           : member == QStringLiteral("ResolveService") ? 2
                                                                        : 0;
        const QString name = call.arguments().value(nameAt).toString();
        Browsing = Browsing || member == QStringLiteral("ServiceBrowserNew");
        if (member == QStringLiteral("EntryGroupNew") && !EntryGroupNewError.isEmpty())
            bus.send(call.createErrorReply(EntryGroupNewError, QStringLiteral("Cannot start the service")));
        else if (member == QStringLiteral("EntryGroupNew"))
            bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(GroupPath))));
        else if (member == QStringLiteral("ServiceBrowserNew"))
            bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(BrowserPath))));
        else if (member == QStringLiteral("GetAlternativeServiceName"))
            bus.send(call.createReply(Alternative(name)));
        else if (member == QStringLiteral("ResolveService"))
            bus.send(call.createReply(QVariantList{
                -1, 0, name, QStringLiteral("_tidewar._tcp"), QStringLiteral("local"),
                QStringLiteral("ada.local"), 0, QStringLiteral("192.0.2.20"),
                QVariant::fromValue(quint16(47652)), QVariant::fromValue(QList<QByteArray>()), 0u}));
        else if (member == QStringLiteral("AddService"))
            AddService(call, bus, name);
        else
            bus.send(call.createReply());
        // The empty reply to Commit has gone out above, and the group's new state follows it on
        // the same connection, so the caller gets them in that order.
        if (member == QStringLiteral("Commit"))
            bus.send(QDBusMessage::createSignal(GroupPath, QStringLiteral("org.freedesktop.Avahi.EntryGroup"),
                                                QStringLiteral("StateChanged"))
                     << CommittedState() << QString());
        // True tells QtDBus that the call has been answered; with false it would send an error of
        // its own.
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    // As Avahi numbers them: "Ada", "Ada #2", "Ada #3".
    static QString Alternative(const QString& name) {
        // "Ada" has no number and becomes "Ada #2"; "Ada #2" splits into "Ada" and 2 and becomes
        // "Ada #3". Only the last number counts: "Ada #2 #3" would become "Ada #2 #4".
        const QRegularExpressionMatch numbered =
            QRegularExpression(QStringLiteral("^(.*) #(\\d+)$")).match(name);
        if (!numbered.hasMatch())
            return name + QStringLiteral(" #2");
        return QStringLiteral("%1 #%2").arg(numbered.captured(1)).arg(numbered.captured(2).toInt() + 1);
    }

    void AddService(const QDBusMessage& call, const QDBusConnection& bus, const QString& name) {
        // Noted before the name is judged, so that the tests can count the attempts that were
        // refused too.
        Added << name;
        if (TakenHere.contains(name))
            bus.send(call.createErrorReply(CollisionError, QStringLiteral("Local name collision")));
        else if (!AddServiceError.isEmpty())
            bus.send(call.createErrorReply(AddServiceError, QStringLiteral("Invalid service name")));
        else
            bus.send(call.createReply());
    }

    // The state sent after a commit: 4 when the group fails, which outranks the rest, 3 for a name
    // clash and 2 when the service is established. A clash on the network shows only here, whereas
    // one on this computer is already refused by AddService.
    int CommittedState() const {
        if (GroupFails)
            return 4;
        return EveryNameTaken || TakenOnNetwork.contains(Added.value(Added.size() - 1)) ? 3 : 2;
    }
};

enum TFault { fCannotStart, fRefused, fGroupFails, fEveryNameTaken, fAvahiStops };

} // namespace

// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace,
// after the enum.
Q_DECLARE_METATYPE(TFault)

// Where no Avahi answers, discovery says so, for browsing and for announcing alike; against an
// Avahi the test plays, it announces under a name nobody else has, says why a game is not announced,
// and forgets the games listed when Avahi stops. The games found on a real network are checked by
// discovery_netns.sh.
class TDiscoveryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void SaysWhenAvahiIsMissing_data();
    void SaysWhenAvahiIsMissing();
    void AnnouncesUnderANameNobodyHas_data();
    void AnnouncesUnderANameNobodyHas();
    void SaysWhyTheGameIsNotAnnounced_data();
    void SaysWhyTheGameIsNotAnnounced();
    void ForgetsTheListedGamesWhenAvahiStops();

private:
    void StartAvahi();
    QDBusConnection DiscoveryBus() const;

    QProcess BusDaemon;
    QString BusAddress;
    // One object serves all the tests, which is why init() has to clear it.
    TFakeAvahi Avahi;
    // QDBusConnection has no default constructor, so the member starts as a connection that isn't
    // open, and StartAvahi() assigns the real one.
    QDBusConnection AvahiBus{QString()};
};

// A bus of the test's own, on which nobody offers Avahi until a test starts its own.
void TDiscoveryTest::initTestCase() {
    // With --nofork the daemon stays the process that was started here, so kill() reaches it. With
    // --print-address it writes the address it chose, which the tests can't know otherwise.
    BusDaemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--print-address")});
    // A failure in initTestCase() keeps the tests from running, so none of them starts without a
    // bus.
    QVERIFY2(BusDaemon.waitForStarted(), "dbus-daemon is not installed");
    QVERIFY(BusDaemon.waitForReadyRead(10000));
    BusAddress = QString::fromUtf8(BusDaemon.readLine()).trimmed();
    QVERIFY(!BusAddress.isEmpty());
}

void TDiscoveryTest::cleanupTestCase() {
    BusDaemon.kill();
    // Waits until the killed daemon has ended, so that its QProcess is not destroyed while it
    // still runs.
    BusDaemon.waitForFinished();
}

void TDiscoveryTest::init() {
    // A QObject can't be assigned a fresh copy, so the fields are reset one by one. A field added
    // to TFakeAvahi needs its line here, or it leaks into the next row.
    Avahi.TakenHere.clear();
    Avahi.TakenOnNetwork.clear();
    Avahi.EveryNameTaken = false;
    Avahi.EntryGroupNewError.clear();
    Avahi.AddServiceError.clear();
    Avahi.GroupFails = false;
    Avahi.Added.clear();
    Avahi.Browsing = false;
}

// The name goes at once; a closed connection would free it only once the bus notices.
void TDiscoveryTest::cleanup() {
    // Some rows never start the fake and have no name to give up.
    if (AvahiBus.isConnected())
        AvahiBus.unregisterService(AvahiService);
    // QtDBus keeps connections by name and hands out the old one if the name is still in use, so
    // both names are freed for the next row.
    QDBusConnection::disconnectFromBus(QStringLiteral("avahi"));
    QDBusConnection::disconnectFromBus(QStringLiteral("discovery"));
    // The member is a handle that keeps the connection open, and the connection closes only when
    // the last handle is gone.
    AvahiBus = QDBusConnection(QString());
}

void TDiscoveryTest::StartAvahi() {
    AvahiBus = QDBusConnection::connectToBus(BusAddress, QStringLiteral("avahi"));
    // The object is registered before the service name: once the name appears, calls may come at
    // once and must find something to answer them. SubPath extends it to the paths below "/",
    // where the entry group and the browser are.
    QVERIFY(AvahiBus.registerVirtualObject(QStringLiteral("/"), &Avahi, QDBusConnection::SubPath));
    QVERIFY(AvahiBus.registerService(AvahiService));
}

QDBusConnection TDiscoveryTest::DiscoveryBus() const {
    // A connection apart from the fake's, so that discovery sees Avahi come and go as it would
    // with another process.
    return QDBusConnection::connectToBus(BusAddress, QStringLiteral("discovery"));
}

void TDiscoveryTest::SaysWhenAvahiIsMissing_data() {
    QTest::addColumn<bool>("busRuns");
    QTest::addColumn<bool>("browse");

    QTest::newRow("no bus, browsing") << false << true;
    QTest::newRow("no bus, announcing") << false << false;
    QTest::newRow("a bus without Avahi, browsing") << true << true;
    QTest::newRow("a bus without Avahi, announcing") << true << false;
}

// The list says it once; the host is told at each wait, since each is announced anew.
void TDiscoveryTest::SaysWhenAvahiIsMissing() {
    QFETCH(bool, busRuns);
    QFETCH(bool, browse);

    // Nothing listens at the other address, so discovery is handed a connection that failed to
    // open. Both cases must give the same reason.
    const QString address = busRuns ? BusAddress : QStringLiteral("unix:path=/nonexistent/tidewar-bus");
    TDiscovery discovery(QDBusConnection::connectToBus(address, QStringLiteral("discovery")));
    // The two signals report the same trouble to different listeners, the list and the host, and
    // each carries the reason as its first argument.
    QSignalSpy said(&discovery, browse ? &TDiscovery::Unavailable : &TDiscovery::NotAdvertised);
    QSignalSpy changed(&discovery, &TDiscovery::GamesChanged);
    QSignalSpy advertised(&discovery, &TDiscovery::Advertised);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (browse)
            discovery.Browse();
        else
            discovery.Advertise(QStringLiteral("Ada"), 47652);
        // When browsing, the second round still expects 1 and passes at once. When announcing, it
        // waits for the second report.
        QTRY_COMPARE_WITH_TIMEOUT(said.size(), browse ? 1 : attempt, 10000);
    }
    // Leaves time for a report too many to arrive, which the loop above would not notice.
    QTest::qWait(200);
    QCOMPARE(said.size(), browse ? 1 : 2);
    const QString why = said.front().front().toString();
    QVERIFY2(why.contains(QStringLiteral("the Avahi service is not running")), qPrintable(why));
    // Only browsing makes discovery unavailable; a failed announcement leaves it as it was.
    QCOMPARE(discovery.IsAvailable(), !browse);
    QVERIFY(changed.isEmpty());
    QVERIFY(advertised.isEmpty());
    QVERIFY(discovery.Games().isEmpty());
}

void TDiscoveryTest::AnnouncesUnderANameNobodyHas_data() {
    QTest::addColumn<QStringList>("takenHere");
    QTest::addColumn<QStringList>("takenOnNetwork");
    QTest::addColumn<QString>("listedAs");

    QTest::newRow("a free name") << QStringList{} << QStringList{} << "Ada";
    QTest::newRow("a game on this computer has it") << QStringList{"Ada"} << QStringList{} << "Ada #2";
    QTest::newRow("a game on the network has it") << QStringList{} << QStringList{"Ada"} << "Ada #2";
    // Takes both ways of clashing in turn: "Ada" is refused by AddService, "Ada #2" is taken but
    // collides after the commit, and "Ada #3" stands.
    QTest::newRow("the next name clashes too") << QStringList{"Ada"} << QStringList{"Ada #2"} << "Ada #3";
}

void TDiscoveryTest::AnnouncesUnderANameNobodyHas() {
    QFETCH(QStringList, takenHere);
    QFETCH(QStringList, takenOnNetwork);
    QFETCH(QString, listedAs);
    Avahi.TakenHere = takenHere;
    Avahi.TakenOnNetwork = takenOnNetwork;
    StartAvahi();

    TDiscovery discovery(DiscoveryBus());
    QSignalSpy advertised(&discovery, &TDiscovery::Advertised);
    QSignalSpy notAdvertised(&discovery, &TDiscovery::NotAdvertised);
    discovery.Advertise(QStringLiteral("Ada"), 47652);
    QTRY_COMPARE_WITH_TIMEOUT(advertised.size(), 1, 10000);
    QCOMPARE(advertised.front().front().toString(), listedAs);
    // The name told to the host must be the one that Avahi really has, which is the last one
    // added.
    QCOMPARE(Avahi.Added.back(), listedAs);
    // Gives a second report or a late failure the time to show up.
    QTest::qWait(100);
    QCOMPARE(advertised.size(), 1);
    QVERIFY(notAdvertised.isEmpty());
}

void TDiscoveryTest::SaysWhyTheGameIsNotAnnounced_data() {
    QTest::addColumn<TFault>("fault");
    QTest::addColumn<QString>("reason");

    QTest::newRow("the bus cannot start Avahi") << fCannotStart << "the Avahi service is not running";
    // The reason is the text of Avahi's error reply, not the name of the error.
    QTest::newRow("Avahi refuses the service") << fRefused << "Invalid service name";
    QTest::newRow("the announcement fails") << fGroupFails << "Avahi gave up on it";
    QTest::newRow("every name is taken") << fEveryNameTaken << "every name tried is taken";
    QTest::newRow("Avahi stops") << fAvahiStops << "the Avahi service stopped";
}

// The host is told once, and the game stays withdrawn: a late word from its group changes nothing.
void TDiscoveryTest::SaysWhyTheGameIsNotAnnounced() {
    QFETCH(TFault, fault);
    QFETCH(QString, reason);
    // Each fault sets one field of the fake. For fAvahiStops none is set, because the game must be
    // listed properly before Avahi goes.
    Avahi.AddServiceError =
        fault == fRefused ? QStringLiteral("org.freedesktop.Avahi.InvalidServiceNameError") : QString();
    Avahi.EntryGroupNewError =
        fault == fCannotStart ? QStringLiteral("org.freedesktop.DBus.Error.Spawn.ChildExited") : QString();
    Avahi.GroupFails = fault == fGroupFails;
    Avahi.EveryNameTaken = fault == fEveryNameTaken;
    StartAvahi();

    TDiscovery discovery(DiscoveryBus());
    QSignalSpy advertised(&discovery, &TDiscovery::Advertised);
    QSignalSpy notAdvertised(&discovery, &TDiscovery::NotAdvertised);
    discovery.Advertise(QStringLiteral("Ada"), 47652);
    if (fault == fAvahiStops) {
        QTRY_COMPARE_WITH_TIMEOUT(advertised.size(), 1, 10000);
        // Giving up the name is all that discovery can see of a service that stops; the fake's
        // connection stays open and is used again below.
        QVERIFY(AvahiBus.unregisterService(AvahiService));
    }
    QTRY_COMPARE_WITH_TIMEOUT(notAdvertised.size(), 1, 10000);
    const QString why = notAdvertised.front().front().toString();
    QVERIFY2(why.contains(reason), qPrintable(why));
    const qsizetype added = Avahi.Added.size();
    // When every name is taken the search has to end, after at most 21 names. The count is kept to
    // show that nothing is added later.
    QVERIFY(added <= 21);
    // State 2 would normally mean that the game is now listed. Coming after the failure, it must
    // cause no report and no new attempt.
    AvahiBus.send(QDBusMessage::createSignal(GroupPath, QStringLiteral("org.freedesktop.Avahi.EntryGroup"),
                                             QStringLiteral("StateChanged"))
                  << 2 << QString());
    QTest::qWait(200);
    QCOMPARE(notAdvertised.size(), 1);
    // The one report allowed for fAvahiStops is from before the stop.
    QCOMPARE(advertised.size(), fault == fAvahiStops ? 1 : 0);
    QCOMPARE(Avahi.Added.size(), added);
}

void TDiscoveryTest::ForgetsTheListedGamesWhenAvahiStops() {
    StartAvahi();
    TDiscovery discovery(DiscoveryBus());
    QSignalSpy changed(&discovery, &TDiscovery::GamesChanged);
    QSignalSpy unavailable(&discovery, &TDiscovery::Unavailable);
    discovery.Browse();
    // A game announced before the browser exists would have nobody to hear it.
    QTRY_VERIFY_WITH_TIMEOUT(Avahi.Browsing, 10000);
    // The signal carries interface, protocol, name, type, domain and flags, but no address.
    // Discovery has to ask for that with ResolveService, so the game turns up in Games() only
    // after another round trip.
    AvahiBus.send(QDBusMessage::createSignal(BrowserPath,
                                             QStringLiteral("org.freedesktop.Avahi.ServiceBrowser"),
                                             QStringLiteral("ItemNew"))
                  << 2 << 0 << QStringLiteral("Ada") << QStringLiteral("_tidewar._tcp")
                  << QStringLiteral("local") << 0u);
    QTRY_COMPARE_WITH_TIMEOUT(discovery.Games().size(), 1, 10000);
    QCOMPARE(discovery.Games().front().Address, QStringLiteral("192.0.2.20"));

    QVERIFY(AvahiBus.unregisterService(AvahiService));
    QTRY_COMPARE_WITH_TIMEOUT(unavailable.size(), 1, 10000);
    QVERIFY2(unavailable.front().front().toString().contains(QStringLiteral("the Avahi service stopped")),
             qPrintable(unavailable.front().front().toString()));
    QVERIFY(discovery.Games().isEmpty());
    // One change when the game was added and one when the list was emptied.
    QCOMPARE(changed.size(), 2);
}

TIDEWAR_TEST_MAIN(TDiscoveryTest)
#include "tst_discovery.moc"
