#include "bench/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <cxxabi.h>
#include <dlfcn.h>
#include <unwind.h>

// AddressSanitizer brings an allocator of its own, which this one would bypass.
#if defined(__SANITIZE_ADDRESS__)
#define TIDEWAR_COUNT_ALLOCATIONS 0
#else
#define TIDEWAR_COUNT_ALLOCATIONS 1
#endif

namespace {

constexpr int MaxFrames = 128;
constexpr std::size_t MaxRecords = std::size_t(1) << 16;

// One allocation on the measuring thread: the toolkit function that the program's code called, if
// any, and the program's frame beneath it.
struct TRecord {
    const void* ToolkitCall;
    const void* ProgramFrame;
    std::size_t Bytes;
};

std::atomic<bool> counting{false};
thread_local bool measuringThread = false;
std::atomic<long long> otherThreadCalls{0};
std::atomic<long long> otherThreadBytes{0};
TRecord records[MaxRecords];
std::size_t recordCount = 0;
long long unrecorded = 0;

struct TLibraries {
    const void* Program;
    const void* C;
    const void* CPlusPlus;
    const void* Unwinder;
};
TLibraries libraries{};

const void* BaseOf(const void* address) {
    Dl_info info;
    return dladdr(address, &info) ? info.dli_fbase : nullptr;
}

std::string NameOf(const void* returnAddress) {
    Dl_info info;
    if (!dladdr(static_cast<const char*>(returnAddress) - 1, &info) || !info.dli_sname)
        return "(unnamed)";
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? demangled.get() : info.dli_sname;
    return name.substr(0, name.find('('));
}

// Toolkit calls that only make a value for the caller, which the caller can make once and keep.
bool MakesAValue(const std::string& call) {
    static const char* const valueClasses[] = {
        "QString::", "QByteArray::", "QArrayData::", "QtPrivate::",    "QPen::",
        "QBrush::",  "QPalette::",   "QFont::",      "QFontMetrics::", "QFontMetricsF::",
        "QColor::",  "QImage::",     "QPixmap::",    "QIcon::",        "QPainter::"};
    for (const char* prefix : valueClasses)
        if (call.rfind(prefix, 0) == 0)
            return true;
    return false;
}

} // namespace

namespace AllocationCounter {

bool Available() {
    return TIDEWAR_COUNT_ALLOCATIONS;
}

void Start() {
    libraries = {BaseOf(reinterpret_cast<const void*>(&Start)),
                 BaseOf(reinterpret_cast<const void*>(&std::strlen)),
                 BaseOf(reinterpret_cast<const void*>(&abi::__cxa_demangle)),
                 BaseOf(reinterpret_cast<const void*>(&_Unwind_Backtrace))};
    measuringThread = true;
    recordCount = 0;
    unrecorded = 0;
    otherThreadCalls = 0;
    otherThreadBytes = 0;
    counting = true;
}

TTally Stop() {
    counting = false;
    TTally tally;
    tally.OtherThreadCalls = otherThreadCalls;
    tally.OtherThreadBytes = otherThreadBytes;
    for (std::size_t i = 0; i < recordCount; ++i) {
        const TRecord& record = records[i];
        const auto bytes = static_cast<long long>(record.Bytes);
        const std::string call = record.ToolkitCall ? NameOf(record.ToolkitCall) : std::string();
        if (record.ProgramFrame && (call.empty() || MakesAValue(call))) {
            ++tally.GameCalls;
            tally.GameBytes += bytes;
            ++tally.GameByCall[(call.empty() ? std::string("new/malloc") : call) + " in " +
                               NameOf(record.ProgramFrame)];
        } else {
            ++tally.ToolkitCalls;
            tally.ToolkitBytes += bytes;
            ++tally.ToolkitByCall[call.empty() ? std::string("(no program frame)") : call];
        }
    }
    if (unrecorded > 0)
        tally.ToolkitByCall["(beyond the record)"] += unrecorded;
    return tally;
}

} // namespace AllocationCounter

#if TIDEWAR_COUNT_ALLOCATIONS

namespace {

thread_local bool recording = false;

enum class TOwner { Program, Runtime, Toolkit };

// A return address lies just after its call, which may be the last instruction of its function.
TOwner OwnerOf(const void* returnAddress) {
    const void* base = BaseOf(static_cast<const char*>(returnAddress) - 1);
    if (base == libraries.Program)
        return TOwner::Program;
    if (base == libraries.C || base == libraries.CPlusPlus || base == libraries.Unwinder)
        return TOwner::Runtime;
    return TOwner::Toolkit;
}

struct TFrames {
    const void* ReturnAddresses[MaxFrames];
    int Count = 0;
};

_Unwind_Reason_Code CollectFrame(_Unwind_Context* context, void* argument) {
    auto* frames = static_cast<TFrames*>(argument);
    if (frames->Count == MaxFrames)
        return _URC_END_OF_STACK;
    frames->ReturnAddresses[frames->Count++] = reinterpret_cast<const void*>(_Unwind_GetIP(context));
    return _URC_NO_REASON;
}

// Walks out from the allocator's caller to the first frame of the program's own code, noting the
// outermost toolkit frame on the way: the toolkit function that code called.
TRecord Attribute(const void* caller, std::size_t bytes) {
    TFrames frames;
    _Unwind_Backtrace(CollectFrame, &frames);
    int frame = 0;
    while (frame < frames.Count && frames.ReturnAddresses[frame] != caller)
        ++frame;
    TRecord record{nullptr, nullptr, bytes};
    for (; frame < frames.Count; ++frame) {
        const void* address = frames.ReturnAddresses[frame];
        const TOwner owner = OwnerOf(address);
        if (owner == TOwner::Program) {
            record.ProgramFrame = address;
            break;
        }
        if (owner == TOwner::Toolkit)
            record.ToolkitCall = address;
    }
    return record;
}

void Note(std::size_t bytes, const void* caller) {
    if (!counting.load(std::memory_order_relaxed))
        return;
    if (!measuringThread) {
        ++otherThreadCalls;
        otherThreadBytes += static_cast<long long>(bytes);
        return;
    }
    // Unwinding does not allocate, but should it, that is the counter's own doing.
    if (recording)
        return;
    recording = true;
    if (recordCount < MaxRecords)
        records[recordCount++] = Attribute(caller, bytes);
    else
        ++unrecorded;
    recording = false;
}

} // namespace

// The C library's own allocator, which these forward to. Replacing malloc and its kin in the program
// is how the C library lets an allocator be put in front of it, for every library of the process.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) noexcept {
    Note(size, __builtin_return_address(0));
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    Note(count * size, __builtin_return_address(0));
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size) noexcept {
    Note(size, __builtin_return_address(0));
    return __libc_realloc(pointer, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Note(size, __builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Note(size, __builtin_return_address(0));
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    Note(size, __builtin_return_address(0));
    *result = __libc_memalign(alignment, size);
    return *result ? 0 : ENOMEM;
}

void* valloc(std::size_t size) noexcept {
    Note(size, __builtin_return_address(0));
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
    Note(size, __builtin_return_address(0));
    return __libc_pvalloc(size);
}

void free(void* pointer) noexcept {
    __libc_free(pointer);
}
}

#endif
