#pragma once

#include "vcl/PictureRows.h"

#include <QImage>
#include <QRect>

#include <vector>

// Two neighbouring pixels' channels, or their weights, in 16-bit lanes.
using TPairLanes = quint16 __attribute__((vector_size(16)));

// A background as a screen shows it, `size` device pixels, made a piece at a time from the finest
// drawing there is of it: copied where the drawing has that size, otherwise each device pixel the
// average of the drawing's pixels it covers. Only the piece asked for is ever unpacked.
class TFineBackground {
public:
    TFineBackground() = default;
    TFineBackground(TPictureRows drawing, QSize size);

    bool IsNull() const { return size.isEmpty(); }
    QRect Rect() const { return QRect(QPoint(0, 0), size); }
    // Writes the device pixels of `area` into `into` from its top-left corner on.
    void Put(const QRect& area, QImage& into);

private:
    // For each device pixel along one side, the first of the `Taps` neighbouring drawing's pixels it
    // reads, all inside the drawing, and how much each counts, in 256ths that add up to 256.
    struct TAxis {
        int Taps = 0;
        std::vector<int> First;
        std::vector<quint16> Weight;
    };
    static int MostCovered(int from, int to);
    static TAxis Covering(int from, int to, int tapsMultipleOf);
    static std::vector<TPairLanes> Paired(const TAxis& axis);
    void Average(const QRect& area, QImage& into);
    const QRgb* Kept(int row, int from, int to);

    TPictureRows drawing;
    QSize size;
    TAxis across;
    TAxis down;
    // Across, the taps come in pairs, each pair's weights spread over the lanes of its two pixels.
    std::vector<TPairLanes> acrossPairs;
    // The drawing's last rows, one slot each, and which row each holds.
    std::vector<QRgb> keptRows;
    std::vector<int> keptRowOf;
    // The rows a device row averages down, and what they give, as wide as the drawing.
    std::vector<const QRgb*> rowsDown;
    std::vector<QRgb> downRow;
};
