#include "SmallPictures.h"

#include "Panel.h"

namespace {

constexpr QSize Size(274, 138);

int Level555(int step) {
    return step << 3 | step >> 2;
}

// Five bits a channel, as the window shows it. An ordered dither between the two nearest levels keeps the
// interior's shading smooth where plain truncation would break it into bands of shifting hue; it runs
// over device pixels, as fine as the picture.
QImage QuantiseTo555(QImage image) {
    static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    ShadePixels(image, QRect(QPoint(0, 0), Size), [](TSpot spot, QRgb& pixel) {
        const double threshold = (Bayer[spot.y % 4][spot.x % 4] + 0.5) / 16;
        const auto dither = [threshold](int value) {
            int step = value >> 3;
            if (Level555(step) > value)
                --step;
            if (step < 31) {
                const double between = double(value - Level555(step)) / (Level555(step + 1) - Level555(step));
                if (between > threshold)
                    ++step;
            }
            return Level555(step);
        };
        pixel = qRgb(dither(qRed(pixel)), dither(qGreen(pixel)), dither(qBlue(pixel)));
    });
    return image.convertToFormat(QImage::Format_RGB555).convertToFormat(QImage::Format_RGB888);
}

} // namespace

QImage DrawResultBackground(int scale) {
    QImage image = NewPicture(Size, scale);
    image.fill(qRgb(4, 24, 49));
    DrawPanel(image, {{1, 3, 272, 131, 6},
                      {32, 122, 90, 134, 3},
                      {11, 16, 261, 119, 3},
                      qRgb(38, 181, 213),
                      qRgb(121, 191, 232),
                      qRgb(8, 29, 56),
                      qRgb(8, 18, 34)});
    return QuantiseTo555(image);
}
