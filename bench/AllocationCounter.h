#pragma once

#include <cstddef>
#include <map>
#include <string>

// Counts the heap allocations the process makes while a measurement is on, and tells whose they are.
// Every allocation passes through malloc, calloc, realloc or an aligned form (libstdc++'s operator new
// calls malloc), which the bench program replaces with counting forwards to the C library's own.
// On the measuring thread each allocation's call stack is unwound and attributed:
//  - the game's own: its nearest caller outside the C and C++ run-time is the program's own code
//    (the game is linked into the bench program), or that code called a toolkit function that
//    only makes a value for it: text (QString, QByteArray, QArrayData), drawing values (QPen,
//    QBrush, QPalette, QFont, QFontMetrics, QColor), pictures (QImage, QPixmap, QIcon) or a
//    painter (QPainter). Each of these the game can make once and keep.
//  - the toolkit's internal: anything below a toolkit call that hands a widget or object new
//    state (QLabel::setText, QWidget::resize or update, show, hide, QTimer::start), and
//    everything of event delivery with no game code on the stack beneath it: the toolkit
//    allocates these whatever the game hands it. They are tallied by the toolkit call.
// Other threads are counted, not attributed.
namespace AllocationCounter {

struct TTally {
    long long GameCalls = 0;
    long long GameBytes = 0;
    long long ToolkitCalls = 0;
    long long ToolkitBytes = 0;
    long long OtherThreadCalls = 0;
    long long OtherThreadBytes = 0;
    // Toolkit calls by the function the game's code (or the event loop) called.
    std::map<std::string, long long> ToolkitByCall;
    // The game's own allocations by the function that made them, for a failure message.
    std::map<std::string, long long> GameByCall;
};

// Whether the replaced allocator is in this build (it is not under AddressSanitizer).
bool Available();
// Starts counting on the calling thread, which is the one attributed.
void Start();
// Stops counting and returns the tally, with the call names resolved.
TTally Stop();

} // namespace AllocationCounter
