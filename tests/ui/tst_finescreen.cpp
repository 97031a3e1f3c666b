#include "PictureCheck.h"
#include "Play.h"
#include "TestMain.h"
#include "vcl/Scale.h"

#include <QPaintEvent>
#include <QTest>
#include <QWindow>

#include <cmath>

// Where a picture pixel is not one device pixel, the screen shows the picture drawn again at the
// device's resolution from the same drawings. CTest runs this program at several device pixel ratios
// (QT_SCALE_FACTOR) and on screens where the game is shown scaled down.
class TFineScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void GridLinesAreEvenlyWide_data();
    void GridLinesAreEvenlyWide();
    void RingsAreRound_data();
    void RingsAreRound();
    void ScreenShowsThePictureThroughAGame();
    void PaintingCopiesTheScreenPicture();
    void ADrawingRepaintsItsPlace();
    void ButtonShowsItsFinerPicturePixelForPixel();
};

namespace {

// The windows on screen, where their device pixel ratio and the fit's factor are known.
struct TShownWindows : TGameWindows {
    TShownWindows() {
        Form1.show();
        exposed = QTest::qWaitForWindowExposed(&Form1);
    }
    qreal DeviceScale() const { return Form1.Scale() * Form1.windowHandle()->devicePixelRatio(); }
    // The device pixel that shows the middle of picture pixel `p`.
    int DeviceAt(int p) const { return int(std::floor((p + 0.5) * DeviceScale())); }
    int Edge(int p) const { return ScaledEdge(p, DeviceScale()); }
    QImage Screen() { return Form1.Image1.ScreenPixels(); }
    // The picture control painted piece by piece, each piece a paint of its own as when a drawing
    // repaints only its place. The pieces' edges lie on device pixel edges at every ratio the screens
    // have (multiples of a quarter), and cut through drawings.
    QImage PaintedInPieces() {
        TImage& image = Form1.Image1;
        const qreal ratio = image.devicePixelRatioF();
        QImage painted(Screen().size(), QImage::Format_RGB32);
        painted.fill(Qt::magenta);
        painted.setDevicePixelRatio(ratio);
        constexpr QSize Piece(52, 36);
        for (int y = 0; y < image.height(); y += Piece.height())
            for (int x = 0; x < image.width(); x += Piece.width())
                image.render(&painted, QPoint(x, y), QRegion(QRect(QPoint(x, y), Piece)));
        painted.setDevicePixelRatio(1);
        return painted;
    }
    bool exposed = false;
};

struct TRun {
    QRgb Colour;
    int Length;
};

QList<TRun> Runs(const QImage& screen, QPoint from, QPoint step, int length) {
    QList<TRun> runs;
    for (QPoint p = from; length-- > 0; p += step) {
        const QRgb colour = screen.pixel(p);
        if (runs.isEmpty() || runs.back().Colour != colour)
            runs.append({colour, 0});
        ++runs.back().Length;
    }
    return runs;
}

QString Describe(const QList<TRun>& runs) {
    QStringList texts;
    for (const TRun& run : runs)
        texts << QStringLiteral("%1x%2").arg(QColor(run.Colour).name()).arg(run.Length);
    return texts.join(' ');
}

// The mean of each colour channel over a rectangle of an image.
std::array<double, 3> Mean(const QImage& image, const QRect& area) {
    std::array<double, 3> sum{};
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
        }
    for (double& channel : sum)
        channel /= area.width() * area.height();
    return sum;
}

// Compares the screen with the picture block by block, each block the mean of its pixels, so that
// edges which fall between device pixels differently count little; returns the largest difference of
// one channel and where it lies.
constexpr int Block = 8;
struct TDifference {
    double Largest = 0;
    QPoint Where;
};

TDifference CompareBlocks(const QImage& picture, const QImage& screen, const TShownWindows& windows,
                          const QRect& area) {
    TDifference difference;
    for (int y = area.top(); y + Block <= area.bottom() + 1; y += Block)
        for (int x = area.left(); x + Block <= area.right() + 1; x += Block) {
            const auto designed = Mean(picture, QRect(x, y, Block, Block));
            const auto shown =
                Mean(screen, QRect(QPoint(windows.Edge(x), windows.Edge(y)),
                                   QPoint(windows.Edge(x + Block) - 1, windows.Edge(y + Block) - 1)));
            for (int channel = 0; channel < 3; ++channel) {
                const double apart = std::abs(designed[channel] - shown[channel]);
                if (apart > difference.Largest)
                    difference = {apart, {x, y}};
            }
        }
    return difference;
}

// The grids, where the game draws; the picture around them is the same picture drawn finer.
constexpr QRect Grids(PlayerGridLeft, PlayerGridTop, ComputerGridLeft + GridExtent + 1 - PlayerGridLeft,
                      GridExtent + 1);
// The whole client area of the main window.
constexpr QRect Client(0, 0, 1020, 767);

} // namespace

void TFineScreenTest::initTestCase() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    qInfo() << "picture pixels are" << windows.DeviceScale() << "device pixels";
}

void TFineScreenTest::GridLinesAreEvenlyWide_data() {
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<bool>("across");
    QTest::addColumn<int>("cell");
    QTest::newRow("left grid, across its top row") << QPoint(PlayerGridLeft, PlayerGridTop) << true << 0;
    QTest::newRow("left grid, down its first column") << QPoint(PlayerGridLeft, PlayerGridTop) << false << 0;
    QTest::newRow("right grid, across its fourth row")
        << QPoint(ComputerGridLeft, ComputerGridTop) << true << 3;
    QTest::newRow("right grid, down its last column")
        << QPoint(ComputerGridLeft, ComputerGridTop) << false << 7;
}

// After a new game each grid shows nine gray lines across a row of cells and nothing blended between
// them: the eight that start cells each one line wide, the last beside the square's border, twice
// as wide, as in the picture.
void TFineScreenTest::GridLinesAreEvenlyWide() {
    QFETCH(QPoint, origin);
    QFETCH(bool, across);
    QFETCH(int, cell);
    TShownWindows windows;
    QVERIFY(windows.exposed);
    windows.Form1.BitBtn1Click();

    const int lineWidth = std::max(1, int(std::lround(windows.DeviceScale())));
    const int centre = across ? CellCentre(origin.x(), origin.y(), 0, cell).Y
                              : CellCentre(origin.x(), origin.y(), cell, 0).X;
    const int start = across ? origin.x() : origin.y();
    const QPoint from = across ? QPoint(windows.Edge(start), windows.DeviceAt(centre))
                               : QPoint(windows.DeviceAt(centre), windows.Edge(start));
    const int length = windows.Edge(start + GridExtent) + lineWidth - windows.Edge(start);
    const QList<TRun> runs = Runs(windows.Screen(), from, across ? QPoint(1, 0) : QPoint(0, 1), length);

    // Each line where the screen shows its picture pixel's left or top edge.
    QCOMPARE(runs.size(), 2 * GridCells + 1);
    int at = windows.Edge(start);
    for (qsizetype i = 0; i < runs.size(); at += runs[i++].Length) {
        const int line = int(i / 2);
        const bool isLine = i % 2 == 0;
        // The last line lies beside the square's border, which ends where the line begins.
        const bool last = line == GridCells;
        const int width = last ? 2 * lineWidth : lineWidth;
        const int lineStart = windows.Edge(start + line * CellSize) - (last ? lineWidth : 0);
        QVERIFY2(isLine ? runs[i].Colour == clGray && runs[i].Length == width && at == lineStart
                        : runs[i].Colour == GridNavy,
                 qPrintable(Describe(runs)));
    }
}

void TFineScreenTest::RingsAreRound_data() {
    QTest::addColumn<bool>("rightGrid");
    QTest::addColumn<QString>("cell");
    QTest::newRow("left grid, A8") << false << "A8";
    QTest::newRow("left grid, C3") << false << "C3";
    QTest::newRow("left grid, H1") << false << "H1";
    QTest::newRow("right grid, B7") << true << "B7";
    QTest::newRow("right grid, E4") << true << "E4";
    QTest::newRow("right grid, G2") << true << "G2";
}

// A miss's ring is as wide as it is high, centred on the cell's centre, and leaves its inside as it
// was.
void TFineScreenTest::RingsAreRound() {
    QFETCH(bool, rightGrid);
    QFETCH(QString, cell);
    TShownWindows windows;
    QVERIFY(windows.exposed);
    windows.Form1.BitBtn1Click();
    const QPoint at = CellNamed(cell);
    TCellMap shots{};
    shots[at.x()][at.y()] = ShotFired;
    if (rightGrid) {
        windows.Game().PlayerShots = shots;
        windows.Form1.Painter.DrawShots(gsComputer, windows.Form1.State().PlayerShots);
    } else {
        windows.Game().ComputerShots = shots;
        windows.Form1.Painter.DrawShots(gsPlayer, windows.Form1.State().ComputerShots);
    }

    const QPoint origin =
        rightGrid ? QPoint(ComputerGridLeft, ComputerGridTop) : QPoint(PlayerGridLeft, PlayerGridTop);
    const TCellRect box = CellRect(origin.x(), origin.y(), at.x(), at.y());
    const QImage& screen = windows.Screen();
    QRect ring;
    for (int y = windows.Edge(box.Y1); y < windows.Edge(box.Y2); ++y)
        for (int x = windows.Edge(box.X1); x < windows.Edge(box.X2); ++x)
            // At least half white: the gray grid lines are darker.
            if (qRed(screen.pixel(x, y)) >= 142 && qGreen(screen.pixel(x, y)) >= 142)
                ring |= QRect(x, y, 1, 1);
    QVERIFY(!ring.isEmpty());
    QCOMPARE(ring.width(), ring.height());
    const QPoint centre = PicturePoint(CellCentre(origin.x(), origin.y(), at.x(), at.y()));
    const QPointF shownCentre = QRectF(ring).center();
    QVERIFY2(
        std::abs(shownCentre.x() - centre.x() * windows.DeviceScale()) <= 1 &&
            std::abs(shownCentre.y() - centre.y() * windows.DeviceScale()) <= 1,
        qPrintable(
            QStringLiteral("the ring is centred at (%1, %2)").arg(shownCentre.x()).arg(shownCentre.y())));
    QCOMPARE(screen.pixel(windows.DeviceAt(centre.x()), windows.DeviceAt(centre.y())), GridNavy);
}

// The screen is a second rendering of the picture's drawings, never a truth of its own: through a
// whole game and the new game after it, it shows what the picture shows, and made again from the
// drawings the picture keeps, it is the same as painted while the game went on.
void TFineScreenTest::ScreenShowsThePictureThroughAGame() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    TForm1& form = windows.Form1;
    const auto check = [&](const char* when) {
        const QImage drawn = windows.Screen().copy();
        const TDifference grids = CompareBlocks(form.Image1.Picture(), drawn, windows, Grids);
        const TDifference whole = CompareBlocks(form.Image1.Picture(), drawn, windows, Client);
        qInfo() << when << "largest difference of a block: grids" << grids.Largest << "at" << grids.Where
                << "whole picture" << whole.Largest << "at" << whole.Where;
        // Smooth rings and crosses and the finer drawings of the pictures differ a little; a drawing
        // missing, added or in another colour differs by a hundred and more.
        QVERIFY2(grids.Largest <= 48 && whole.Largest <= 48, when);
        // Painted place by place, the picture shows the same as painted whole, but for a smooth
        // edge's blend, which a piece's edge may round differently by a level.
        const int apart = LargestChannelDifference(windows.PaintedInPieces(), drawn);
        QVERIFY2(apart <= 1,
                 qPrintable(
                     QStringLiteral("%1: painted in pieces, a channel differs by %2").arg(when).arg(apart)));
        // Made again from its drawings, at another scale and back, the screen shows the same.
        const TView view = form.View();
        form.Image1.ApplyView({view.Scale * 2, view.Origin});
        windows.Screen();
        form.Image1.ApplyView(view);
        QVERIFY2(windows.Screen() == drawn, when);
    };
    check("at start-up");
    StartFiring(windows, TenInside);
    check("with the fleets placed");
    const QStringList shots = QStringList{"C5"} + TestFleetCells;
    const QStringList targets{"H4", "A8", "D4", "B8", "C5", "E2", "E3", "C4", "H5", "B6", "F3"};
    for (int turn = 0; turn < shots.size(); ++turn) {
        FireAndAnswer(form, shots[turn], targets[turn]);
        if (turn == 5)
            check("halfway through the game");
    }
    QVERIFY(windows.Form2.isVisible());
    check("at the end, the computer's fleet revealed");
    NewGameWithTestFleet(form);
    check("after the next new game");
}

// The picture control paints the screen picture as it is, with no scaling of its own; where a
// picture pixel is a device pixel, that is the picture itself.
void TFineScreenTest::PaintingCopiesTheScreenPicture() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    windows.Form1.BitBtn1Click();
    QImage painted = windows.Form1.Image1.grab().toImage().convertToFormat(QImage::Format_RGB32);
    painted.setDevicePixelRatio(1);
    QCOMPARE(painted, windows.Screen());
    if (windows.DeviceScale() == 1)
        QCOMPARE(windows.Screen(), windows.Form1.Image1.Picture());
}

namespace {

// The places a widget is asked to paint.
class TPaintedPlaces : public QObject {
public:
    explicit TPaintedPlaces(QWidget& widget) { widget.installEventFilter(this); }
    QRegion Places;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            Places += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

} // namespace

// The screen keeps what was painted: a drawing must have its place painted again, or the screen
// would go on showing what lay there before.
void TFineScreenTest::ADrawingRepaintsItsPlace() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    TForm1& form = windows.Form1;
    form.BitBtn1Click();
    TPaintedPlaces painted(form.Image1);
    QCoreApplication::processEvents();
    painted.Places = {};
    const QPoint at = CellNamed(QStringLiteral("E4"));
    TCellMap shots{};
    shots[at.x()][at.y()] = ShotFired;
    windows.Game().PlayerShots = shots;
    form.Painter.DrawShots(gsComputer, form.State().PlayerShots);
    QCoreApplication::processEvents();

    const TCellRect cell = CellRect(ComputerGridLeft, ComputerGridTop, at.x(), at.y());
    const QRect place =
        ScaledRect(QRect(QPoint(cell.X1, cell.Y1), QPoint(cell.X2 - 1, cell.Y2 - 1)), form.Scale());
    QVERIFY2(
        painted.Places.contains(place),
        qPrintable(
            QStringLiteral("painted %1 places, none over the ring's cell").arg(painted.Places.rectCount())));
}

// At a device scale that a finer picture is drawn for, a button shows that picture unresized: every
// pixel of it but the transparent colour.
void TFineScreenTest::ButtonShowsItsFinerPicturePixelForPixel() {
    TShownWindows windows;
    QVERIFY(windows.exposed);
    const qreal scale = windows.DeviceScale();
    if (scale != 2 && scale != 3)
        QSKIP("no picture is drawn for this scale; it is made from the next finer one");
    TBitBtn& fight = windows.Form1.BitBtn2;
    fight.clearFocus();
    QImage drawn(QStringLiteral(":/pictures/FightButton@%1x.png").arg(int(scale)));
    drawn = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage shown = fight.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb transparent = drawn.pixel(0, drawn.height() - 1);
    // The picture is a pixel larger than the button, which cuts it off.
    const QRect both = drawn.rect() & shown.rect();
    int differing = 0;
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            if (drawn.pixel(x, y) != transparent && shown.pixel(x, y) != drawn.pixel(x, y))
                ++differing;
    QCOMPARE(differing, 0);
}

TIDEWAR_TEST_MAIN(TFineScreenTest)
#include "tst_finescreen.moc"
