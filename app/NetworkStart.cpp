/*
 * Wires discovery, connection and window together by signals, then starts hosting or joining.
 * Discovery's findings go to the window, while the connection's state decides whether the game is
 * advertised. The objects are held by reference and must outlive the signals that use them.
 */
#include "app/NetworkStart.h"

#include "net/Connection.h"
#include "net/Discovery.h"
#include "ui/ConnectionWindow.h"

void StartWithFriend(const TStart& start, const QString& playerName, TConnection& connection,
                     TDiscovery& discovery, TConnectionWindow& window) {
    // All connections are made before anything starts, so that no early signal is missed.
    QObject::connect(&discovery, &TDiscovery::GamesChanged, &window,
                     [&window, &discovery] { window.ShowGames(discovery.Games()); });
    QObject::connect(&discovery, &TDiscovery::Unavailable, &window,
                     &TConnectionWindow::ShowDiscoveryUnavailable);
    QObject::connect(&discovery, &TDiscovery::Advertised, &window, &TConnectionWindow::ShowAdvertised);
    QObject::connect(&discovery, &TDiscovery::NotAdvertised, &window, &TConnectionWindow::ShowNotAdvertised);
    QObject::connect(&connection, &TConnection::StateChanged, &discovery,
                     [&discovery, &connection, playerName](TConnectionState state) {
                         // The port is read from the connection once it listens, not from start.
                         // Every other state withdraws the advertisement.
                         if (state == csListening)
                             discovery.Advertise(playerName, connection.ListeningPort());
                         else
                             discovery.Withdraw();
                     });
    window.show();
    // A host returns here and never browses.
    if (start.Mode == smHost) {
        window.StartHosting(start.Port);
        return;
    }
    // The joiner sees the games on the network also while joining one by address, to try another.
    discovery.Browse();
    if (start.Address.isEmpty())
        window.ChooseGame();
    else
        window.StartJoining(start.Address, start.Port);
}
