/*
 * Checks four rules that work on cell maps: counting shots, finding a hit beside a cell, laying a
 * fleet on the grid and looking for a cell not yet fired at. Qt Test runs a slot's _data function
 * first, then the slot once for each row of that table. Boards are written as eight strings of
 * eight characters, top row first, with "." for an empty cell, 1 for a shot or a ship cell and 2
 * for a hit. MapFromRows turns them into maps, and RowsFromMap turns a resulting map back into
 * text for comparison. Rows share no state, so they can run in any order or alone.
 */
#include "Boards.h"
#include "game/BoardRules.h"

#include <QTest>

// The pure rules on cell maps, table by table, without a window.
class TBoardRulesTest : public QObject {
    Q_OBJECT

private slots:
    void CountShotsMarksHitsAndCountsAfresh_data();
    void CountShotsMarksHitsAndCountsAfresh();
    void NextToHitLooksAtFourNeighboursInsideTheGrid_data();
    void NextToHitLooksAtFourNeighboursInsideTheGrid();
    void BuildFleetMapSkipsCellsOffTheGrid_data();
    void BuildFleetMapSkipsCellsOffTheGrid();
    void HasFreshCell_data();
    void HasFreshCell();
};

void TBoardRulesTest::CountShotsMarksHitsAndCountsAfresh_data() {
    QTest::addColumn<TRows>("shots");
    QTest::addColumn<TRows>("fleet");
    // The expected map is kept as text, so a failed comparison prints both boards in readable
    // form.
    QTest::addColumn<QString>("shotsAfter");
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("fired");

    // Ship cells are A8 and B8, C6 down to C4, and H1: the top string is row 8 in cell names and
    // the first character is column A.
    const TRows fleet{"11......", "........", "..1.....", "..1.....",
                      "..1.....", "........", "........", ".......1"};
    QTest::newRow("nothing fired") << EmptyRows << fleet << Board(EmptyRows) << 0 << 0;
    QTest::newRow("a miss") << TRows{"........", "........", "........", "...1....",
                                     "........", "........", "........", "........"}
                            << fleet
                            << Board({"........", "........", "........", "...1....", "........", "........",
                                      "........", "........"})
                            << 0 << 1;
    QTest::newRow("a fresh hit becomes 2") << TRows{"1.......", "........", "........", "........",
                                                    "........", "........", "........", "........"}
                                           << fleet
                                           << Board({"2.......", "........", "........", "........",
                                                     "........", "........", "........", "........"})
                                           << 1 << 1;
    // Six cells are fired at: A8 and B8 are already 2, C6 and C4 turn from 1 to 2, A3 and G1 stay
    // misses. That gives 4 hits, not just the 2 new ones, so the totals describe the whole map and
    // not the change since the last call. C5 and H1 hold ships but no shot, and must stay empty.
    QTest::newRow("earlier hits count again, ship cells not fired at do not")
        << TRows{"22......", "........", "..1.....", "........",
                 "..1.....", "1.......", "........", "......1."}
        << fleet
        << Board({"22......", "........", "..2.....", "........", "..2.....", "1.......", "........",
                  "......1."})
        << 4 << 6;
    QTest::newRow("an empty fleet: every shot a miss")
        << TRows{"11......", "........", "..1.....", "..1.....",
                 "..1.....", "........", "........", ".......1"}
        << EmptyRows
        << Board({"11......", "........", "..1.....", "..1.....", "..1.....", "........", "........",
                  ".......1"})
        << 0 << 6;
}

void TBoardRulesTest::CountShotsMarksHitsAndCountsAfresh() {
    QFETCH(TRows, shots);
    QFETCH(TRows, fleet);
    QFETCH(QString, shotsAfter);
    QFETCH(int, hits);
    QFETCH(int, fired);
    // The map is a named variable because CountShots rewrites it in place, turning 1 into 2 where
    // a ship lies; the test checks both that change and the returned totals.
    TCellMap map = MapFromRows(shots);
    const TShotCount count = CountShots(map, MapFromRows(fleet));
    QCOMPARE(RowsFromMap(map), shotsAfter);
    QCOMPARE(count.Hits, hits);
    QCOMPARE(count.Fired, fired);
}

void TBoardRulesTest::NextToHitLooksAtFourNeighboursInsideTheGrid_data() {
    QTest::addColumn<TRows>("shots");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("nextToHit");

    const TRows hitOnD5{"........", "........", "........", "...2....",
                        "........", "........", "........", "........"};
    QTest::newRow("right of a hit") << hitOnD5 << "E5" << true;
    QTest::newRow("left of a hit") << hitOnD5 << "C5" << true;
    QTest::newRow("above a hit") << hitOnD5 << "D6" << true;
    QTest::newRow("below a hit") << hitOnD5 << "D4" << true;
    // E6 differs from D5 in both column and row. Its own neighbours are E7, E5, D6 and F6, none of
    // them hit, so the answer is false; the next three rows do the same for the other corners.
    QTest::newRow("diagonal to a hit, above right") << hitOnD5 << "E6" << false;
    QTest::newRow("diagonal to a hit, above left") << hitOnD5 << "C6" << false;
    QTest::newRow("diagonal to a hit, below right") << hitOnD5 << "E4" << false;
    QTest::newRow("diagonal to a hit, below left") << hitOnD5 << "C4" << false;
    QTest::newRow("two cells from a hit") << hitOnD5 << "F5" << false;
    // Only the neighbours count, not the cell asked about: D5 is a hit, but D6, D4, C5 and E5 are
    // empty.
    QTest::newRow("the hit itself") << hitOnD5 << "D5" << false;
    QTest::newRow("beside a miss") << TRows{"........", "........", "........", "...1....",
                                            "........", "........", "........", "........"}
                                   << "E5" << false;
    QTest::newRow("beside a miss and a hit") << TRows{"........", "........", "........", "..121...",
                                                      "........", "........", "........", "........"}
                                             << "D6" << true;
    // Maps are stored column by column: row 0 of a column follows row 7 of the one before.
    QTest::newRow("row 7 is not beside the next column's row 0")
        << TRows{"...2....", "........", "........", "........",
                 "........", "........", "........", "........"}
        << "C1" << false;
    // With column * 8 + row as the index, the hit on F1 is 5 * 8 + 7 = 47 and G8 is 6 * 8 + 0 =
    // 48. Stepping one index back from G8 without checking the row would wrongly find the hit.
    QTest::newRow("row 0 is not beside the previous column's row 7")
        << TRows{"........", "........", "........", "........",
                 "........", "........", "........", ".....2.."}
        << "G8" << false;
    QTest::newRow("column 0 is not beside column 7") << TRows{"........", "........", "........", ".......2",
                                                              "........", "........", "........", "........"}
                                                     << "A5" << false;
    // From H5, index 59, one column to the right would be 67, past the 64 cells; wrapped round it
    // would be 3, which is A5, the hit.
    QTest::newRow("column 7 is not beside column 0") << TRows{"........", "........", "........", "2.......",
                                                              "........", "........", "........", "........"}
                                                     << "H5" << false;
    // A8 has no neighbour above or to its left, yet the hit on B8 must still be found: missing
    // neighbours are skipped and do not end the search.
    QTest::newRow("a corner beside a hit") << TRows{".2......", "........", "........", "........",
                                                    "........", "........", "........", "........"}
                                           << "A8" << true;
}

void TBoardRulesTest::NextToHitLooksAtFourNeighboursInsideTheGrid() {
    QFETCH(TRows, shots);
    QFETCH(QString, cell);
    QFETCH(bool, nextToHit);
    // The point holds the column in x and the row counted from the top in y, so D6 is (3, 2).
    const QPoint at = CellNamed(cell);
    QCOMPARE(NextToHit(MapFromRows(shots), at.x(), at.y()), nextToHit);
}

void TBoardRulesTest::BuildFleetMapSkipsCellsOffTheGrid_data() {
    QTest::addColumn<TShip>("ship");
    QTest::addColumn<QString>("map");
    // MakeShip takes the length, then the columns, then the rows: this ship stands in column 2 on
    // rows 1 to 3.
    QTest::newRow("inside") << MakeShip(3, {2, 2, 2, NoCell}, {1, 2, 3, NoCell})
                            << Board({"........", "..1.....", "..1.....", "..1.....", "........", "........",
                                      "........", "........"});
    // Slots 2 and 3 hold real cells, C1 and D1, but lie beyond the length of 2, so only A1 and B1
    // are marked.
    QTest::newRow("only the first Length slots") << MakeShip(2, {0, 1, 2, 3}, {7, 7, 7, 7})
                                                 << Board({"........", "........", "........", "........",
                                                           "........", "........", "........", "11......"});
    QTest::newRow("empty slots") << MakeShip(2, {NoCell, NoCell, NoCell, NoCell},
                                             {NoCell, NoCell, NoCell, NoCell})
                                 << Board(EmptyRows);
    // Only row 7, E1, is on the grid. Unchecked, row 8 would give index 4 * 8 + 8 = 40, which is
    // F8, and row -1 would give 31, which is D1: wrong cells inside the map, which a check of the
    // index alone would let through.
    QTest::newRow("a column inside, rows below and above the grid")
        << MakeShip(3, {4, 4, 4, NoCell}, {8, 7, -1, NoCell})
        << Board({"........", "........", "........", "........", "........", "........", "........",
                  "....1..."});
    // Here the unchecked indexes would be 66 and -6, both outside the 64 cells; only A6 may be
    // marked.
    QTest::newRow("a row inside, columns right and left of the grid")
        << MakeShip(3, {8, 0, -1, NoCell}, {2, 2, 2, NoCell})
        << Board({"........", "........", "1.......", "........", "........", "........", "........",
                  "........"});
}

// The ship is the fleet's ship 3; the others hold no cell.
void TBoardRulesTest::BuildFleetMapSkipsCellsOffTheGrid() {
    QFETCH(TShip, ship);
    QFETCH(QString, map);
    TShips ships{};
    ships[3] = ship;
    QCOMPARE(RowsFromMap(BuildFleetMap(ships)), map);
}

void TBoardRulesTest::HasFreshCell_data() {
    QTest::addColumn<TRows>("shots");
    QTest::addColumn<bool>("fresh");
    QTest::newRow("empty") << EmptyRows << true;
    // The free cell is H1, index 63, so a scan that stops one cell short would answer false.
    QTest::newRow("one cell left, the last in column order")
        << TRows{"11111111", "11111111", "11111111", "11111111",
                 "11111111", "11111111", "11111111", "2222222."}
        << true;
    QTest::newRow("every cell fired at") << TRows{"11111111", "11111111", "11111111", "11111111",
                                                  "11111111", "11111111", "11111111", "22222221"}
                                         << false;
}

void TBoardRulesTest::HasFreshCell() {
    QFETCH(TRows, shots);
    QFETCH(bool, fresh);
    // The leading :: is needed because the test slot has the same name and hides the free function
    // inside the class.
    QCOMPARE(::HasFreshCell(MapFromRows(shots)), fresh);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here too, after the class; without it the program would not link.
QTEST_MAIN(TBoardRulesTest)
#include "tst_boardrules.moc"
