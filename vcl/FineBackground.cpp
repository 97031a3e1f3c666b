#include "vcl/FineBackground.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <utility>

namespace {

// The weighted sum of pixels whose weights add up to 256, red and blue in one word and green in
// another, each channel rounded to the nearest level.
class TBlend {
public:
    void Add(QRgb pixel, quint32 weight) {
        redBlue += (pixel & 0xff00ff) * weight;
        green += (pixel & 0x00ff00) * weight;
    }
    QRgb Pixel() const {
        return 0xff000000 | ((redBlue + 0x800080) >> 8 & 0xff00ff) | ((green + 0x8000) >> 8 & 0x00ff00);
    }

private:
    quint32 redBlue = 0;
    quint32 green = 0;
};

// The loops below know their number of taps when it is one of the usual ones, so that the compiler
// unrolls them; FixedTaps 0 takes `taps` as it comes.
template <int FixedTaps>
void BlendAcross(const QRgb* pixels, const int* first, const quint32* weight, int taps, int width,
                 QRgb* out) {
    const int count = FixedTaps ? FixedTaps : taps;
    for (int x = 0; x < width; ++x, weight += count) {
        const QRgb* covered = pixels + first[x];
        TBlend blend;
        for (int tap = 0; tap < count; ++tap)
            blend.Add(covered[tap], weight[tap]);
        out[x] = blend.Pixel();
    }
}

template <int FixedTaps>
void BlendDown(const QRgb* const* rows, const quint32* weight, int taps, int width, QRgb* out) {
    const int count = FixedTaps ? FixedTaps : taps;
    for (int x = 0; x < width; ++x) {
        TBlend blend;
        for (int tap = 0; tap < count; ++tap)
            blend.Add(rows[tap][x], weight[tap]);
        out[x] = blend.Pixel();
    }
}

template <typename... TArgs>
void Blend(int taps, void (*two)(TArgs...), void (*three)(TArgs...), void (*any)(TArgs...), TArgs... args) {
    (taps == 2 ? two : taps == 3 ? three : any)(args...);
}

} // namespace

TFineBackground::TFineBackground(TPictureRows newDrawing, QSize newSize)
    : drawing(std::move(newDrawing))
    , size(drawing.IsNull() ? QSize() : newSize) {
    if (IsNull() || drawing.Size() == size)
        return;
    across = Covering(drawing.Size().width(), size.width());
    down = Covering(drawing.Size().height(), size.height());
    acrossRows.resize(std::size_t(down.Taps) * size.width());
    acrossRowOf.resize(std::size_t(down.Taps));
    rowsDown.resize(std::size_t(down.Taps));
}

// Device pixel d covers the drawing from d * ratio to (d + 1) * ratio; each pixel of the drawing
// counts as much as it lies within. Pixels past the drawing's end count nothing; what rounding
// leaves over goes to the pixel that counts most, so that one colour stays that colour. Near the
// drawing's end the taps start earlier, on pixels that count nothing, so that every tap can be read.
TFineBackground::TAxis TFineBackground::Covering(int from, int to) {
    const double ratio = double(from) / to;
    TAxis axis;
    axis.Taps = std::min(int(std::ceil(ratio)) + 1, from);
    axis.First.resize(std::size_t(to));
    axis.Weight.resize(std::size_t(to) * axis.Taps);
    for (int d = 0; d < to; ++d) {
        const double start = d * ratio;
        const double end = (d + 1) * ratio;
        const int first = std::min(int(std::floor(start)), from - axis.Taps);
        const auto taps = axis.Weight.begin() + std::ptrdiff_t(d) * axis.Taps;
        axis.First[std::size_t(d)] = first;
        for (int tap = 0; tap < axis.Taps; ++tap) {
            const int pixel = first + tap;
            const double covered = std::min(end, pixel + 1.0) - std::max(start, double(pixel));
            taps[tap] = covered > 0 ? quint32(std::lround(256 * covered / ratio)) : 0;
        }
        const quint32 total = std::accumulate(taps, taps + axis.Taps, quint32(0));
        *std::max_element(taps, taps + axis.Taps) += 256 - total;
    }
    return axis;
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

// Across first, each of the drawing's rows once, then down.
void TFineBackground::Average(const QRect& area, QImage& into) {
    std::fill(acrossRowOf.begin(), acrossRowOf.end(), -1);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int tap = 0; tap < down.Taps; ++tap)
            rowsDown[std::size_t(tap)] = Across(down.First[std::size_t(y)] + tap, area);
        Blend(down.Taps, BlendDown<2>, BlendDown<3>, BlendDown<0>,
              static_cast<const QRgb* const*>(rowsDown.data()),
              static_cast<const quint32*>(down.Weight.data() + std::size_t(y) * down.Taps), down.Taps,
              area.width(), reinterpret_cast<QRgb*>(into.scanLine(y - area.top())));
    }
}

// The drawing's row `row` averaged across into the columns of `area`, kept while the rows below use it.
const QRgb* TFineBackground::Across(int row, const QRect& area) {
    const std::size_t slot = std::size_t(row % down.Taps);
    QRgb* averaged = acrossRows.data() + slot * size.width();
    if (acrossRowOf[slot] == row)
        return averaged;
    acrossRowOf[slot] = row;
    const std::size_t left = std::size_t(area.left());
    Blend(across.Taps, BlendAcross<2>, BlendAcross<3>, BlendAcross<0>, drawing.Row(row),
          static_cast<const int*>(across.First.data() + left),
          static_cast<const quint32*>(across.Weight.data() + left * across.Taps), across.Taps, area.width(),
          averaged);
    return averaged;
}
