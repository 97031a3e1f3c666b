#pragma once

#include "board/Geometry.h"
#include "game/GameState.h"

#include <QPoint>
#include <QStringList>

#include <array>

// Cell maps as eight-line ASCII boards, row 0 first and one character a column, and cells by the
// names the board shows ("A8" is the top-left cell, "H1" the bottom-right one). Nothing here needs a
// window.

// A board written as a grid in a raw string literal, which the formatter never folds into one line:
//     Board(R"(
//         11......
//         ...
//         .......1)")
// Spaces and line breaks only separate the rows. A text that is not eight rows of eight cells does
// not compile.
class TRows {
public:
    constexpr TRows() { rows.fill(Row{'.', '.', '.', '.', '.', '.', '.', '.'}); }
    consteval TRows(const char* grid) {
        const auto separates = [](char c) {
            return c == ' ' || c == '\n';
        };
        int row = 0;
        for (const char* p = grid;;) {
            while (separates(*p))
                ++p;
            if (*p == '\0')
                break;
            if (row == 8)
                throw "a board has eight rows";
            for (char& cell : rows[row++]) {
                if (*p == '\0' || separates(*p))
                    throw "a row has eight cells";
                cell = *p++;
            }
            if (*p != '\0' && !separates(*p))
                throw "a row has eight cells";
        }
        if (row != 8)
            throw "a board has eight rows";
    }

    constexpr char At(int column, int row) const { return rows[row][column]; }

private:
    using Row = std::array<char, 8>;
    std::array<Row, 8> rows{};
};

constexpr TRows EmptyRows;

// The rows as one text, as RowsFromMap writes a map and the picture readers a grid.
inline QString Board(const TRows& rows) {
    QStringList lines;
    for (int row = 0; row < 8; ++row) {
        QString line;
        for (int column = 0; column < 8; ++column)
            line += QLatin1Char(rows.At(column, row));
        lines << line;
    }
    return lines.join('\n');
}

// '.' for 0, otherwise the digit.
inline TCellMap MapFromRows(const TRows& rows) {
    TCellMap map{};
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            map[column][row] = rows.At(column, row) == '.' ? 0 : rows.At(column, row) - '0';
    return map;
}

inline QString RowsFromMap(const TCellMap& map) {
    QStringList rows;
    for (int row = 0; row < 8; ++row) {
        QString line;
        for (int column = 0; column < 8; ++column)
            line += map[column][row] == 0 ? QChar('.') : QChar('0' + map[column][row]);
        rows << line;
    }
    return rows.join('\n');
}

// How many cells of a map hold a value for which `holds` is true.
template <typename TPredicate> int CountCells(const TCellMap& map, TPredicate holds) {
    int count = 0;
    for (const auto& column : map)
        for (std::int32_t cell : column)
            count += holds(cell) ? 1 : 0;
    return count;
}

inline int FiredCells(const TCellMap& shots) {
    return CountCells(shots, [](std::int32_t shot) { return shot >= ShotFired; });
}

inline QPoint CellNamed(QStringView name) {
    return {name[0].toLatin1() - 'A', 8 - (name[1].toLatin1() - '0')};
}

// "--" for a slot that holds no cell; any other cell outside the grid as "(column,row)".
inline QString CellName(std::int32_t column, std::int32_t row) {
    if (InGrid(column, row))
        return QLatin1String(NameOfCell(column, row).data());
    if (column == NoCell && row == NoCell)
        return QStringLiteral("--");
    return QStringLiteral("(%1,%2)").arg(column).arg(row);
}

// A ship as a fleet stores it; its centre is left at 0.
inline TShip MakeShip(std::int32_t length, TCellSlots cellX, TCellSlots cellY) {
    return {length, cellX, cellY, 0.0, 0.0};
}

// "2:A8,B8,--,--": the length, then all four cell slots.
inline QString ShipText(const TShip& ship) {
    QStringList cells;
    for (int slot = 0; slot < CellSlots; ++slot)
        cells << CellName(ship.CellX[slot], ship.CellY[slot]);
    return QString::number(ship.Length) + ':' + cells.join(',');
}

inline QString ShipsText(const TShips& ships) {
    QStringList texts;
    for (const TShip& ship : ships)
        texts << ShipText(ship);
    return texts.join(' ');
}

inline QString PendingText(const TGameState& game) {
    QStringList cells;
    for (int position = 1; position <= CellSlots; ++position)
        cells << CellName(game.PendingX[position], game.PendingY[position]);
    return cells.join(',');
}
