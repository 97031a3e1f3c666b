#include "PictureCheck.h"
#include "Play.h"
#include "TestMain.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// The built-in pictures against the layout the game relies on: their sizes and colour formats, the
// two grid wells the grids are painted into, and the button pictures that must blend into the
// background beneath them. Each picture comes at 1x and two and three times finer, for screens with
// more device pixels; design pixel (x, y) of a picture at scale k is its k x k device pixels from
// (k * x, k * y).
class TPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void SizeAndFormat_data();
    void SizeAndFormat();
    void ResultPictureHasFiveBitsAChannel_data();
    void ResultPictureHasFiveBitsAChannel();
    void GridWellsAreExactlyNavy_data();
    void GridWellsAreExactlyNavy();
    void ButtonPicturesAreCutFromTheBackground_data();
    void ButtonPicturesAreCutFromTheBackground();
    void TransparentColourOnlyInTheBottomLeftPixel_data();
    void TransparentColourOnlyInTheBottomLeftPixel();
    void FinerPicturesShowTheSameDesign_data();
    void FinerPicturesShowTheSameDesign();
    void FinestDrawingForAScale_data();
    void FinestDrawingForAScale();
};

namespace {

struct TPicture {
    const char* row;
    const char* name;
    QSize size;
};
const TPicture Pictures[] = {
    {"main background", "Background", {1024, 768}},
    {"FLEET", "FleetButton", {165, 46}},
    {"FIGHT", "FightButton", {166, 47}},
    {"RESTART", "RestartButton", {166, 47}},
    {"EXIT", "ExitButton", {166, 45}},
    {"result window", "ResultBackground", {274, 138}},
};

constexpr int Scales[] = {1, 2, 3};

// "FleetButton.png", "FleetButton@2x.png": the names by which Qt knows a picture's scale.
QString FileName(const QString& name, int scale) {
    return scale == 1 ? name + QStringLiteral(".png") : QStringLiteral("%1@%2x.png").arg(name).arg(scale);
}

QByteArray RowName(const char* row, int scale) {
    return scale == 1 ? QByteArray(row) : QByteArray(row) + " @" + QByteArray::number(scale) + 'x';
}

// A picture as the game loads it, at 1x or drawn `scale` times finer.
QImage Loaded(const QString& name, int scale) {
    return BuiltInPicture(name).FinestFor(scale);
}

QRect Scaled(const QRect& designRect, int scale) {
    return QRect(designRect.topLeft() * scale, designRect.size() * scale);
}

int Level555(int step) {
    return step << 3 | step >> 2;
}

// The mean of the device pixels that make up one design pixel.
QRgb DesignPixel(const QImage& picture, int scale, int x, int y) {
    int red = 0;
    int green = 0;
    int blue = 0;
    for (int j = 0; j < scale; ++j)
        for (int i = 0; i < scale; ++i) {
            const QRgb pixel = picture.pixel(x * scale + i, y * scale + j);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
        }
    const int count = scale * scale;
    return qRgb(red / count, green / count, blue / count);
}

int ChannelDistance(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

void TPicturesTest::SizeAndFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale");
    for (const TPicture& picture : Pictures)
        for (const int scale : Scales)
            QTest::newRow(RowName(picture.row, scale))
                << QString::fromLatin1(picture.name) << picture.size * scale << scale;
}

// 24-bit colour: true colour without an alpha channel or a palette. A picture in a PNG file of its
// own is one already; the backgrounds are packed as bare pixels.
void TPicturesTest::SizeAndFormat() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    const QImage loaded = Loaded(name, scale);
    QCOMPARE(loaded.size(), size);
    QCOMPARE(loaded.format(), QImage::Format_RGB32);
    const QString file = QStringLiteral(":/pictures/") + FileName(name, scale);
    if (QFile::exists(file))
        QCOMPARE(QImageReader(file).imageFormat(), QImage::Format_RGB32);
    else
        QVERIFY2(name == QStringLiteral("Background"), "only the backgrounds are packed");
}

void TPicturesTest::ResultPictureHasFiveBitsAChannel_data() {
    QTest::addColumn<int>("scale");
    for (const int scale : Scales)
        QTest::newRow(RowName("result window", scale)) << scale;
}

void TPicturesTest::ResultPictureHasFiveBitsAChannel() {
    QFETCH(int, scale);
    const QImage picture = Loaded(QStringLiteral("ResultBackground"), scale);
    const auto fiveBits = [&picture](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        return qRgb(Level555(qRed(pixel) >> 3), Level555(qGreen(pixel) >> 3), Level555(qBlue(pixel) >> 3));
    };
    QCOMPARE(FirstMismatch(picture, picture.rect(), fiveBits), QString());
}

void TPicturesTest::GridWellsAreExactlyNavy_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QRect>("well");
    for (const int scale : Scales) {
        QTest::newRow(RowName("left", scale))
            << scale << Scaled(QRect(QPoint(69, 74), QPoint(493, 498)), scale);
        QTest::newRow(RowName("right", scale))
            << scale << Scaled(QRect(QPoint(528, 74), QPoint(952, 498)), scale);
    }
}

void TPicturesTest::GridWellsAreExactlyNavy() {
    QFETCH(int, scale);
    QFETCH(QRect, well);
    QCOMPARE(
        FirstMismatch(Loaded(QStringLiteral("Background"), scale), well, [](int, int) { return GridNavy; }),
        QString());
}

void TPicturesTest::ButtonPicturesAreCutFromTheBackground_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("corner");
    for (const int scale : Scales) {
        QTest::newRow(RowName("FIGHT", scale)) << "FightButton" << scale << QPoint(444, 709) * scale;
        QTest::newRow(RowName("RESTART", scale)) << "RestartButton" << scale << QPoint(631, 710) * scale;
        QTest::newRow(RowName("EXIT", scale)) << "ExitButton" << scale << QPoint(815, 710) * scale;
    }
}

void TPicturesTest::ButtonPicturesAreCutFromTheBackground() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    QFETCH(QPoint, corner);
    const QImage picture = Loaded(name, scale);
    const QImage whole = Loaded(QStringLiteral("Background"), scale);
    QCOMPARE(FirstMismatch(picture, picture.rect(),
                           [&](int x, int y) { return whole.pixel(corner + QPoint(x, y)); }),
             QString());
}

void TPicturesTest::TransparentColourOnlyInTheBottomLeftPixel_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    for (const char* name : {"FleetButton", "FightButton", "RestartButton", "ExitButton"})
        for (const int scale : Scales)
            QTest::newRow(qPrintable(FileName(QLatin1String(name), scale)))
                << QString::fromLatin1(name) << scale;
}

// The button treats the colour of the bottom-left design pixel, all of whose device pixels have it, as
// transparent, so the picture shows unchanged only where no other pixel has that colour.
void TPicturesTest::TransparentColourOnlyInTheBottomLeftPixel() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage picture = Loaded(name, scale);
    const QRect corner(0, picture.height() - scale, scale, scale);
    const QRgb transparent = picture.pixel(corner.bottomLeft());
    QCOMPARE(FirstMismatch(picture, picture.rect(),
                           [&](int x, int y) {
                               const QRgb pixel = picture.pixel(x, y);
                               if (corner.contains(x, y))
                                   return transparent;
                               return pixel == transparent ? ~pixel : pixel;
                           }),
             QString());
}

void TPicturesTest::FinerPicturesShowTheSameDesign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    for (const TPicture& picture : Pictures)
        for (const int scale : {2, 3})
            QTest::newRow(RowName(picture.row, scale)) << QString::fromLatin1(picture.name) << scale;
}

// Drawn from the same shapes, a finer picture differs from the 1x one only where its finer pixels follow
// an edge more closely; a shape or a word a design pixel out of place would differ by far more.
void TPicturesTest::FinerPicturesShowTheSameDesign() {
    QFETCH(QString, name);
    QFETCH(int, scale);
    const QImage design = Loaded(name, 1);
    const QImage finer = Loaded(name, scale);
    QString farApart;
    for (int y = 0; y < design.height() && farApart.isEmpty(); ++y)
        for (int x = 0; x < design.width() && farApart.isEmpty(); ++x) {
            const QRgb mean = DesignPixel(finer, scale, x, y);
            if (ChannelDistance(mean, design.pixel(x, y)) >= 128)
                farApart = QStringLiteral("design pixel (%1,%2) is %3 on average, %4 at 1x")
                               .arg(x)
                               .arg(y)
                               .arg(QColor(mean).name(), QColor(design.pixel(x, y)).name());
        }
    QCOMPARE(farApart, QString());
}

void TPicturesTest::FinestDrawingForAScale_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<int>("drawnUpTo");
    QTest::addColumn<int>("taken");
    QTest::newRow("100 %") << 1.0 << 3 << 1;
    QTest::newRow("shown smaller") << 0.8 << 3 << 1;
    QTest::newRow("125 %: the next finer, made smaller") << 1.25 << 3 << 2;
    QTest::newRow("200 %") << 2.0 << 3 << 2;
    QTest::newRow("250 %") << 2.5 << 3 << 3;
    QTest::newRow("300 %") << 3.0 << 3 << 3;
    QTest::newRow("400 %: the finest there is, made larger") << 4.0 << 3 << 3;
    QTest::newRow("250 % without a 3x drawing") << 2.5 << 2 << 2;
    QTest::newRow("125 % without a finer drawing") << 1.25 << 1 << 1;
}

// The coarsest drawing at least as fine as the scale, so that it is only ever made smaller.
void TPicturesTest::FinestDrawingForAScale() {
    QFETCH(qreal, scale);
    QFETCH(int, drawnUpTo);
    QFETCH(int, taken);
    const TPictureSource source([drawnUpTo](int factor) {
        return factor <= drawnUpTo ? QImage(10 * factor, 10 * factor, QImage::Format_RGB32) : QImage();
    });
    QCOMPARE(source.FinestFor(scale).width(), 10 * taken);
}

TIDEWAR_TEST_MAIN(TPicturesTest)
#include "tst_pictures.moc"
