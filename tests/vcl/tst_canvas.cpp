/*
 * Draws one box or line on a small picture and compares the pixels with a rule worked out in the
 * test, so missing and surplus pixels both count. Each table row gets a TSurface of its own; the
 * pen and brush are set before the shape is drawn, and the expected lambda gives the colour due at
 * a pixel.
 */
#include "PictureCheck.h"
#include "VclTestMain.h"
#include "vcl/Canvas.h"

#include <QTest>
#include <QWidget>

#include <set>
#include <utility>

namespace {

// No two of these three colours share a red, green or blue value, so one cannot pass for another.
constexpr TColor Background = qRgb(201, 99, 42);
constexpr TColor PenColour = qRgb(10, 200, 30);
constexpr TColor BrushColour = qRgb(90, 40, 160);

// A small picture in a distinctive colour, with a canvas that has drawn nothing yet.
struct TSurface {
    TSurface() { Picture.fill(QColor(Background)); }
    QImage Picture{64, 64, QImage::Format_RGB888};
    QWidget Display;
    TCanvas Canvas{Picture, Display};
};

} // namespace

class TCanvasTest : public QObject {
    Q_OBJECT

private slots:
    void RectangleRightAndBottomAreExclusive_data();
    void RectangleRightAndBottomAreExclusive();
    void ThinLineLeavesOutItsEndPixel_data();
    void ThinLineLeavesOutItsEndPixel();
};

void TCanvasTest::RectangleRightAndBottomAreExclusive_data() {
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("clearBrush");
    // QRect counts its second point as inside, so width() would give 11 here; the test reads the
    // corners alone, and the box drawn covers x 10 to 19 and y 12 to 17.
    QTest::newRow("10x6, solid") << QRect(QPoint(10, 12), QPoint(20, 18)) << false;
    QTest::newRow("10x6, clear") << QRect(QPoint(10, 12), QPoint(20, 18)) << true;
    QTest::newRow("3x3") << QRect(QPoint(30, 30), QPoint(33, 33)) << false;
    // With a side of two pixels or less the border leaves no inside; 3x3 is the smallest box with
    // a brush pixel, at (31, 31).
    QTest::newRow("2x2") << QRect(QPoint(30, 30), QPoint(32, 32)) << false;
    QTest::newRow("1 wide") << QRect(QPoint(30, 20), QPoint(31, 26)) << false;
    QTest::newRow("1 high") << QRect(QPoint(20, 30), QPoint(26, 31)) << false;
    QTest::newRow("1x1") << QRect(QPoint(40, 40), QPoint(41, 41)) << false;
    QTest::newRow("empty") << QRect(QPoint(40, 40), QPoint(40, 45)) << false;
    QTest::newRow("clipped at the picture's corner") << QRect(QPoint(-5, -5), QPoint(4, 4)) << false;
}

// The box's corners are (X1, Y1) and (X2, Y2) of the call, stored as the rectangle's two points.
void TCanvasTest::RectangleRightAndBottomAreExclusive() {
    QFETCH(QRect, box);
    QFETCH(bool, clearBrush);
    TSurface surface;
    surface.Canvas.Pen.Color = PenColour;
    surface.Canvas.Brush.SetColor(BrushColour);
    if (clearBrush)
        surface.Canvas.Brush.Style = bsClear;
    const int x1 = box.left(), y1 = box.top(), x2 = box.right(), y2 = box.bottom();
    surface.Canvas.Rectangle(x1, y1, x2, y2);
    const auto expected = [&](int x, int y) {
        // Outside has to be ruled out first: a pixel straight above the left edge also has x == x1
        // and would otherwise count as border. With x1 equal to x2 no pixel gets past this test,
        // so an empty box expects background throughout.
        if (x < x1 || x >= x2 || y < y1 || y >= y2)
            return Background;
        if (x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1)
            return PenColour;
        return clearBrush ? Background : BrushColour;
    };
    // The margin catches drawing just past the box: for 10x6 it reaches from x 8 to 22. The
    // intersection keeps the check inside the picture when the box starts at -5.
    const QRect around = QRect(QPoint(x1 - 2, y1 - 2), QPoint(x2 + 2, y2 + 2)) & surface.Picture.rect();
    QCOMPARE(FirstMismatch(surface.Picture, around, expected), QString());
}

void TCanvasTest::ThinLineLeavesOutItsEndPixel_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("rightwards") << QPoint(10, 10) << QPoint(20, 10);
    QTest::newRow("leftwards") << QPoint(20, 10) << QPoint(10, 10);
    QTest::newRow("downwards") << QPoint(30, 5) << QPoint(30, 25);
    QTest::newRow("upwards") << QPoint(30, 25) << QPoint(30, 5);
    QTest::newRow("diagonal down-right") << QPoint(5, 30) << QPoint(15, 40);
    QTest::newRow("diagonal up-left") << QPoint(15, 40) << QPoint(5, 30);
    QTest::newRow("one pixel long") << QPoint(40, 40) << QPoint(41, 40);
    QTest::newRow("zero length") << QPoint(40, 40) << QPoint(40, 40);
}

void TCanvasTest::ThinLineLeavesOutItsEndPixel() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    TSurface surface;
    surface.Canvas.Pen.Color = PenColour;
    surface.Canvas.Pen.Width = 1;
    surface.Canvas.MoveTo(from.x(), from.y());
    surface.Canvas.LineTo(to.x(), to.y());
    QCOMPARE(surface.Canvas.PenPos, to);

    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    std::set<std::pair<int, int>> line;
    // The walk ends only when p meets the end point exactly, so the rows must be level, upright or
    // at 45 degrees. Leftwards from 20 to 10 the step is -1 and x runs from 20 to 11; at zero
    // length the set stays empty.
    for (QPoint p = from; p != to; p += step)
        line.insert({p.x(), p.y()});
    const auto expected = [&](int x, int y) {
        return line.contains({x, y}) ? PenColour : Background;
    };
    QCOMPARE(FirstMismatch(surface.Picture, surface.Picture.rect(), expected), QString());
}

TIDEWAR_VCL_TEST_MAIN(TCanvasTest)
#include "tst_canvas.moc"
