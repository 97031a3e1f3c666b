/*
 * Serves a picture's pixels by row, from a whole image or from packed bands. An empty band list
 * means the image is the source. Otherwise Row has Unpack refill one shared buffer whenever the
 * wanted row lies in another band, so reading rows in order is cheap and jumping between bands
 * unpacks at each jump.
 */
#include "vcl/PictureRows.h"

#include <QtEndian>

#include <zstd.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype HeaderNumbers = 2;
constexpr qsizetype HeaderSize = 4 * HeaderNumbers;

// The bytes a band holds once unpacked, or 0 where zstd cannot tell.
qsizetype UnpackedSize(const TPackedBand& band) {
    if (!band.Compressed)
        return band.Size;
    const unsigned long long size = ZSTD_getFrameContentSize(band.Data, std::size_t(band.Size));
    return size == ZSTD_CONTENTSIZE_UNKNOWN || size == ZSTD_CONTENTSIZE_ERROR ? 0 : qsizetype(size);
}

} // namespace

void TPictureRows::TFreeContext::operator()(ZSTD_DCtx_s* context) const {
    ZSTD_freeDCtx(context);
}

TPictureRows::TPictureRows(const QImage& picture)
    : picture(picture.convertToFormat(QImage::Format_RGB32))
    , size(picture.size()) {}

// Only the sizes are checked here; the pixels are unpacked when they are first shown.
TPictureRows::TPictureRows(std::vector<TPackedBand> packed)
    : bands(std::move(packed))
    , context(ZSTD_createDCtx()) {
    // The first band is unpacked now because its header gives the width and row count that the
    // bands are checked against. On failure the size stays unset, so IsNull reports true.
    if (bands.empty() || !context || !Unpack(0)) {
        qWarning("a packed picture is damaged");
        bands.clear();
        return;
    }
    const auto width = qsizetype(unpacked[0]);
    bandRows = int(unpacked[1]);
    int height = 0;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        // With width 100 and 16 rows a band, a full band of 6408 bytes holds (6408 - 8) / 4 = 1600
        // pixels, 16 rows; a last band of 2008 bytes holds 5 rows.
        const qsizetype pixels = (UnpackedSize(bands[i]) - HeaderSize) / 4;
        const bool last = i + 1 == bands.size();
        if (width == 0 || width > 1 << 16 || bandRows == 0 || pixels % width != 0 ||
            pixels / width > bandRows || (!last && pixels / width != bandRows)) {
            qWarning("a packed picture is damaged");
            bands.clear();
            return;
        }
        height += int(pixels / width);
    }
    size = QSize(int(width), height);
}

const QRgb* TPictureRows::Row(int y) {
    if (bands.empty())
        return reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    // With 16 rows a band, row 37 is row 5 of band 2.
    if (const int band = y / bandRows; band != unpackedBand)
        Unpack(band);
    return unpacked.data() + HeaderNumbers + qsizetype(y % bandRows) * size.width();
}

QImage TPictureRows::Image() {
    if (bands.empty())
        return picture;
    QImage whole(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(whole.scanLine(y), Row(y), std::size_t(size.width()) * 4);
    return whole;
}

// The buffer is as large as the first band, so unpacking any later one allocates nothing. A band
// that does not unpack shows black rather than what the one before it held.
bool TPictureRows::Unpack(int band) {
    // Set before the outcome is known, so a band that fails is not tried again for each of its
    // rows.
    unpackedBand = band;
    const TPackedBand& packed = bands[std::size_t(band)];
    const qsizetype expected = UnpackedSize(packed);
    // Room for the header at least, as the black fill below starts after it; adding 3 rounds up to
    // whole numbers.
    if (unpacked.empty())
        unpacked.resize(std::size_t(std::max(expected, HeaderSize) + 3) / 4);
    if (expected < HeaderSize || std::size_t(expected) > unpacked.size() * 4 || !CopyOut(packed, expected)) {
        std::fill(unpacked.begin() + HeaderNumbers, unpacked.end(), qRgb(0, 0, 0));
        return false;
    }
    // Converted in place, header included.
    qFromLittleEndian<quint32>(unpacked.data(), expected / 4, unpacked.data());
    return true;
}

bool TPictureRows::CopyOut(const TPackedBand& packed, qsizetype expected) {
    if (!packed.Compressed) {
        std::memcpy(unpacked.data(), packed.Data, std::size_t(expected));
        return true;
    }
    const std::size_t done = ZSTD_decompressDCtx(context.get(), unpacked.data(), unpacked.size() * 4,
                                                 packed.Data, std::size_t(packed.Size));
    return !ZSTD_isError(done) && done == std::size_t(expected);
}
