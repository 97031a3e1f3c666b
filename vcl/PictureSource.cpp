/*
 * Picks which resolution of a picture to use for a given scale. The wanted factor is the scale
 * rounded up and capped; the search then steps down through coarser drawings until one exists, and
 * ends at the designed picture, which is loaded once at construction.
 */
#include "vcl/PictureSource.h"

#include "vcl/Scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Drawings finer than this are not made; a larger scale enlarges the finest one.
constexpr int FinestFactor = 3;

} // namespace

// The design is loaded through the member, since the parameter of the same name has been moved
// from by then.
TPictureSource::TPictureSource(std::function<QImage(int factor)> load,
                               std::function<TPictureRows(int factor)> packed)
    : load(std::move(load))
    , packed(std::move(packed))
    , designed(this->load(1)) {}

TPictureSource::TPictureSource(const QImage& picture)
    : load([](int) { return QImage(); })
    , designed(picture) {}

QImage TPictureSource::FinestFor(qreal scale) const {
    for (int factor = FactorFor(scale); factor > 1; --factor)
        if (QImage drawing = load(factor); !drawing.isNull())
            return drawing;
    return designed;
}

TPictureRows TPictureSource::RowsFor(qreal scale) const {
    for (int factor = FactorFor(scale); factor > 1; --factor) {
        if (packed)
            if (TPictureRows rows = packed(factor); !rows.IsNull())
                return rows;
        if (QImage drawing = load(factor); !drawing.isNull())
            return drawing;
    }
    return designed;
}

int TPictureSource::FactorFor(qreal scale) const {
    // Scale 1.25 gives 2, 0.5 gives 1 and 5 gives 3; the small allowance keeps a 2 with a rounding
    // error above it from asking for 3.
    return std::clamp(int(std::ceil(scale - 1e-9)), 1, FinestFactor);
}

QSize TPictureSource::SizeAt(qreal scale) const {
    return ScaledRect(designed.rect(), scale).size();
}

QImage Resized(const QImage& picture, QSize size) {
    if (picture.size() == size)
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
