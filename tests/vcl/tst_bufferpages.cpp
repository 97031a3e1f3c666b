#include "VclTestMain.h"
#include "vcl/BufferPages.h"

#include <QTest>

#include <sys/mman.h>
#include <unistd.h>

#include <vector>

namespace {

// Fresh memory of `pages` pages, none of them in memory until it is touched.
class TFreshPages {
public:
    explicit TFreshPages(int pages)
        : size(std::size_t(pages) * std::size_t(sysconf(_SC_PAGESIZE)))
        , start(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
    ~TFreshPages() { munmap(start, size); }

    uchar* At(std::size_t offset) const { return static_cast<uchar*>(start) + offset; }
    std::size_t Size() const { return size; }
    // How many of the pages are in memory.
    int Present() const {
        std::vector<unsigned char> present(size / std::size_t(sysconf(_SC_PAGESIZE)));
        if (mincore(start, size, present.data()) != 0)
            return -1;
        int count = 0;
        for (const unsigned char page : present)
            count += page & 1;
        return count;
    }

private:
    std::size_t size;
    void* start;
};

// A picture of 32-bit pixels over `pages` from `offset` on, as wide as fits a whole number of rows.
QImage BufferOver(const TFreshPages& pages, std::size_t offset) {
    const int width = 100;
    const int height = int((pages.Size() - offset) / (4 * width));
    return QImage(pages.At(offset), width, height, 4 * width, QImage::Format_RGB32);
}

} // namespace

class TestBufferPages : public QObject {
    Q_OBJECT

private slots:
    void EveryPageComesInAndKeepsItsPixels_data();
    void EveryPageComesInAndKeepsItsPixels();
    void ASecondBufferAfterTheFirst();
};

void TestBufferPages::EveryPageComesInAndKeepsItsPixels_data() {
    QTest::addColumn<std::size_t>("offset");
    QTest::newRow("from a page's start") << std::size_t(0);
    QTest::newRow("from within a page") << std::size_t(100);
}

void TestBufferPages::EveryPageComesInAndKeepsItsPixels() {
    QFETCH(std::size_t, offset);
    const TFreshPages pages(48);
    const QImage buffer = BufferOver(pages, offset);
    // The last page holds the end of the buffer's last row.
    const int usedPages =
        int((offset + std::size_t(buffer.sizeInBytes()) - 1) / std::size_t(sysconf(_SC_PAGESIZE))) + 1;
    QCOMPARE(usedPages, 48);
    *pages.At(offset + 5) = 0x5a;
    QCOMPARE(pages.Present(), 1);

    TBufferPages bufferPages;
    bufferPages.Prepare(buffer);
    bufferPages.Wait();
    QCOMPARE(pages.Present(), usedPages);
    QCOMPARE(*pages.At(offset + 5), uchar(0x5a));
    QCOMPARE(*pages.At(offset + 6), uchar(0));
    QCOMPARE(*pages.At(pages.Size() - 1), uchar(0));
}

// A window's buffer made again, as when it is resized: the new one's pages come in too.
void TestBufferPages::ASecondBufferAfterTheFirst() {
    const TFreshPages first(16);
    const TFreshPages second(16);
    TBufferPages bufferPages;
    bufferPages.Prepare(BufferOver(first, 0));
    bufferPages.Prepare(BufferOver(second, 0));
    bufferPages.Wait();
    QCOMPARE(first.Present(), 16);
    QCOMPARE(second.Present(), 16);
}

TIDEWAR_VCL_TEST_MAIN(TestBufferPages)
#include "tst_bufferpages.moc"
