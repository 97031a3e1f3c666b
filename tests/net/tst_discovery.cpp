#include "TestMain.h"
#include "net/Discovery.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

// Where no Avahi answers, discovery says so once, for browsing and for announcing alike. The games
// found on a real network are checked by discovery_netns.sh.
class TDiscoveryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void SaysWhenAvahiIsMissing_data();
    void SaysWhenAvahiIsMissing();

private:
    QProcess BusDaemon;
    QString BusAddress;
};

// A bus of the test's own, on which nobody offers Avahi.
void TDiscoveryTest::initTestCase() {
    BusDaemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                    QStringLiteral("--print-address")});
    QVERIFY2(BusDaemon.waitForStarted(), "dbus-daemon is not installed");
    QVERIFY(BusDaemon.waitForReadyRead(10000));
    BusAddress = QString::fromUtf8(BusDaemon.readLine()).trimmed();
    QVERIFY(!BusAddress.isEmpty());
}

void TDiscoveryTest::cleanupTestCase() {
    BusDaemon.kill();
    BusDaemon.waitForFinished();
}

void TDiscoveryTest::SaysWhenAvahiIsMissing_data() {
    QTest::addColumn<bool>("busRuns");
    QTest::addColumn<bool>("browse");

    QTest::newRow("no bus, browsing") << false << true;
    QTest::newRow("no bus, announcing") << false << false;
    QTest::newRow("a bus without Avahi, browsing") << true << true;
    QTest::newRow("a bus without Avahi, announcing") << true << false;
}

void TDiscoveryTest::SaysWhenAvahiIsMissing() {
    QFETCH(bool, busRuns);
    QFETCH(bool, browse);

    const QString address = busRuns ? BusAddress : QStringLiteral("unix:path=/nonexistent/tidewar-bus");
    const QString connectionName = QString::fromLatin1(QTest::currentDataTag());
    {
        TDiscovery discovery(QDBusConnection::connectToBus(address, connectionName));
        QSignalSpy unavailable(&discovery, &TDiscovery::Unavailable);
        QSignalSpy changed(&discovery, &TDiscovery::GamesChanged);
        if (browse)
            discovery.Browse();
        else
            discovery.Advertise(QStringLiteral("Ada"), 47652);
        QTRY_COMPARE_WITH_TIMEOUT(unavailable.size(), 1, 10000);
        QVERIFY(unavailable.front().front().toString().contains(QStringLiteral("Avahi")));
        QVERIFY(!discovery.IsAvailable());
        // Asked again, it stays quiet: the player has been told.
        discovery.Browse();
        discovery.Advertise(QStringLiteral("Ada"), 47652);
        QTest::qWait(200);
        QCOMPARE(unavailable.size(), 1);
        QVERIFY(changed.isEmpty());
        QVERIFY(discovery.Games().isEmpty());
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

TIDEWAR_TEST_MAIN(TDiscoveryTest)
#include "tst_discovery.moc"
