// Plays whole games between two games in one process that face each other as friends, each side's
// fleet and shots chosen by the computer's strategy, and prints
// - the median time of a shot's round trip: the press on the friend's grid, the shot delivered, the
//   friend's game scoring it and answering, and the answer scored and drawn on this side;
// - the heap in use and the resident size after 1, 10, 100, ... games: equal figures mean that
//   nothing accumulates from game to game.
// By default the games talk over the tests' in-memory link, which measures the game and the friend's
// protocol logic alone; with --loopback over a TCP connection on 127.0.0.1 through the host, join and
// session classes, as two programs do, so that the round trip includes the sockets and the event loop.
// The single-player firing click of bench_events is the figure to hold the round trip against. Run a
// release build with testing on (bench/run-all.sh makes one), headless:
//   QT_QPA_PLATFORM=offscreen bench_network [--loopback] [--games N]
// and under valgrind --tool=callgrind --collect-atstart=no for the shots' instructions alone.
#include "bench/MemoryFigures.h"
#include "tests/net/FriendGame.h"
#include "tests/net/LoopbackFriends.h"
#include "tests/net/MemoryLink.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// The round trips of a report's first shots, in room taken once, so that the figures' own memory
// does not grow with the games.
constexpr std::size_t TimedShots = 100000;

struct TFigures {
    std::vector<double> RoundTrips;
    long long Shots = 0;
};

// Times one shot, from the press until the answer is scored on the shooter's side, and counts it.
template <typename TShoot> void TimeShot(TFigures& figures, TShoot shoot) {
    const auto start = std::chrono::steady_clock::now();
    CALLGRIND_TOGGLE_COLLECT;
    shoot();
    CALLGRIND_TOGGLE_COLLECT;
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    if (figures.RoundTrips.size() < TimedShots)
        figures.RoundTrips.push_back(took.count());
    ++figures.Shots;
}

// One whole game over the in-memory link: both place a fleet and press FIGHT, then fire in turn until
// both have checked the other's fleet.
void PlayGame(TMemoryLinkPair& link, TFriendSide& host, TFriendSide& joiner, TFigures& figures) {
    for (TFriendSide* side : {&host, &joiner}) {
        side->PlaceFleet();
        side->Game.BitBtn2Click();
        link.Deliver();
    }
    for (;;) {
        TFriendSide* shooter = host.State().GameMode == gmPlayerTurn     ? &host
                               : joiner.State().GameMode == gmPlayerTurn ? &joiner
                                                                         : nullptr;
        if (!shooter)
            break;
        TimeShot(figures, [&] {
            shooter->FireIfMyTurn();
            link.Deliver();
        });
    }
    for (TFriendSide* side : {&host, &joiner})
        side->Painter.TakeCalls();
}

// One whole game over the socket; false if a step did not happen in time.
bool PlayGame(TLoopbackGames& games, bool afterAGame, TFigures& figures) {
    if (!games.StartBattle(afterAGame))
        return false;
    bool answered = true;
    while (TFriendSide* shooter = answered ? games.NextShooter() : nullptr)
        TimeShot(figures, [&] {
            shooter->FireIfMyTurn();
            answered = games.AwaitAnswer(*shooter);
        });
    for (TFriendSide* side : {&*games.Host, &*games.Joiner})
        side->Painter.TakeCalls();
    return answered && games.Host->Turn() == FairGame && games.Joiner->Turn() == FairGame;
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// Plays the games one at a time and reports after 1, 10, 100, ... of them and after the last; false
// if a game could not be played to its end.
bool Report(long long games, const std::function<bool(long long game, TFigures&)>& playGame) {
    TFigures figures;
    figures.RoundTrips.reserve(TimedShots);
    std::printf("%10s %10s %16s %12s %18s\n", "games", "shots", "heap in use B", "VmRSS kB", "round trip us");
    long long nextReport = 1;
    for (long long played = 1; played <= games; ++played) {
        if (!playGame(played, figures))
            return false;
        if (played == nextReport || played == games) {
            std::printf("%10lld %10lld %16lld %12lld %18.2f\n", played, figures.Shots, HeapInUse(),
                        StatusKilobytes("VmRSS"), Median(figures.RoundTrips));
            std::fflush(stdout);
            figures.RoundTrips.clear();
            nextReport *= 10;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool loopback = arguments.contains(QStringLiteral("--loopback"));
    const qsizetype gamesAt = arguments.indexOf(QStringLiteral("--games")) + 1;
    const long long games =
        gamesAt > 0 && gamesAt < arguments.size() ? arguments[gamesAt].toLongLong() : 10000;

    if (loopback) {
        TLoopbackGames friends;
        if (!friends.Meet(1, 2)) {
            std::fprintf(stderr, "bench_network: the two games could not meet on 127.0.0.1\n");
            return 1;
        }
        const bool played = Report(
            games, [&](long long game, TFigures& figures) { return PlayGame(friends, game > 1, figures); });
        if (!played)
            std::fprintf(stderr, "bench_network: a game over the socket did not reach its end\n");
        return played ? 0 : 1;
    }
    TMemoryLinkPair link;
    TFriendSide host(link.Host, true, 1);
    TFriendSide joiner(link.Joiner, false, 2);
    Report(games, [&](long long, TFigures& figures) {
        PlayGame(link, host, joiner, figures);
        return true;
    });
    return 0;
}
