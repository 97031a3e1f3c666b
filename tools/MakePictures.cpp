// Draws every picture the game has built in and writes them as PNG files into one folder.

#include "AppIcon.h"
#include "Background.h"
#include "Drawing.h"
#include "SmallPictures.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QSet>

#include <algorithm>
#include <cstdio>

namespace {

// Where the button pictures lie on the background; FLEET's is drawn apart with its word moved.
constexpr QRect FightArea(444, 709, 166, 47);
constexpr QRect RestartArea(631, 710, 166, 47);
constexpr QRect ExitArea(815, 710, 166, 45);
constexpr QRect FleetArea(260, 709, 165, 46);
constexpr QPoint FleetWordOffset(-3, -2);

// The sizes at which desktops show application icons; each is drawn at its own size.
constexpr int AppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int ScalableIconSize = 256;

// A picture button shows the colour of its picture's bottom-left pixel as transparent, so that pixel
// gets a colour, close to its own, that no other pixel of the picture has.
void MakeCornerUnique(QImage& image, const QRect& area) {
    const QPoint corner = area.bottomLeft();
    QSet<QRgb> taken;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QPoint(x, y) != corner)
                taken.insert(image.pixel(x, y));
    const QRgb colour = image.pixel(corner);
    if (!taken.contains(colour))
        return;
    for (int step = 1; step < 256; ++step) {
        for (const int delta : {step, -step}) {
            const int blue = std::clamp(qBlue(colour) + delta, 0, 255);
            const int green = std::clamp(qGreen(colour) + delta, 0, 255);
            for (const QRgb candidate :
                 {qRgb(qRed(colour), qGreen(colour), blue), qRgb(qRed(colour), green, qBlue(colour))}) {
                if (!taken.contains(candidate)) {
                    image.setPixel(corner, candidate);
                    return;
                }
            }
        }
    }
}

bool Save(QImage image, const QDir& folder, const QString& name) {
    // A fixed resolution keeps the files the same whatever screen the tool runs on.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    const QString path = folder.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

QImage TrueColour(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB888);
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

    QImage background = DrawBackground();
    for (const QRect& area : {FightArea, RestartArea, ExitArea})
        MakeCornerUnique(background, area);
    QImage fleet = DrawFleetPlate(FleetArea, FleetWordOffset);
    MakeCornerUnique(fleet, fleet.rect());

    const bool saved =
        Save(TrueColour(background), folder, QStringLiteral("Background.png")) &&
        Save(TrueColour(fleet), folder, QStringLiteral("FleetButton.png")) &&
        Save(TrueColour(background.copy(FightArea)), folder, QStringLiteral("FightButton.png")) &&
        Save(TrueColour(background.copy(RestartArea)), folder, QStringLiteral("RestartButton.png")) &&
        Save(TrueColour(background.copy(ExitArea)), folder, QStringLiteral("ExitButton.png")) &&
        Save(DrawResultBackground(), folder, QStringLiteral("ResultBackground.png")) &&
        Save(DrawWindowIcon(), folder, QStringLiteral("AppIcon.png")) && SaveAppIcons(folder);
    return saved ? 0 : 1;
}
