#include "SmallPictures.h"

#include "Panel.h"

namespace {

enum TIconColour : uchar {
    Clear,
    Shadow,
    Outline,
    TitleBar,
    TitleShine,
    Client,
    ClientShade,
    GridLine,
    Cell,
    CellShine,
    Button
};

QList<QRgb> IconPalette() {
    QList<QRgb> palette{qRgba(0, 0, 0, 0),   qRgba(20, 28, 44, 90), qRgb(16, 34, 74),    qRgb(36, 96, 190),
                        qRgb(110, 164, 236), qRgb(238, 244, 251),   qRgb(212, 225, 242), qRgb(150, 180, 222),
                        qRgb(46, 112, 206),  qRgb(120, 176, 240),   qRgb(255, 255, 255)};
    // The file keeps a full 16-colour palette; the entries left over stay black.
    palette.resize(16, qRgb(0, 0, 0));
    return palette;
}

// The window's client area holds a board of 4 x 3 cells of 5 pixels with 1-pixel lines between them.
constexpr QRect Window(QPoint(3, 3), QPoint(27, 27));
constexpr int TitleBottom = 8;
constexpr int ClientLeft = 4;
constexpr int ClientTop = 10;
constexpr int CellPitch = 6;

bool IsCorner(const QRect& box, int x, int y) {
    return (x == box.left() || x == box.right()) && (y == box.top() || y == box.bottom());
}

uchar IconPixel(int x, int y) {
    if (!Window.contains(x, y) || IsCorner(Window, x, y)) {
        const QRect shadow = Window.translated(2, 2);
        return shadow.contains(x, y) && !IsCorner(shadow, x, y) ? Shadow : Clear;
    }
    if (x == Window.left() || x == Window.right() || y == Window.top() || y == Window.bottom() ||
        y == TitleBottom + 1)
        return Outline;
    if (y <= TitleBottom) {
        if (x >= Window.right() - 4 && x <= Window.right() - 2 && y >= 5 && y <= 7)
            return Button;
        return y == Window.top() + 1 ? TitleShine : TitleBar;
    }
    const int column = (x - ClientLeft) / CellPitch;
    const int row = (y - ClientTop) / CellPitch;
    const int inCellX = (x - ClientLeft) % CellPitch;
    const int inCellY = (y - ClientTop) % CellPitch;
    if (inCellX == CellPitch - 1 || inCellY == CellPitch - 1)
        return GridLine;
    if ((row == 0 && (column == 1 || column == 2)) || (row == 2 && column == 3))
        return inCellX == 0 || inCellY == 0 ? CellShine : Cell;
    return y == ClientTop ? ClientShade : Client;
}

int Level555(int step) {
    return step << 3 | step >> 2;
}

// Five bits a channel, as the window shows it. An ordered dither between the two nearest levels keeps the
// interior's shading smooth where plain truncation would break it into bands of shifting hue.
QImage QuantiseTo555(QImage image) {
    static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    ShadePixels(image, image.rect(), [](int x, int y, QRgb& pixel) {
        const double threshold = (Bayer[y % 4][x % 4] + 0.5) / 16;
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

QImage DrawResultBackground() {
    QImage image(274, 138, QImage::Format_RGB32);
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

QImage DrawAppIcon() {
    QImage image(32, 32, QImage::Format_Indexed8);
    image.setColorTable(IconPalette());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, IconPixel(x, y));
    return image;
}
