#pragma once

#include "Boards.h"
#include "board/Geometry.h"
#include "board/PicturePoint.h"
#include "vcl/Colours.h"

#include <QImage>

// Where the cells of the board picture lie, and what its grids show, read back one character a cell
// in Board's layout.

// The picture position of a cell's centre on the left or the right grid.
inline QPoint LeftAt(QPoint cell) {
    return PicturePoint(CellCentre(PlayerGridLeft, PlayerGridTop, cell.x(), cell.y()));
}
inline QPoint LeftAt(QStringView name) {
    return LeftAt(CellNamed(name));
}
inline QPoint RightAt(QPoint cell) {
    return PicturePoint(CellCentre(ComputerGridLeft, ComputerGridTop, cell.x(), cell.y()));
}
inline QPoint RightAt(QStringView name) {
    return RightAt(CellNamed(name));
}

// The empty grid's fill.
constexpr TColor GridNavy = qRgb(5, 29, 57);

// The ten cells as the left grid shows them once the fleet is entered.
inline const QString TenInsideShown = Board(R"(
    yy.yy...
    ........
    l.......
    l.......
    l.......
    ........
    ........
    .....lll)");

// A board read off a grid of the picture, one character a cell, in Board's layout.
template <typename TCellReader> QString ReadBoard(TCellReader readCell) {
    QStringList rows;
    for (int row = 0; row < 8; ++row) {
        QString line;
        for (int column = 0; column < 8; ++column)
            line += readCell(column, row);
        rows << line;
    }
    return rows.join('\n');
}

// What fills a cell, read near its top-left corner where no mark reaches: 'y' yellow, 'l' lime, '.'
// the empty grid's navy, '?' anything else.
inline char CellFill(const QImage& picture, int left, int top, int column, int row) {
    const TCellRect cell = CellRect(left, top, column, row);
    const QRgb pixel = picture.pixel(cell.X1 + 3, cell.Y1 + 3);
    return pixel == clYellow ? 'y' : pixel == clLime ? 'l' : pixel == GridNavy ? '.' : '?';
}

inline QString FillBoard(const QImage& picture, int left, int top) {
    return ReadBoard([&](int column, int row) { return CellFill(picture, left, top, column, row); });
}

// The shot mark in each cell of a grid: 'x' a red cross, 'o' a white ring, '.' none.
inline QString MarksBoard(const QImage& picture, int left, int top) {
    return ReadBoard([&](int column, int row) {
        const QPoint centre = PicturePoint(CellCentre(left, top, column, row));
        const QRgb middle = picture.pixel(centre);
        const QRgb ring = picture.pixel(centre.x(), centre.y() - 12);
        return middle == clRed ? 'x' : ring == clWhite ? 'o' : '.';
    });
}

inline QString LeftFill(const QImage& picture) {
    return FillBoard(picture, PlayerGridLeft, PlayerGridTop);
}
inline QString RightFill(const QImage& picture) {
    return FillBoard(picture, ComputerGridLeft, ComputerGridTop);
}
inline QString LeftMarks(const QImage& picture) {
    return MarksBoard(picture, PlayerGridLeft, PlayerGridTop);
}
inline QString RightMarks(const QImage& picture) {
    return MarksBoard(picture, ComputerGridLeft, ComputerGridTop);
}

// The one-pixel border around each ship cell of a grid, read on the cell's right edge, which no grid
// line covers: 'r' red, 'w' white, 'g' gray, '?' anything else or a wider border; '.' where no ship is.
inline QString BorderBoard(const QImage& picture, int left, int top) {
    return ReadBoard([&](int column, int row) {
        const char fill = CellFill(picture, left, top, column, row);
        const TCellRect cell = CellRect(left, top, column, row);
        const QRgb border = picture.pixel(cell.X2 - 1, cell.Y1 + 3);
        const QRgb inside = picture.pixel(cell.X2 - 2, cell.Y1 + 3);
        if (fill != 'y' && fill != 'l')
            return '.';
        if (inside != (fill == 'y' ? clYellow : clLime))
            return '?';
        return border == clRed ? 'r' : border == clWhite ? 'w' : border == clGray ? 'g' : '?';
    });
}

// The test fleet as the right grid shows it once revealed, and its borders in one colour.
inline const QString TestFleetShown = Board(R"(
    yy....yy
    ........
    ........
    ........
    ........
    ........
    ........
    lll..lll)");
inline QString TestFleetBorders(char colour) {
    return Board(R"(
        ww....ww
        ........
        ........
        ........
        ........
        ........
        ........
        www..www)")
        .replace('w', QChar(colour));
}
