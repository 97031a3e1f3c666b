/*
 * Checks the arithmetic that places a window and scales its design, on plain sizes and rectangles,
 * without opening a window. Each _data function fills a table, and Qt Test runs the slot of the
 * same name once per row. The first pair feeds FitWindow a work area and a frame and expects an
 * outer rectangle and a factor; the second feeds ViewIn a client size and expects a factor and the
 * origin of the design within it. Expected sizes drop the fraction left by scaling, so a rounding
 * change in the fit shows up here as one pixel.
 */
#include "VclTestMain.h"
#include "vcl/WindowFit.h"

#include <QTest>

// The main window's design: outer top-left at (240, 70), a client area of 1020 x 767, here in a
// frame of 3 pixels with a 30-pixel title bar, so 1026 x 800 outside. Where the frame cannot be
// measured the fit counts a 37-pixel title bar; where the work area is unknown, as on Wayland, it
// keeps room for a 44-pixel panel.
class TWindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void PlacesTheWindow_data();
    void PlacesTheWindow();
    void ShowsTheDesignInAWindowOfAnySize_data();
    void ShowsTheDesignInAWindowOfAnySize();
};

namespace {

// With Frame added, the designed window ends at x = 240 + 1020 + 6 = 1266 and y = 70 + 767 + 33 =
// 870. The rows with work areas 1266 or 1265 wide and 870 or 869 high stand on either side of
// those limits, so changing any of these constants means working the table out again.
const QPoint DesignedTopLeft(240, 70);
const QSize ClientSize(1020, 767);
// The order is left, top, right, bottom: 6 pixels across and 33 down, which do not shrink with the
// factor.
const QMargins Frame(3, 30, 3, 3);

} // namespace

void TWindowFitTest::PlacesTheWindow_data() {
    // QFETCH finds a column by its name and type, so both must match the variables in the test
    // function.
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<bool>("workAreaKnown");
    QTest::addColumn<bool>("frameMeasured");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1920 x 1080: as designed")
        << QRect(0, 0, 1920, 1080) << true << true << QRect(240, 70, 1026, 800) << 1.0;
    QTest::newRow("1280 x 1024: as designed")
        << QRect(0, 0, 1280, 1024) << true << true << QRect(240, 70, 1026, 800) << 1.0;
    QTest::newRow("touching the right and bottom edges: as designed")
        << QRect(0, 0, 1266, 870) << true << true << QRect(240, 70, 1026, 800) << 1.0;
    QTest::newRow("a work area right of the designed place: as designed")
        << QRect(200, 40, 1720, 1040) << true << true << QRect(240, 70, 1026, 800) << 1.0;
    QTest::newRow("one pixel short at the right: one pixel left")
        << QRect(0, 0, 1265, 870) << true << true << QRect(239, 70, 1026, 800) << 1.0;
    QTest::newRow("one pixel short at the bottom: one pixel up")
        << QRect(0, 0, 1266, 869) << true << true << QRect(240, 69, 1026, 800) << 1.0;
    QTest::newRow("a panel at the left wider than the designed left: right to its edge")
        << QRect(300, 0, 1620, 1080) << true << true << QRect(300, 70, 1026, 800) << 1.0;
    QTest::newRow("1366 x 900 with a panel at the top: down below it")
        << QRect(0, 100, 1366, 800) << true << true << QRect(240, 100, 1026, 800) << 1.0;
    // Too low for the window: the client area shrinks to (736 - 33) / 767 of its size.
    QTest::newRow("1366 x 768 with a 32-pixel panel at the top: scaled, up to the panel")
        << QRect(0, 32, 1366, 736) << true << true << QRect(240, 32, 940, 736) << 0.9166;
    QTest::newRow("1280 x 720: scaled to its height")
        << QRect(0, 0, 1280, 720) << true << true << QRect(240, 0, 919, 720) << 0.8957;
    // The factor is (768 - 33) / 767 = 0.9583; the width is 1020 x 0.9583 = 977.4, cut to 977,
    // plus 6 of frame, 983.
    QTest::newRow("2560 x 1600 at 200 %, a 32-pixel panel at the bottom: scaled to 1280 x 768")
        << QRect(0, 0, 1280, 768) << true << true << QRect(240, 0, 983, 768) << 0.9583;
    // Too narrow as well: the height decides the factor, and the window moves left to fit.
    QTest::newRow("800 x 600: scaled, left to the right edge")
        << QRect(0, 0, 800, 600) << true << true << QRect(40, 0, 760, 600) << 0.7392;
    // Here the width gives the smaller factor, 762 / 1020 = 0.7471. The height, 572.99, is cut to
    // 572 and with the frame makes 605.
    QTest::newRow("768 x 1366 upright: scaled to its width")
        << QRect(0, 0, 768, 1366) << true << true << QRect(0, 70, 768, 605) << 0.7471;
    QTest::newRow("a second screen's work area: scaled into it")
        << QRect(1920, 0, 1280, 720) << true << true << QRect(1920, 0, 919, 720) << 0.8957;
    // 767 x (201 / 767) comes out a hair below 201 in floating point.
    QTest::newRow("a work area 234 high: scaled to exactly its height, not a pixel less")
        << QRect(0, 0, 1920, 234) << true << true << QRect(240, 0, 273, 234) << 201.0 / 767;
    // The smallest window is still larger than this work area, so no position fits. The top-left
    // corner is the one kept inside, and the window runs over at the right and the bottom.
    QTest::newRow("200 x 150: no smaller than the minimum, at the top-left")
        << QRect(0, 0, 200, 150) << true << true << QRect(0, 0, 261, 224) << MinimumScale;
    QTest::newRow("Wayland, 1920 x 1080, work area unknown: as designed")
        << QRect(0, 0, 1920, 1080) << false << true << QRect(240, 70, 1026, 800) << 1.0;
    // At 150 % a 1920 x 1080 screen is 1280 x 720: the panel's room leaves 676 rows for the window.
    QTest::newRow("Wayland, 1280 x 720, work area unknown, Qt's own frame: scaled below the panel's room")
        << QRect(0, 0, 1280, 720) << false << true << QRect(240, 44, 861, 676) << 0.8383;
    // Of the 676 rows, 40 go to the assumed frame, the title bar and 3 pixels below it, so the
    // factor is 636 / 767 = 0.8292.
    QTest::newRow("Wayland, 1280 x 720, work area and frame unknown: scaled for a 37-pixel title bar too")
        << QRect(0, 0, 1280, 720) << false << false << QRect(240, 44, 851, 676) << 0.8292;
    QTest::newRow("X11, 1920 x 1080, frame not yet measured: as designed, counting a 37-pixel title bar")
        << QRect(0, 0, 1920, 1080) << true << false << QRect(240, 70, 1026, 807) << 1.0;
    // A window manager that publishes no work area: the whole screen, and the caption stays on it.
    QTest::newRow("X11, 1280 x 720, no work area published, frame not yet measured: caption on screen")
        << QRect(0, 0, 1280, 720) << true << false << QRect(240, 0, 910, 720) << 0.8866;
    // An empty rectangle must count as no limit at all; taken as an area of no size it would force
    // the minimum factor.
    QTest::newRow("no screen: as designed") << QRect() << true << true << QRect(240, 70, 1026, 800) << 1.0;
}

void TWindowFitTest::PlacesTheWindow() {
    QFETCH(QRect, workArea);
    QFETCH(bool, workAreaKnown);
    QFETCH(bool, frameMeasured);
    QFETCH(QRect, frame);
    QFETCH(qreal, scale);
    TDesktop desktop{.WorkArea = workArea, .WorkAreaKnown = workAreaKnown, .Frame = {}};
    if (frameMeasured)
        desktop.Frame = Frame;
    const TWindowFit fit = FitWindow(DesignedTopLeft, ClientSize, desktop);
    QCOMPARE(fit.Frame, frame);
    // The table gives most factors to four decimals, so 703 / 767 = 0.91656 has to pass for
    // 0.9166.
    QVERIFY2(std::abs(fit.Scale - scale) < 1e-4, qPrintable(QString::number(fit.Scale)));
    // Uses the factor FitWindow returned, not the rounded one in the table: the window's size must
    // be exactly what ScaledSize makes of that factor, or the design would not fill its client
    // area.
    QCOMPARE(fit.Frame.size(),
             ScaledSize(ClientSize, fit.Scale).grownBy(frameMeasured ? Frame : UnseenFrame));
}

void TWindowFitTest::ShowsTheDesignInAWindowOfAnySize_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("fittedScale");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("as designed") << QSize(1020, 767) << 1.0 << 1.0 << QPoint(0, 0);
    // The fitted height, 767 x 0.85 = 651.95, was cut to 651. Worked back from the window the
    // factor would be 651 / 767 = 0.8488, so ViewIn has to know the fitted factor to return 0.85
    // itself.
    QTest::newRow("as fitted, scaled down") << QSize(867, 651) << 0.85 << 0.85 << QPoint(0, 0);
    // The design becomes 1387 wide, and half of the 533 columns left over is 266.5, cut to 266.
    QTest::newRow("maximised on 1920 x 1080: as tall as fits, centred across")
        << QSize(1920, 1043) << 1.0 << 1043.0 / 767 << QPoint(266, 0);
    QTest::newRow("taller than the design's shape: as wide as fits, centred down")
        << QSize(1280, 987) << 1.0 << 1280.0 / 1020 << QPoint(0, 12);
    QTest::newRow("fitted width, taller: centred down") << QSize(1020, 900) << 1.0 << 1.0 << QPoint(0, 66);
    // The width decides: 600 / 1020 makes the design 451 high, leaving 149 rows, 74 of them above
    // it.
    QTest::newRow("smaller than fitted") << QSize(600, 600) << 0.85 << 600.0 / 1020 << QPoint(0, 74);
    // The design at its minimum, 255 x 191, is larger than the window, so the origin is negative.
    // The halves, -77.5 and -45.5, are cut toward zero.
    QTest::newRow("tiny: the minimum, centred over the edges")
        << QSize(100, 100) << 1.0 << MinimumScale << QPoint(-77, -45);
}

void TWindowFitTest::ShowsTheDesignInAWindowOfAnySize() {
    QFETCH(QSize, window);
    QFETCH(qreal, fittedScale);
    QFETCH(qreal, scale);
    QFETCH(QPoint, origin);
    const TView view = ViewIn(window, ClientSize, fittedScale);
    // Much tighter than in PlacesTheWindow, since these factors are given as exact quotients.
    QVERIFY2(std::abs(view.Scale - scale) < 1e-9, qPrintable(QString::number(view.Scale)));
    QCOMPARE(view.Origin, origin);
}

TIDEWAR_VCL_TEST_MAIN(TWindowFitTest)
#include "tst_windowfit.moc"
