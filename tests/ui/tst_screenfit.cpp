#include "DevicePixels.h"
#include "GameWindows.h"
#include "TestMain.h"
#include "board/Geometry.h"

#include <QScreen>
#include <QTest>

#include <cmath>

// CTest runs this program on screens of several sizes (and once at 200 %): where the design fits,
// the windows are exactly as designed; where it does not, the whole game is shown smaller by one
// factor and plays as designed. EXPECTED_VIEW says which the screen calls for.
class TScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void MainWindowFitsTheWorkArea();
    void ControlsKeepTheirDesignedPlaces_data();
    void ControlsKeepTheirDesignedPlaces();
    void PressesReachThePicturePixelUnderThePointer_data();
    void PressesReachThePicturePixelUnderThePointer();
    void ButtonsWorkWhereTheyAreShown();
    void DrawingShowsAtOnce();
    void ResultWindowTakesTheMainWindowsFactor();
    void MaximisedShowsTheGameCentredAsLargeAsFits();

private:
    bool scaled = false;
};

namespace {

// The windows on screen, their real frame known.
struct TShownWindows : TGameWindows {
    TShownWindows() {
        Form1.show();
        exposed = QTest::qWaitForWindowExposed(&Form1);
    }
    bool exposed = false;
    qreal Scale() const { return Form1.Scale(); }
    qreal DevicePixels() const { return Form1.windowHandle()->devicePixelRatio(); }
    // The device pixel whose left or top edge lies where the picture pixel `p` starts, or just after.
    int DeviceAt(int p) const { return int(std::ceil(p * Scale() * DevicePixels() - 1e-9)); }
    QPoint DeviceAt(QPoint p) const { return {DeviceAt(p.x()), DeviceAt(p.y())}; }
    void Click(QPoint picturePixel) { ClickAtDevicePixel(Form1.windowHandle(), DeviceAt(picturePixel)); }
};

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

void TScreenFitTest::initTestCase() {
    // Without a word, the program has the large test screen, where the design fits.
    const QString expected = qEnvironmentVariable("EXPECTED_VIEW", QStringLiteral("designed"));
    QVERIFY2(expected == QLatin1String("designed") || expected == QLatin1String("scaled"),
             "EXPECTED_VIEW must be designed or scaled");
    scaled = expected == QLatin1String("scaled");
    qInfo() << "work area" << WorkArea() << "at" << QGuiApplication::primaryScreen()->devicePixelRatio();
}

void TScreenFitTest::MainWindowFitsTheWorkArea() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    TForm1& form = windows.Form1;
    qInfo() << "frame" << form.frameGeometry() << "factor" << windows.Scale();
    QVERIFY2(WorkArea().contains(form.frameGeometry()), "the whole window lies in the work area");
    if (!scaled) {
        QCOMPARE(windows.Scale(), 1.0);
        QCOMPARE(form.pos(), QPoint(240, 70));
        QCOMPARE(form.size(), QSize(1020, 767));
        return;
    }
    QVERIFY(windows.Scale() < 1);
    QCOMPARE(form.size(), ScaledSize({1020, 767}, windows.Scale()));
    // As large as fits: it touches the work area's bottom or right edge.
    QVERIFY(form.frameGeometry().bottom() == WorkArea().bottom() ||
            form.frameGeometry().right() == WorkArea().right());
}

void TScreenFitTest::ControlsKeepTheirDesignedPlaces_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("design");
    QTest::newRow("picture") << "Image1" << QRect(0, 0, 1024, 768);
    // A label's size is that of its text in its font.
    QTest::newRow("countdown label") << "Label1" << QRect(496, 536, 0, 0);
    QTest::newRow("player's score") << "Label2" << QRect(256, 632, 0, 0);
    QTest::newRow("computer's last shot") << "Label4" << QRect(560, 560, 0, 0);
    QTest::newRow("FLEET") << "BitBtn1" << QRect(259, 708, 165, 46);
    QTest::newRow("EXIT") << "BitBtn4" << QRect(814, 709, 165, 46);
}

// Each control lies where the design puts it, shrunk by the factor, to the nearest pixel.
void TScreenFitTest::ControlsKeepTheirDesignedPlaces() {
    QFETCH(QString, control);
    QFETCH(QRect, design);
    TShownWindows windows;
    QVERIFY(windows.exposed);
    TForm1& form = windows.Form1;
    const std::pair<const char*, QWidget*> controls[] = {
        {"Image1", &form.Image1}, {"Label1", &form.Label1},   {"Label2", &form.Label2},
        {"Label4", &form.Label4}, {"BitBtn1", &form.BitBtn1}, {"BitBtn4", &form.BitBtn4}};
    const QWidget* widget = nullptr;
    for (const auto& [name, candidate] : controls)
        if (control == QLatin1String(name))
            widget = candidate;
    QVERIFY(widget);
    if (const auto* label = dynamic_cast<const TLabel*>(widget))
        design.setSize({QFontMetrics(label->font()).horizontalAdvance(label->Caption()),
                        QFontMetrics(label->font()).height()});
    const qreal scale = windows.Scale();
    const QRect shown = widget->geometry();
    const QRectF expected(QPointF(design.topLeft()) * scale, QSizeF(design.size()) * scale);
    QVERIFY2(std::abs(shown.left() - expected.left()) <= 1 && std::abs(shown.top() - expected.top()) <= 1 &&
                 std::abs(shown.width() - expected.width()) <= 1 &&
                 std::abs(shown.height() - expected.height()) <= 1,
             qPrintable(QStringLiteral("shown at (%1,%2 %3x%4)")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())));
}

void TScreenFitTest::PressesReachThePicturePixelUnderThePointer_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("across the left grid's left edge") << QPoint(60, 100) << QPoint(80, 100);
    QTest::newRow("down across the left grid's top edge") << QPoint(100, 64) << QPoint(100, 84);
    QTest::newRow("across the line between the first two cells") << QPoint(115, 100) << QPoint(128, 100);
    QTest::newRow("across the grid's bottom-right corner") << QPoint(488, 490) << QPoint(500, 502);
}

// Every device pixel from `from` to `to` reaches the game as the picture pixel it shows: the one
// whose scaled area holds the pointer (at an exact boundary, either neighbour).
void TScreenFitTest::PressesReachThePicturePixelUnderThePointer() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    TShownWindows windows;
    QVERIFY(windows.exposed);
    QList<QPoint> received;
    windows.Form1.Image1.OnMouseDown = [&received](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
        received.append({x, y});
    };
    const qreal perPixel = windows.Scale() * windows.DevicePixels();
    const QPoint first = windows.DeviceAt(from), last = windows.DeviceAt(to);
    QPoint previous(-1, -1);
    for (QPoint device = first; device.x() <= last.x() && device.y() <= last.y();
         device += QPoint(first.x() != last.x(), first.y() != last.y())) {
        received.clear();
        ClickAtDevicePixel(windows.Form1.windowHandle(), device);
        QCOMPARE(received.size(), 1);
        const QPoint pixel = received.front();
        for (const auto& [shown, at] : {std::pair{pixel.x(), device.x()}, std::pair{pixel.y(), device.y()}})
            QVERIFY2(
                shown * perPixel <= at + 1e-6 && at < (shown + 1) * perPixel + 1e-6,
                qPrintable(QStringLiteral("device pixel %1 reached picture pixel %2").arg(at).arg(shown)));
        // No picture pixel is skipped where the view shows each at least one device pixel wide.
        if (previous.x() >= 0 && perPixel >= 1)
            QVERIFY(std::max(std::abs(pixel.x() - previous.x()), std::abs(pixel.y() - previous.y())) <= 1);
        previous = pixel;
    }
}

// FLEET and FIGHT take clicks where they are shown, and the grid takes the placing click in between.
void TScreenFitTest::ButtonsWorkWhereTheyAreShown() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    windows.Click({341, 731});
    QCOMPARE(windows.Game().GameMode, gmPlacing);
    windows.Click({96, 100});
    QCOMPARE(windows.Game().ClickCount, 2);
    QCOMPARE(QPoint(windows.Game().PendingX[1], windows.Game().PendingY[1]), QPoint(0, 0));
    windows.Click({526, 732});
    QCOMPARE(windows.Game().GameMode, gmPlayerTurn);
}

// What the canvas draws shows on screen when the handler returns: here FLEET's grid lines.
void TScreenFitTest::DrawingShowsAtOnce() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    const QRgb well = qRgb(5, 29, 57);
    const auto shownAt = [&windows](QPoint p) {
        const QImage screen = windows.Form1.grab().toImage();
        return screen.pixel(windows.DeviceAt(p));
    };
    const QPoint lineBetweenCells(PlayerGridLeft + CellSize, 100), insideCell(PlayerGridLeft + 20, 100);
    QCOMPARE(shownAt(lineBetweenCells), well);
    windows.Click({341, 731});
    QVERIFY2(shownAt(lineBetweenCells) != well, "the grid line shows");
    QCOMPARE(shownAt(insideCell), well);
}

void TScreenFitTest::ResultWindowTakesTheMainWindowsFactor() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    TForm2& form = windows.Form2;
    form.Announce(rsYouWin);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Scale(), windows.Scale());
    QCOMPARE(form.size(), ScaledSize({275, 140}, windows.Scale()));
    QVERIFY(WorkArea().contains(form.frameGeometry()));
    if (WorkArea().contains(QRect(QPoint(560, 283), form.size())))
        QCOMPARE(form.pos(), QPoint(560, 283));
    QCOMPARE(form.Label1.pos(), (QPointF(40, 48) * windows.Scale()).toPoint());
    QTest::mouseClick(&form.Label1, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!form.isVisible());
}

// A desktop may maximise the window all the same: the picture then fills one side of it, centred, and
// every control keeps its place on the picture.
void TScreenFitTest::MaximisedShowsTheGameCentredAsLargeAsFits() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.setWindowState(Qt::WindowMaximized);
    // The offscreen platform keeps the size; a desktop would give the window its work area.
    form.resize(WorkArea().size());
    QTRY_COMPARE(form.size(), WorkArea().size());
    // The design's client area, 1020 x 767, as large as fits and centred; the picture starts at its
    // top-left corner.
    const QSize window = form.size();
    const qreal scale = std::min(window.width() / 1020.0, window.height() / 767.0);
    const QPointF centred((window.width() - 1020 * scale) / 2, (window.height() - 767 * scale) / 2);
    const QRect picture = form.Image1.geometry();
    qInfo() << "window" << window << "picture" << picture;
    QVERIFY(std::abs(form.Scale() - scale) < 1e-3);
    QVERIFY2(std::abs(picture.left() - centred.x()) <= 1 && std::abs(picture.top() - centred.y()) <= 1,
             "the game is centred");
    const QPoint exitButton = (QPointF(814, 709) * form.Scale()).toPoint();
    QVERIFY((form.BitBtn4.pos() - picture.topLeft() - exitButton).manhattanLength() <= 2);
}

TIDEWAR_TEST_MAIN(TScreenFitTest)
#include "tst_screenfit.moc"
