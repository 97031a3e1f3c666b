#include "app/FriendPlay.h"

#include "app/NetworkStart.h"
#include "net/Connection.h"
#include "net/Discovery.h"
#include "ui/ConnectionWindow.h"

#include <optional>

namespace {

// The connection is made before the game's window, which plays over its link, and outlives it;
// discovery and the connection window come once the game's window shows.
class TNetworkFriendPlay final : public TFriendPlay {
public:
    explicit TNetworkFriendPlay(const QString& playerName)
        : playerName(playerName)
        , connection(playerName) {}

    void Start(const TStart& start, TReady ready) override {
        discovery.emplace(QDBusConnection::systemBus());
        window.emplace(connection);
        StartWithFriend(start, playerName, connection, *discovery, *window);
        QObject::connect(
            &*window, &TConnectionWindow::ReadyToPlay, &*window,
            [this, ready = std::move(ready)] { ready(*connection.Link(), connection.IsHost()); });
    }

private:
    QString playerName;
    TConnection connection;
    std::optional<TDiscovery> discovery;
    std::optional<TConnectionWindow> window;
};

} // namespace

extern "C" TFriendPlay* TidewarMakeFriendPlay(const QString& playerName) {
    return new TNetworkFriendPlay(playerName);
}
