#pragma once

#include <QImage>

#include <thread>

class QWidget;

// Brings a window's new buffer into memory on a second thread while the window paints into it.
// Otherwise the painting meets every page of the buffer for the first time itself, one fault at a
// time: on a screen of two or three device pixels per point that costs the first paint more than
// making the picture does. Qt's own scaled drawing spreads the same work over its threads.
class TBufferPages {
public:
    TBufferPages() = default;
    TBufferPages(const TBufferPages&) = delete;
    TBufferPages& operator=(const TBufferPages&) = delete;
    ~TBufferPages();

    // Starts on the pages of the buffer that `widget`'s window paints into, unless they are the
    // ones last asked for. The pixels stay as they are.
    void PrepareFor(QWidget& widget);
    void Prepare(const QImage& buffer);
    // Returns once the pages last asked for are in memory.
    void Wait();

private:
    const uchar* prepared = nullptr;
    qsizetype preparedBytes = 0;
    std::thread bringing;
};
