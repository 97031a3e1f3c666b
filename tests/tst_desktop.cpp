#include "DevicePixels.h"
#include "GameWindows.h"

#include <QAccessible>
#include <QTest>
#include <QWindow>

#include <cmath>

// Qt reads QT_SCALE_FACTOR once, when the application starts, so CTest runs this program at the
// factors 1, 1.5 and 2; the scaling cases check the factor that is in force.
class TDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void GridLinesStaySharp_data();
    void GridLinesStaySharp();
    void PressesReachTheGameAsPicturePixels_data();
    void PressesReachTheGameAsPicturePixels();
    void ControlsTellWhatTheyAre_data();
    void ControlsTellWhatTheyAre();

private:
    qreal factor = 1;
};

namespace {

struct TRun {
    QRgb Colour;
    int Length;
};

// A line of pixels as runs of one colour.
QList<TRun> Runs(const QList<QRgb>& line) {
    QList<TRun> runs;
    for (const QRgb colour : line) {
        if (runs.isEmpty() || runs.back().Colour != colour)
            runs.append({colour, 0});
        ++runs.back().Length;
    }
    return runs;
}

QList<QRgb> Colours(const QList<TRun>& runs) {
    QList<QRgb> colours;
    for (const TRun& run : runs)
        colours.append(run.Colour);
    return colours;
}

// A line of the picture from `from` up to `to`, which share one coordinate.
QList<QRgb> PictureLine(const QImage& picture, QPoint from, QPoint to) {
    const QPoint step = from.x() == to.x() ? QPoint(0, 1) : QPoint(1, 0);
    QList<QRgb> line;
    for (QPoint p = from; p != to; p += step)
        line.append(picture.pixel(p));
    return line;
}

// The device pixels of the screen that show the same line of the picture.
QList<QRgb> ScreenLine(const QImage& screen, QPoint from, QPoint to, qreal factor) {
    const auto device = [factor](int x) {
        return int(std::ceil(x * factor));
    };
    return PictureLine(screen, {device(from.x()), device(from.y())},
                       from.x() == to.x() ? QPoint(device(from.x()), device(to.y()))
                                          : QPoint(device(to.x()), device(from.y())));
}

// The windows on screen with the empty grids of a new game.
struct TNewGameOnScreen : TGameWindows {
    TNewGameOnScreen() { Form1.show(); }
    // Starts the game with FLEET and returns what the screen shows.
    QImage Start() {
        QTest::mouseClick(&Form1.BitBtn1, Qt::LeftButton);
        return Form1.grab().toImage();
    }
};

} // namespace

void TDesktopTest::initTestCase() {
    SubstituteFonts();
    factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QVERIFY2(factor == 1 || factor == 1.5 || factor == 2, "QT_SCALE_FACTOR must be 1, 1.5 or 2");
    TNewGameOnScreen windows;
    QVERIFY(QTest::qWaitForWindowExposed(&windows.Form1));
    QCOMPARE(windows.Form1.windowHandle()->devicePixelRatio(), factor);
}

void TDesktopTest::GridLinesStaySharp_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("across both grids' top row of cells") << QPoint(60, 100) << QPoint(962, 100);
    QTest::newRow("down the left grid's first column") << QPoint(96, 60) << QPoint(96, 510);
    QTest::newRow("down the right grid's last column") << QPoint(926, 60) << QPoint(926, 510);
}

// Scaled by nearest neighbour, the screen shows the picture's runs of colour in the same order,
// each widened by the factor, with no blended colour between them.
void TDesktopTest::GridLinesStaySharp() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    TNewGameOnScreen windows;
    QVERIFY(QTest::qWaitForWindowExposed(&windows.Form1));
    const QImage screen = windows.Start();
    QCOMPARE(screen.devicePixelRatio(), factor);

    const QList<TRun> picture = Runs(PictureLine(windows.Form1.Image1.Picture, from, to));
    const QList<TRun> shown = Runs(ScreenLine(screen, from, to, factor));
    QVERIFY2(std::any_of(picture.begin(), picture.end(),
                         [](const TRun& run) { return run.Colour == clGray && run.Length == 1; }),
             "the line crosses a one-pixel grid line");
    QCOMPARE(Colours(shown), Colours(picture));
    // The first and last runs are cut by the ends of the line, the others are whole.
    for (qsizetype i = 1; i + 1 < picture.size(); ++i) {
        const qreal width = picture[i].Length * factor;
        QVERIFY2(shown[i].Length == std::floor(width) || shown[i].Length == std::ceil(width),
                 qPrintable(QStringLiteral("run %1 of %2 picture pixels shows as %3 device pixels")
                                .arg(i)
                                .arg(picture[i].Length)
                                .arg(shown[i].Length)));
    }
}

void TDesktopTest::PressesReachTheGameAsPicturePixels_data() {
    QTest::addColumn<QPoint>("device");
    QTest::addColumn<QPoint>("shows");
    QTest::addColumn<QPoint>("cell");
    struct TCase {
        const char* Name;
        QPoint Shows;
        QPoint Cell;
        QPoint DeviceAt1_5;
        QPoint DeviceAt2;
    };
    const QPoint none(NoCell, NoCell);
    // At 1.5 every third device pixel starts two thirds into a picture pixel, where rounding
    // would give the next one; at 2 every other device pixel starts halfway into one.
    const TCase cases[] = {
        {"left of the grid", {68, 74}, none, {103, 111}, {137, 148}},
        {"above the grid", {69, 73}, none, {104, 110}, {138, 147}},
        {"cell (0,0) at its top-left grid lines", {69, 74}, {0, 0}, {104, 111}, {138, 148}},
        {"cell (0,0) at its last inner pixel", {121, 126}, {0, 0}, {182, 190}, {243, 253}},
        {"cell (1,0) at its left grid line", {122, 126}, {1, 0}, {183, 190}, {244, 253}},
        {"cell (7,7) at its bottom-right border", {492, 497}, {7, 7}, {739, 746}, {985, 995}},
    };
    for (const TCase& c : cases) {
        const QPoint device = factor == 2 ? c.DeviceAt2 : factor == 1.5 ? c.DeviceAt1_5 : c.Shows;
        QTest::newRow(c.Name) << device << c.Shows << c.Cell;
    }
}

// While the player places the fleet, a press enters the first position of the first ship: the
// cell of the picture pixel that the device pixel under the pointer shows, or none off the grid.
void TDesktopTest::PressesReachTheGameAsPicturePixels() {
    QFETCH(QPoint, device);
    QFETCH(QPoint, shows);
    QFETCH(QPoint, cell);
    TNewGameOnScreen windows;
    QVERIFY(QTest::qWaitForWindowExposed(&windows.Form1));
    const QImage screen = windows.Start();
    QCOMPARE(windows.Game().ClickCount, 1);
    QCOMPARE(screen.pixel(device), windows.Pixel(shows.x(), shows.y()));

    ClickAtDevicePixel(windows.Form1.windowHandle(), device);

    QCOMPARE(windows.Game().ClickCount, 2);
    QCOMPARE(QPoint(windows.Game().PendingX[1], windows.Game().PendingY[1]), cell);
}

void TDesktopTest::ControlsTellWhatTheyAre_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::newRow("picture") << "Image1" << QAccessible::Grouping << "Game board"
                             << "your fleet";
    QTest::newRow("FLEET") << "BitBtn1" << QAccessible::Button << "FLEET"
                           << "new game";
    QTest::newRow("FIGHT") << "BitBtn2" << QAccessible::Button << "FIGHT"
                           << "firing";
    QTest::newRow("RESTART") << "BitBtn3" << QAccessible::Button << "RESTART"
                             << "new game";
    QTest::newRow("EXIT") << "BitBtn4" << QAccessible::Button << "EXIT"
                          << "Close";
}

// What a screen reader reads: the control's role, its name, and a description of what it does.
void TDesktopTest::ControlsTellWhatTheyAre() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, action);
    TGameWindows windows;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Control(windows.Form1, control));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY2(accessible->text(QAccessible::Description).contains(action),
             qPrintable(accessible->text(QAccessible::Description)));
    QCOMPARE(accessible->parent()->object(), &windows.Form1);
}

QTEST_MAIN(TDesktopTest)
#include "tst_desktop.moc"
