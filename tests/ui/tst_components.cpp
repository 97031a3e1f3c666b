/*
 * Qt Test cases check the game's labels, picture buttons, timer and tool cache from outside,
 * mostly by grabbing a widget into an image and comparing pixels or geometry. A control is built
 * on a bare parent when its arguments matter, or taken from a fresh TGameWindows when its real
 * placement matters. The expected label sizes hold only for the exact font and pixel size used, so
 * a change to StatusFont means measuring them again.
 */
#include "GameWindows.h"
#include "TestMain.h"
#include "vcl/ToolShelf.h"

#include <QApplication>
#include <QPropertyNotifier>
#include <QTest>

namespace {

// The size is set in pixels, not points, so the measured widths don't depend on the screen's
// resolution.
QFont StatusFont() {
    QFont font("Arial");
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

// Widths in Liberation Sans Bold at 12 pixels, measured once.
constexpr int LocationWidth = 77;
constexpr int DigitWidth = 7;
constexpr int SpaceWidth = 3;

// Matches are exact, so a blended pixel on the smoothed edge of a letter doesn't count.
int Count(const QImage& image, TColor colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

bool Contains(const QImage& image, TColor colour) {
    return Count(image, colour) > 0;
}

// Where a button's grab differs from its picture placed at an offset, skipping the picture's
// transparent bottom-left pixel and whatever the button's edges clip.
QString GlyphMismatch(const QImage& grab, const QImage& picture, QPoint offset) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint at = QPoint(x, y) + offset;
            // The bounds test has to come before grab.pixel(), which isn't valid outside the
            // image. In a picture 10 pixels high the skipped pixel is (0, 9).
            if (QPoint(x, y) == QPoint(0, picture.height() - 1) || !grab.rect().contains(at))
                continue;
            if (grab.pixel(at) != picture.pixel(x, y))
                return QString("picture (%1, %2) at (%3, %4)").arg(x).arg(y).arg(at.x()).arg(at.y());
        }
    // An empty result means a match. Callers compare it with QString(), so a failure prints the
    // first differing pixel.
    return {};
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs each slot ending in _data
// first, then its namesake once per row. The names must therefore stay paired.
class TComponentsTest : public QObject {
    Q_OBJECT

private slots:
    void LabelFitsItsText_data();
    void LabelFitsItsText();
    void LabelFollowsItsFont();
    void LabelIsOpaqueInItsColours();
    void ShrinkingLabelUncoversThePicture();
    void ButtonPaintsItsPicture_data();
    void ButtonPaintsItsPicture();
    void ButtonBottomLeftColourIsTransparent();
    void ButtonShowsItsFocus();
    void SwitchingOnRunningTimerLeavesItAlone();
    void SwitchingOffStopsTimer();
    void ToolShelfGivesWayOldestFirst();
};

void TComponentsTest::LabelFitsItsText_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    // Measured once from the installed Liberation Sans Bold, the face "Arial" maps to.
    QTest::newRow("placeholder") << "================" << QSize(112, 14);
    QTest::newRow("location") << "Location[A,8]" << QSize(LocationWidth, 14);
    QTest::newRow("one character") << "0" << QSize(DigitWidth, 14);
    // An empty caption is as wide as one space, so the label never shrinks to zero width.
    QTest::newRow("empty keeps a space") << "" << QSize(SpaceWidth, 14);
}

void TComponentsTest::LabelFitsItsText() {
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QWidget parent;
    // The starting caption differs from every row's, so the size checked below comes from
    // SetCaption and not from the constructor.
    TLabel label(&parent, {30, 40}, "Label1", StatusFont(), clYellow, clBlack);
    label.SetCaption(caption);
    QCOMPARE(label.geometry(), QRect(QPoint(30, 40), size));
    QCOMPARE(label.Caption(), caption);
}

void TComponentsTest::LabelFollowsItsFont() {
    QWidget parent;
    TLabel label(&parent, {30, 40}, "YOU WIN !!", StatusFont(), clYellow, clBlack);
    QFont larger = StatusFont();
    larger.setPixelSize(35);
    // The font is changed through QWidget's own setter, so the label has to notice and resize
    // itself while its corner stays put.
    label.setFont(larger);
    // Measured once with Liberation Sans Bold at 35 pixels.
    QCOMPARE(label.geometry(), QRect(30, 40, 187, 39));
}

void TComponentsTest::LabelIsOpaqueInItsColours() {
    QWidget parent;
    TLabel label(&parent, {0, 0}, "================", StatusFont(), clYellow, clBlack);
    QImage shown = label.grab().toImage();
    // The corner lies above the strokes of the equals signs, so it shows the background.
    QCOMPARE(shown.pixel(0, 0), clBlack);
    QVERIFY(Contains(shown, clYellow));

    label.SetFontColour(clRed);
    QCOMPARE(label.FontColour(), clRed);
    shown = label.grab().toImage();
    QVERIFY(Contains(shown, clRed));
    QVERIFY(!Contains(shown, clYellow));

    label.SetCaption("");
    shown = label.grab().toImage();
    QCOMPARE(shown.size(), QSize(SpaceWidth, 14));
    QCOMPARE(Count(shown, clBlack), shown.width() * shown.height());
}

// Labels lie over the picture: where a shorter text leaves room, the picture shows again.
void TComponentsTest::ShrinkingLabelUncoversThePicture() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    // The point is in the label's top row, 100 pixels from its left edge: inside the starting
    // caption's width but well beyond that of "Hit".
    const QPoint uncovered(form.Label7.x() + 100, form.Label7.y());
    QCOMPARE(form.grab().toImage().pixel(uncovered), clBlack);
    form.Label7.SetCaption("Hit");
    QCOMPARE(form.grab().toImage().pixel(uncovered), windows.Pixel(uncovered.x(), uncovered.y()));
}

void TComponentsTest::ButtonPaintsItsPicture_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("FLEET") << 1 << "FleetButton.png" << QPoint(1, 1);
    QTest::newRow("FIGHT") << 2 << "FightButton.png" << QPoint(0, 0);
    QTest::newRow("RESTART") << 3 << "RestartButton.png" << QPoint(0, 0);
    QTest::newRow("EXIT") << 4 << "ExitButton.png" << QPoint(0, 1);
}

void TComponentsTest::ButtonPaintsItsPicture() {
    QFETCH(int, button);
    QFETCH(QString, picture);
    QFETCH(QPoint, offset);
    TGameWindows windows;
    TBitBtn* buttons[] = {&windows.Form1.BitBtn1, &windows.Form1.BitBtn2, &windows.Form1.BitBtn3,
                          &windows.Form1.BitBtn4};
    // Rows number the buttons from 1, the array from 0.
    TBitBtn& control = *buttons[button - 1];
    const QImage glyph = LoadPicture(picture);
    // A picture that failed to load has no pixels, so GlyphMismatch would find no difference and
    // the test would pass wrongly.
    QVERIFY(!glyph.isNull());

    QCOMPARE(GlyphMismatch(control.grab().toImage(), glyph, offset), QString());
    control.setDown(true);
    // A pressed button moves its picture one pixel right and down, so FLEET's goes from (1, 1) to
    // (2, 2).
    QCOMPARE(GlyphMismatch(control.grab().toImage(), glyph, offset + QPoint(1, 1)), QString());
}

void TComponentsTest::ButtonBottomLeftColourIsTransparent() {
    QImage glyph(20, 10, QImage::Format_RGB888);
    glyph.fill(Qt::blue);
    glyph.setPixel(0, 9, clRed);
    // This pixel shares the bottom-left colour but lies inside the picture, so transparency must
    // go by colour and not by position.
    glyph.setPixel(5, 5, clRed);
    QWidget parent;
    TBitBtn button(&parent, {0, 0, 30, 20}, glyph, {2, 2}, "TEST");
    QImage bare(1, 1, QImage::Format_RGB888);
    bare.fill(Qt::green);
    // This button gives the bare face for comparison: the only pixel of its picture is also its
    // bottom-left one, hence transparent.
    TBitBtn plain(&parent, {0, 0, 30, 20}, bare, {2, 2}, "PLAIN");

    const QImage shown = button.grab().toImage();
    const QImage beneath = plain.grab().toImage();
    // With the picture at (2, 2), button pixel (3, 3) is picture pixel (1, 1), (7, 7) is (5, 5)
    // and (2, 11) is (0, 9).
    QCOMPARE(shown.pixel(3, 3), qRgb(0, 0, 255));
    QCOMPARE(shown.pixel(7, 7), beneath.pixel(7, 7));
    QCOMPARE(shown.pixel(2, 11), beneath.pixel(2, 11));
    QVERIFY(!Contains(shown, clRed));
}

// The mark must show over the picture, not only on the one-pixel edge that the picture leaves.
void TComponentsTest::ButtonShowsItsFocus() {
    TGameWindows windows;
    TForm1& form = windows.Form1;
    form.show();
    QApplication::setActiveWindow(&form);
    // A widget has focus only while its window is active, so hasFocus() below depends on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.BitBtn1.setFocus();
    QVERIFY(form.BitBtn1.hasFocus());
    const QRect picture = form.BitBtn1.rect().adjusted(2, 2, -2, -2);
    const QImage focused = form.BitBtn1.grab(picture).toImage();
    form.BitBtn2.setFocus();
    QVERIFY(!form.BitBtn1.hasFocus());
    QVERIFY(focused != form.BitBtn1.grab(picture).toImage());
}

void TComponentsTest::SwitchingOnRunningTimerLeavesItAlone() {
    TTimer timer(nullptr, 10);
    timer.SetEnabled(true);
    QVERIFY(timer.isActive());
    // QTimer::start() on a running timer stops it and starts it afresh, which shows as changes of
    // its active property.
    int changes = 0;
    // The notifier is added after the first start so that start isn't counted. It must be kept in
    // a variable, since destroying it ends the watch and the count would stay 0 regardless.
    const QPropertyNotifier watch = timer.bindableActive().addNotifier([&] { ++changes; });
    timer.SetEnabled(true);
    QCOMPARE(changes, 0);
    QVERIFY(timer.Enabled());
    QCOMPARE(timer.interval(), 10);
}

void TComponentsTest::SwitchingOffStopsTimer() {
    TTimer timer(nullptr, 10);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.SetEnabled(true);
    // The timer fires only while events are processed, which this macro does as it waits.
    QTRY_VERIFY(ticks > 0);
    timer.SetEnabled(false);
    QVERIFY(!timer.Enabled());
    const int ticksWhenOff = ticks;
    // Fifty milliseconds is five intervals, enough for a timer still running to show itself.
    QTest::qWait(50);
    QCOMPARE(ticks, ticksWhenOff);
    timer.SetEnabled(false);
    QVERIFY(!timer.Enabled());
}

void TComponentsTest::ToolShelfGivesWayOldestFirst() {
    TToolShelf<int, int, 4> shelf;
    int made = 0;
    const auto get = [&](int key) {
        // The maker runs only when the shelf lacks the key, so made counts misses.
        return shelf.Get(key, [&] {
            ++made;
            return key * 10;
        });
    };
    for (int key : {1, 2, 3, 4, 1, 2, 3, 4})
        QCOMPARE(get(key), key * 10);
    QCOMPARE(made, 4);
    // Full, the shelf makes room by the tool it made first, then the next.
    QCOMPARE(get(5), 50);
    QCOMPARE(get(6), 60);
    QCOMPARE(made, 6);
    // Key 5 displaced 1 and key 6 displaced 2, so these four are still held and made stays at 6.
    // Asking for 1 afterwards makes it a second time, the seventh in all.
    for (int key : {3, 4, 5, 6})
        QCOMPARE(get(key), key * 10);
    QCOMPARE(made, 6);
    QCOMPARE(get(1), 10);
    QCOMPARE(made, 7);
}

TIDEWAR_TEST_MAIN(TComponentsTest)
#include "tst_components.moc"
