#pragma once

#include <QImage>
#include <QSize>

#include <memory>
#include <vector>

struct ZSTD_DCtx_s;

// One band of rows of a packed picture, compressed with zstd or not, as a resource holds it: its
// width and its number of rows, then every pixel as 0xffRRGGBB, each a little-endian 32-bit number.
struct TPackedBand {
    const uchar* Data = nullptr;
    qsizetype Size = 0;
    bool Compressed = false;
};

// A picture read a row at a time: held whole, or packed in bands of rows that are unpacked one at a
// time as their rows are asked for, so that a large picture never lies unpacked whole in memory.
class TPictureRows {
public:
    TPictureRows() = default;
    TPictureRows(const QImage& picture);
    // The bands top to bottom, each as wide as the first and as high, the last one perhaps lower; a
    // null picture where they are not.
    explicit TPictureRows(std::vector<TPackedBand> bands);

    bool IsNull() const { return size.isEmpty(); }
    QSize Size() const { return size; }
    // Row `y`'s pixels, valid until the next call.
    const QRgb* Row(int y);
    // The whole picture.
    QImage Image();

private:
    struct TFreeContext {
        void operator()(ZSTD_DCtx_s* context) const;
    };
    bool Unpack(int band);
    bool CopyOut(const TPackedBand& packed, qsizetype expected);

    QImage picture;
    std::vector<TPackedBand> bands;
    QSize size;
    int bandRows = 0;
    int unpackedBand = -1;
    // The band last unpacked, its two header numbers first.
    std::vector<quint32> unpacked;
    std::unique_ptr<ZSTD_DCtx_s, TFreeContext> context;
};
