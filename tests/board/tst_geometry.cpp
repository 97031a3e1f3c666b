/*
 * Checks the arithmetic between picture pixels and grid cells: pixel to cell, cell to centre, cell
 * to rectangle, and the text that names a cell. Most expected values are literal pixels, so a
 * change to a grid origin or to the cell size shows up here as a failure. Qt Test runs a slot that
 * has a _data twin once per row of that table, and QFETCH picks the columns by name.
 */
#include "TestMain.h"
#include "board/Geometry.h"
#include "board/PicturePoint.h"
#include "ui/Captions.h"

#include <QTest>

class TGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void PixelToCellFloors_data();
    void PixelToCellFloors();
    void CellCentresRoundHalvesToEven();
    void CellRectIsExclusive_data();
    void CellRectIsExclusive();
    void LocationTextNamesRowsFromTheBottom_data();
    void LocationTextNamesRowsFromTheBottom();
};

void TGeometryTest::PixelToCellFloors_data() {
    QTest::addColumn<int>("pixel");
    QTest::addColumn<int>("origin");
    QTest::addColumn<int>("cell");
    QTest::newRow("left x 69") << 69 << PlayerGridLeft << 0;
    // 68 - 69 = -1 has to floor to cell -1; integer division by 53 would truncate it to 0, a cell
    // on the grid.
    QTest::newRow("left x 68") << 68 << PlayerGridLeft << -1;
    QTest::newRow("left x 16, truncation would give 0") << 16 << PlayerGridLeft << -1;
    // 15 lies 54 pixels left of the origin, just over one cell of 53, so it floors to -2.
    QTest::newRow("left x 15") << 15 << PlayerGridLeft << -2;
    QTest::newRow("left x 0") << 0 << PlayerGridLeft << -2;
    QTest::newRow("left x 121") << 121 << PlayerGridLeft << 0;
    QTest::newRow("left x 122, a grid line") << 122 << PlayerGridLeft << 1;
    QTest::newRow("left x 492") << 492 << PlayerGridLeft << 7;
    // Eight cells end at 69 + 8 * 53 = 493, the first pixel past cell 7. The result is not
    // clamped, so callers see 8.
    QTest::newRow("left x 493") << 493 << PlayerGridLeft << 8;
    QTest::newRow("left x 500") << 500 << PlayerGridLeft << 8;
    QTest::newRow("top y 74") << 74 << PlayerGridTop << 0;
    QTest::newRow("top y 73") << 73 << PlayerGridTop << -1;
    QTest::newRow("top y 497") << 497 << PlayerGridTop << 7;
    QTest::newRow("top y 498") << 498 << PlayerGridTop << 8;
    QTest::newRow("right x 500") << 500 << ComputerGridLeft << -1;
    QTest::newRow("right x 527") << 527 << ComputerGridLeft << -1;
    QTest::newRow("right x 528") << 528 << ComputerGridLeft << 0;
    QTest::newRow("right x 951") << 951 << ComputerGridLeft << 7;
    QTest::newRow("right x 952") << 952 << ComputerGridLeft << 8;
}

void TGeometryTest::PixelToCellFloors() {
    QFETCH(int, pixel);
    QFETCH(int, origin);
    QFETCH(int, cell);
    QCOMPARE(PixelToCell(pixel, origin), cell);
}

void TGeometryTest::CellCentresRoundHalvesToEven() {
    // Exact centres lie on half pixels: 69 + 26.5 = 95.5 goes up to 96, the next, 148.5, down to
    // 148. The steps therefore alternate between 52 and 54.
    const int leftX[] = {96, 148, 202, 254, 308, 360, 414, 466};
    const int rightX[] = {554, 608, 660, 714, 766, 820, 872, 926};
    const int y[] = {100, 154, 206, 260, 312, 366, 418, 472};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, i, i)), QPoint(leftX[i], y[i]));
        QCOMPARE(PicturePoint(CellCentre(ComputerGridLeft, ComputerGridTop, i, 7 - i)),
                 QPoint(rightX[i], y[7 - i]));
    }
}

void TGeometryTest::CellRectIsExclusive_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("left grid, first cell")
        << PlayerGridLeft << 0 << 0 << QRect(QPoint(69, 74), QPoint(122, 127));
    QTest::newRow("right grid, last cell")
        << ComputerGridLeft << 7 << 7 << QRect(QPoint(899, 445), QPoint(952, 498));
    // -1000 gets no special treatment: -1000 * 53 = -53000, and the exclusive corner is 53
    // further, at -52947.
    QTest::newRow("no cell lies far outside")
        << PlayerGridLeft << -1000 << -1000
        << QRect(QPoint(69 - 53000, 74 - 53000), QPoint(69 - 52947, 74 - 52947));
}

void TGeometryTest::CellRectIsExclusive() {
    QFETCH(int, left);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QRect, expected);
    const TCellRect cell = CellRect(left, 74, column, row);
    // The QRect only carries four numbers for comparing; X2 and Y2 are one past the cell's last
    // pixel.
    QCOMPARE(QRect(QPoint(cell.X1, cell.Y1), QPoint(cell.X2, cell.Y2)), expected);
}

void TGeometryTest::LocationTextNamesRowsFromTheBottom_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("top left") << 0 << 0 << "Location[A,8]";
    // Row 5 counted from the top is named 8 - 5 = 3.
    QTest::newRow("C,3") << 2 << 5 << "Location[C,3]";
    QTest::newRow("bottom right") << 7 << 7 << "Location[H,1]";
}

void TGeometryTest::LocationTextNamesRowsFromTheBottom() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(LocationText(column, row), text);
}

TIDEWAR_TEST_MAIN(TGeometryTest)
#include "tst_geometry.moc"
