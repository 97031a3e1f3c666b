#pragma once

#include "vcl/PictureRows.h"

#include <QImage>

#include <functional>

// A picture the program has at several resolutions: load(1) gives it as designed, load(k) drawn with
// k times as many pixels each way, or a null image where there is none that fine. Where `packed`
// gives a drawing at k, it is read from there a band of rows at a time instead.
class TPictureSource {
public:
    explicit TPictureSource(std::function<QImage(int factor)> load,
                            std::function<TPictureRows(int factor)> packed = {});
    // A picture that has no finer drawing than its own.
    TPictureSource(const QImage& picture);

    const QImage& Designed() const { return designed; }
    // The coarsest drawing at least `scale` times as fine as the design, or the finest there is.
    QImage FinestFor(qreal scale) const;
    // The same, read a row at a time, packed where it can be.
    TPictureRows RowsFor(qreal scale) const;
    // The size the picture takes at `scale` device pixels per picture pixel.
    QSize SizeAt(qreal scale) const;

private:
    int FactorFor(qreal scale) const;

    std::function<QImage(int factor)> load;
    std::function<TPictureRows(int factor)> packed;
    QImage designed;
};

// `picture` at `size`, smoothly scaled where it is not that size already.
QImage Resized(const QImage& picture, QSize size);
