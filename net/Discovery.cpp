#include "net/Discovery.h"

#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QNetworkInterface>

#include <algorithm>

namespace {

const QString AvahiService = QStringLiteral("org.freedesktop.Avahi");
const QString ServerInterface = QStringLiteral("org.freedesktop.Avahi.Server");
const QString EntryGroupInterface = QStringLiteral("org.freedesktop.Avahi.EntryGroup");
const QString ServiceBrowserInterface = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
const QString ServiceType = QStringLiteral("_tidewar._tcp");
const QString LocalDomain = QStringLiteral("local");

// Avahi's numbers for "any interface", "any protocol" and IPv6, and an entry group's states.
constexpr int AnyInterface = -1;
constexpr int AnyProtocol = -1;
constexpr int IPv6Protocol = 1;
constexpr int GroupEstablished = 2;
constexpr int GroupCollision = 3;
constexpr int GroupFailure = 4;

// A DNS-SD instance name holds at most 63 bytes of UTF-8; cut between characters.
QString InstanceName(const QString& playerName) {
    QString name = playerName;
    while (name.toUtf8().size() > 63)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return name;
}

QString NotAvailable() {
    return QStringLiteral(
        "Games on the local network cannot be listed here: the Avahi service is not running. "
        "You can still type an address or an invitation link.");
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
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        call->deleteLater();
        if (reply.isError())
            Fail(NotAvailable());
        else
            BrowserPath = reply.value().path();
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
    auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this, sighting](QDBusPendingCallWatcher* call) {
            const QDBusMessage reply = call->reply();
            call->deleteLater();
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
    if (!GroupPath.isEmpty()) {
        AddServiceTo(GroupPath);
        return;
    }
    if (!WatchingGroup)
        WatchingGroup = Bus.isConnected() &&
                        Watch(QStringLiteral("StateChanged"), SLOT(EntryGroupStateChanged(QDBusMessage)));
    if (!WatchingGroup) {
        Fail(NotAvailable());
        return;
    }
    auto* watcher =
        new QDBusPendingCallWatcher(Bus.asyncCall(ServerCall(QStringLiteral("EntryGroupNew"))), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusObjectPath> reply = *call;
        call->deleteLater();
        if (reply.isError()) {
            Fail(NotAvailable());
            return;
        }
        const QString path = reply.value().path();
        // Withdrawn, or advertised twice, while the group was being made.
        if (AdvertisedName.isEmpty() || !GroupPath.isEmpty()) {
            CallFreeOn(path, EntryGroupInterface);
            return;
        }
        GroupPath = path;
        AddServiceTo(GroupPath);
    });
}

void TDiscovery::AddServiceTo(const QString& groupPath) {
    auto call = [&](const QString& method) {
        return QDBusMessage::createMethodCall(AvahiService, groupPath, EntryGroupInterface, method);
    };
    Bus.send(call(QStringLiteral("Reset")));
    QDBusMessage add = call(QStringLiteral("AddService"));
    add << AnyInterface << AnyProtocol << 0u << AdvertisedName << ServiceType << LocalDomain << QString()
        << QVariant::fromValue(AdvertisedPort) << QVariant::fromValue(QList<QByteArray>());
    Bus.send(add);
    Bus.send(call(QStringLiteral("Commit")));
}

// Another game on the network already has this name: Avahi proposes the next one, "Ada #2".
void TDiscovery::EntryGroupStateChanged(const QDBusMessage& signal) {
    if (signal.path() != GroupPath || AdvertisedName.isEmpty())
        return;
    const int state = signal.arguments().value(0).toInt();
    if (state == GroupEstablished) {
        emit Advertised();
    } else if (state == GroupCollision) {
        QDBusMessage rename = ServerCall(QStringLiteral("GetAlternativeServiceName"));
        rename << AdvertisedName;
        auto* watcher = new QDBusPendingCallWatcher(Bus.asyncCall(rename), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<QString> reply = *call;
            call->deleteLater();
            if (!reply.isError() && !GroupPath.isEmpty() && !AdvertisedName.isEmpty()) {
                AdvertisedName = reply.value();
                AddServiceTo(GroupPath);
            }
        });
    } else if (state == GroupFailure) {
        Fail(QStringLiteral("This game could not be announced on the local network: %1")
                 .arg(signal.arguments().value(1).toString()));
    }
}

void TDiscovery::Withdraw() {
    AdvertisedName.clear();
    if (GroupPath.isEmpty())
        return;
    CallFreeOn(GroupPath, EntryGroupInterface);
    GroupPath.clear();
}
