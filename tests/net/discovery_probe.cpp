// One side of the discovery check on a simulated network, on the system bus it is given:
//   discovery_probe advertise NAME PORT HOLD_MS   announce the game, hold it, withdraw it
//   discovery_probe browse NAME PORT              wait for the game, then for it to go
//   discovery_probe list COUNT                    wait for COUNT games with distinct names
// Each prints what it sees, one line at a time, and leaves with 0 once done.
#include "net/Discovery.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Flushed line by line because stdout into a pipe is block buffered, and a reader waiting for a
// line would otherwise see it only at exit.
void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Continues from signals once main enters the event loop: the success signal starts the hold
// timer, whose end withdraws the game. A refusal ends the process with 1.
void Advertise(TDiscovery& discovery, const QString& name, quint16 port, int holdMs) {
    QObject::connect(&discovery, &TDiscovery::NotAdvertised, qApp, [](const QString& reason) {
        Say(QStringLiteral("not advertised: ") + reason);
        QCoreApplication::exit(1);
    });
    QObject::connect(&discovery, &TDiscovery::Advertised, &discovery,
                     [&discovery, holdMs](const QString& name) {
                         Say(QStringLiteral("advertised ") + name);
                         QTimer::singleShot(holdMs, &discovery, [&discovery] {
                             discovery.Withdraw();
                             Say(QStringLiteral("withdrawn"));
                             // The event loop runs one second longer after the withdrawal, so work
                             // still pending can be handled before the process ends.
                             QTimer::singleShot(1000, qApp, &QCoreApplication::quit);
                         });
                     });
    discovery.Advertise(name, port);
}

void Browse(TDiscovery& discovery, const QString& name, quint16 port) {
    // Shared because the slot outlives this call; it remembers between signals that the game has
    // been found.
    auto seen = std::make_shared<bool>(false);
    QObject::connect(&discovery, &TDiscovery::GamesChanged, &discovery, [&discovery, name, port, seen] {
        const QList<TFoundGame> games = discovery.Games();
        // An entry with no address does not count as a match, so the found line has an address to
        // print.
        const auto game = std::find_if(games.cbegin(), games.cend(), [&](const TFoundGame& game) {
            return game.Name == name && game.Port == port && !game.Address.isEmpty();
        });
        const bool listed = game != games.cend();
        // Acts on changes only: found is printed once, and absence counts as gone only after a
        // find, so early signals without the game are ignored.
        if (listed && !*seen) {
            *seen = true;
            Say(QStringLiteral("found %1 at %2").arg(name, game->Address));
        } else if (!listed && *seen) {
            Say(QStringLiteral("gone"));
            qApp->quit();
        }
    });
    discovery.Browse();
}

void List(TDiscovery& discovery, int count) {
    QObject::connect(&discovery, &TDiscovery::GamesChanged, &discovery, [&discovery, count] {
        const QList<TFoundGame> games = discovery.Games();
        if (games.size() < count)
            return;
        QStringList names;
        for (const TFoundGame& game : games)
            names << game.Name;
        // Sorted so that the output does not depend on the order in which the games were
        // discovered.
        names.sort();
        for (const QString& name : names)
            Say(QStringLiteral("listed ") + name);
        qApp->quit();
    });
    discovery.Browse();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // The program's own name counts as an argument, so list needs 3 and the other modes 4.
    // value(1) gives an empty string when no mode is given.
    if (arguments.size() < (arguments.value(1) == QStringLiteral("list") ? 3 : 4)) {
        std::fputs("usage: discovery_probe advertise NAME PORT HOLD_MS | browse NAME PORT | list COUNT\n",
                   stderr);
        return 2;
    }
    TDiscovery discovery(QDBusConnection::systemBus());
    QObject::connect(&discovery, &TDiscovery::Unavailable, &application, [](const QString& why) {
        Say(QStringLiteral("unavailable: ") + why);
        QCoreApplication::exit(1);
    });
    // In list mode there need be no fourth argument; value(3) is then empty and the port, unused
    // there, becomes 0.
    const quint16 port = static_cast<quint16>(arguments.value(3).toUInt());
    if (arguments[1] == QStringLiteral("list"))
        List(discovery, arguments[2].toInt());
    else if (arguments[1] == QStringLiteral("advertise"))
        Advertise(discovery, arguments[2], port, arguments.value(4).toInt());
    else
        Browse(discovery, arguments[2], port);
    return application.exec();
}
