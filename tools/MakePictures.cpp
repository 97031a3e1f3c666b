// Draws every picture the game has built in and writes them into one folder: PNG files, and the
// finer backgrounds as bare pixels that tools/pack_fine_pictures.sh then packs.

#include "AppIcon.h"
#include "Background.h"
#include "Drawing.h"
#include "SmallPictures.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Where the button pictures lie on the background; FLEET's is drawn apart with its word moved.
constexpr QRect FightArea(444, 709, 166, 47);
constexpr QRect RestartArea(631, 710, 166, 47);
constexpr QRect ExitArea(815, 710, 166, 45);
constexpr QRect FleetArea(260, 709, 165, 46);
constexpr QPoint FleetWordOffset(-3, -2);

// The game's pictures are drawn for screens with one, two and three device pixels to a design pixel,
// from the same shapes. Qt takes the finer files' scale from the "@2x" or "@3x" in their names.
constexpr int PictureScales[] = {1, 2, 3};

// The sizes at which desktops show application icons; each is drawn at its own size.
constexpr int AppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int ScalableIconSize = 256;

QRgb UnusedColourNear(QRgb colour, const QSet<QRgb>& taken) {
    if (!taken.contains(colour))
        return colour;
    for (int step = 1; step < 256; ++step) {
        for (const int delta : {step, -step}) {
            const int blue = std::clamp(qBlue(colour) + delta, 0, 255);
            const int green = std::clamp(qGreen(colour) + delta, 0, 255);
            for (const QRgb candidate :
                 {qRgb(qRed(colour), qGreen(colour), blue), qRgb(qRed(colour), green, qBlue(colour))}) {
                if (!taken.contains(candidate))
                    return candidate;
            }
        }
    }
    return colour;
}

// A picture button shows the colour of its picture's bottom-left design pixel as transparent, so that
// pixel's device pixels get one colour, close to their own, that no other pixel of the picture has.
void MakeCornerUnique(QImage& image, const QRect& area) {
    const int scale = Scale(image);
    const QRect device = DeviceRect(area, scale);
    const QRect corner(device.left(), device.bottom() - scale + 1, scale, scale);
    QSet<QRgb> taken;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (!corner.contains(x, y))
                taken.insert(image.pixel(x, y));
    const QRgb colour = UnusedColourNear(image.pixel(corner.bottomLeft()), taken);
    for (int y = corner.top(); y <= corner.bottom(); ++y)
        for (int x = corner.left(); x <= corner.right(); ++x)
            image.setPixel(x, y, colour);
}

// "Background.png" at 1x, "Background@2x.png" at 2x.
QString FileName(const char* name, int scale) {
    return scale == 1 ? QStringLiteral("%1.png").arg(QLatin1String(name))
                      : QStringLiteral("%1@%2x.png").arg(QLatin1String(name)).arg(scale);
}

bool Save(QImage image, const QDir& folder, const QString& name) {
    // A fixed resolution keeps the files the same whatever screen the tool runs on; a finer picture
    // covers the same inches.
    image.setDotsPerMeterX(3780 * Scale(image));
    image.setDotsPerMeterY(3780 * Scale(image));
    const QString path = folder.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

// Rows a band of a background holds: the game unpacks one band at a time, so a small one
// keeps a repaint of a few cells cheap.
constexpr int BandRows = 16;

// The backgrounds, the largest pictures by far, are written as their bare pixels for
// pack_fine_pictures.sh to pack with zstd, which the game unpacks about as fast as it copies. Each
// band of BandRows rows is a file of its own, "Background@2x.000.rgb32" and on, so that the game
// never needs a whole one unpacked: the width and the band's rows, then every pixel as 0xffRRGGBB,
// each a little-endian 32-bit number.
bool SaveRaw(const QImage& image, const QDir& folder, const QString& name) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int top = 0, band = 0; top < pixels.height(); top += BandRows, ++band) {
        const int rows = std::min(BandRows, pixels.height() - top);
        QByteArray raw;
        raw.reserve(8 + 4 * qsizetype(pixels.width()) * rows);
        const auto append = [&raw](quint32 value) {
            const quint32 little = qToLittleEndian(value);
            raw.append(reinterpret_cast<const char*>(&little), sizeof little);
        };
        append(quint32(pixels.width()));
        append(quint32(rows));
        for (int y = top; y < top + rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x)
                append(line[x]);
        }
        QFile file(
            folder.filePath(QStringLiteral("%1.%2.rgb32").arg(name).arg(band, 3, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(raw) != raw.size() || !file.flush()) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n",
                         qPrintable(QDir::toNativeSeparators(file.fileName())));
            return false;
        }
    }
    return true;
}

QImage TrueColour(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB888);
}

bool SaveGamePictures(const QDir& folder, int scale) {
    QImage background = DrawBackground(scale);
    for (const QRect& area : {FightArea, RestartArea, ExitArea})
        MakeCornerUnique(background, area);
    QImage fleet = DrawFleetPlate(FleetArea, FleetWordOffset, scale);
    MakeCornerUnique(fleet, QRect(QPoint(0, 0), FleetArea.size()));

    // The game reads every background packed, the designed one too, which unpacks many times faster
    // than its PNG is read; the PNG stays for the bare window that the benchmarks start beside it.
    const bool backgroundSaved =
        SaveRaw(background, folder, QStringLiteral("Background@%1x").arg(scale)) &&
        (scale != 1 || Save(TrueColour(background), folder, FileName("Background", 1)));
    return backgroundSaved && Save(TrueColour(fleet), folder, FileName("FleetButton", scale)) &&
           Save(TrueColour(Cut(background, FightArea)), folder, FileName("FightButton", scale)) &&
           Save(TrueColour(Cut(background, RestartArea)), folder, FileName("RestartButton", scale)) &&
           Save(TrueColour(Cut(background, ExitArea)), folder, FileName("ExitButton", scale)) &&
           Save(DrawResultBackground(scale), folder, FileName("ResultBackground", scale));
}

bool SaveAppIcons(const QDir& folder) {
    if (!folder.mkpath(QStringLiteral("icons")))
        return false;
    const QDir icons(folder.filePath(QStringLiteral("icons")));
    for (const int size : AppIconSizes)
        if (!Save(DrawAppIcon(size), icons, QStringLiteral("AppIcon-%1.png").arg(size)))
            return false;
    QFile svg(icons.filePath(QStringLiteral("AppIcon.svg")));
    if (svg.open(QIODevice::WriteOnly) && svg.write(AppIconSvg(ScalableIconSize)) >= 0 && svg.flush())
        return true;
    std::fprintf(stderr, "make_pictures: cannot write %s\n",
                 qPrintable(QDir::toNativeSeparators(svg.fileName())));
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: make_pictures <assets-dir>\n");
        return 2;
    }
    // Another face would change every picture with lettering.
    const QString family = QFontInfo(LetteringFont(20)).family();
    if (family != QStringLiteral("Liberation Sans")) {
        std::fprintf(stderr, "make_pictures: the font Liberation Sans is missing (found %s)\n",
                     qPrintable(family));
        return 1;
    }
    const QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", qPrintable(arguments.at(1)));
        return 1;
    }

    const bool saved = std::all_of(std::begin(PictureScales), std::end(PictureScales),
                                   [&folder](int scale) { return SaveGamePictures(folder, scale); }) &&
                       Save(DrawWindowIcon(), folder, QStringLiteral("AppIcon.png")) && SaveAppIcons(folder);
    return saved ? 0 : 1;
}
