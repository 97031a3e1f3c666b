#include "vcl/BufferPages.h"

#include <QBackingStore>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

TBufferPages::~TBufferPages() {
    Wait();
}

void TBufferPages::PrepareFor(QWidget& widget) {
    QBackingStore* store = widget.backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image)
        Prepare(*static_cast<const QImage*>(device));
}

void TBufferPages::Prepare(const QImage& buffer) {
    if (buffer.constBits() == prepared && buffer.sizeInBytes() == preparedBytes)
        return;
    Wait();
    prepared = buffer.constBits();
    preparedBytes = buffer.sizeInBytes();
#ifdef MADV_POPULATE_WRITE
    // Faulted in as if written, without writing: whatever the window paints meanwhile stays. A kernel
    // older than Linux 5.14 refuses, and the paint meets the pages itself as before.
    const auto pageSize = quintptr(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<quintptr>(prepared) / pageSize * pageSize;
    const auto end = reinterpret_cast<quintptr>(prepared) + quintptr(preparedBytes);
    bringing = std::thread(
        [first, end] { madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE); });
#endif
}

void TBufferPages::Wait() {
    if (bringing.joinable())
        bringing.join();
}
