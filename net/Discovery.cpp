#include "net/Discovery.h"

#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QNetworkInterface>

#include <algorithm>

namespace {

const QString AvahiService = QStringLiteral("org.freedesktop.Avahi");
const QString ServerInterface = QStringLiteral("org.freedesktop.Avahi.Server");
const QString EntryGroupInterface = QStringLiteral("org.freedesktop.Avahi.EntryGroup");
const QString ServiceBrowserInterface = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
const QString ServiceType = QStringLiteral("_tidewar._tcp");
const QString LocalDomain = QStringLiteral("local");
const QString CollisionError = QStringLiteral("org.freedesktop.Avahi.CollisionError");

// Avahi's numbers for "any interface", "any protocol" and IPv6, and an entry group's states.
constexpr int AnyInterface = -1;
constexpr int AnyProtocol = -1;
constexpr int IPv6Protocol = 1;
constexpr int GroupEstablished = 2;
constexpr int GroupCollision = 3;
constexpr int GroupFailure = 4;
// Avahi numbers the names it proposes, "Ada #2", "Ada #3"; past this many the network is odd.
constexpr int MaxRenames = 20;

// A DNS-SD instance name holds at most 63 bytes of UTF-8; cut between characters.
QString InstanceName(const QString& playerName) {
    QString name = playerName;
    while (name.toUtf8().size() > 63)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return name;
}

QString AvahiNotRunning() {
    return QStringLiteral("the Avahi service is not running");
}

QString NotAvailable(const QString& reason = AvahiNotRunning()) {
    return QStringLiteral("Games on the local network cannot be listed here: %1. "
                          "You can still type an address or an invitation link.")
        .arg(reason);
}

// Why a call to Avahi failed: Avahi says why in its own words, or the bus answers that nobody is
// there, or that it could not start Avahi, in words meant for a maintainer.
QString Reason(const QDBusMessage& reply) {
    const bool avahiAnswered = reply.errorName().startsWith(QStringLiteral("org.freedesktop.Avahi."));
    return avahiAnswered && !reply.errorMessage().isEmpty() ? reply.errorMessage() : AvahiNotRunning();
}

} // namespace

// One sighting of a game: the interface and protocol it was seen on.
struct TDiscovery::TSighting {
    int Interface;
    int Protocol;
    QString Name;
    QString Domain;

    explicit TSighting(const QDBusMessage& signal)
        : Interface(signal.arguments().value(0).toInt())
        , Protocol(signal.arguments().value(1).toInt())
        , Name(signal.arguments().value(2).toString())
        , Domain(signal.arguments().value(4).toString()) {}
    bool IsOurs(const QDBusMessage& signal) const {
        return signal.arguments().size() >= 5 && signal.arguments().value(3).toString() == ServiceType;
    }
    QString Key() const { return QStringLiteral("%1/%2").arg(Interface).arg(Protocol); }
};

TDiscovery::TDiscovery(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , Bus(bus) {
    qDBusRegisterMetaType<QList<QByteArray>>();
    auto* avahi =
        new QDBusServiceWatcher(AvahiService, Bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(avahi, &QDBusServiceWatcher::serviceUnregistered, this, &TDiscovery::AvahiStopped);
}

TDiscovery::~TDiscovery() {
    if (!BrowserPath.isEmpty())
        CallFreeOn(BrowserPath, ServiceBrowserInterface);
    if (!GroupPath.isEmpty())
        CallFreeOn(GroupPath, EntryGroupInterface);
}

bool TDiscovery::IsAvailable() const {
    return Available;
}

QList<TFoundGame> TDiscovery::Games() const {
    return Found;
}

void TDiscovery::Fail(const QString& why) {
    if (!Available)
        return;
    Available = false;
    emit Unavailable(why);
}

QDBusMessage TDiscovery::ServerCall(const QString& method) const {
    return QDBusMessage::createMethodCall(AvahiService, QStringLiteral("/"), ServerInterface, method);
}

void TDiscovery::CallThen(const QDBusMessage& call, const std::function<void(const QDBusMessage&)>& done) {
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [done](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        done(finished->reply());
    });
}

void TDiscovery::CallFreeOn(const QString& path, const QString& interface) {
    Bus.send(QDBusMessage::createMethodCall(AvahiService, path, interface, QStringLiteral("Free")));
}

// Avahi's objects may signal before their path is known here, so the signals are watched on every
// path, and those of other service types left aside.
bool TDiscovery::Watch(const QString& member, const char* slot) {
    const QString& interface =
        member == QStringLiteral("StateChanged") ? EntryGroupInterface : ServiceBrowserInterface;
    return Bus.connect(AvahiService, QString(), interface, member, this, slot);
}

void TDiscovery::Browse() {
    if (Browsing)
        return;
    if (!Bus.isConnected() || !Watch(QStringLiteral("ItemNew"), SLOT(ServiceAppeared(QDBusMessage))) ||
        !Watch(QStringLiteral("ItemRemove"), SLOT(ServiceVanished(QDBusMessage)))) {
        Fail(NotAvailable());
        return;
    }
    Browsing = true;
    QDBusMessage call = ServerCall(QStringLiteral("ServiceBrowserNew"));
    call << AnyInterface << AnyProtocol << ServiceType << LocalDomain << 0u;
    CallThen(call, [this](const QDBusMessage& reply) {
        if (reply.type() == QDBusMessage::ReplyMessage)
            BrowserPath = reply.arguments().value(0).value<QDBusObjectPath>().path();
        else
            Fail(NotAvailable());
    });
}

void TDiscovery::ServiceAppeared(const QDBusMessage& signal) {
    const TSighting sighting(signal);
    if (!sighting.IsOurs(signal))
        return;
    QSet<QString>& seen = Sightings[sighting.Name];
    const bool firstSighting = seen.isEmpty();
    seen.insert(sighting.Key());
    if (firstSighting)
        Resolve(sighting);
}

void TDiscovery::ServiceVanished(const QDBusMessage& signal) {
    const TSighting sighting(signal);
    if (!sighting.IsOurs(signal) || !Sightings.contains(sighting.Name))
        return;
    QSet<QString>& seen = Sightings[sighting.Name];
    seen.remove(sighting.Key());
    if (!seen.isEmpty())
        return;
    Sightings.remove(sighting.Name);
    if (Found.removeIf([&](const TFoundGame& game) { return game.Name == sighting.Name; }) > 0)
        emit GamesChanged();
}

// The address to connect to, on the protocol the game was seen on. An IPv6 link-local address
// needs its interface.
void TDiscovery::Resolve(const TSighting& sighting) {
    QDBusMessage call = ServerCall(QStringLiteral("ResolveService"));
    call << sighting.Interface << sighting.Protocol << sighting.Name << ServiceType << sighting.Domain
         << sighting.Protocol << 0u;
    CallThen(call, [this, sighting](const QDBusMessage& reply) {
        const QVariantList fields = reply.arguments();
        if (reply.type() != QDBusMessage::ReplyMessage || fields.size() < 9 ||
            !Sightings.contains(sighting.Name))
            return;
        QString address = fields.value(7).toString();
        if (fields.value(6).toInt() == IPv6Protocol &&
            address.startsWith(QStringLiteral("fe80"), Qt::CaseInsensitive))
            address += QLatin1Char('%') + QNetworkInterface::interfaceNameFromIndex(sighting.Interface);
        const TFoundGame game{sighting.Name, address, static_cast<quint16>(fields.value(8).toUInt())};
        if (std::any_of(Found.cbegin(), Found.cend(),
                        [&](const TFoundGame& known) { return known.Name == game.Name; }))
            return;
        Found.append(game);
        emit GamesChanged();
    });
}

void TDiscovery::Advertise(const QString& playerName, quint16 port) {
    AdvertisedName = InstanceName(playerName);
    AdvertisedPort = port;
    Renames = 0;
    if (!GroupPath.isEmpty()) {
        AddServiceTo(GroupPath);
        return;
    }
    if (!WatchingGroup)
        WatchingGroup = Bus.isConnected() &&
                        Watch(QStringLiteral("StateChanged"), SLOT(EntryGroupStateChanged(QDBusMessage)));
    if (!WatchingGroup) {
        FailAdvertising(AvahiNotRunning());
        return;
    }
    CallThen(ServerCall(QStringLiteral("EntryGroupNew")), [this](const QDBusMessage& reply) {
        const QString path = reply.arguments().value(0).value<QDBusObjectPath>().path();
        // Withdrawn, or advertised twice, while the group was being made.
        if (AdvertisedName.isEmpty() || !GroupPath.isEmpty()) {
            if (!path.isEmpty())
                CallFreeOn(path, EntryGroupInterface);
            return;
        }
        if (reply.type() != QDBusMessage::ReplyMessage || path.isEmpty()) {
            FailAdvertising(Reason(reply));
            return;
        }
        GroupPath = path;
        AddServiceTo(GroupPath);
    });
}

// Avahi takes the service only once it has checked the name against the games on this computer; it
// then checks it against the network, and the group's state says how that went.
void TDiscovery::AddServiceTo(const QString& groupPath) {
    auto call = [&](const QString& method) {
        return QDBusMessage::createMethodCall(AvahiService, groupPath, EntryGroupInterface, method);
    };
    Bus.send(call(QStringLiteral("Reset")));
    QDBusMessage add = call(QStringLiteral("AddService"));
    add << AnyInterface << AnyProtocol << 0u << AdvertisedName << ServiceType << LocalDomain << QString()
        << QVariant::fromValue(AdvertisedPort) << QVariant::fromValue(QList<QByteArray>());
    CallThen(add, [this, groupPath, commit = call(QStringLiteral("Commit"))](const QDBusMessage& reply) {
        if (groupPath != GroupPath)
            return;
        if (reply.errorName() == CollisionError)
            TakeAnotherName();
        else if (reply.type() != QDBusMessage::ReplyMessage)
            FailAdvertising(Reason(reply));
        else
            CallThen(commit, [this, groupPath](const QDBusMessage& committed) {
                if (groupPath == GroupPath && committed.type() != QDBusMessage::ReplyMessage)
                    FailAdvertising(Reason(committed));
            });
    });
}

void TDiscovery::EntryGroupStateChanged(const QDBusMessage& signal) {
    if (signal.path() != GroupPath || AdvertisedName.isEmpty())
        return;
    const int state = signal.arguments().value(0).toInt();
    if (state == GroupEstablished)
        emit Advertised(AdvertisedName);
    else if (state == GroupCollision)
        TakeAnotherName();
    else if (state == GroupFailure)
        FailAdvertising(
            QStringLiteral("Avahi gave up on it (%1)").arg(signal.arguments().value(1).toString()));
}

// Another game on the network or on this computer already has the name: Avahi proposes the next
// one, "Ada #2". A network where every name clashes ends the attempts.
void TDiscovery::TakeAnotherName() {
    if (++Renames > MaxRenames) {
        FailAdvertising(QStringLiteral("every name tried is taken by another game there"));
        return;
    }
    QDBusMessage rename = ServerCall(QStringLiteral("GetAlternativeServiceName"));
    rename << AdvertisedName;
    CallThen(rename, [this, groupPath = GroupPath](const QDBusMessage& reply) {
        if (groupPath != GroupPath)
            return;
        const QString name = reply.arguments().value(0).toString();
        if (reply.type() != QDBusMessage::ReplyMessage || name.isEmpty()) {
            FailAdvertising(Reason(reply));
            return;
        }
        AdvertisedName = name;
        AddServiceTo(GroupPath);
    });
}

void TDiscovery::FailAdvertising(const QString& reason) {
    Withdraw();
    emit NotAdvertised(reason);
}

// Avahi left the bus, and what it listed and announced went with it.
void TDiscovery::AvahiStopped() {
    const QString stopped = QStringLiteral("the Avahi service stopped");
    if (!AdvertisedName.isEmpty()) {
        GroupPath.clear();
        FailAdvertising(stopped);
    }
    if (!Browsing)
        return;
    BrowserPath.clear();
    Sightings.clear();
    if (!Found.isEmpty()) {
        Found.clear();
        emit GamesChanged();
    }
    Fail(NotAvailable(stopped));
}

void TDiscovery::Withdraw() {
    AdvertisedName.clear();
    if (GroupPath.isEmpty())
        return;
    CallFreeOn(GroupPath, EntryGroupInterface);
    GroupPath.clear();
}
