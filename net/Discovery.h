#pragma once

#include "net/FoundGame.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// Finds and announces games on the local network through the desktop's Avahi daemon (DNS-SD over
// mDNS), spoken to over the system bus. Where there is no Avahi, it says so and does nothing.
class TDiscovery : public QObject {
    Q_OBJECT

public:
    explicit TDiscovery(const QDBusConnection& bus, QObject* parent = nullptr);
    ~TDiscovery() override;

    // Announces this player's game on the port while the host waits for a friend. Where another game
    // on the network has the name, it takes the next one Avahi proposes: "Ada #2".
    void Advertise(const QString& playerName, quint16 port);
    // Takes the announcement back: a friend has come, or the host cancelled.
    void Withdraw();

    // Starts listing the games hosted on the local network; GamesChanged follows each change.
    void Browse();
    QList<TFoundGame> Games() const;
    bool IsAvailable() const;

signals:
    void GamesChanged();
    // The game is listed on the local network under this name.
    void Advertised(const QString& name);
    // The game is not listed, for this reason in plain words; the hosting goes on without it.
    void NotAdvertised(const QString& reason);
    // Games on the network cannot be listed; why is for the player, in plain words.
    void Unavailable(const QString& why);

private slots:
    void ServiceAppeared(const QDBusMessage& signal);
    void ServiceVanished(const QDBusMessage& signal);
    void EntryGroupStateChanged(const QDBusMessage& signal);
    void AvahiStopped();

private:
    struct TSighting;
    void Fail(const QString& why);
    void CallThen(const QDBusMessage& call, const std::function<void(const QDBusMessage&)>& done);
    void AddServiceTo(const QString& groupPath);
    void TakeAnotherName();
    void FailAdvertising(const QString& reason);
    void Resolve(const TSighting& sighting);
    bool Watch(const QString& member, const char* slot);
    QDBusMessage ServerCall(const QString& method) const;
    void CallFreeOn(const QString& path, const QString& interface);

    QDBusConnection Bus;
    bool Available = true;
    QString AdvertisedName;
    quint16 AdvertisedPort = 0;
    int Renames = 0;
    QString GroupPath;
    QString BrowserPath;
    bool Browsing = false;
    bool WatchingGroup = false;
    // Each game is seen once per network interface and protocol; it goes when the last sighting does.
    QMap<QString, QSet<QString>> Sightings;
    QList<TFoundGame> Found;
};
