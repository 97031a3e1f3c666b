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
// leaves over goes to the pixel that counts most, so that one colour stays that colour.
TFineBackground::TAxis TFineBackground::Covering(int from, int to) {
    const double ratio = double(from) / to;
    TAxis axis;
    axis.Taps = int(std::ceil(ratio)) + 1;
    axis.Index.resize(std::size_t(to) * axis.Taps);
    axis.Weight.resize(axis.Index.size());
    for (int d = 0; d < to; ++d) {
        const double start = d * ratio;
        const double end = (d + 1) * ratio;
        const int first = int(std::floor(start));
        const auto taps = axis.Weight.begin() + std::ptrdiff_t(d) * axis.Taps;
        for (int tap = 0; tap < axis.Taps; ++tap) {
            const int pixel = first + tap;
            const double covered = std::min(end, pixel + 1.0) - std::max(start, double(pixel));
            axis.Index[std::size_t(d) * axis.Taps + tap] = std::min(pixel, from - 1);
            taps[tap] = pixel < from && covered > 0 ? quint32(std::lround(256 * covered / ratio)) : 0;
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
        const std::size_t rowAt = std::size_t(y) * down.Taps;
        for (int tap = 0; tap < down.Taps; ++tap)
            rowsDown[std::size_t(tap)] =
                down.Weight[rowAt + tap] ? Across(down.Index[rowAt + tap], area) : nullptr;
        QRgb* out = reinterpret_cast<QRgb*>(into.scanLine(y - area.top()));
        for (int x = 0; x < area.width(); ++x) {
            TBlend blend;
            for (int tap = 0; tap < down.Taps; ++tap)
                if (const QRgb* row = rowsDown[std::size_t(tap)])
                    blend.Add(row[x], down.Weight[rowAt + tap]);
            out[x] = blend.Pixel();
        }
    }
}

// The drawing's row `row` averaged across into the columns of `area`, kept while the rows below use it.
const QRgb* TFineBackground::Across(int row, const QRect& area) {
    const std::size_t slot = std::size_t(row % down.Taps);
    QRgb* averaged = acrossRows.data() + slot * size.width();
    if (acrossRowOf[slot] == row)
        return averaged;
    acrossRowOf[slot] = row;
    const QRgb* pixels = drawing.Row(row);
    for (int x = 0; x < area.width(); ++x) {
        const std::size_t columnAt = std::size_t(area.left() + x) * across.Taps;
        TBlend blend;
        for (int tap = 0; tap < across.Taps; ++tap)
            blend.Add(pixels[across.Index[columnAt + tap]], across.Weight[columnAt + tap]);
        averaged[x] = blend.Pixel();
    }
    return averaged;
}
