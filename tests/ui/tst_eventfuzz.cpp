#include "EventFuzzer.h"
#include "TestMain.h"

#include "game/BoardRules.h"

#include <QTest>

// Plays seeded random event sequences against the game and checks its invariants after every
// event. FUZZ_SEED and FUZZ_EVENTS replay one sequence or run a longer soak. A handler that never
// returns trips Qt Test's watchdog, which names the seed's row and prints a stack trace.
class TEventFuzzTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void SurvivesAnyEventSequence_data();
    void SurvivesAnyEventSequence();
    void cleanupTestCase();

private:
    struct TRarePaths {
        long StalledShips = 0;
        long PlayerWins = 0;
        long ComputerWins = 0;
        long ShotsAfterTenHits = 0;
        long ClearsDuringCountdown = 0;
        long TurnsWithNoFreshCell = 0;
    };
    struct TFailure {
        long Index = -1;
        QString Fault;
    };

    TFailure Run(std::uint64_t seed, long events, std::vector<TFuzzEvent>* record);
    bool Fails(const std::vector<TFuzzEvent>& events);
    std::vector<TFuzzEvent> Shorten(std::vector<TFuzzEvent> events);
    void Observe(const TGameState& before, bool timerWasOn, const TGameState& after, bool timerIsOn,
                 TButtonEffects effects);

    TRarePaths rare;
    long eventsRun = 0;
    std::int64_t checksMade = 0;
};

namespace {

constexpr long RunLongEnoughForRarePaths = 20000;

QtMessageHandler defaultHandler = nullptr;

// The headless platform cannot raise a window; saying so at every win would bury the report.
void QuietAboutRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support raise()"))
        defaultHandler(type, context, message);
}

} // namespace

void TEventFuzzTest::initTestCase() {
    defaultHandler = qInstallMessageHandler(QuietAboutRaise);
}

void TEventFuzzTest::cleanupTestCase() {
    qInfo("%ld events, %lld invariant checks; rare paths reached: %ld stalled ships, %ld player wins, "
          "%ld computer wins, %ld shots after ten hits, %ld clears during a countdown, %ld turns with no "
          "fresh cell",
          eventsRun, static_cast<long long>(checksMade), rare.StalledShips, rare.PlayerWins,
          rare.ComputerWins, rare.ShotsAfterTenHits, rare.ClearsDuringCountdown, rare.TurnsWithNoFreshCell);
    // Bursts that steer into the rare paths start at one event in 200 and come in four kinds, about
    // 75 events long on average; a run of 20000 events holds about 18 bursts of each kind and misses
    // a kind with a chance near e^-18, below one in ten million. A shorter run, such as the replay of
    // a failure, may miss one.
    if (eventsRun >= RunLongEnoughForRarePaths) {
        QVERIFY(rare.StalledShips > 0);
        QVERIFY(rare.PlayerWins > 0);
        QVERIFY(rare.ComputerWins > 0);
        QVERIFY(rare.ShotsAfterTenHits > 0);
        QVERIFY(rare.ClearsDuringCountdown > 0);
        QVERIFY(rare.TurnsWithNoFreshCell > 0);
    }
}

void TEventFuzzTest::SurvivesAnyEventSequence_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<long>("events");
    const long events =
        qEnvironmentVariableIsSet("FUZZ_EVENTS") ? qEnvironmentVariable("FUZZ_EVENTS").toLong() : 25000;
    if (qEnvironmentVariableIsSet("FUZZ_SEED")) {
        QTest::newRow("chosen seed") << qEnvironmentVariable("FUZZ_SEED").toULongLong() << events;
        return;
    }
    for (quint64 seed : {1u, 2u, 3u, 4u})
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed << events;
}

void TEventFuzzTest::SurvivesAnyEventSequence() {
    QFETCH(quint64, seed);
    QFETCH(long, events);
    const TFailure failure = Run(seed, events, nullptr);
    if (failure.Index < 0)
        return;
    std::vector<TFuzzEvent> prefix;
    Run(seed, failure.Index + 1, &prefix);
    qWarning("replay: FUZZ_SEED=%llu FUZZ_EVENTS=%ld tests/tst_eventfuzz",
             static_cast<unsigned long long>(seed), failure.Index + 1);
    // Shortening replays the sequence many times over, so only short prefixes are worth it.
    if (prefix.size() <= 3000) {
        const std::vector<TFuzzEvent> shortest = Shorten(prefix);
        qWarning("a shortest failing sequence of %zu events:", shortest.size());
        for (const TFuzzEvent& event : shortest)
            qWarning("  %s", qPrintable(Describe(event)));
    }
    QFAIL(
        qPrintable(QStringLiteral("event %1 broke an invariant: %2").arg(failure.Index).arg(failure.Fault)));
}

TEventFuzzTest::TFailure TEventFuzzTest::Run(std::uint64_t seed, long events,
                                             std::vector<TFuzzEvent>* record) {
    TGameWindows windows;
    windows.Form1.show();
    TEventSource source(seed);
    TEventPlayer player(seed * 0x9E3779B97F4A7C15ull + 1);
    TInvariantChecker checker;
    for (long i = 0; i < events; ++i) {
        TFuzzEvent event = source.Next(windows.Game(), windows.Form2.isVisible());
        const TGameState before = windows.Game();
        const bool timerWasOn = windows.Form1.Timer1.Enabled();
        const TButtonEffects effects = player.Apply(windows, event);
        const QString fault = checker.Check(windows.Game(), effects);
        if (record) {
            record->push_back(event);
            continue;
        }
        Observe(before, timerWasOn, windows.Game(), windows.Form1.Timer1.Enabled(), effects);
        ++eventsRun;
        if (!fault.isEmpty())
            return {i, fault};
    }
    checksMade += checker.ChecksMade();
    return {};
}

void TEventFuzzTest::Observe(const TGameState& before, bool timerWasOn, const TGameState& after,
                             bool timerIsOn, TButtonEffects effects) {
    if (after.GameMode == gmPlacing && after.ShipNo <= ShipCount && after.CellPos > ShipLengths[after.ShipNo])
        ++rare.StalledShips;
    if (after.PlayerScore == FleetCells && before.PlayerScore < FleetCells)
        ++rare.PlayerWins;
    if (after.ComputerScore == FleetCells && before.ComputerScore < FleetCells)
        ++rare.ComputerWins;
    if (before.PlayerScore == FleetCells && after.PlayerShots != before.PlayerShots && !effects.NewGame &&
        !effects.Fight)
        ++rare.ShotsAfterTenHits;
    if (timerWasOn && (effects.NewGame || effects.Fight))
        ++rare.ClearsDuringCountdown;
    if (timerWasOn && !timerIsOn && !HasFreshCell(before.ComputerShots))
        ++rare.TurnsWithNoFreshCell;
}

bool TEventFuzzTest::Fails(const std::vector<TFuzzEvent>& events) {
    TGameWindows windows;
    windows.Form1.show();
    TEventPlayer player(0);
    TInvariantChecker checker;
    for (const TFuzzEvent& event : events)
        if (!checker.Check(windows.Game(), player.Replay(windows, event)).isEmpty())
            return true;
    return false;
}

// Drops ever smaller runs of events while the sequence still fails.
std::vector<TFuzzEvent> TEventFuzzTest::Shorten(std::vector<TFuzzEvent> events) {
    for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2)
        for (std::size_t start = 0; start + chunk <= events.size();) {
            std::vector<TFuzzEvent> candidate(events.begin(), events.begin() + long(start));
            candidate.insert(candidate.end(), events.begin() + long(start + chunk), events.end());
            if (Fails(candidate))
                events = std::move(candidate);
            else
                start += chunk;
        }
    return events;
}

TIDEWAR_TEST_MAIN(TEventFuzzTest)
#include "tst_eventfuzz.moc"
