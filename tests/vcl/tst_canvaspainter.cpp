#include "PictureCheck.h"
#include "VclTestMain.h"
#include "vcl/FinePicture.h"
#include "vcl/Image.h"

#include <QTest>

namespace {

constexpr TColor Background = qRgb(201, 99, 42);

QImage Filled(QSize size, TColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(colour));
    return picture;
}

} // namespace

// The canvas keeps its painter open on the picture between drawings; what the picture shows must be
// the same as with a painter opened for every drawing.
class TCanvasPainterTest : public QObject {
    Q_OBJECT

private slots:
    void CopyKeepsWhatItShowed_data();
    void CopyKeepsWhatItShowed();
    void ReplacedPictureIsDrawnInto();
    void EachMarkTakesItsOwnPen();
    void FinePictureKeepsWhatAClearBoxSurrounds();
    void FineDiagonalRunsBetweenItsPixelsCentres();
};

void TCanvasPainterTest::CopyKeepsWhatItShowed_data() {
    QTest::addColumn<int>("penWidth");
    QTest::newRow("one-pixel line, set pixel by pixel") << 1;
    QTest::newRow("wide line, drawn by the painter") << 10;
}

void TCanvasPainterTest::CopyKeepsWhatItShowed() {
    QFETCH(int, penWidth);
    TImage image(nullptr, {0, 0}, Filled({64, 64}, Background));
    TCanvas& canvas = image.Canvas;
    canvas.Pen.Color = clRed;
    canvas.Pen.Width = penWidth;
    canvas.MoveTo(10, 10);
    canvas.LineTo(50, 10);
    const QImage before = image.Picture();
    canvas.MoveTo(10, 40);
    canvas.LineTo(50, 40);

    QCOMPARE(before.pixel(30, 40), Background);
    QCOMPARE(before.pixel(30, 10), clRed);
    QCOMPARE(image.Picture().pixel(30, 40), clRed);
    // Only the second line differs from the copy.
    const QRect changed = ChangedArea(before, image.Picture());
    QVERIFY(changed.contains(30, 40));
    QVERIFY(changed.top() > 10 + penWidth);
}

void TCanvasPainterTest::ReplacedPictureIsDrawnInto() {
    TImage image(nullptr, {0, 0}, Filled({64, 64}, Background));
    image.Canvas.Brush.SetColor(clYellow);
    image.Canvas.Rectangle(0, 0, 10, 10);
    const QImage first = image.Picture();
    image.SetPicture(Filled({64, 64}, clBlack));
    image.Canvas.Rectangle(20, 20, 30, 30);

    QCOMPARE(image.Picture().pixel(25, 25), clYellow);
    QCOMPARE(image.Picture().pixel(5, 5), clBlack);
    QCOMPARE(first.pixel(25, 25), Background);
}

// Pens are kept and handed out again: a kept pen of one colour must not stand in for another.
void TCanvasPainterTest::EachMarkTakesItsOwnPen() {
    TImage image(nullptr, {0, 0}, Filled({200, 40}, Background));
    TCanvas& canvas = image.Canvas;
    canvas.Brush.Style = bsClear;
    const TColor colours[] = {clWhite, clRed, clWhite, clLime, clRed};
    for (int mark = 0; mark < 5; ++mark) {
        canvas.Pen.Color = colours[mark];
        canvas.Pen.Width = 5;
        canvas.Ellipse(40 * mark + 5, 5, 40 * mark + 35, 35);
    }
    for (int mark = 0; mark < 5; ++mark)
        QCOMPARE(image.Picture().pixel(40 * mark + 20, 6), colours[mark]);
}

// Only a solid box hides what lies inside it; a clear one must leave the ring within it to be drawn
// again when the picture is made at a new scale.
void TCanvasPainterTest::FinePictureKeepsWhatAClearBoxSurrounds() {
    TBrush clear;
    clear.Style = bsClear;
    TFinePicture fine;
    fine.Record({shEllipse, {20, 20}, {40, 40}, {clWhite, 2}, clear, QRect(20, 20, 20, 20)});
    fine.Record({shRectangle, {10, 10}, {50, 50}, {clGray, 1}, clear, QRect(10, 10, 40, 40)});
    fine.Build(Filled({120, 120}, Background), 2);
    QCOMPARE(ChangedArea(Filled({40, 40}, Background), fine.Image().copy(40, 40, 40, 40)),
             QRect(0, 0, 40, 40));
}

// A one-pixel line runs from the centre of its first pixel to the centre of its last, as the
// picture's does, so a cross drawn with a thin pen stays centred on its cell.
void TCanvasPainterTest::FineDiagonalRunsBetweenItsPixelsCentres() {
    TFinePicture fine;
    fine.Record({shLine, {10, 10}, {20, 20}, {clRed, 1}, TBrush(), QRect(10, 10, 11, 11)});
    fine.Build(Filled({120, 120}, Background), 4);
    const QImage& shown = fine.Image();
    QCOMPARE(shown.pixel(41, 41), Background);
    QCOMPARE(shown.pixel(42, 42), clRed);
    QCOMPARE(shown.pixel(60, 60), clRed);
    QCOMPARE(shown.pixel(81, 81), clRed);
    QCOMPARE(shown.pixel(83, 83), Background);
}

TIDEWAR_VCL_TEST_MAIN(TCanvasPainterTest)
#include "tst_canvaspainter.moc"
