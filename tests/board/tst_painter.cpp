/*
 * Drives the board painter on a picture in memory and checks both the pixels it paints and the pen
 * and brush it leaves on the canvas. Every test run builds its own TBoard, so nothing carries over
 * between data rows. A test typically prepares the game state and the canvas, calls a Draw method
 * and then compares: ChangedArea or FirstMismatch for pixels, CompareCanvas for the canvas. The
 * canvas state matters because DrawShips draws its borders with the pen in force, which an earlier
 * draw call may have set.
 */
#include "PictureCheck.h"
#include "Play.h"
#include "TestMain.h"
#include "board/Geometry.h"

#include <QTest>

namespace {

constexpr TColor Background = qRgb(201, 99, 42);
// Put on the canvas before a draw call; if they are still there afterwards, the painter did not
// touch that setting.
constexpr TColor OddPen = qRgb(1, 2, 3);
constexpr TColor OddBrush = qRgb(77, 66, 55);

// The board painter on a picture of its own, painted over in a colour the game never uses, so that
// every pixel the painter leaves alone can be told apart. No window: the canvas repaints a bare
// widget that is never shown.
struct TBoard {
    TBoard() { picture.fill(QColor(Background)); }
    TCanvas& Canvas() { return canvas; }
    TGameState& Game() { return State; }
    const QImage& Picture() const { return picture; }
    void DrawBothGrids() {
        // DrawGrid sets the pen's colour but keeps its width, so one-pixel lines have to be asked
        // for here.
        Canvas().Pen.Width = 1;
        Painter.DrawGrid(gsPlayer);
        Painter.DrawGrid(gsComputer);
    }

    // Members are constructed in this order: the canvas is given the picture and the widget, and
    // the painter the canvas and Painted, so each has to follow what it is built from.
    QWidget display;
    // In this format pixel() returns full alpha, as qRgb does, so pixels compare directly with the
    // colour constants.
    QImage picture{1024, 768, QImage::Format_RGB32};
    TCanvas canvas{picture, display};
    TPaintedBoard Painted;
    TCanvasBoardPainter Painter{canvas, Painted};
    TGameState State{};
};

// A failing QCOMPARE returns from this helper only, and the calling test carries on; the tests
// therefore call it as their last check. The brush style is expected to be solid whatever it was
// before the drawing.
void CompareCanvas(const TCanvas& canvas, TColor penColour, int penWidth, TColor brushColour) {
    QCOMPARE(canvas.Pen.Color, penColour);
    QCOMPARE(canvas.Pen.Width, penWidth);
    QCOMPARE(canvas.Brush.Color(), brushColour);
    QCOMPARE(canvas.Brush.Style, bsSolid);
}

} // namespace

// Lets a test table hold whole shot maps as a column. It has to stand outside the unnamed
// namespace and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(TCellMap)

class TPainterTest : public QObject {
    Q_OBJECT

private slots:
    void GridCoversItsSquareAndLines_data();
    void GridCoversItsSquareAndLines();
    void GridPixels_data();
    void GridPixels();
    void GridLeavesGrayPenAndNavyBrush();
    void ShipCellIsItsOwnBox_data();
    void ShipCellIsItsOwnBox();
    void LaterShipShowsOnASharedCell_data();
    void LaterShipShowsOnASharedCell();
    void ShipsWithoutCellsPaintNothing_data();
    void ShipsWithoutCellsPaintNothing();
    void MissIsAWhiteRingInsideItsBox();
    void HitIsARedCrossOnTheDiagonals();
    void OtherShotValuesPaintNothing_data();
    void OtherShotValuesPaintNothing();
    void ShotsLeaveThePenOfTheLastMark_data();
    void ShotsLeaveThePenOfTheLastMark();
};

void TPainterTest::GridCoversItsSquareAndLines_data() {
    QTest::addColumn<int>("side");
    QTest::newRow("left grid") << int(gsPlayer);
    QTest::newRow("right grid") << int(gsComputer);
}

// The square's border lies on its last pixel inside, and the ninth line one pixel further out, so the
// right and bottom edges are two pixels thick and the far corner keeps what was there.
void TPainterTest::GridCoversItsSquareAndLines() {
    QFETCH(int, side);
    const auto [left, top] = GridOrigin(TGridSide(side));
    TBoard board;
    board.Canvas().Pen.Width = 1;
    board.Painter.DrawGrid(TGridSide(side));
    const auto expected = [&](int x, int y) {
        const int dx = x - left;
        const int dy = y - top;
        // The square is 8 * 53 = 424 pixels wide, offsets 0 to 423.
        const bool inSquare = dx >= 0 && dx <= 423 && dy >= 0 && dy <= 423;
        // Multiples of 53 from 0 to 424 give nine lines. Each stops at offset 423 along its
        // length, so no line reaches the pixel (424, 424).
        const bool onVertical = dx >= 0 && dx <= 424 && dx % CellSize == 0 && dy >= 0 && dy <= 423;
        const bool onHorizontal = dy >= 0 && dy <= 424 && dy % CellSize == 0 && dx >= 0 && dx <= 423;
        const bool onBorder = inSquare && (dx == 423 || dy == 423);
        if (onVertical || onHorizontal || onBorder)
            return clGray;
        return inSquare ? GridNavy : Background;
    };
    // The region runs from offset -2 to 426, two pixels beyond the outermost lines on every side,
    // so paint spilling over the edge is caught too.
    QCOMPARE(FirstMismatch(board.Picture(), QRect(left - 2, top - 2, 429, 429), expected), QString());
}

void TPainterTest::GridPixels_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<TColor>("colour");
    QTest::newRow("top-left corner") << QPoint(69, 74) << clGray;
    // 492 = 69 + 423 and 497 = 74 + 423, the square's last pixel. The ninth lines lie one further,
    // at 493 and 498.
    QTest::newRow("square's bottom-right border") << QPoint(492, 497) << clGray;
    QTest::newRow("second vertical line") << QPoint(122, 100) << clGray;
    QTest::newRow("ninth vertical line") << QPoint(493, 200) << clGray;
    QTest::newRow("ninth horizontal line") << QPoint(200, 498) << clGray;
    QTest::newRow("inside, next to the corner") << QPoint(70, 75) << GridNavy;
    QTest::newRow("centre of the first cell") << QPoint(95, 100) << GridNavy;
    QTest::newRow("beyond both ninth lines") << QPoint(493, 498) << Background;
}

void TPainterTest::GridPixels() {
    QFETCH(QPoint, pixel);
    QFETCH(TColor, colour);
    TBoard board;
    board.DrawBothGrids();
    QCOMPARE(board.Picture().pixel(pixel), colour);
}

void TPainterTest::GridLeavesGrayPenAndNavyBrush() {
    TBoard board;
    // Width 3 should survive while the colour turns gray, and the clear brush should come back
    // solid, so all four checked values tell something.
    board.Canvas().Pen = {OddPen, 3};
    board.Canvas().Brush.SetColor(OddBrush);
    board.Canvas().Brush.Style = bsClear;
    board.Painter.DrawGrid(gsPlayer);
    CompareCanvas(board.Canvas(), clGray, 3, GridNavy);
}

void TPainterTest::ShipCellIsItsOwnBox_data() {
    QTest::addColumn<bool>("computer");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<int>("length");
    QTest::addColumn<TColor>("pen");
    QTest::addColumn<TColor>("fill");
    // Both corners are inclusive here: the first cell covers 69 to 69 + 52 = 121, and the last
    // starts at 528 + 7 * 53 = 899 and ends at 951.
    const QRect leftFirst(QPoint(69, 74), QPoint(121, 126));
    const QRect rightLast(QPoint(899, 445), QPoint(951, 497));
    QTest::newRow("player, (0,0), 2 cells, gray pen") << false << 0 << leftFirst << 2 << clGray << clYellow;
    QTest::newRow("player, (0,0), 3 cells, white pen") << false << 0 << leftFirst << 3 << clWhite << clLime;
    QTest::newRow("computer, (7,7), 2 cells, red pen") << true << 7 << rightLast << 2 << clRed << clYellow;
    QTest::newRow("computer, (7,7), 3 cells, gray pen") << true << 7 << rightLast << 3 << clGray << clLime;
}

// The border takes the pen in force, the fill the ship's colour, and the grid lines just right of and
// below the box belong to the next cells and stay gray.
void TPainterTest::ShipCellIsItsOwnBox() {
    QFETCH(bool, computer);
    QFETCH(int, cell);
    QFETCH(QRect, box);
    QFETCH(int, length);
    QFETCH(TColor, pen);
    QFETCH(TColor, fill);
    TBoard board;
    board.DrawBothGrids();
    board.Canvas().Pen.Color = pen;
    // The ship's other cells go to (3, 3) and (5, 5), clear of both tested boxes, so no
    // neighbouring ship cell paints into the compared strip around the box.
    const int far = 3;
    TShips& ships = computer ? board.Game().ComputerShips : board.Game().PlayerShips;
    ships[2] = MakeShip(length, {cell, far, far + 2, NoCell}, {cell, far, far + 2, NoCell});
    // Taken with the grids already drawn, so outside the box the comparison wants the grid lines
    // kept, not the bare background.
    const QImage before = board.Picture();
    if (computer)
        board.Painter.DrawShips(gsComputer, board.State.ComputerShips);
    else
        board.Painter.DrawShips(gsPlayer, board.State.PlayerShips);

    const auto expected = [&](int x, int y) {
        if (!box.contains(x, y))
            return before.pixel(x, y);
        if (x == box.left() || x == box.right() || y == box.top() || y == box.bottom())
            return pen;
        return fill;
    };
    QCOMPARE(FirstMismatch(board.Picture(), box.adjusted(-1, -1, 1, 1), expected), QString());
    QCOMPARE(board.Picture().pixel(box.right() + 1, box.center().y()), clGray);
    QCOMPARE(board.Picture().pixel(box.center().x(), box.bottom() + 1), clGray);
    // The pen is left as it was, with width 1 from DrawBothGrids; the brush keeps the ship's fill.
    CompareCanvas(board.Canvas(), pen, 1, fill);
}

void TPainterTest::LaterShipShowsOnASharedCell_data() {
    QTest::addColumn<int>("earlierLength");
    QTest::addColumn<int>("laterLength");
    QTest::addColumn<TColor>("shown");
    QTest::newRow("3 cells, then 2") << 3 << 2 << clYellow;
    QTest::newRow("2 cells, then 3") << 2 << 3 << clLime;
}

void TPainterTest::LaterShipShowsOnASharedCell() {
    QFETCH(int, earlierLength);
    QFETCH(int, laterLength);
    QFETCH(TColor, shown);
    TBoard board;
    board.DrawBothGrids();
    // This ship lies along row 3 and the next one down column 3, meeting only at (3, 3). They take
    // slots 1 and 3, so the order in the array decides which one shows there.
    board.Game().PlayerShips[1] = MakeShip(earlierLength, {3, 4, 5, NoCell}, {3, 3, 3, NoCell});
    board.Game().PlayerShips[3] = MakeShip(laterLength, {3, 3, 3, NoCell}, {3, 4, 5, NoCell});
    board.Painter.DrawShips(gsPlayer, board.State.PlayerShips);
    const QPoint shared = PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, 3, 3));
    QCOMPARE(board.Picture().pixel(shared), shown);
    // Cell (4, 3) belongs to the earlier ship alone and is its second cell, so it is painted at
    // either length and keeps that ship's colour.
    QCOMPARE(board.Picture().pixel(PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, 4, 3))),
             earlierLength == 2 ? clYellow : clLime);
    CompareCanvas(board.Canvas(), clGray, 1, shown);
}

void TPainterTest::ShipsWithoutCellsPaintNothing_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("brushKept");
    // Cells 2 to 5 of column 2 are on the grid, so only the length of 0 keeps them from being
    // painted, and the brush must stay untouched as well.
    QTest::newRow("never stored: length 0 over cells of the grid") << 0 << 2 << true;
    // Here the cells lie outside the picture. False only skips the brush check; it does not demand
    // that the brush changes.
    QTest::newRow("a new game's empty slots, 2 cells") << 2 << int(NoCell) << false;
    QTest::newRow("a new game's empty slots, 3 cells") << 3 << int(NoCell) << false;
}

void TPainterTest::ShipsWithoutCellsPaintNothing() {
    QFETCH(int, length);
    QFETCH(int, cell);
    QFETCH(bool, brushKept);
    TBoard board;
    board.DrawBothGrids();
    board.Canvas().Brush.SetColor(OddBrush);
    for (TShips* ships : {&board.Game().PlayerShips, &board.Game().ComputerShips})
        for (TShip& ship : *ships)
            ship = MakeShip(length, {cell, cell, cell, cell}, {cell, cell + 1, cell + 2, cell + 3});
    const QImage before = board.Picture();
    board.Painter.DrawShips(gsPlayer, board.State.PlayerShips);
    board.Painter.DrawShips(gsComputer, board.State.ComputerShips);
    // A null rectangle means that not one pixel of the whole picture differs, on either grid or
    // around them.
    QCOMPARE(ChangedArea(before, board.Picture()), QRect());
    if (brushKept)
        QCOMPARE(board.Canvas().Brush.Color(), OddBrush);
}

// Ellipse (81, 85, 111, 115) with a 5-pixel pen: the ring reaches every side of its box and no
// further, and its inside keeps what was there although the brush was solid before.
void TPainterTest::MissIsAWhiteRingInsideItsBox() {
    TBoard board;
    board.Canvas().Brush.SetColor(OddBrush);
    // The computer's shots land on the player's grid, so this map goes with gsPlayer below.
    board.Game().ComputerShots[0][0] = ShotFired;
    const QImage before = board.Picture();
    board.Painter.DrawShots(gsPlayer, board.State.ComputerShots);
    // Around the centre (96, 100) this is 15 pixels left and up but 14 right and down, as the
    // ellipse's far edges, 111 and 115, are exclusive.
    const QRect box(QPoint(81, 85), QPoint(110, 114));
    QCOMPARE(ChangedArea(before, board.Picture()), box);
    const auto expected = [&](int x, int y) {
        const QRgb now = board.Picture().pixel(x, y);
        // Any colour other than white is held against the background, so a blended edge pixel
        // fails just as a brush fill would.
        return now == clWhite ? clWhite : Background;
    };
    QCOMPARE(FirstMismatch(board.Picture(), box, expected), QString());
    for (const QPoint onRing : {QPoint(81, 100), QPoint(110, 99), QPoint(96, 85), QPoint(95, 114)})
        QCOMPARE(board.Picture().pixel(onRing), clWhite);
    // A 13-pixel square about the centre. Its corners are about 8.5 pixels out, within the ring's
    // inner radius of about 10, so a filled ellipse would show here.
    const QRect inside(QPoint(90, 94), QPoint(102, 106));
    QCOMPARE(FirstMismatch(board.Picture(), inside, [](int, int) { return Background; }), QString());
}

// Strokes (941, 487)-(911, 457) and (941, 457)-(911, 487) with a 10-pixel round-capped pen.
void TPainterTest::HitIsARedCrossOnTheDiagonals() {
    TBoard board;
    board.Game().PlayerShots[7][7] = ShotHit;
    const QImage before = board.Picture();
    board.Painter.DrawShots(gsComputer, board.State.PlayerShots);
    // 899 + 26.5 = 925.5 and 445 + 26.5 = 471.5 both round to the even pixel above.
    const QPoint centre(926, 472);
    QCOMPARE(PicturePoint(CellCentre(ComputerGridLeft, ComputerGridTop, 7, 7)), centre);
    // Covers both strokes from end to end, the end pixels included.
    for (int t = -15; t <= 15; ++t) {
        QCOMPARE(board.Picture().pixel(centre + QPoint(t, t)), clRed);
        QCOMPARE(board.Picture().pixel(centre + QPoint(t, -t)), clRed);
    }
    // Round ends reach past each stroke's end along the diagonal.
    for (const QPoint pastEnd : {QPoint(18, 18), QPoint(-18, -18), QPoint(18, -18), QPoint(-18, 18)})
        QCOMPARE(board.Picture().pixel(centre + pastEnd), clRed);
    // These points are 15 / 1.41, about 10.6 pixels, from either diagonal, and the pen reaches
    // only 5 to each side. A filled box would colour them.
    for (const QPoint midEdge : {QPoint(0, -15), QPoint(0, 15), QPoint(-15, 0), QPoint(15, 0)})
        QCOMPARE(board.Picture().pixel(centre + midEdge), Background);
    const QRect changed = ChangedArea(before, board.Picture());
    // 20 pixels each way is the stroke's 15 plus the pen's radius of 5. Square caps would reach
    // about 22 and fail, while flat ones would miss the points past the ends.
    QVERIFY2(QRect(QPoint(906, 452), QPoint(946, 492)).contains(changed),
             qPrintable(QStringLiteral("changed %1,%2 to %3,%4")
                            .arg(changed.left())
                            .arg(changed.top())
                            .arg(changed.right())
                            .arg(changed.bottom())));
    const auto expected = [&](int x, int y) {
        const QRgb now = board.Picture().pixel(x, y);
        return now == clRed ? clRed : Background;
    };
    QCOMPARE(FirstMismatch(board.Picture(), changed, expected), QString());
}

void TPainterTest::OtherShotValuesPaintNothing_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("0") << 0;
    // 0 and 3 sit on either side of the two marks that are painted, written 1 and 2 in the maps
    // further down.
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
    QTest::newRow("-1000") << int(NoCell);
}

void TPainterTest::OtherShotValuesPaintNothing() {
    QFETCH(int, value);
    TBoard board;
    board.DrawBothGrids();
    for (TCellMap* shots : {&board.Game().PlayerShots, &board.Game().ComputerShots})
        for (auto& column : *shots)
            column.fill(value);
    // Set after the grids, since DrawGrid changes the pen's colour and the brush.
    board.Canvas().Pen = {OddPen, 7};
    board.Canvas().Brush.SetColor(OddBrush);
    const QImage before = board.Picture();
    board.Painter.DrawShots(gsComputer, board.State.PlayerShots);
    board.Painter.DrawShots(gsPlayer, board.State.ComputerShots);
    QCOMPARE(ChangedArea(before, board.Picture()), QRect());
    // With no mark to paint, even the pen must stay as it was, colour and width.
    CompareCanvas(board.Canvas(), OddPen, 7, OddBrush);
}

void TPainterTest::ShotsLeaveThePenOfTheLastMark_data() {
    QTest::addColumn<bool>("computer");
    QTest::addColumn<TCellMap>("shots");
    QTest::addColumn<TColor>("pen");
    QTest::addColumn<int>("width");
    // Columns are scanned first: (1, 0) comes after (0, 7).
    const TCellMap hitLast = MapFromRows(R"(
        .2......
        ........
        ........
        ........
        ........
        ........
        ........
        1.......)");
    const TCellMap missLast = MapFromRows(R"(
        .1......
        ........
        ........
        ........
        ........
        ........
        ........
        2.......)");
    QTest::newRow("computer's, a hit last") << true << hitLast << clRed << 10;
    QTest::newRow("computer's, a miss last") << true << missLast << clWhite << 5;
    // An empty map holds no mark, so the pen set by the test has to come back unchanged.
    QTest::newRow("computer's, no mark") << true << TCellMap{} << OddPen << 7;
    QTest::newRow("player's, a hit last") << false << hitLast << clRed << 10;
    QTest::newRow("player's, a miss last") << false << missLast << clWhite << 5;
    QTest::newRow("player's, no mark") << false << TCellMap{} << OddPen << 7;
}

void TPainterTest::ShotsLeaveThePenOfTheLastMark() {
    QFETCH(bool, computer);
    QFETCH(TCellMap, shots);
    QFETCH(TColor, pen);
    QFETCH(int, width);
    TBoard board;
    (computer ? board.Game().ComputerShots : board.Game().PlayerShots) = shots;
    board.Canvas().Pen = {OddPen, 7};
    board.Canvas().Brush.SetColor(OddBrush);
    // Cleared beforehand, so the solid style that CompareCanvas expects has to come from DrawShots
    // itself, in the rows without a mark too. The brush colour must survive.
    board.Canvas().Brush.Style = bsClear;
    if (computer)
        board.Painter.DrawShots(gsPlayer, board.State.ComputerShots);
    else
        board.Painter.DrawShots(gsComputer, board.State.PlayerShots);
    CompareCanvas(board.Canvas(), pen, width, OddBrush);
}

TIDEWAR_TEST_MAIN(TPainterTest)
#include "tst_painter.moc"
