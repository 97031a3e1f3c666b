#include "PictureCheck.h"
#include "VclTestMain.h"
#include "vcl/Canvas.h"
#include "vcl/FinePicture.h"

#include <QPainter>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {

constexpr QSize PictureSize(96, 24);
constexpr TColor Background = qRgb(201, 99, 42);
constexpr TColor PenColour = qRgb(10, 200, 30);
constexpr TColor BrushColour = qRgb(90, 40, 160);

using TDrawingSteps = std::function<void(TCanvas&)>;

// Rings a picture pixel apart in every position a ring's corner can take against the device pixels.
void RingsAtEveryOffset(TCanvas& canvas) {
    canvas.Brush.Style = bsClear;
    for (int i = 0; i < 8; ++i)
        canvas.Ellipse(1 + 11 * i + i % 4, 2 + i / 4, 4 + 11 * i + i % 4, 5 + i / 4);
}

// A ring, a box beside it that its smooth edge may reach, then the ring again: the repeat is no
// longer on top of what it reaches.
void RingAgainOverItsNeighbour(TCanvas& canvas) {
    for (int left = 1; left <= 4; ++left) {
        const int x = 20 * (left - 1) + left;
        canvas.Brush.Style = bsClear;
        canvas.Ellipse(x, 4, x + 3, 7);
        canvas.Brush.SetColor(BrushColour);
        canvas.Rectangle(x + 3, 0, x + 9, 12);
        canvas.Brush.Style = bsClear;
        canvas.Ellipse(x, 4, x + 3, 7);
    }
}

// A picture drawn at `scale` as the picture control keeps its screen: the whole of it painted once,
// then each drawing painting only the device pixels the fine picture says it reaches.
struct TKeptScreen {
    explicit TKeptScreen(qreal scale) {
        Picture.fill(QColor(Background));
        const QSize device = (QSizeF(PictureSize) * scale).toSize();
        QImage background(device, QImage::Format_RGB32);
        background.fill(QColor(Background));
        Fine.Build(TPictureRows(background), scale);
        Screen = Fine.Image();
        Canvas.Pen.Color = PenColour;
        Canvas.OnDraw = [this](const TDrawing& drawing) {
            if (!Fine.Record(drawing))
                return;
            QPainter painter(&Screen);
            Fine.Paint(painter, Fine.Reach(drawing));
        };
    }
    QImage Picture{PictureSize, QImage::Format_RGB32};
    QWidget Display;
    TCanvas Canvas{Picture, Display};
    TFinePicture Fine;
    QImage Screen;
};

} // namespace

Q_DECLARE_METATYPE(TDrawingSteps)

class TFinePictureTest : public QObject {
    Q_OBJECT

private slots:
    void RepaintedPlacesAddUpToTheWholePicture_data();
    void RepaintedPlacesAddUpToTheWholePicture();
};

void TFinePictureTest::RepaintedPlacesAddUpToTheWholePicture_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<TDrawingSteps>("steps");
    for (const qreal scale : {1.25, 1.5, 1.75, 2.0}) {
        const QByteArray at = QByteArray::number(scale);
        QTest::newRow("rings, " + at) << scale << TDrawingSteps(RingsAtEveryOffset);
        QTest::newRow("ring again, " + at) << scale << TDrawingSteps(RingAgainOverItsNeighbour);
    }
}

// A smooth edge may stray a device pixel beyond the drawing's own picture pixels; a repaint that
// missed it would leave that pixel stale until the next whole paint.
void TFinePictureTest::RepaintedPlacesAddUpToTheWholePicture() {
    QFETCH(qreal, scale);
    QFETCH(TDrawingSteps, steps);
    TKeptScreen kept(scale);
    steps(kept.Canvas);
    const QImage whole = kept.Fine.Image();
    QVERIFY(!ChangedArea(TKeptScreen(scale).Screen, whole).isNull());
    QCOMPARE(ChangedArea(kept.Screen, whole), QRect());
}

TIDEWAR_VCL_TEST_MAIN(TFinePictureTest)
#include "tst_finepicture.moc"
