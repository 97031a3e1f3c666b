#include "PictureCheck.h"
#include "VclTestMain.h"
#include "vcl/FineBackground.h"
#include "vcl/PictureRows.h"

#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>

#include <vector>

namespace {

// A picture whose every pixel differs from its neighbours.
QImage Noisy(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y * 13) % 256));
    return picture;
}

// `picture` as the game's resources keep a finer background: bands of `rows` rows, each its width
// and its rows, then its pixels, little-endian; here not compressed.
std::vector<QByteArray> Banded(const QImage& picture, int rows) {
    std::vector<QByteArray> bands;
    for (int top = 0; top < picture.height(); top += rows) {
        const int height = std::min(rows, picture.height() - top);
        QByteArray band(8 + 4 * picture.width() * height, Qt::Uninitialized);
        uchar* at = reinterpret_cast<uchar*>(band.data());
        qToLittleEndian<quint32>(quint32(picture.width()), at);
        qToLittleEndian<quint32>(quint32(height), at + 4);
        for (int y = 0; y < height; ++y)
            qToLittleEndian<quint32>(picture.constScanLine(top + y), picture.width(),
                                     at + 8 + 4 * picture.width() * y);
        bands.push_back(band);
    }
    return bands;
}

TPictureRows Packed(const std::vector<QByteArray>& bands) {
    std::vector<TPackedBand> packed;
    for (const QByteArray& band : bands)
        packed.push_back({reinterpret_cast<const uchar*>(band.constData()), band.size(), false});
    return TPictureRows(std::move(packed));
}

// How much of the drawing's span [pixel, pixel + 1) lies within [start, end).
double Overlap(int pixel, double start, double end) {
    return std::max(0.0, std::min(end, pixel + 1.0) - std::max(start, double(pixel)));
}

// Each device pixel as the exact average of the drawing's pixels it covers, in floating point.
QImage ExactAverage(const QImage& drawing, QSize size) {
    const double across = double(drawing.width()) / size.width();
    const double down = double(drawing.height()) / size.height();
    QImage shown(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            double sums[3] = {};
            for (int row = int(y * down); row < std::min(drawing.height(), int((y + 1) * down) + 1); ++row)
                for (int column = int(x * across);
                     column < std::min(drawing.width(), int((x + 1) * across) + 1); ++column) {
                    const double share = Overlap(row, y * down, (y + 1) * down) / down *
                                         Overlap(column, x * across, (x + 1) * across) / across;
                    const QRgb pixel = drawing.pixel(column, row);
                    sums[0] += share * qRed(pixel);
                    sums[1] += share * qGreen(pixel);
                    sums[2] += share * qBlue(pixel);
                }
            shown.setPixel(
                x, y, qRgb(int(std::lround(sums[0])), int(std::lround(sums[1])), int(std::lround(sums[2]))));
        }
    return shown;
}

QImage Put(TFineBackground& background, const QRect& area) {
    QImage piece(area.size(), QImage::Format_RGB32);
    background.Put(area, piece);
    return piece;
}

} // namespace

// A finer background is read from bands of rows, unpacked one at a time, and shown at any size made
// a piece at a time.
class TFineBackgroundTest : public QObject {
    Q_OBJECT

private slots:
    void BandsGiveEveryRowInAnyOrder();
    void DamagedBandsGiveNoPicture_data();
    void DamagedBandsGiveNoPicture();
    void DevicePixelsAverageWhatTheyCover_data();
    void DevicePixelsAverageWhatTheyCover();
    void NoisyDrawingAveragedWithinALevel_data();
    void NoisyDrawingAveragedWithinALevel();
    void PiecesPutTogetherGiveTheWhole_data();
    void PiecesPutTogetherGiveTheWhole();
};

void TFineBackgroundTest::BandsGiveEveryRowInAnyOrder() {
    const QImage picture = Noisy({23, 37});
    const std::vector<QByteArray> bands = Banded(picture, 16);
    TPictureRows rows = Packed(bands);
    QCOMPARE(rows.Size(), picture.size());
    for (const int y : {36, 0, 17, 15, 16, 32, 1, 31})
        QVERIFY2(std::equal(rows.Row(y), rows.Row(y) + picture.width(),
                            reinterpret_cast<const QRgb*>(picture.constScanLine(y))),
                 QByteArray::number(y));
    QCOMPARE(rows.Image(), picture);
}

void TFineBackgroundTest::DamagedBandsGiveNoPicture_data() {
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("cut");
    QTest::newRow("a middle band a pixel short") << 1 << 4;
    QTest::newRow("the last band's pixels cut in half a pixel") << 2 << 2;
    QTest::newRow("the first band without its header") << 0 << 8 + 4 * 23 * 16;
}

void TFineBackgroundTest::DamagedBandsGiveNoPicture() {
    QFETCH(int, band);
    QFETCH(int, cut);
    std::vector<QByteArray> bands = Banded(Noisy({23, 37}), 16);
    bands[std::size_t(band)].chop(cut);
    QTest::ignoreMessage(QtWarningMsg, "a packed picture is damaged");
    QVERIFY(Packed(bands).IsNull());
}

void TFineBackgroundTest::DevicePixelsAverageWhatTheyCover_data() {
    QTest::addColumn<QImage>("drawing");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("expected");
    QImage checks(QSize(8, 6), QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            checks.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QImage grey(QSize(4, 3), QImage::Format_RGB32);
    grey.fill(qRgb(128, 128, 128));
    QTest::newRow("two by two checks halved: grey") << checks << QSize(4, 3) << grey;
    const QImage noisy = Noisy({40, 30});
    QTest::newRow("its own size: copied") << noisy << QSize(40, 30) << noisy;
    for (const QSize size : {QSize(25, 19), QSize(30, 22), QSize(61, 45), QSize(13, 11)}) {
        QImage plain(QSize(40, 30), QImage::Format_RGB32);
        plain.fill(qRgb(5, 29, 57));
        QImage shown(size, QImage::Format_RGB32);
        shown.fill(qRgb(5, 29, 57));
        QTest::newRow(QByteArray("one colour shown at ") + QByteArray::number(size.width()) +
                      " wide: unchanged")
            << plain << size << shown;
    }
}

void TFineBackgroundTest::DevicePixelsAverageWhatTheyCover() {
    QFETCH(QImage, drawing);
    QFETCH(QSize, size);
    QFETCH(QImage, expected);
    TFineBackground background(drawing, size);
    QCOMPARE(Put(background, background.Rect()), expected);
}

void TFineBackgroundTest::NoisyDrawingAveragedWithinALevel_data() {
    QTest::addColumn<QSize>("size");
    // The drawing 2x: shown at 125 %, 150 % and 175 %, where a device pixel covers three, two or
    // two of the drawing's pixels; 3x: at 350 %; and an odd size that is neither.
    QTest::newRow("125 % from 2x") << QSize(50, 40);
    QTest::newRow("150 % from 2x") << QSize(60, 48);
    QTest::newRow("175 % from 2x") << QSize(70, 56);
    QTest::newRow("350 % from 3x") << QSize(93, 75);
    QTest::newRow("29 x 61") << QSize(29, 61);
}

// Rounding to 256ths may shift a channel by one level, no more.
void TFineBackgroundTest::NoisyDrawingAveragedWithinALevel() {
    QFETCH(QSize, size);
    const QImage drawing = Noisy({80, 64});
    TFineBackground background(drawing, size);
    QVERIFY(!background.IsNull());
    QCOMPARE_LE(LargestChannelDifference(Put(background, background.Rect()), ExactAverage(drawing, size)), 1);
}

void TFineBackgroundTest::PiecesPutTogetherGiveTheWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("made smaller, as at 125 % from the 2x drawing") << QSize(50, 37);
    QTest::newRow("made larger, as past 300 %") << QSize(107, 83);
}

// Each strip of the screen is made on its own, from bands unpacked as it needs them; it must match
// the same place of the whole, so that no seam shows where two strips meet.
void TFineBackgroundTest::PiecesPutTogetherGiveTheWhole() {
    QFETCH(QSize, size);
    const std::vector<QByteArray> bands = Banded(Noisy({80, 60}), 16);
    TFineBackground background(Packed(bands), size);
    const QImage whole = Put(background, background.Rect());
    for (const QRect& piece : {QRect(0, 0, size.width(), 7), QRect(3, 9, 20, 13),
                               QRect(10, size.height() - 5, 11, 5), QRect(0, 1, size.width(), 1)})
        QVERIFY2(Put(background, piece) == whole.copy(piece), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                             .arg(piece.x())
                                                                             .arg(piece.y())
                                                                             .arg(piece.width())
                                                                             .arg(piece.height())));
}

TIDEWAR_VCL_TEST_MAIN(TFineBackgroundTest)
#include "tst_finebackground.moc"
