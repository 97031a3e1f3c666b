/*
 * Checks how the computer's hidden fleet comes about, from the single random draw up to a whole
 * new game. The tests replace the random source's draws with scripted ones: Script turns wanted
 * columns, rows and directions into draws, the game consumes them in order, and the number of
 * draws left over shows how many candidates it tried. Lower steps (index from a draw, candidate
 * cells, free cells, distance of centres) are tested alone on tables, then together through a
 * press of the new-game button. Two tests leave the script empty and run on seeded draws, checking
 * ranges, frequencies and fleet validity instead of exact results.
 */
#include "FleetChecks.h"
#include "GameDoubles.h"
#include "TestMain.h"
#include "game/BoardRules.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// A candidate as the game should read it back: Column and Row from 0 to 7, Direction from 0 to 3.
// Larger values would wrap in the modulo or push a draw to 1 or beyond.
struct TCandidateDraw {
    int Column;
    int Row;
    // 0 runs right, 1 down, 2 up and 3 left, with rows counted downwards from the top.
    int Direction;
};

// A draw u that gives k = round(100·u) exactly, away from any half.
double DrawFor(int k) {
    // The 0.3 keeps 100·u clear of the rounding boundary: k = 87 gives 0.873, and 87.3 rounds to
    // 87. k may be at most 99, because 100 would give 1.003, which the random source rejects.
    return (k + 0.3) / 100.0;
}

// The three draws of a candidate, taken from different tens so that only k mod 8 and k mod 4 give
// the column, the row and the direction.
std::vector<double> Script(const std::vector<TCandidateDraw>& candidates) {
    std::vector<double> draws;
    for (const TCandidateDraw& candidate : candidates) {
        // 80 and 40 are multiples of 8 and 96 is a multiple of 4, so the offsets vanish in the
        // modulo. Candidate {7, 0, 2} becomes 0.873, 0.403 and 0.983, read back as 87 mod 8 = 7,
        // 40 mod 8 = 0 and 98 mod 4 = 2. The order of the three pushes has to match the order in
        // which the game draws.
        draws.push_back(DrawFor(80 + candidate.Column));
        draws.push_back(DrawFor(40 + candidate.Row));
        draws.push_back(DrawFor(96 + candidate.Direction));
    }
    return draws;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Since Q_OBJECT stands in a .cpp file, the .moc include at the end is needed for the
// build.
class TComputerFleetTest : public QObject {
    Q_OBJECT

private slots:
    void DrawnIndexRoundsHalvesToEven_data();
    void DrawnIndexRoundsHalvesToEven();
    void SeedsGiveEvenlySpreadDraws();
    void ScriptedDrawsComeFirst();
    void ScriptedDrawOutsideTheRangeIsRejected_data();
    void ScriptedDrawOutsideTheRangeIsRejected();
    void CandidateRunsFromItsStartCell_data();
    void CandidateRunsFromItsStartCell();
    void CountFreeCellsSkipsCellsOffTheGridOrTaken_data();
    void CountFreeCellsSkipsCellsOffTheGridOrTaken();
    void MinSpreadIsTheClosestPairOfCentres_data();
    void MinSpreadIsTheClosestPairOfCentres();
    void NewGameRedrawsUntilTheFleetIsSpread();
    void EveryNewGameHidesAValidFleet();
};

// k is the rounded value before the modulo, so one row serves both the 8-way and the 4-way index.
// Ties are the interesting rows: 0.5 and 2.5 go down to 0 and 2, while 1.5 and 99.5 go up to 2 and
// 100.
void TComputerFleetTest::DrawnIndexRoundsHalvesToEven_data() {
    QTest::addColumn<double>("u");
    QTest::addColumn<int>("k");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.005, half down to even") << 0.005 << 0;
    QTest::newRow("0.0051") << 0.0051 << 1;
    QTest::newRow("0.015, half up to even") << 0.015 << 2;
    QTest::newRow("0.025, half down to even") << 0.025 << 2;
    QTest::newRow("0.07") << 0.07 << 7;
    QTest::newRow("0.08 wraps to column 0") << 0.08 << 8;
    QTest::newRow("0.125") << 0.125 << 12;
    QTest::newRow("0.35") << 0.35 << 35;
    QTest::newRow("0.995, half up to 100") << 0.995 << 100;
    // The largest possible draw still rounds to 100, so k has 101 values and the top one gives
    // column 100 mod 8 = 4, not column 7.
    QTest::newRow("just below 1") << std::nextafter(1.0, 0.0) << 100;
}

void TComputerFleetTest::DrawnIndexRoundsHalvesToEven() {
    QFETCH(double, u);
    QFETCH(int, k);
    QCOMPARE(DrawnIndex(u, 8), k % 8);
    QCOMPARE(DrawnIndex(u, 4), k % 4);
}

// The clock reseeds before every draw, so neighbouring seeds must give unrelated draws, each in [0, 1).
void TComputerFleetTest::SeedsGiveEvenlySpreadDraws() {
    // The ends of the 32-bit range and both sides of the signed boundary, where a conversion to a
    // signed type would show.
    for (const std::uint32_t seed : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        const double u = UniformFromSeed(seed);
        QVERIFY2(u >= 0.0 && u < 1.0, qPrintable(QString::number(seed)));
    }
    const int runs = 80000;
    std::array<int, 8> columns{};
    // Consecutive seeds imitate a clock that moves on by one between draws. Exactly even columns
    // are not expected: k = 0 and k = 100 own half an interval each, so columns 0 and 4 get 12.5
    // %, columns 1 to 3 get 13 % and columns 5 to 7 get 12 %. The bounds of 11 % and 14 % leave
    // room for chance around that.
    for (std::uint32_t seed = 123456789u; seed < 123456789u + runs; ++seed) {
        const double u = UniformFromSeed(seed);
        QVERIFY(u >= 0.0 && u < 1.0);
        ++columns[DrawnIndex(u, 8)];
    }
    // Columns come up with 12 % to 13 % each; a generator that ignores low seed bits would not.
    for (int column = 0; column < 8; ++column)
        QVERIFY2(columns[column] > runs * 0.11 && columns[column] < runs * 0.14,
                 qPrintable(QStringLiteral("column %1: %2").arg(column).arg(columns[column])));
}

// Scripted draws come out unchanged and in order, 0.0 included, since it is a legal draw. Once
// they are used up the source goes on by itself instead of failing, which the hundred further
// draws check.
void TComputerFleetTest::ScriptedDrawsComeFirst() {
    TRandomSource random;
    random.Script({0.25, 0.0, 0.75});
    QCOMPARE(random.ScriptedDrawsLeft(), std::size_t(3));
    QCOMPARE(random.Draw(), 0.25);
    QCOMPARE(random.Draw(), 0.0);
    QCOMPARE(random.Draw(), 0.75);
    QCOMPARE(random.ScriptedDrawsLeft(), std::size_t(0));
    for (int i = 0; i < 100; ++i) {
        const double u = random.Draw();
        QVERIFY(u >= 0.0 && u < 1.0);
    }
}

void TComputerFleetTest::ScriptedDrawOutsideTheRangeIsRejected_data() {
    QTest::addColumn<double>("draw");
    QTest::addColumn<QString>("message");
    QTest::newRow("1") << 1.0 << "scripted draw 1 lies outside [0, 1)";
    // The negative double closest to 0, which a check with a tolerance would let through. The
    // message needs 17 significant digits to show it exactly.
    QTest::newRow("just below 0") << -std::numeric_limits<double>::denorm_min()
                                  << "scripted draw -4.9406564584124654e-324 lies outside [0, 1)";
    // Every ordered comparison with NaN is false, so a check that asks only whether the draw is
    // below 0 or at least 1 would accept it.
    QTest::newRow("not a number") << std::nan("") << "scripted draw nan lies outside [0, 1)";
}

// The clock never draws these, so a test that scripts one tests nothing the game can meet; both ways
// of scripting say so at once.
void TComputerFleetTest::ScriptedDrawOutsideTheRangeIsRejected() {
    QFETCH(double, draw);
    QFETCH(QString, message);
    TRandomSource random;
    try {
        // The good 0.5 comes first on purpose: the list must be refused as a whole, so that no
        // draw of it is left in the queue afterwards.
        random.Script({0.5, draw});
        QFAIL("a list with the draw was taken");
    } catch (const std::out_of_range& error) {
        QCOMPARE(QString::fromStdString(error.what()), message);
    }
    QCOMPARE(random.ScriptedDrawsLeft(), std::size_t(0));

    // A generator's values are unknown until it is called, so this form is accepted here and the
    // exception comes from Draw.
    random.Script([draw] { return draw; });
    try {
        random.Draw();
        QFAIL("the generator's draw was taken");
    } catch (const std::out_of_range& error) {
        QCOMPARE(QString::fromStdString(error.what()), message);
    }
    // A new generator takes the place of the rejected one, and the largest double below 1 is still
    // a legal draw.
    random.Script([] { return std::nextafter(1.0, 0.0); });
    QCOMPARE(random.Draw(), std::nextafter(1.0, 0.0));
}

void TComputerFleetTest::CandidateRunsFromItsStartCell_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<QPoint>>("cells");
    QTest::newRow("right") << 2 << 5 << 0 << 3 << QList<QPoint>{{2, 5}, {3, 5}, {4, 5}};
    QTest::newRow("down") << 2 << 5 << 1 << 2 << QList<QPoint>{{2, 5}, {2, 6}};
    QTest::newRow("up") << 2 << 5 << 2 << 3 << QList<QPoint>{{2, 5}, {2, 4}, {2, 3}};
    QTest::newRow("left") << 2 << 5 << 3 << 2 << QList<QPoint>{{2, 5}, {1, 5}};
    // Cells beyond the grid are produced as they come, not clipped or wrapped; refusing them is
    // left to the count of free cells.
    QTest::newRow("right, off the grid") << 7 << 0 << 0 << 3 << QList<QPoint>{{7, 0}, {8, 0}, {9, 0}};
    QTest::newRow("up, off the grid") << 4 << 0 << 2 << 3 << QList<QPoint>{{4, 0}, {4, -1}, {4, -2}};
}

void TComputerFleetTest::CandidateRunsFromItsStartCell() {
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, direction);
    QFETCH(int, length);
    QFETCH(QList<QPoint>, cells);
    TRecordedGame game;
    game.Computer.Random().Script(Script({{column, row, direction}}));
    game.Computer.MakeCandidate(length);
    // A candidate costs exactly three draws whatever its length. The longer scripts below depend
    // on this.
    QCOMPARE(game.Computer.Random().ScriptedDrawsLeft(), std::size_t(0));
    const TGameState& state = game.State();
    QList<QPoint> made;
    for (int i = 0; i < length; ++i)
        made << QPoint(state.CandidateX[i], state.CandidateY[i]);
    QCOMPARE(made, cells);
}

void TComputerFleetTest::CountFreeCellsSkipsCellsOffTheGridOrTaken_data() {
    QTest::addColumn<QList<QPoint>>("candidate");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("free");
    QTest::newRow("all free") << QList<QPoint>{{5, 5}, {6, 5}, {7, 5}, {8, 5}} << 3 << 3;
    // The last two slots hold the taken cell (2,2), yet the answer is 2, so slots beyond the
    // length must not be read. In the rows padded with the free cell (0,0), reading too far would
    // raise the count instead.
    QTest::newRow("only the first two are read") << QList<QPoint>{{5, 5}, {6, 5}, {2, 2}, {2, 2}} << 2 << 2;
    QTest::newRow("past the right edge") << QList<QPoint>{{6, 0}, {7, 0}, {8, 0}, {0, 0}} << 3 << 2;
    QTest::newRow("above the top") << QList<QPoint>{{3, 0}, {3, -1}, {3, -2}, {0, 0}} << 3 << 1;
    QTest::newRow("on a taken cell") << QList<QPoint>{{1, 3}, {2, 3}, {3, 3}, {0, 0}} << 3 << 2;
    QTest::newRow("all taken") << QList<QPoint>{{2, 2}, {2, 3}, {0, 0}, {0, 0}} << 2 << 0;
}

void TComputerFleetTest::CountFreeCellsSkipsCellsOffTheGridOrTaken() {
    QFETCH(QList<QPoint>, candidate);
    QFETCH(int, length);
    QFETCH(int, free);
    const TCellMap taken = MapFromRows(R"(
        ........
        ........
        ..1.....
        ..1.....
        ........
        ........
        ........
        ........)");
    TCellSlots x{};
    TCellSlots y{};
    // All slots are copied, whatever the length, so each row of the table has to supply CellSlots
    // points.
    for (int i = 0; i < CellSlots; ++i) {
        x[i] = candidate[i].x();
        y[i] = candidate[i].y();
    }
    QCOMPARE(CountFreeCells(x, y, length, taken), free);
}

void TComputerFleetTest::MinSpreadIsTheClosestPairOfCentres_data() {
    QTest::addColumn<QList<QList<QPoint>>>("ships");
    QTest::addColumn<double>("minSpread");
    // These two ships have their centres at (1,7) and (7,6), far from the ships along the top, so
    // they never form the closest pair.
    const QList<QPoint> farA{{0, 7}, {1, 7}, {2, 7}};
    const QList<QPoint> farB{{7, 5}, {7, 6}, {7, 7}};
    // The centres are (0.5,0) and (2.5,0), hence 2.0. With a 3-cell ship in second place its
    // centre moves to (3,0), hence 2.5.
    QTest::newRow("2-cell ships end to end: 2.0")
        << QList<QList<QPoint>>{{{0, 0}, {1, 0}}, {{2, 0}, {3, 0}}, farA, farB} << 2.0;
    QTest::newRow("2-cell and 3-cell end to end: 2.5")
        << QList<QList<QPoint>>{{{0, 0}, {1, 0}}, {{7, 0}, {7, 1}}, {{2, 0}, {3, 0}, {4, 0}}, farB} << 2.5;
    QTest::newRow("side by side: 1.0")
        << QList<QList<QPoint>>{{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, farA, farB} << 1.0;
    // Ships 3 and 4 have their centres at (3,4) and (4,6), one column and two rows apart. A pair
    // loop that stops early would miss them.
    QTest::newRow("closest pair is the last one, 3-4: sqrt 5")
        << QList<QList<QPoint>>{{{0, 0}, {1, 0}},
                                {{6, 0}, {7, 0}},
                                {{2, 4}, {3, 4}, {4, 4}},
                                {{3, 6}, {4, 6}, {5, 6}}}
        << std::sqrt(5.0);
}

void TComputerFleetTest::MinSpreadIsTheClosestPairOfCentres() {
    QFETCH(QList<QList<QPoint>>, ships);
    QFETCH(double, minSpread);
    TShips fleet{};
    // Ships are numbered from 1 and slot 0 of the fleet stays unused, while the table's list
    // starts at 0.
    for (int n = 1; n <= ShipCount; ++n) {
        const QList<QPoint>& cells = ships[n - 1];
        fleet[n] = MakeShip(std::int32_t(cells.size()), {NoCell, NoCell, NoCell, NoCell},
                            {NoCell, NoCell, NoCell, NoCell});
        for (int i = 0; i < cells.size(); ++i) {
            fleet[n].CellX[i] = cells[i].x();
            fleet[n].CellY[i] = cells[i].y();
        }
    }
    // The spread is measured between centres, so they have to be worked out from the cells first.
    ComputeShipCentres(fleet);
    QCOMPARE(ComputeMinSpread(fleet), minSpread);
}

// The first fleet is refused as a whole after its ships refused candidates off the grid and on a
// taken cell; the second one, whose closest centres lie exactly 2.5 apart, is taken.
void TComputerFleetTest::NewGameRedrawsUntilTheFleetIsSpread() {
    TRecordedGame game;
    TRandomSource& random = game.Computer.Random();
    // Fourteen candidates make 42 draws. The accepted fleet starts on (1,1), a cell the refused
    // fleet had used, so the fleet map must be cleared between the two or this script would go out
    // of step. Adding or removing a candidate shifts all later ones.
    random.Script(Script({
        // Refused fleet: ships 3 and 4 lie sqrt 5 apart.
        {7, 0, 0}, // ship 1: off the right edge
        {3, 0, 2}, //         off the top
        {0, 7, 1}, //         off the bottom
        {1, 1, 2}, //         (1,1) up to (1,0)
        {0, 0, 0}, // ship 2: (1,0) is ship 1's
        {3, 2, 0}, //         (3,2) right to (4,2)
        {7, 7, 3}, // ship 3: (7,7) left to (5,7)
        {1, 3, 3}, // ship 4: off the left edge
        {5, 4, 1}, //         (5,4) down to (5,6)
        // Accepted fleet.
        {1, 1, 3}, // ship 1: (1,1) left to (0,1)
        {6, 0, 1}, // ship 2: (6,0) down to (6,1)
        {0, 1, 0}, // ship 3: (0,1) and (1,1) are ship 1's
        {4, 1, 3}, //         (4,1) left to (2,1), end to end with ship 1
        {5, 7, 2}, // ship 4: (5,7) up to (5,5)
    }));
    game.Game.BitBtn1Click();
    const TGameState& state = game.State();
    QCOMPARE(random.ScriptedDrawsLeft(), std::size_t(0));

    const QString fleetBoard = Board(R"(
        ......1.
        11111.1.
        ........
        ........
        ........
        .....1..
        .....1..
        .....1..)");
    QCOMPARE(RowsFromMap(state.ComputerFleetMap), fleetBoard);
    // Cells stand in the order they were run from the start cell, not sorted, and unused slots
    // hold NoCell. Each centre is the mean of the cells: ship 3 has (4 + 3 + 2) / 3 = 3.
    const std::array<TShip, ShipCount> expected{{
        {2, {1, 0, NoCell, NoCell}, {1, 1, NoCell, NoCell}, 0.5, 1.0},
        {2, {6, 6, NoCell, NoCell}, {0, 1, NoCell, NoCell}, 6.0, 0.5},
        {3, {4, 3, 2, NoCell}, {1, 1, 1, NoCell}, 3.0, 1.0},
        {3, {5, 5, 5, NoCell}, {7, 6, 5, NoCell}, 5.0, 6.0},
    }};
    for (int n = 1; n <= ShipCount; ++n) {
        const TShip& ship = state.ComputerShips[n];
        const TShip& want = expected[n - 1];
        QCOMPARE(ship.Length, want.Length);
        QCOMPARE(ship.CellX, want.CellX);
        QCOMPARE(ship.CellY, want.CellY);
        QCOMPARE(ship.CentreX, want.CentreX);
        QCOMPARE(ship.CentreY, want.CentreY);
    }
    // Ship 1's centre (0.5,1) and ship 3's (3,1) are the closest pair, and 2.5 is still enough,
    // whereas the first fleet's sqrt 5, about 2.24, was not.
    QCOMPARE(state.MinSpread, 2.5);
    QCOMPARE(FleetFault(state), QString());
}

void TComputerFleetTest::EveryNewGameHidesAValidFleet() {
    // One game object serves all 300 rounds, so each fleet is also built over the remains of the
    // one before.
    TRecordedGame game;
    for (int newGame = 0; newGame < 300; ++newGame) {
        game.Game.BitBtn1Click();
        QCOMPARE(game.Computer.Random().ScriptedDrawsLeft(), std::size_t(0));
        QCOMPARE(FleetFault(game.State()), QString());
    }
}

TIDEWAR_TEST_MAIN(TComputerFleetTest)
#include "tst_computerfleet.moc"
