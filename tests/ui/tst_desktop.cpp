#include "DevicePixels.h"
#include "GameWindows.h"
#include "TestMain.h"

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
    void PressesReachTheGameAsPicturePixels_data();
    void PressesReachTheGameAsPicturePixels();
    void ControlsTellWhatTheyAre_data();
    void ControlsTellWhatTheyAre();

private:
    qreal factor = 1;
};

namespace {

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
    factor = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QVERIFY2(factor == 1 || factor == 1.5 || factor == 2, "QT_SCALE_FACTOR must be 1, 1.5 or 2");
    TNewGameOnScreen windows;
    QVERIFY(QTest::qWaitForWindowExposed(&windows.Form1));
    QCOMPARE(windows.Form1.windowHandle()->devicePixelRatio(), factor);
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
    // The picture around the grids is drawn finer for the screen, so its colours come close.
    const QRgb shown = screen.pixel(device);
    const QRgb designed = windows.Pixel(shows.x(), shows.y());
    QVERIFY2(std::abs(qRed(shown) - qRed(designed)) <= 16 &&
                 std::abs(qGreen(shown) - qGreen(designed)) <= 16 &&
                 std::abs(qBlue(shown) - qBlue(designed)) <= 16,
             qPrintable(QColor(shown).name() + " shows " + QColor(designed).name()));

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

TIDEWAR_TEST_MAIN(TDesktopTest)
#include "tst_desktop.moc"
