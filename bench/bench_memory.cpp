// Plays the event fuzzer's seeded random events against both windows, letting the event loop paint
// after each one, and prints the heap in use and the resident size as the events add up. Equal
// figures after a thousand and after a million events mean that nothing accumulates during play.
// "results" counts the result window's appearances: its first one makes its picture and font, once.
// Run a release build with testing on (bench/run-all.sh makes one), headless:
//   QT_QPA_PLATFORM=offscreen bench_memory [--events N] [--seed S]
#include "EventFuzzer.h"
#include "bench/MemoryFigures.h"
#include "bench/QuietAboutRaise.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Lets paints coalesce a little, which keeps a million events to a few minutes.
constexpr long long EventsPerLoopPass = 8;

// Counts the events of one kind that a control receives.
class TEventCounter : public QObject {
public:
    explicit TEventCounter(QEvent::Type type)
        : type(type) {}
    long long Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type)
            ++Count;
        return false;
    }

private:
    QEvent::Type type;
};

long long Argument(int argc, char** argv, const char* name, long long fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::stoll(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QuietAboutRaise();
    SubstituteFonts();
    const long long events = Argument(argc, argv, "--events", 1000000);
    const auto seed = static_cast<std::uint64_t>(Argument(argc, argv, "--seed", 1));

    TGameWindows windows;
    TEventCounter paints(QEvent::Paint);
    windows.Form1.Image1.installEventFilter(&paints);
    TEventCounter announcements(QEvent::Show);
    windows.Form2.installEventFilter(&announcements);
    // EXIT ends play; its presses still reach the button, which no longer closes the window.
    QObject::disconnect(&windows.Form1.BitBtn4, &QPushButton::clicked, &windows.Form1, &TForm1::BitBtn4Click);
    windows.Form1.show();
    QCoreApplication::processEvents();

    TEventSource source(seed);
    TEventPlayer player(seed * 0x9E3779B97F4A7C15ull + 1);
    std::vector<long long> checkpoints;
    for (long long step = 1000; step <= events; step *= 10) {
        checkpoints.push_back(step);
        if (3 * step < events)
            checkpoints.push_back(3 * step);
    }
    if (checkpoints.empty() || checkpoints.back() != events)
        checkpoints.push_back(events);

    std::printf("%12s %16s %12s %12s %10s %8s\n", "events", "heap in use B", "VmRSS kB", "VmHWM kB", "paints",
                "results");
    std::size_t next = 0;
    for (long long played = 1; played <= events; ++played) {
        TFuzzEvent event = source.Next(windows.Game(), windows.Form2.isVisible());
        player.Apply(windows, event);
        // Paints and the other posted events, as the event loop delivers them when events come faster
        // than the screen repaints; the timer ticks only when the event sequence says so.
        if (played % EventsPerLoopPass == 0)
            QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        if (played == checkpoints[next]) {
            std::printf("%12lld %16lld %12lld %12lld %10lld %8lld\n", played, HeapInUse(),
                        StatusKilobytes("VmRSS"), StatusKilobytes("VmHWM"), paints.Count,
                        announcements.Count);
            std::fflush(stdout);
            ++next;
        }
    }
    return 0;
}
