// Plays whole games between two games in one process that face each other as friends, each side's
// fleet and shots chosen by the computer's strategy, over the in-memory link of the tests, and prints
// - the median time of a shot's round trip: the press on the friend's grid, the shot delivered, the
//   friend's game scoring it and answering, and the answer scored and drawn on this side;
// - the heap in use and the resident size after 1, 10, 100, ... games: equal figures mean that
//   nothing accumulates from game to game.
// The single-player firing click of bench_events is the figure to hold the round trip against. Run a
// release build with testing on (bench/run-all.sh makes one), headless:
//   QT_QPA_PLATFORM=offscreen bench_network [--games N]
// and under valgrind --tool=callgrind --collect-atstart=no for the shots' instructions alone.
#include "bench/MemoryFigures.h"
#include "tests/net/FriendGame.h"
#include "tests/net/MemoryLink.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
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

// One whole game: both place a fleet and press FIGHT, then fire in turn until both have checked
// the other's fleet.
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
        const auto start = std::chrono::steady_clock::now();
        CALLGRIND_TOGGLE_COLLECT;
        shooter->FireIfMyTurn();
        link.Deliver();
        CALLGRIND_TOGGLE_COLLECT;
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        if (figures.RoundTrips.size() < TimedShots)
            figures.RoundTrips.push_back(took.count());
        ++figures.Shots;
    }
    for (TFriendSide* side : {&host, &joiner})
        side->Painter.TakeCalls();
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const long long games = argc == 3 && std::strcmp(argv[1], "--games") == 0 ? std::stoll(argv[2]) : 10000;

    TMemoryLinkPair link;
    TFriendSide host(link.Host, true, 1);
    TFriendSide joiner(link.Joiner, false, 2);
    TFigures figures;
    figures.RoundTrips.reserve(TimedShots);
    std::printf("%10s %10s %16s %12s %18s\n", "games", "shots", "heap in use B", "VmRSS kB", "round trip us");
    long long nextReport = 1;
    for (long long played = 1; played <= games; ++played) {
        PlayGame(link, host, joiner, figures);
        if (played == nextReport || played == games) {
            std::printf("%10lld %10lld %16lld %12lld %18.2f\n", played, figures.Shots, HeapInUse(),
                        StatusKilobytes("VmRSS"), Median(figures.RoundTrips));
            std::fflush(stdout);
            figures.RoundTrips.clear();
            nextReport *= 10;
        }
    }
    return 0;
}
