/*
 * Checks the picture resources pixel by pixel against fixed sizes, positions and colours. Most
 * tests decode a picture with Raw and hand FirstMismatch a rectangle and a function giving the
 * expected colour at each point; an empty result means that every pixel agreed. The size test
 * instead asks the image reader and LoadPicture. No window is created and the tests share no
 * state, so they can run in any order.
 */
#include "PictureCheck.h"
#include "Play.h"

#include <QImageReader>
#include <QTest>

// The built-in pictures against the layout the game relies on: their sizes and colour formats, the
// two grid wells the grids are painted into, and the button pictures that must blend into the
// background beneath them.
class TPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void SizeAndFormat_data();
    void SizeAndFormat();
    void ResultPictureHasFiveBitsAChannel();
    void GridWellsAreExactlyNavy_data();
    void GridWellsAreExactlyNavy();
    void ButtonPicturesAreCutFromTheBackground_data();
    void ButtonPicturesAreCutFromTheBackground();
    void TransparentColourOnlyInTheBottomLeftPixel_data();
    void TransparentColourOnlyInTheBottomLeftPixel();
};

namespace {

// Decodes the resource directly, without going through LoadPicture. An unreadable name gives a
// null image with an empty rectangle, not an error.
QImage Raw(const QString& name) {
    return QImage(QStringLiteral(":/pictures/") + name);
}

// Widens a 5-bit level to 8 bits by repeating its top three bits at the bottom, so the range keeps
// both ends: 0 stays 0, 16 becomes 128 | 4 = 132 and 31 becomes 248 | 7 = 255.
int Level555(int step) {
    return step << 3 | step >> 2;
}

} // namespace

void TPicturesTest::SizeAndFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("main background") << "Background.png" << QSize(1024, 768);
    QTest::newRow("FLEET") << "FleetButton.png" << QSize(165, 46);
    QTest::newRow("FIGHT") << "FightButton.png" << QSize(166, 47);
    QTest::newRow("RESTART") << "RestartButton.png" << QSize(166, 47);
    QTest::newRow("EXIT") << "ExitButton.png" << QSize(166, 45);
    QTest::newRow("result window") << "ResultBackground.png" << QSize(274, 138);
}

// 24-bit colour: true colour without an alpha channel or a palette.
void TPicturesTest::SizeAndFormat() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QImageReader reader(QStringLiteral(":/pictures/") + name);
    QCOMPARE(reader.size(), size);
    QCOMPARE(reader.imageFormat(), QImage::Format_RGB32);
    QCOMPARE(LoadPicture(name).size(), size);
}

void TPicturesTest::ResultPictureHasFiveBitsAChannel() {
    const QImage picture = Raw(QStringLiteral("ResultBackground.png"));
    // Each channel is cut to five bits and widened again, which returns the same value only for
    // the 32 levels Level555 can produce: 132 gives 16 and then 132, but 130 also gives 132 and so
    // counts as a mismatch.
    const auto fiveBits = [&picture](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        return qRgb(Level555(qRed(pixel) >> 3), Level555(qGreen(pixel) >> 3), Level555(qBlue(pixel) >> 3));
    };
    QCOMPARE(FirstMismatch(picture, picture.rect(), fiveBits), QString());
}

void TPicturesTest::GridWellsAreExactlyNavy_data() {
    QTest::addColumn<QRect>("well");
    // A QRect built from two points includes both corners, so each well is 493 - 69 + 1 = 425
    // pixels wide and equally high.
    QTest::newRow("left") << QRect(QPoint(69, 74), QPoint(493, 498));
    QTest::newRow("right") << QRect(QPoint(528, 74), QPoint(952, 498));
}

void TPicturesTest::GridWellsAreExactlyNavy() {
    QFETCH(QRect, well);
    QCOMPARE(FirstMismatch(Raw(QStringLiteral("Background.png")), well, [](int, int) { return GridNavy; }),
             QString());
}

void TPicturesTest::ButtonPicturesAreCutFromTheBackground_data() {
    QTest::addColumn<QString>("name");
    // Where the picture's top-left pixel lies in the background; FIGHT's pixel (10, 5) must equal
    // background pixel (454, 714).
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("FIGHT") << "FightButton.png" << QPoint(444, 709);
    QTest::newRow("RESTART") << "RestartButton.png" << QPoint(631, 710);
    QTest::newRow("EXIT") << "ExitButton.png" << QPoint(815, 710);
}

void TPicturesTest::ButtonPicturesAreCutFromTheBackground() {
    QFETCH(QString, name);
    QFETCH(QPoint, corner);
    const QImage picture = Raw(name);
    const QImage background = Raw(QStringLiteral("Background.png"));
    QCOMPARE(FirstMismatch(picture, picture.rect(),
                           [&](int x, int y) { return background.pixel(corner + QPoint(x, y)); }),
             QString());
}

void TPicturesTest::TransparentColourOnlyInTheBottomLeftPixel_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"FleetButton.png", "FightButton.png", "RestartButton.png", "ExitButton.png"})
        QTest::newRow(name) << name;
}

// The button treats the bottom-left pixel's colour as transparent, so the picture shows unchanged
// only where no other pixel has that colour.
void TPicturesTest::TransparentColourOnlyInTheBottomLeftPixel() {
    QFETCH(QString, name);
    const QImage picture = Raw(name);
    const QPoint corner(0, picture.height() - 1);
    const QRgb transparent = picture.pixel(corner);
    QCOMPARE(FirstMismatch(picture, picture.rect(),
                           [&](int x, int y) {
                               const QRgb pixel = picture.pixel(x, y);
                               // Expecting the inverted colour, which can never equal the pixel
                               // itself, forces a mismatch at any other point that has the
                               // transparent colour. All remaining pixels, the corner included,
                               // are compared with themselves and pass.
                               return QPoint(x, y) != corner && pixel == transparent ? ~pixel : pixel;
                           }),
             QString());
}

QTEST_MAIN(TPicturesTest)
#include "tst_pictures.moc"
