#include "vcl/FineBackground.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

namespace {

// Where the processor has them, the blends run in 256-bit vectors: the loader picks each one's
// version once.
#if defined(__x86_64__)
#define WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDEST_VECTORS
#endif

using TPixelBytes = quint8 __attribute__((vector_size(16)));
using TTwoPixels = quint8 __attribute__((vector_size(8)));
using TOnePixel = quint8 __attribute__((vector_size(4)));

// Widened to 16 bits a channel holds a sum of levels whose weights add up to 256, so one vector
// operation blends every channel of two pixels.
TPairLanes Widened(const QRgb* twoPixels) {
    TTwoPixels bytes;
    std::memcpy(&bytes, twoPixels, sizeof bytes);
    return __builtin_convertvector(bytes, TPairLanes);
}

// The two halves' sums added, each channel in 256ths rounded to the nearest level.
QRgb Rounded(TPairLanes sums) {
    const TPairLanes sum = (sums + __builtin_shufflevector(sums, sums, 4, 5, 6, 7, 0, 1, 2, 3) + 128) >> 8;
    const TOnePixel bytes = __builtin_convertvector(__builtin_shufflevector(sum, sum, 0, 1, 2, 3), TOnePixel);
    QRgb pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return 0xff000000 | pixel;
}

// Two device pixels at once: each pair of taps of the one in the low half, of the other in the high
// half, interleaved with zeros into 16-bit lanes.
void BlendTwo(const TPixelBytes& pairs, const TPairLanes& weightLow, const TPairLanes& weightHigh,
              TPairLanes& sumsLow, TPairLanes& sumsHigh) {
    const TPixelBytes zero{};
    sumsLow += TPairLanes(__builtin_shufflevector(pairs, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6,
                                                  22, 7, 23)) *
               weightLow;
    sumsHigh += TPairLanes(__builtin_shufflevector(pairs, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29,
                                                   14, 30, 15, 31)) *
                weightHigh;
}

// Both device pixels' halves added and rounded, written as two opaque pixels.
void PutTwo(const TPairLanes& sumsLow, const TPairLanes& sumsHigh, QRgb* out) {
    const TPairLanes firstHalves = __builtin_shufflevector(sumsLow, sumsHigh, 0, 1, 2, 3, 8, 9, 10, 11);
    const TPairLanes secondHalves = __builtin_shufflevector(sumsLow, sumsHigh, 4, 5, 6, 7, 12, 13, 14, 15);
    const TPairLanes sum = (firstHalves + secondHalves + 128) >> 8;
    const TTwoPixels bytes =
        __builtin_convertvector(sum, TTwoPixels) | TTwoPixels{0, 0, 0, 255, 0, 0, 0, 255};
    std::memcpy(out, &bytes, sizeof bytes);
}

// The loops below know their number of taps when it is one of the usual ones, so that the compiler
// unrolls and vectorises them; Fixed 0 takes the count as it comes.
template <int FixedPairs>
WIDEST_VECTORS void BlendAcross(const QRgb* pixels, const int* first, const TPairLanes* weight, int pairs,
                                int width, QRgb* out) {
    const int count = FixedPairs ? FixedPairs : pairs;
    int x = 0;
    for (; x + 1 < width; x += 2, weight += 2 * count) {
        const QRgb* low = pixels + first[x];
        const QRgb* high = pixels + first[x + 1];
        TPairLanes sumsLow{};
        TPairLanes sumsHigh{};
        for (int pair = 0; pair < count; ++pair) {
            TTwoPixels lowBytes;
            TTwoPixels highBytes;
            std::memcpy(&lowBytes, low + 2 * pair, sizeof lowBytes);
            std::memcpy(&highBytes, high + 2 * pair, sizeof highBytes);
            const TPixelBytes bytes = __builtin_shufflevector(lowBytes, highBytes, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                              9, 10, 11, 12, 13, 14, 15);
            BlendTwo(bytes, weight[pair], weight[count + pair], sumsLow, sumsHigh);
        }
        PutTwo(sumsLow, sumsHigh, out + x);
    }
    if (x < width) {
        const QRgb* covered = pixels + first[x];
        TPairLanes sums{};
        for (int pair = 0; pair < count; ++pair)
            sums += Widened(covered + 2 * pair) * weight[pair];
        out[x] = Rounded(sums);
    }
}

// Down a column every pixel has the same weights, so the rows blend byte by byte in wide vectors.
template <int FixedTaps>
WIDEST_VECTORS void BlendDown(const QRgb* const* rows, const quint16* weight, int, int width, QRgb* out) {
    std::array<const quint8*, FixedTaps> from;
    std::array<quint16, FixedTaps> counts;
    for (std::size_t tap = 0; tap < FixedTaps; ++tap) {
        from[tap] = reinterpret_cast<const quint8*>(rows[tap]);
        counts[tap] = weight[tap];
    }
    auto* to = reinterpret_cast<quint8*>(out);
    const std::size_t bytes = std::size_t(width) * sizeof(QRgb);
    for (std::size_t byte = 0; byte < bytes; ++byte) {
        quint16 sum = 128;
        for (std::size_t tap = 0; tap < FixedTaps; ++tap)
            sum += quint16(from[tap][byte] * counts[tap]);
        to[byte] = quint8(sum >> 8);
    }
}

WIDEST_VECTORS void BlendDownAny(const QRgb* const* rows, const quint16* weight, int taps, int width,
                                 QRgb* out) {
    const std::size_t bytes = std::size_t(width) * sizeof(QRgb);
    for (std::size_t byte = 0; byte < bytes; ++byte) {
        quint16 sum = 128;
        for (int tap = 0; tap < taps; ++tap)
            sum += quint16(reinterpret_cast<const quint8*>(rows[tap])[byte] * weight[tap]);
        reinterpret_cast<quint8*>(out)[byte] = quint8(sum >> 8);
    }
}

} // namespace

TFineBackground::TFineBackground(TPictureRows newDrawing, QSize newSize)
    : drawing(std::move(newDrawing))
    , size(drawing.IsNull() ? QSize() : newSize) {
    if (IsNull() || drawing.Size() == size)
        return;
    across = Covering(drawing.Size().width(), size.width(), 2);
    down = Covering(drawing.Size().height(), size.height(), 1);
    if (across.Taps > drawing.Size().width() || down.Taps > drawing.Size().height()) {
        size = QSize();
        return;
    }
    acrossPairs = Paired(across);
    keptRows.resize(std::size_t(down.Taps) * drawing.Size().width());
    keptRowOf.resize(std::size_t(down.Taps));
    downRow.resize(std::size_t(drawing.Size().width()));
    rowsDown.resize(std::size_t(down.Taps));
}

// The most drawing's pixels that one device pixel covers a part of: device pixel d covers the
// drawing from d * from / to to (d + 1) * from / to, counted exactly in whole numbers.
int TFineBackground::MostCovered(int from, int to) {
    int most = 1;
    for (qint64 d = 0; d < to; ++d) {
        const qint64 first = d * from / to;
        const qint64 last = ((d + 1) * from + to - 1) / to - 1;
        most = std::max(most, int(last - first + 1));
    }
    return most;
}

// Device pixel d covers the drawing from d * ratio to (d + 1) * ratio; each pixel of the drawing
// counts as much as it lies within. Pixels past the drawing's end count nothing; what rounding
// leaves over goes to the pixel that counts most, so that one colour stays that colour. Near the
// drawing's end the taps start earlier, on pixels that count nothing, so that every tap can be read.
TFineBackground::TAxis TFineBackground::Covering(int from, int to, int tapsMultipleOf) {
    const double ratio = double(from) / to;
    TAxis axis;
    axis.Taps = (MostCovered(from, to) + tapsMultipleOf - 1) / tapsMultipleOf * tapsMultipleOf;
    axis.First.resize(std::size_t(to));
    axis.Weight.resize(std::size_t(to) * axis.Taps);
    for (int d = 0; d < to; ++d) {
        const double start = d * ratio;
        const double end = (d + 1) * ratio;
        const int first = std::min(int(qint64(d) * from / to), from - axis.Taps);
        const auto taps = axis.Weight.begin() + std::ptrdiff_t(d) * axis.Taps;
        axis.First[std::size_t(d)] = first;
        for (int tap = 0; tap < axis.Taps; ++tap) {
            const int pixel = first + tap;
            const double covered = std::min(end, pixel + 1.0) - std::max(start, double(pixel));
            taps[tap] = covered > 0 ? quint16(std::lround(256 * covered / ratio)) : 0;
        }
        const int total = std::accumulate(taps, taps + axis.Taps, 0);
        *std::max_element(taps, taps + axis.Taps) += 256 - total;
    }
    return axis;
}

std::vector<TPairLanes> TFineBackground::Paired(const TAxis& axis) {
    std::vector<TPairLanes> pairs;
    pairs.reserve(axis.Weight.size() / 2);
    for (std::size_t tap = 0; tap + 1 < axis.Weight.size(); tap += 2) {
        const quint16 one = axis.Weight[tap];
        const quint16 other = axis.Weight[tap + 1];
        pairs.push_back(TPairLanes{one, one, one, one, other, other, other, other});
    }
    return pairs;
}

void TFineBackground::Put(const QRect& area, QImage& into) {
    if (!across.Taps) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memcpy(into.scanLine(y - area.top()), drawing.Row(y) + area.left(),
                        std::size_t(area.width()) * sizeof(QRgb));
        return;
    }
    Average(area, into);
}

// Down first, the columns that `area` reads into one row, then across, so that each device pixel
// is blended once each way.
void TFineBackground::Average(const QRect& area, QImage& into) {
    const auto blendDown = down.Taps == 2 ? BlendDown<2> : down.Taps == 3 ? BlendDown<3> : BlendDownAny;
    const int pairs = across.Taps / 2;
    const auto blendAcross = pairs == 1 ? BlendAcross<1> : pairs == 2 ? BlendAcross<2> : BlendAcross<0>;
    const std::size_t left = std::size_t(area.left());
    const int from = across.First[left];
    const int to = across.First[std::size_t(area.right())] + across.Taps;
    std::fill(keptRowOf.begin(), keptRowOf.end(), -1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int tap = 0; tap < down.Taps; ++tap)
            rowsDown[std::size_t(tap)] = Kept(down.First[std::size_t(y)] + tap, from, to) + from;
        blendDown(rowsDown.data(), down.Weight.data() + std::size_t(y) * down.Taps, down.Taps, to - from,
                  downRow.data() + from);
        blendAcross(downRow.data(), across.First.data() + left, acrossPairs.data() + left * pairs, pairs,
                    area.width(), reinterpret_cast<QRgb*>(into.scanLine(y - area.top())));
    }
}

// The drawing's row `row`, its columns from `from` up to `to` copied out, so that it stays while the
// rows below use it, whichever band of the drawing they come from.
const QRgb* TFineBackground::Kept(int row, int from, int to) {
    const std::size_t slot = std::size_t(row % down.Taps);
    QRgb* kept = keptRows.data() + slot * drawing.Size().width();
    if (keptRowOf[slot] != row) {
        keptRowOf[slot] = row;
        std::memcpy(kept + from, drawing.Row(row) + from, std::size_t(to - from) * sizeof(QRgb));
    }
    return kept;
}
